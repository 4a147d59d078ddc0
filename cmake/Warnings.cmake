# Every target of the project compiles with the same strict warning set, as errors.
add_library(zug_warnings INTERFACE)
target_compile_options(zug_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wformat=2
  -Wshadow -Wsuggest-override
  -Werror)
