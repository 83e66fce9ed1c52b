# Run by CTest before it runs anything (see plavion_discover_test_groups in
# PlavionTestGroups.cmake): asks a GoogleTest program for its cases and
# writes one CTest entry per suite, or per case, to CTEST_FILE.
#
# Takes TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_PREFIX, TEST_GROUPING (suite
# or case), TEST_PROPERTIES (a list of property names and values),
# TEST_OWN_DISPLAY, TEST_OWN_DISPLAY_IF_NONE, TEST_SHM_OR_LOCK, TEST_RUN_APART (see
# plavion_discover_test_groups), TEST_DISCOVERY_TIMEOUT and CTEST_FILE.

function(plavion_list_test_groups)
  execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT ${TEST_DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
  endif()

  # A parameterised case is followed by "  # GetParam() = ...", a typed suite
  # by "  # TypeParam = ...": values that may hold anything, a list separator
  # included. Neither is part of the name a filter takes.
  string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")

  # Asked here, when the tests are about to run, rather than when the build
  # is configured: whether this machine lets a test have a /dev/shm of its own.
  set(apart "")
  if(TEST_OWN_DISPLAY)
    list(APPEND apart --display)
  elseif(TEST_OWN_DISPLAY_IF_NONE)
    # Decided by the wrapper as each entry starts, not here: the listing is
    # kept for later runs, which may name a display or not.
    list(APPEND apart --display-if-none)
  endif()
  if(NOT TEST_SHM_OR_LOCK STREQUAL "")
    execute_process(COMMAND "${TEST_RUN_APART}" --can-shm RESULT_VARIABLE can_shm OUTPUT_QUIET ERROR_QUIET)
    if(can_shm EQUAL 0)
      list(APPEND apart --shm)
    else()
      list(APPEND TEST_PROPERTIES RESOURCE_LOCK "${TEST_SHM_OR_LOCK}")
    endif()
  endif()
  set(command "")
  if(apart)
    string(APPEND command "[==[${TEST_RUN_APART}]==]")
    foreach(option IN LISTS apart)
      string(APPEND command " ${option}")
    endforeach()
    string(APPEND command " ")
  endif()

  # A suite whose name ends in "WithoutSanitizers" holds cases that skip
  # themselves under the sanitizers (tests/support/Sanitizers.h): its label
  # gains "without_sanitizers", which CI runs in the optimised build.
  set(properties "")
  set(properties_without_sanitizers "")
  set(after_labels FALSE)
  foreach(item IN LISTS TEST_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
    if(after_labels)
      string(APPEND item "-without_sanitizers")
    endif()
    string(APPEND properties_without_sanitizers " [==[${item}]==]")
    set(after_labels FALSE)
    if(item STREQUAL "LABELS")
      set(after_labels TRUE)
    endif()
  endforeach()

  set(content "")
  set(current_suite "")
  set(entries 0)
  # A filter that selects nothing passes in GoogleTest: here it fails.
  macro(add_entry name filter)
    if(current_suite MATCHES "WithoutSanitizers$")
      set(entry_properties "${properties_without_sanitizers}")
    else()
      set(entry_properties "${properties}")
    endif()
    string(APPEND content
      "add_test([==[${TEST_PREFIX}${name}]==] ${command}[==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${TEST_PREFIX}${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
      " FAIL_REGULAR_EXPRESSION [==[Running 0 tests from 0 test suites]==]${entry_properties})\n")
    math(EXPR entries "${entries} + 1")
  endmacro()

  set(by_suite FALSE)
  if(TEST_GROUPING MATCHES "^suite$")
    set(by_suite TRUE)
  endif()
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      set(current_suite "${CMAKE_MATCH_1}")
      if(by_suite AND NOT current_suite MATCHES "^DISABLED_")
        add_entry("${current_suite}" "${current_suite}.*")
      endif()
    elseif(NOT by_suite AND NOT current_suite STREQUAL "" AND line MATCHES "^  ([^ ]+)$")
      # Taken at once: every MATCHES sets CMAKE_MATCH_1 again.
      set(test "${CMAKE_MATCH_1}")
      if(NOT test MATCHES "^DISABLED_" AND NOT current_suite MATCHES "^DISABLED_")
        add_entry("${current_suite}.${test}" "${current_suite}.${test}")
      endif()
    endif()
  endforeach()

  if(entries EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests:\n${listing}")
  endif()
  file(WRITE "${CTEST_FILE}" "${content}")
endfunction()
