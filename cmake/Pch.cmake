# Precompiled headers per target: the standard library and the JSON library,
# which nearly every file reads, and for test programs the test framework.
# Off by default: they save about a tenth of a clang build, but a precompiled
# header holds absolute paths, so ccache can no longer share objects between
# clones and work trees (every file misses in another folder). GCC 12 at -O3
# also reports libstdc++'s string concatenation as an out-of-bounds memcpy in a
# few files once the headers come precompiled. -DTESK_PCH=ON suits a lone
# clone built with clang.
option(TESK_PCH "Precompile the common headers of each target" OFF)

set(TESK_PCH_HEADERS
    <algorithm> <any> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
    <string> <string_view> <unordered_map> <variant> <vector>
    <nlohmann/json.hpp>)

function(tesk_pch target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT TESK_PCH)
    return()
  endif()
  set(headers ${TESK_PCH_HEADERS})
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()
