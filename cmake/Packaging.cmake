# The Debian package: cpack -G DEB (or cpack --config build/CPackConfig.cmake)
# packs what cmake --install puts under /usr.
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VENDOR "Tessarine")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "where did my disk space go: reports, AI and developer junk, cleanup to the Trash")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(TESSARINE_PACKAGE_MAINTAINER
    "Tessarine maintainers <maintainers@users.noreply.c-seed-4be54b86.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TESSARINE_PACKAGE_MAINTAINER}")

# The copyright file, in Debian's machine-readable form, goes with every
# installation, not only the package: it is where a Linux user looks for a
# program's terms (share/doc/tessarine), whatever installed it.
install(FILES "${PROJECT_SOURCE_DIR}/dist/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The package's changelog, in the form of debian/changelog: one entry, for
# this version, dated by its release in the AppStream metadata and signed by
# the package's maintainer, so that every build of a version writes the same
# file. It is compressed as the man pages are (gzip -9n). The version has no
# Debian revision, so the package is a native one and its changelog is
# changelog.gz (Debian policy 12.7; changelog.Debian.gz is for a package of
# someone else's source). Only the package holds it: it is the install
# component "debian", which a plain cmake --install leaves out.
set(tessarine_metainfo "${PROJECT_SOURCE_DIR}/app/resources/io.github.tessarine.Tessarine.metainfo.xml")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tessarine_metainfo}")
file(READ "${tessarine_metainfo}" tessarine_metainfo_text)
string(REPLACE "." "\\." tessarine_version_pattern "${PROJECT_VERSION}")
string(REGEX MATCH "<release[^>]* version=\"${tessarine_version_pattern}\"[^>]*>"
       tessarine_release "${tessarine_metainfo_text}")
string(REGEX MATCH " date=\"([0-9]+-[0-9]+-[0-9]+)\"" _ "${tessarine_release}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "${tessarine_metainfo} has no <release version=\"${PROJECT_VERSION}\" "
                      "date=\"YYYY-MM-DD\"/> for the project's version")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C date -u -R -d "${CMAKE_MATCH_1}"
  OUTPUT_VARIABLE tessarine_release_date OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(tessarine_changelog_dir "${PROJECT_BINARY_DIR}/changelog")
file(CONFIGURE OUTPUT "${tessarine_changelog_dir}/changelog.txt" CONTENT
"tessarine (${PROJECT_VERSION}) unstable; urgency=medium

  * Tessarine ${PROJECT_VERSION}, packaged from its source tree by CPack.

 -- ${TESSARINE_PACKAGE_MAINTAINER}  ${tessarine_release_date}
")
add_custom_command(
  OUTPUT "${tessarine_changelog_dir}/changelog.gz"
  COMMAND "${CMAKE_COMMAND}" -E copy "${tessarine_changelog_dir}/changelog.txt" "${tessarine_changelog_dir}/changelog"
  COMMAND "${TESSARINE_GZIP}" -9 -n -f "${tessarine_changelog_dir}/changelog"
  DEPENDS "${tessarine_changelog_dir}/changelog.txt"
  VERBATIM)
add_custom_target(tessarine_changelog ALL DEPENDS "${tessarine_changelog_dir}/changelog.gz")
install(FILES "${tessarine_changelog_dir}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
        COMPONENT debian EXCLUDE_FROM_ALL)
# CPack packs the whole installation and the component "debian" besides.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARINE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack writes the summary as the first line and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Tessarine answers in well under a second from a file index of the home
folder, and on request measures the disk directly: AI and developer junk
(model stores, package caches, virtual environments, node_modules, build
products) with a deletion-confidence score, the heaviest folders of the
home folder, and a deep scan of one folder.

It never deletes on its own: cleanup moves only the paths you approved to
the Trash and journals every move.

The package holds the desktop app (Qt 6 Quick), the command-line program
tessarine-engine and tessarine-mcp, an MCP server for AI assistants.")

# dpkg-shlibdeps finds the shared libraries the programs link. What it cannot
# see is listed by hand: the file types the index reads from shared-mime-info,
# and for the app the QML modules its views import, the SVG image plugin that
# draws its art, and the icon font of its symbols.
# The core opens two libraries itself, at the first use, and goes on without
# them, so they are recommended rather than required: libmagic, which tells a
# file's type by its content when its name does not, and libsystemd, through
# which the special check asks logind whether the session is idle.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(tessarine_depends shared-mime-info)
set(tessarine_recommends libmagic1 libsystemd0)
if(TESSARINE_BUILD_APP)
  list(APPEND tessarine_depends
    qml6-module-qtquick
    qml6-module-qtquick-controls
    qml6-module-qtquick-templates
    qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes
    qml6-module-qtquick-window
    qml6-module-qtqml-workerscript
    qml6-module-qtquick-dialogs
    qml6-module-qt-labs-folderlistmodel
    libqt6svg6
    fonts-material-design-icons-iconfont)
  # Han glyphs for zh-TW and ja, and the app on a Wayland session.
  list(APPEND tessarine_recommends fonts-noto-cjk qt6-wayland)
endif()
list(JOIN tessarine_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN tessarine_recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

set(CPACK_GENERATOR DEB)
include(CPack)
