# Installing the game like a desktop game: `cmake --install build [--prefix P]` and, from the
# build folder, `cpack -G DEB` for a Debian package under /usr.
#
#   P/games/velkaron, P/games/velkaron-sim    the game and its headless simulator, where games go
#   P/share/velkaron/                         the data (pictures, sounds, music, texts, the
#                                             starting high-score table, only ever read)
#   P/share/applications/ID.desktop           the menu entry
#   P/share/icons/hicolor/NxN/apps/ID.png     icons drawn by the media generator
#   P/share/metainfo/ID.metainfo.xml          AppStream metadata
#   P/share/man/man6/velkaron.6.gz, velkaron-sim.6.gz   the manual pages
#   P/share/doc/velkaron/copyright            the licence, machine-readable (and the package's
#   P/share/doc/velkaron/changelog.Debian.gz  history of changes)
#   P/share/lintian/overrides/velkaron        what Debian's checker says that does not apply
#
# The program finds its data as ../share/velkaron from its own real location, and keeps each
# player's table in $XDG_DATA_HOME/velkaron/score.txt.
include(GNUInstallDirs)

set(VELKARON_ID com.example.kelpa.velkaron)
set(VELKARON_DIST ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS velkaron velkaron-sim RUNTIME DESTINATION games)
# A stripped program keeps the compiler's notes (.comment, .note); strip them too, as Debian's
# packaging tools do.
install(CODE "set(VELKARON_STRIP \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program velkaron velkaron-sim)
      execute_process(COMMAND "${VELKARON_STRIP}" --remove-section=.comment --remove-section=.note
                      "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/${program}" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "cannot strip the notes from ${program}")
      endif()
    endforeach()
  endif()
]])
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
# The manual pages and the package's history go in compressed, as Debian keeps them (-n: the
# same bytes on every build).
set(VELKARON_GZIPPED)
foreach(doc velkaron.6 velkaron-sim.6 debian/changelog)
  get_filename_component(name ${doc} NAME)
  set(gz ${CMAKE_BINARY_DIR}/doc/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND gzip -9n -c ${VELKARON_DIST}/${doc} > ${gz}
    DEPENDS ${VELKARON_DIST}/${doc} VERBATIM)
  list(APPEND VELKARON_GZIPPED ${gz})
endforeach()
add_custom_target(manpage ALL DEPENDS ${VELKARON_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/doc/velkaron.6.gz ${CMAKE_BINARY_DIR}/doc/velkaron-sim.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.Debian.gz)
# The machine-readable copyright file carries the licence's own text from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE VELKARON_LICENSE)
string(REGEX REPLACE "^.*\n(Permission is hereby)" "\\1" VELKARON_LICENSE "${VELKARON_LICENSE}")
string(STRIP "${VELKARON_LICENSE}" VELKARON_LICENSE)
string(REGEX REPLACE "\n\n" "\n.\n" VELKARON_LICENSE_TEXT "${VELKARON_LICENSE}")
string(REGEX REPLACE "\n" "\n " VELKARON_LICENSE_TEXT " ${VELKARON_LICENSE_TEXT}")
configure_file(${VELKARON_DIST}/debian/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian says that does not apply to this package, and why (in the file).
install(FILES ${VELKARON_DIST}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME velkaron)

# The Debian package. Its run-time dependencies are the SDL libraries the program links and the
# Japanese font of its texts; dpkg-shlibdeps adds the C and C++ libraries. The game's own tracks
# play from their renderings: a General MIDI soundfont is only recommended, for a player's own
# MIDI files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kelpa <kelpa@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shooting game that flies into the screen")
set(CPACK_PACKAGE_DESCRIPTION "Your ship flies into the screen over a scrolling landscape.
Six stages, each closed by a boss, then a serpent as the last boss, and an
ending; a ten-entry high-score table kept for each player.
.
velkaron-sim runs the same game without a window, driven by a script, for
tests and replays.")
# The package's own revision: 1.0.0-1 is the first package of the game's version 1.0.0; its
# history is dist/debian/changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.com/kelpa/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm")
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
  set_tests_properties(Install.DebianPackage PROPERTIES COST 45)  # seconds: among the first to start
endif()
