# plavion_discover_test_groups(target GROUPING suite|case
#                              [OWN_DISPLAY|OWN_DISPLAY_IF_NONE]
#                              [SHM_OR_LOCK lock] [PROPERTIES ...])
# Makes the cases of a GoogleTest program CTest entries when CTest runs (not
# when the build does: listing starts the framework, and a GUI test's build
# may have no display). With GROUPING suite an entry runs a whole suite in
# one process, "target.Suite"; with case, one case, "target.Suite.Case".
# Either way GoogleTest's output, which CTest shows for a failed entry, names
# the failed case.
#   OWN_DISPLAY       each entry runs on an X display of its own.
#   OWN_DISPLAY_IF_NONE
#                     each entry runs on the display DISPLAY names when the
#                     test runs, or on one of its own when it names none.
#   SHM_OR_LOCK lock  each entry runs with a /dev/shm of its own where the
#                     machine allows it, else holds the lock.
# Both by tests/support/run-apart.sh.
set(PLAVION_LIST_TEST_GROUPS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/PlavionListTestGroups.cmake")

function(plavion_discover_test_groups target)
  cmake_parse_arguments(ARG "OWN_DISPLAY;OWN_DISPLAY_IF_NONE" "GROUPING;SHM_OR_LOCK" "PROPERTIES" ${ARGN})
  if(NOT ARG_GROUPING MATCHES "^(suite|case)$")
    message(FATAL_ERROR "plavion_discover_test_groups(${target}): GROUPING is suite or case")
  endif()
  if(ARG_OWN_DISPLAY AND ARG_OWN_DISPLAY_IF_NONE)
    message(FATAL_ERROR "plavion_discover_test_groups(${target}): OWN_DISPLAY or OWN_DISPLAY_IF_NONE, not both")
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(tests_file "${base}_groups.cmake")
  set(include_file "${base}_groups_include.cmake")
  string(CONCAT content
    "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n"
    "  if(NOT EXISTS [==[${tests_file}]==] OR\n"
    "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR\n"
    "     NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include([==[${PLAVION_LIST_TEST_GROUPS_SCRIPT}]==])\n"
    "    set(TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])\n"
    "    set(TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "    set(TEST_PREFIX [==[${target}.]==])\n"
    "    set(TEST_GROUPING [==[${ARG_GROUPING}]==])\n"
    "    set(TEST_PROPERTIES [==[${ARG_PROPERTIES}]==])\n"
    "    set(TEST_DISCOVERY_TIMEOUT 120)\n"
    "    set(TEST_OWN_DISPLAY [==[${ARG_OWN_DISPLAY}]==])\n"
    "    set(TEST_OWN_DISPLAY_IF_NONE [==[${ARG_OWN_DISPLAY_IF_NONE}]==])\n"
    "    set(TEST_SHM_OR_LOCK [==[${ARG_SHM_OR_LOCK}]==])\n"
    "    set(TEST_RUN_APART [==[${PROJECT_SOURCE_DIR}/tests/support/run-apart.sh]==])\n"
    "    set(CTEST_FILE [==[${tests_file}]==])\n"
    "    plavion_list_test_groups()\n"
    "  endif()\n"
    "  include([==[${tests_file}]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${include_file}" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
