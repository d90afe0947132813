# Turns a text or binary file into a C++ source that defines
#   extern const std::string_view SYMBOL;
# holding its bytes, regenerated whenever the file changes.
set(snf_embed_script ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)
function(snf_embed_file out_var symbol file)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${snf_embed_script}
    DEPENDS ${file} ${snf_embed_script}
    COMMENT "Embedding ${file}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()
