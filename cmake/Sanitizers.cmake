add_library(zug_sanitizers INTERFACE)
# The fuzz build runs under the same sanitizers, with libFuzzer's coverage on every target of ours.
if(ZUG_SANITIZE OR ZUG_FUZZ)
  # float-cast-overflow is named because GCC's "undefined" set leaves it out.
  set(ZUG_SANITIZERS address,undefined,float-cast-overflow)
  target_compile_options(zug_sanitizers INTERFACE
    -fsanitize=${ZUG_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(zug_sanitizers INTERFACE -fsanitize=${ZUG_SANITIZERS})
endif()
if(ZUG_FUZZ)
  # Float-to-int overflows are recoverable here only so that fuzz/known-faults.supp can hold back
  # a known one; every other report still stops the run (halt_on_error, see ./zug fuzz).
  # Clang 14 cannot emit its function-type check together with coverage counters in a
  # coroutine ("Cannot represent a difference across sections"), so that one check is left out.
  target_compile_options(zug_sanitizers INTERFACE
    -fsanitize=fuzzer-no-link -fsanitize-recover=float-cast-overflow -fno-sanitize=function)
endif()

# Common settings for every target of ours.
#
# Component types and the teardown hooks of process-wide state register themselves from static
# objects in their own .cpp files, and nothing else may refer to such a file (a component that
# only documents create). A program therefore links the engine and the game libraries whole, so
# the linker never drops a registration with its object file.
function(zug_target_defaults target)
  target_link_libraries(${target} PRIVATE zug_warnings zug_sanitizers)
  zug_build_speed(${target})
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_engine WHOLE_ARCHIVE)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_game_core WHOLE_ARCHIVE)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_game_screens WHOLE_ARCHIVE)
endfunction()
