# Warning flags shared by every target of our own; -Werror only when asked (CI).
function(snf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion)
  if(SNF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
