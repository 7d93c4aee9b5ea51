# Writes one CTest test per GoogleTest suite of PROGRAM into TESTS_FILE (see TestSuites.cmake).
# Run as cmake -D PROGRAM=... -D TESTS_FILE=... -D WORKING_DIRECTORY=... [-D PROPERTIES=...]
# [-D FIRST=...] -P ListSuites.cmake, with the lists PROPERTIES and FIRST joined by "|".
string(REPLACE "|" ";" PROPERTIES "${PROPERTIES}")
string(REPLACE "|" ";" FIRST "${FIRST}")
execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${TESTS_FILE}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}${listing}")
endif()

# A suite's line is its name and a dot at the start of the line ("Suite." or "Prefix/Suite.", a
# typed suite with "  # TypeParam = ..." after it); its tests follow, indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no test suite:\n${listing}")
endif()

# A larger COST starts a test sooner under ctest -j; the suites named FIRST go first in their
# order.
list(LENGTH FIRST first_count)
set(text "")
foreach(suite IN LISTS suites)
  string(APPEND text
    "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  foreach(value IN LISTS PROPERTIES)
    string(APPEND text " [==[${value}]==]")
  endforeach()
  list(FIND FIRST "${suite}" index)
  if(NOT index EQUAL -1)
    math(EXPR cost "1000 * (${first_count} - ${index})")
    string(APPEND text " COST ${cost}")
  endif()
  string(APPEND text ")\n")
endforeach()
file(WRITE "${TESTS_FILE}" "${text}")
