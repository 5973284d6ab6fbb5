# Installation as a desktop game: the program, its tunes, a desktop entry, icons and AppStream metadata.
install(TARGETS pantrino RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PANTRINO_TUNES} DESTINATION ${CMAKE_INSTALL_DATADIR}/pantrino)
install(FILES data/io.github.pantrino.Pantrino.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/io.github.pantrino.Pantrino.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 32 48 64 128 256)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/icons/pantrino-${size}.png)
    install(FILES assets/icons/pantrino-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME io.github.pantrino.Pantrino.png)
  endif()
endforeach()
