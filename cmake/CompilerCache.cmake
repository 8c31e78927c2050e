# Compiles through ccache when it is installed, so that a second build of the
# same sources (a fresh clone, another build folder, the sanitizer build after
# a clean) takes its objects from the cache instead of the compiler.
#
# The cache lives where ccache keeps it by default (~/.cache/ccache), outside
# every checkout. Paths under the source folder are hashed relative to it and
# the build folder's own path is left out of the hash, so two clones in
# different places share their objects; the debug information then names the
# folder of whichever build compiled first, which only matters to a debugger
# that looks for sources there. Precompiled headers are cached too, which
# needs ccache to ignore the time macros and the headers' modification times
# (a fresh clone gives every header a new one).
#
#   -DTESSARINE_CCACHE=OFF   compile without it

find_program(TESSARINE_CCACHE_PROGRAM ccache)
option(TESSARINE_CCACHE "Compile through ccache when it is installed" ON)

if(TESSARINE_CCACHE AND TESSARINE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_tessarine_ccache
    ${CMAKE_COMMAND} -E env
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    ${TESSARINE_CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_tessarine_ccache})
endif()
