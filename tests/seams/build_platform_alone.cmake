# Builds the platform layer alone: its folder is copied to WORK, away from
# the rest of the sources, and built there by the project in platform_alone/.
#   cmake -DPLATFORM_DIR=... -DWORK=... [-DLAUNCHER=...] -P build_platform_alone.cmake
foreach(var PLATFORM_DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${PLATFORM_DIR}/" DESTINATION "${WORK}/platform")

set(configure "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/platform_alone" -B "${WORK}/build"
    -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DTESSARINE_PLATFORM_COPY=${WORK}/platform")
if(LAUNCHER)
  # A launcher with arguments is a list: kept whole as one argument.
  string(REPLACE ";" "\\;" launcher "${LAUNCHER}")
  list(APPEND configure "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}")
endif()
execute_process(COMMAND ${configure} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the platform layer alone does not configure")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" -j 2 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the platform layer does not build without the rest of the core")
endif()
