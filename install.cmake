# Installation as a desktop game: the program, its tunes, a desktop entry, icons, AppStream metadata and
# the manual page.
install(TARGETS pantrino RUNTIME DESTINATION ${PANTRINO_BINDIR})
install(TARGETS pantrino-sound LIBRARY DESTINATION ${PANTRINO_MODULEDIR})
install(FILES ${PANTRINO_TUNES} DESTINATION ${PANTRINO_DATADIR})
install(FILES data/io.github.pantrino.Pantrino.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/io.github.pantrino.Pantrino.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 32 48 64 128 256)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/icons/pantrino-${size}.png)
    install(FILES assets/icons/pantrino-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME io.github.pantrino.Pantrino.png)
  endif()
endforeach()

# Manual pages and the package's documents are installed compressed, without a time stamp (gzip -n), so
# that the same tree gives the same files.
function(pantrino_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
pantrino_gzip(${CMAKE_SOURCE_DIR}/data/pantrino.6 ${CMAKE_BINARY_DIR}/pantrino.6.gz)
set(compressed ${CMAKE_BINARY_DIR}/pantrino.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/pantrino.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(PANTRINO_DEB)
  pantrino_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  list(APPEND compressed ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
add_custom_target(compressed_documents ALL DEPENDS ${compressed})
