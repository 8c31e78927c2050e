# Precompiled headers for the libraries whose every file parses the same heavy
# headers again: the JSON library (through the record writers), CLI11 in the
# engine's commands, GoogleTest in the tests, and Qt in the app, whose
# compiled QML files (one C++ file per QML file) spend nearly all their time
# reading Qt's headers. Only system and library headers go in, never our own:
# a change to one of ours must not rebuild every file.
#
# Included once every target exists; a target this configuration does not
# build (the app without Qt, the tests when they are off) is skipped.
#
#   -DTESSARINE_PCH=OFF   compile without them (to check that every file
#                         includes what it uses)

option(TESSARINE_PCH "Precompile the heavy library headers" ON)

function(_tessarine_pch target)
  if(TESSARINE_PCH AND TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

set(_tessarine_std_headers
  <algorithm> <array> <chrono> <cstdint> <expected> <functional> <memory>
  <optional> <span> <string> <string_view> <utility> <vector>)

_tessarine_pch(tessarine_core ${_tessarine_std_headers} <nlohmann/json.hpp>)
_tessarine_pch(tessarine_mcp_lib ${_tessarine_std_headers} <nlohmann/json.hpp>)
_tessarine_pch(tessarine_engine_lib ${_tessarine_std_headers} <nlohmann/json.hpp>
               <CLI/CLI.hpp>)
_tessarine_pch(tessarine_tests ${_tessarine_std_headers} <nlohmann/json.hpp>
               <gtest/gtest.h> <gmock/gmock.h>)

set(_tessarine_qt_headers
  <QtCore/qobject.h> <QtCore/qstring.h> <QtCore/qstringlist.h> <QtCore/qvariant.h>
  <QtCore/qurl.h> <QtCore/qdatetime.h> <QtQml/qqmlprivate.h> <QtQml/qqmlengine.h>
  <QtQml/qqmlcomponent.h> <QtQml/qqmlcontext.h> <QtQml/qjsvalue.h>
  <QtQml/qjsprimitivevalue.h> <QtQml/qqmlregistration.h>)
_tessarine_pch(tessarine_app ${_tessarine_qt_headers} <QtQuick/qquickitem.h>)
_tessarine_pch(tessarine_app_tests ${_tessarine_qt_headers} <QtTest/QtTest>)
