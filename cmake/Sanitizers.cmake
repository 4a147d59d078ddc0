add_library(zug_sanitizers INTERFACE)
if(ZUG_SANITIZE)
  target_compile_options(zug_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zug_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# Common settings for every target of ours.
#
# Component types and the teardown hooks of process-wide state register themselves from static
# objects in their own .cpp files, and nothing else may refer to such a file (a component that
# only documents create). A program therefore links the engine and the game libraries whole, so
# the linker never drops a registration with its object file.
function(zug_target_defaults target)
  target_link_libraries(${target} PRIVATE zug_warnings zug_sanitizers)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_engine WHOLE_ARCHIVE)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_game WHOLE_ARCHIVE)
endfunction()
