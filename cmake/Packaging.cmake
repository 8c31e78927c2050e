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
