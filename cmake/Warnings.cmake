add_library(tesk_options INTERFACE)
target_compile_options(tesk_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports std::string concatenation as overlapping memcpy at -O3 (a known false positive).
  target_compile_options(tesk_options INTERFACE -Wno-restrict)
endif()
if(TESK_SANITIZE)
  set(tesk_sanitizers address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Part of clang's "undefined" already; named so that no one drops it by accident.
    string(APPEND tesk_sanitizers ",float-cast-overflow")
  endif()
  target_compile_options(tesk_options INTERFACE -fsanitize=${tesk_sanitizers} -fno-omit-frame-pointer
                                                -fno-sanitize-recover=all)
  target_link_options(tesk_options INTERFACE -fsanitize=${tesk_sanitizers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A sanitizer report needs functions, files and lines, not variables and
    # types: line tables are about a sixth of the build and of the links cheaper
    # than full debug information. -DTESK_FULL_DEBUG_INFO=ON for a debugger.
    option(TESK_FULL_DEBUG_INFO "Full debug information in a sanitizer build" OFF)
    if(NOT TESK_FULL_DEBUG_INFO)
      target_compile_options(tesk_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-gline-tables-only>)
    endif()
  endif()
endif()
