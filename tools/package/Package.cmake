# The desktop game laid out as a Debian system expects it, and CPack's Debian package of that
# (tools/package.sh): the game in /usr/games, its content and prebuilt pictures in
# /usr/share/partydoor, a desktop entry with its icon, a manual page and the package's documents.
include(GNUInstallDirs)
set(PARTYDOOR_INSTALL_BINDIR games CACHE STRING "Where the game goes under the install prefix")
set(PD_INSTALL_DATA "${CMAKE_INSTALL_DATADIR}/partydoor")
foreach(dir PARTYDOOR_INSTALL_BINDIR CMAKE_INSTALL_DATADIR CMAKE_INSTALL_MANDIR CMAKE_INSTALL_DOCDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, not ${${dir}}")
  endif()
endforeach()
# The data folder as the installed program sees it from its own folder, whatever the prefix.
file(RELATIVE_PATH PD_INSTALLED_DATA "/${PARTYDOOR_INSTALL_BINDIR}" "/${PD_INSTALL_DATA}")

set(PD_PACKAGE "${CMAKE_SOURCE_DIR}/tools/package")

# The icon is the host's head from the game's own art, on a disc of the hallway's purple. The
# picture's root element is replaced; a change to it that this no longer matches stops the
# configuration rather than making a wrong icon.
set(PD_ICON_ART "${CMAKE_SOURCE_DIR}/content/pictures/characters/host.svg")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PD_ICON_ART}")
file(READ "${PD_ICON_ART}" pd_icon)
set(pd_icon_root [[<svg xmlns="http://www.w3.org/2000/svg" width="500" height="900" viewBox="0 0 500 900">]])
string(FIND "${pd_icon}" "${pd_icon_root}" pd_icon_at)
string(FIND "${pd_icon}" "</svg>" pd_icon_end REVERSE)
if(NOT pd_icon_at EQUAL 0 OR pd_icon_end LESS 0)
  message(FATAL_ERROR "${PD_ICON_ART} no longer starts with ${pd_icon_root}: "
                      "tools/package/Package.cmake crops the game's icon from it")
endif()
string(REPLACE "${pd_icon_root}" [[<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="40 92 420 420">
<clipPath id="icon"><circle cx="250" cy="302" r="206"/></clipPath>
<circle cx="250" cy="302" r="206" fill="#6D52B8"/>
<g clip-path="url(#icon)">]] pd_icon "${pd_icon}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "</g>\n</svg>\n" pd_icon "${pd_icon}")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/package/partydoor.svg" CONTENT "${pd_icon}" @ONLY)

# The manual page and the changelog, compressed as Debian keeps them (no name or time inside).
set(PD_MANPAGE "${CMAKE_BINARY_DIR}/package/partydoor.6.gz")
set(PD_CHANGELOG "${CMAKE_BINARY_DIR}/package/changelog.gz")
add_custom_command(OUTPUT "${PD_MANPAGE}"
  COMMAND gzip -9nc "${PD_PACKAGE}/partydoor.6" > "${PD_MANPAGE}"
  DEPENDS "${PD_PACKAGE}/partydoor.6" VERBATIM)
add_custom_command(OUTPUT "${PD_CHANGELOG}"
  COMMAND gzip -9nc "${PD_PACKAGE}/changelog" > "${PD_CHANGELOG}"
  DEPENDS "${PD_PACKAGE}/changelog" VERBATIM)
add_custom_target(package_documents ALL DEPENDS "${PD_MANPAGE}" "${PD_CHANGELOG}")
file(STRINGS "${PD_PACKAGE}/changelog" pd_changelog_top LIMIT_COUNT 1)
if(NOT pd_changelog_top MATCHES "^partydoor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "tools/package/changelog starts with '${pd_changelog_top}': "
                      "its first entry must be the project's version, ${PROJECT_VERSION}")
endif()

install(TARGETS partydoor RUNTIME DESTINATION "${PARTYDOOR_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${PD_INSTALL_DATA}/content")
# The installed content's pictures rasterised and its check stamped beside it (InstallData.cmake).
install(CODE "set(PD_DATA \"${PD_INSTALL_DATA}\")
set(PD_RASTERS_TOOL \"$<TARGET_FILE:partydoor_rasters>\")
include(\"${PD_PACKAGE}/InstallData.cmake\")")
install(FILES "${PD_PACKAGE}/partydoor.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/package/partydoor.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${PD_MANPAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${PD_PACKAGE}/copyright" "${PD_CHANGELOG}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/partydoor")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME partydoor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Party Door developers <partydoor@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack indents the lines after the first and marks the empty one as Debian's paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "door-keeping party game
Keep the door of a party: guests arrive one at a time with a passport and may
ask for treats. Read the passport, scan a suspicious guest, hand over treats,
then let the guest in or send it away. Between nights a shop sells
decorations for the room.

Five nights make a run. Every line is voiced in English, Russian, German,
Spanish and Turkish.")
# The libraries the game links, as dpkg-shlibdeps finds them; the font is read, not linked, and
# the mixer and the picture library are loaded while the game runs (the versions are the ones
# their packages' shlibs files ask).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6.2+dfsg), libsdl2-image-2.0-0 (>= 2.6.3+dfsg)")
include(CPack)

# The package's test (tests/package/check.sh, label "package"): it makes the package from the
# release build, building that when it is missing or stale, so it starts early and runs beside
# the rest of the suite.
function(pd_package_test)
  add_test(NAME package COMMAND bash "${CMAKE_SOURCE_DIR}/tests/package/check.sh"
           WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  set_tests_properties(package PROPERTIES LABELS package TIMEOUT 1200 COST 40000)
endfunction()
