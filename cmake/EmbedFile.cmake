# Turns a file of the source tree into a C++ source that defines its bytes, so
# the programs carry the file without a second copy of it in the repository.
#
#   tessarine_embed_file(OUTPUT out.cpp INPUT file SYMBOL name)
# defines `extern const char name[]` (NUL-terminated) and
# `extern const std::size_t name_size` (without the NUL).

set(_tessarine_embed_script "${CMAKE_CURRENT_LIST_DIR}/EmbedFileScript.cmake")

function(tessarine_embed_file)
  cmake_parse_arguments(ARG "" "OUTPUT;INPUT;SYMBOL" "" ${ARGN})
  add_custom_command(
    OUTPUT "${ARG_OUTPUT}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${ARG_INPUT} -DOUTPUT=${ARG_OUTPUT}
            -DSYMBOL=${ARG_SYMBOL} -P "${_tessarine_embed_script}"
    DEPENDS "${ARG_INPUT}" "${_tessarine_embed_script}"
    COMMENT "Embedding ${ARG_INPUT}"
    VERBATIM)
endfunction()
