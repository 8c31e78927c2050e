# Fails when a source under DIR includes a header whose name matches the
# regular expression FORBIDDEN, naming each such line.
#   cmake -DDIR=... -DFORBIDDEN=... -P forbidden_includes.cmake
file(GLOB_RECURSE sources "${DIR}/*.cpp" "${DIR}/*.h")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${DIR}")
endif()
set(found "")
foreach(source ${sources})
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "${FORBIDDEN}")
      string(APPEND found "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that do not belong here:${found}")
endif()
