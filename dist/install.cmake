# Installing the game like a desktop game: `cmake --install build [--prefix P]` and, from the
# build folder, `cpack -G DEB` for a Debian package under /usr.
#
#   P/bin/velkaron, P/bin/velkaron-sim        the game and its headless simulator
#   P/share/velkaron/                         the data (pictures, sounds, music, texts, the
#                                             starting high-score table, only ever read)
#   P/share/applications/ID.desktop           the menu entry
#   P/share/icons/hicolor/NxN/apps/ID.png     icons drawn by the media generator
#   P/share/metainfo/ID.metainfo.xml          AppStream metadata
#   P/share/man/man6/velkaron.6               the manual page
#
# The program finds its data as ../share/velkaron from its own real location, and keeps each
# player's table in $XDG_DATA_HOME/velkaron/score.txt.
include(GNUInstallDirs)

set(VELKARON_ID com.example.kelpa.velkaron)
set(VELKARON_DIST ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS velkaron velkaron-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET gamedata)
  # The data as the generator wrote it; the game folder's own table holds the developer's
  # games, so the starting table comes from the generator's extras.
  install(DIRECTORY ${GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaron
    PATTERN velkaron EXCLUDE
    PATTERN velkaron-sim EXCLUDE
    PATTERN velkaron-floor EXCLUDE
    PATTERN score.txt EXCLUDE
    PATTERN *.tmp EXCLUDE)
  install(FILES ${EXTRAS_DIR}/score.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaron)
  foreach(size 48 64 128 256)
    install(FILES ${EXTRAS_DIR}/icon-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELKARON_ID}.png)
  endforeach()
endif()
install(FILES ${VELKARON_DIST}/${VELKARON_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELKARON_DIST}/${VELKARON_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page goes in compressed, as Debian keeps them (-n: the same bytes on every build).
set(VELKARON_MAN_GZ ${CMAKE_BINARY_DIR}/velkaron.6.gz)
add_custom_command(OUTPUT ${VELKARON_MAN_GZ}
  COMMAND gzip -9n -c ${VELKARON_DIST}/velkaron.6 > ${VELKARON_MAN_GZ}
  DEPENDS ${VELKARON_DIST}/velkaron.6 VERBATIM)
add_custom_target(manpage ALL DEPENDS ${VELKARON_MAN_GZ})
install(FILES ${VELKARON_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its run-time dependencies are the SDL libraries the program links, the
# Japanese font of its texts and a General MIDI soundfont for its music (the mixer only
# recommends one); dpkg-shlibdeps adds the C and C++ libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kelpa <kelpa@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shooting game that flies into the screen")
set(CPACK_PACKAGE_DESCRIPTION "Your ship flies into the screen over a scrolling landscape. Six stages, each closed by a boss, then a serpent as the last boss, and an ending; a ten-entry high-score table kept for each player.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.com/kelpa/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
# Only the game: no test, benchmark or development files go into the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)

# The installation tests (scripts/test-install.sh): into a folder, and the package on this
# machine (as root only; 77 = skipped).
if(VELKARON_TESTS AND TARGET gamedata)
  add_test(NAME Install.Prefix COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-install.sh prefix ${CMAKE_BINARY_DIR})
  add_test(NAME Install.DebianPackage COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-install.sh package ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.Prefix Install.DebianPackage PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
endif()
