# How the build keeps its cost down as the code grows (measured figures: docs/architecture.md,
# "Build").
#
# - Precompiled headers: the standard library headers that nearly every file includes cost more
#   to parse than most of our own files; they are precompiled once for every target.
# - Unity batches: the sources of each library and test suite are compiled sixteen at a time as one
#   unit, so the headers they share (the record mapping, the engine's component headers) are read
#   once per batch instead of once per file. A file whose unnamed-namespace names would collide
#   with a neighbour's gets names of its own; ZUG_UNITY=OFF compiles every file alone.
option(ZUG_PCH "Precompile the standard library headers every target includes" ON)
option(ZUG_UNITY "Compile the sources of each target in batches" ON)
set(ZUG_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# One precompiled header serves every target: they all compile with the same options, and the
# macros they define apart (resource paths, test switches) are not read by these headers.
if(ZUG_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/zug_pch.cpp "// Precompiles the shared standard headers.\n")
  add_library(zug_pch OBJECT ${CMAKE_BINARY_DIR}/zug_pch.cpp)
  target_link_libraries(zug_pch PRIVATE zug_warnings zug_sanitizers)
  target_precompile_headers(zug_pch PRIVATE
    <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <utility> <vector>)
endif()

function(zug_build_speed target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  if(ZUG_PCH)
    target_precompile_headers(${target} REUSE_FROM zug_pch)
  endif()
  if(ZUG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${ZUG_UNITY_BATCH})
  endif()
endfunction()
