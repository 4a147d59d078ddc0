add_library(zug_sanitizers INTERFACE)
if(ZUG_SANITIZE)
  target_compile_options(zug_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zug_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# Common settings for every target of ours.
function(zug_target_defaults target)
  target_link_libraries(${target} PRIVATE zug_warnings zug_sanitizers)
endfunction()
