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


# Fuzz targets (the `fuzz` preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, with every library instrumented for coverage).
# vl_add_fuzzer(NAME source [LIBS libs...]); `vl_fuzzers` builds them all and
# tools/fuzz runs each from its seed corpus in tests/fuzz/corpus/NAME/.
if(NOT TARGET vl_fuzzers)
  add_custom_target(vl_fuzzers)
endif()
function(vl_add_fuzzer name source)
  if(NOT VL_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_dependencies(vl_fuzzers ${name})
endfunction()
