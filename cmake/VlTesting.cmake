find_package(GTest REQUIRED)
include(GoogleTest)

# Threaded tests also run under ThreadSanitizer; this target builds just them.
if(NOT TARGET vl_threaded_tests)
  add_custom_target(vl_threaded_tests)
endif()

# vl_add_gtest(NAME sources... [LIBS libs...] [LABELS labels...])
# One executable per layer; each test case becomes its own CTest test.
function(vl_add_gtest name)
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS} ${VL_SANITIZER_SUPPRESSIONS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  vl_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS "${T_LABELS}")
  if("threaded" IN_LIST T_LABELS)
    add_dependencies(vl_threaded_tests ${name})
  endif()
endfunction()

