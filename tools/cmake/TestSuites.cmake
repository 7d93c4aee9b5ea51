# One CTest test per GoogleTest suite of a test program: `ctest -R Suite` runs that suite, all of
# its tests in one process (`--gtest_filter=Suite.*`), so that a suite of small tests starts the
# sanitizer build once rather than once per test.
#
#   pd_test_suites(TARGET [PROPERTIES name value ...] [FIRST suite ...])
#
# After each build of TARGET the program lists its tests and tools/cmake/ListSuites.cmake writes
# the suites' tests; PROPERTIES are set on each of them (labels, a timeout), and the suites named
# after FIRST are started before the others when ctest runs tests side by side.
function(pd_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES;FIRST")
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  # A list in a custom command's argument would be split into arguments: "|" joins them instead.
  string(REPLACE ";" "|" properties "${arg_PROPERTIES}")
  string(REPLACE ";" "|" first "${arg_FIRST}")
  add_custom_command(
    TARGET ${target} POST_BUILD
    BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "PROGRAM=$<TARGET_FILE:${target}>"
            -D "TESTS_FILE=${ctest_file}"
            -D "WORKING_DIRECTORY=${CMAKE_SOURCE_DIR}"
            -D "PROPERTIES=${properties}"
            -D "FIRST=${first}"
            -P "${CMAKE_SOURCE_DIR}/tools/cmake/ListSuites.cmake"
    COMMENT "Listing the test suites of ${target}"
    VERBATIM)
  # Until the program is built there is nothing to list; CTest then says so in one failing test.
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
