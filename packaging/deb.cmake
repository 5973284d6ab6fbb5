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

# The libraries the program links come from dpkg-shlibdeps; what the game loads by name at run time is
# listed here: FluidSynth, Qt's Japanese texts for its dialogs, a General MIDI SoundFont for the tunes,
# and the Japanese font the windows are drawn in. The Wayland platform plugin lets it start on a desktop without X.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# FluidSynth is opened with dlopen at the first tune, out of dpkg-shlibdeps' sight: its version comes from
# the library's own symbols file, the newest that brought one of the functions the music names.
file(READ ${PROJECT_SOURCE_DIR}/toolkit/midi/fluid_library.h fluid_header)
string(REGEX MATCHALL "F\\([a-z0-9_]+\\)" fluid_functions "${fluid_header}")
execute_process(COMMAND dpkg-query --control-path libfluidsynth3 symbols
  OUTPUT_VARIABLE fluid_symbols_file OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${fluid_symbols_file}")
  message(FATAL_ERROR "libfluidsynth3's symbols file is missing; install libfluidsynth3")
endif()
file(READ ${fluid_symbols_file} fluid_symbols)
set(fluid_version 0)
foreach(function IN LISTS fluid_functions)
  string(REGEX REPLACE "F\\((.*)\\)" "\\1" function "${function}")
  if(NOT fluid_symbols MATCHES "\n ${function}@[^ ]+ ([0-9.]+)")
    message(FATAL_ERROR "libfluidsynth3 has no ${function}")
  endif()
  if(CMAKE_MATCH_1 VERSION_GREATER fluid_version)
    set(fluid_version ${CMAKE_MATCH_1})
  endif()
endforeach()

# The SoundFont comes first: apt settles alternatives in order, and libfluidsynth3's own "timgm6mb-soundfont |
# sf3-soundfont-gm" would otherwise leave the small TimGM6mb standing for ours, where the game prefers
# FluidR3.
# libpulse, opened beside it for the music's stream, has had every function the stream uses since long before
# Debian 12.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | timgm6mb-soundfont, libfluidsynth3 (>= ${fluid_version}), \
libpulse0, qt6-translations-l10n, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
