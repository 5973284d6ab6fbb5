# The Debian package, made by CPack's DEB generator from the same install rules as `cmake --install`
# (`make deb`, or `cpack --preset deb` after building the deb preset).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pantrino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # pantrino_<version>_<arch>.deb
set(CPACK_STRIP_FILES ON)
# The compilers' names in .comment serve nobody once stripped (as Debian's own dh_strip removes them).
add_custom_command(TARGET pantrino POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:pantrino>)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pantrino developers <pantrino@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/pantrino/pantrino)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shop-keeping game in Japanese: win back the family sword")
# The long description; CPack puts the summary before it and folds it into the control file's form.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Pantrino is a small single-player game for the desktop, with all its texts in
Japanese. You keep a provisions shop on a trade road, one day a turn: paint the
signboard, clean, drive out evil spirits, buy goods, and end the day. Neglect
turns into monsters, the goods sell by how well the shop is kept, and a rough
merchant forces you to sell your heirloom sword: gather the money to buy it
back, and listen to what your customers say.

Background MIDI music plays throughout, through FluidSynth and a General MIDI
SoundFont.]=])

# The libraries the program and its sound module link, FluidSynth and libpulse among them, come from
# dpkg-shlibdeps; what the game loads by name at run time is listed here: Qt's Japanese texts for its dialogs,
# a General MIDI SoundFont for the tunes, and the Japanese font the windows are drawn in. The Wayland platform
# plugin lets it start on a desktop without X.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The SoundFont comes first: apt settles alternatives in order, and libfluidsynth3's own "timgm6mb-soundfont |
# sf3-soundfont-gm" would otherwise leave the small TimGM6mb standing for ours, where the game prefers
# FluidR3.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | timgm6mb-soundfont, qt6-translations-l10n, \
fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
