# Every target of the project compiles with the same strict warning set, as errors.
add_library(zug_warnings INTERFACE)
target_compile_options(zug_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wformat=2
  -Wshadow -Wsuggest-override
  -Werror)
# GCC 12 reports std::string copies as overlapping, out of bounds or overread when they are
# inlined together, as happens in a unity batch (known false positives of -Wrestrict,
# -Warray-bounds and -Wstringop-*; Clang's own -Warray-bounds stays on in the Clang build),
# and takes the sources a batch includes for headers, so a test fixture in an unnamed namespace
# would count as a header's type with internal linkage (-Wsubobject-linkage).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(zug_warnings INTERFACE
    -Wno-restrict -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow
    -Wno-subobject-linkage)
endif()
