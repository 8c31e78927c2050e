# Installs a program's man page compressed, as Debian's policy asks and man
# reads it: gzip -9n, without the name and time stamp that would make two
# builds of one page differ. The page is compressed whenever its program is
# built, so an installation of the built programs always finds it.
#
#   tessarine_install_man_page(PROGRAM target PAGE dist/name.N)
# installs name.N.gz in the section N folder of the man pages.

find_program(TESSARINE_GZIP gzip REQUIRED)

function(tessarine_install_man_page)
  cmake_parse_arguments(ARG "" "PROGRAM;PAGE" "" ${ARGN})
  get_filename_component(name "${ARG_PAGE}" NAME)
  get_filename_component(section "${ARG_PAGE}" LAST_EXT)
  string(SUBSTRING "${section}" 1 -1 section)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/man")
  add_custom_command(
    OUTPUT "${folder}/${name}.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_PAGE}" "${folder}/${name}"
    COMMAND "${TESSARINE_GZIP}" -9 -n -f "${folder}/${name}"
    DEPENDS "${ARG_PAGE}"
    VERBATIM)
  add_custom_target(${ARG_PROGRAM}_man_page DEPENDS "${folder}/${name}.gz")
  add_dependencies(${ARG_PROGRAM} ${ARG_PROGRAM}_man_page)
  install(FILES "${folder}/${name}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()
