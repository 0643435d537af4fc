# Precompiled headers per target: the standard library and the JSON library,
# which nearly every file reads, and for test programs the test framework.
# ccache still hits with them (its sloppiness is set in Ccache.cmake; clang
# needs PCH files without time stamps).
# GCC 12 at -O3 reports libstdc++'s string concatenation as an out-of-bounds
# memcpy in a few files once the headers come precompiled (the false positive
# -Wno-restrict already covers without them), so GCC builds without them
# rather than lose that warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(tesk_pch_default ON)
else()
  set(tesk_pch_default OFF)
endif()
option(TESK_PCH "Precompile the common headers of each target" ${tesk_pch_default})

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
