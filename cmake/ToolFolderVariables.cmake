# The environment variables by which developer tools move the folders the
# junk rules look in, read from the rules themselves:
# "${CARGO_HOME:-~/.cargo}/registry" names CARGO_HOME. The XDG base folders
# are left out, as the core's junk::tool_folder_variables() leaves them out;
# a test holds the two lists together. Configuring runs again whenever the
# rules change, so a new rule's variable needs no edit anywhere else.
#
#   tessarine_tool_folder_variables(<out-var>)

set(_tessarine_junk_rules "${CMAKE_CURRENT_LIST_DIR}/../core/src/analysis/junk/junk_rules.cpp")

function(tessarine_tool_folder_variables out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tessarine_junk_rules}")
  file(READ "${_tessarine_junk_rules}" rules)
  string(REGEX MATCHALL "\\$\\{[A-Za-z_][A-Za-z0-9_]*" found "${rules}")
  set(names "")
  foreach(match IN LISTS found)
    string(SUBSTRING "${match}" 2 -1 name)
    if(NOT name MATCHES "^XDG_")
      list(APPEND names "${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  if(NOT names)
    message(FATAL_ERROR "no tool folder variables found in ${_tessarine_junk_rules}")
  endif()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()
