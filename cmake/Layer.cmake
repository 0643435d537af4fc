# One static library per layer, made of every source file under its folder, so
# adding a file never means editing a list.
function(tesk_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC tesk_options ${ARG_DEPS})
  tesk_pch(${name})
endfunction()

# Test programs in a release tree: the release suite runs only the game's
# end-to-end tests (the game itself stays -O3), so the test programs are built
# there for the compiler's warnings alone, and -O1 is enough for that.
function(tesk_test_optimisation target)
  if(NOT TESK_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  endif()
endfunction()

# One GoogleTest executable per folder under tests/.
function(tesk_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tesk_testkit GTest::gmock)
  tesk_pch(${name} TESTS)
  tesk_test_optimisation(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy"
                       DISCOVERY_TIMEOUT 60)
endfunction()
