# Warning flags for the project's own code. JUCE's headers come in as system
# headers, so these apply to what we write.
add_library(plavion_warnings INTERFACE)
target_compile_options(plavion_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wunused -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
  -Wconversion -Wsign-conversion -Wswitch-enum -Wzero-as-null-pointer-constant
  $<$<BOOL:${PLAVION_WERROR}>:-Werror>)

# plavion_add_library(name SOURCES ... [DEPENDS ...])
# One static library per folder; every library sees src/ as its include root.
function(plavion_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC plavion_juce ${ARG_DEPENDS} PRIVATE plavion_warnings)
endfunction()

# Every target defined in a folder and the folders below it.
function(plavion_collect_targets dir result)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    plavion_collect_targets("${subdir}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The targets defined in a folder and below it that compile code (not custom
# or interface targets).
function(plavion_collect_compiled_targets dir result)
  plavion_collect_targets("${dir}" targets)
  set(compiled "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      list(APPEND compiled ${target})
    endif()
  endforeach()
  set(${result} ${compiled} PARENT_SCOPE)
endfunction()

# plavion_programs: every program of the project (not the tests), so that a
# build can make the programs and only the tests it runs.
function(plavion_add_programs_target)
  add_custom_target(plavion_programs)
  plavion_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH where "${PROJECT_SOURCE_DIR}" "${dir}")
    if(type STREQUAL "EXECUTABLE" AND NOT where MATCHES "^tests(/|$)")
      add_dependencies(plavion_programs ${target})
    endif()
  endforeach()
endfunction()

# The code under tests/ is the tests' own: under ASan+UBSan it is compiled
# without the sanitizers' checks (with them a GUI test file cost twice as
# much), with the optimised build's own flags, so that the two builds share
# its objects through the compiler cache (see the top CMakeLists.txt).
# Everything the tests exercise (src/, the emulator) keeps the checks; the
# sanitizers' run-time libraries are linked into every program as before.
# In every flavour its debug information is line tables only, all a failed
# test's stack trace needs: full debug information made a GUI test file a
# third as costly again at -O2 (24 s against 18 s).
function(plavion_test_code_options target)
  set_target_properties(${target} PROPERTIES PLAVION_TEST_CODE TRUE)
  target_compile_options(${target} PRIVATE -g1)
endfunction()

# Applies plavion_test_code_options to every target under tests/. Called once
# all targets exist.
function(plavion_configure_test_code)
  if(NOT PLAVION_BUILD_TESTS)
    return()
  endif()
  plavion_collect_compiled_targets("${PROJECT_SOURCE_DIR}/tests" targets)
  foreach(target IN LISTS targets)
    plavion_test_code_options(${target})
  endforeach()
endfunction()
