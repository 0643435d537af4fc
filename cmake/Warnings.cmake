add_library(tesk_options INTERFACE)
target_compile_options(tesk_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports std::string concatenation as overlapping memcpy at -O3 (a known false positive).
  target_compile_options(tesk_options INTERFACE -Wno-restrict)
endif()
if(TESK_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined": a double too large
  # for its int is caught only when asked for.
  target_compile_options(tesk_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(tesk_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
