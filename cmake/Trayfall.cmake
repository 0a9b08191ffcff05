# trayfall_library(NAME SOURCES... [DEPS libs...])
# One library per engine module or game folder: static, or shared with TRAYFALL_SHARED_LIBS.
function(trayfall_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(TRAYFALL_SHARED_LIBS)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# trayfall_test(NAME SOURCES... [DEPS libs...])
# One GoogleTest executable per area, each test case registered with ctest.
function(trayfall_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} trayfall_testkit trayfall_test_locale GTest::gtest GTest::gmock
    GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TRAYFALL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  # Where the content tool writes the built assets of this build.
  target_compile_definitions(${name} PRIVATE TRAYFALL_BUILT_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")
endfunction()

# trayfall_bench(NAME SOURCES... [DEPS libs...])
function(trayfall_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
