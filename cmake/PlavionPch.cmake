# Precompiled headers. Almost all of a file's compile time was the JUCE
# modules' headers (and GoogleTest's), parsed again in every file. Each kind
# of target below gets one precompiled header per build folder, made once by a
# small holder library and reused by every target of that kind:
#
#   core   juce_core, juce_events, juce_data_structures: the layers below the
#          GUI (platform, core, midi), so that they keep compiling without it
#   gui    core + juce_graphics + juce_gui_basics: everything else that uses
#          JUCE (gui, models, sequencer, app, tools)
#   tests  gui + GoogleTest and GoogleMock: everything under tests/
#
# The headers are forced in with -include, which is what ccache needs to cache
# both the precompiled header and the files using it (see the sloppiness set
# with the compiler launcher). A file still includes the modules it uses:
# those includes cost nothing here and keep the file compiling on its own.
# Targets that do not use JUCE (the emulator's protocol library) get none.
#
# Off unless -DPLAVION_PCH=ON. GCC's precompiled headers are large (140 to
# 340 MB) and every file using one maps all of it. A file alone on an idle
# core gains (optimised build: a core file 3.1 s -> 1.9 s, a GUI file 8.0 s ->
# 5.6 s, a test file the same; ASan+UBSan: 3.7 -> 1.7, 9.6 -> 5.5, 7.5 -> 5.3),
# but the system time of mapping the header grows with every job beside it:
# building the ASan+UBSan flavour with one job per core, the median file took
# 10.0 s with the headers and 4.8 s without. Measure again with
# tools/build-cost.py before turning it on.

set(plavion_pch_core_headers
  <juce_core/juce_core.h> <juce_events/juce_events.h> <juce_data_structures/juce_data_structures.h>)
set(plavion_pch_gui_headers
  ${plavion_pch_core_headers} <juce_graphics/juce_graphics.h> <juce_gui_basics/juce_gui_basics.h>)
set(plavion_pch_tests_headers
  ${plavion_pch_gui_headers} <gtest/gtest.h> <gmock/gmock.h>)

function(plavion_add_pch_holder kind)
  add_library(plavion_pch_${kind} STATIC "${PROJECT_SOURCE_DIR}/cmake/PchHolder.cpp")
  # The warning flags too: -Wpedantic changes what the compiler predefines, and
  # a precompiled header is only used with the same predefined macros.
  target_link_libraries(plavion_pch_${kind} PRIVATE plavion_juce plavion_warnings ${ARGN})
  if(kind STREQUAL "tests")
    plavion_test_code_options(plavion_pch_${kind})
  endif()
  target_precompile_headers(plavion_pch_${kind} PRIVATE ${plavion_pch_${kind}_headers})
endfunction()

# Whether a target compiles against JUCE, directly or through a library.
function(plavion_uses_juce target result)
  get_property(known GLOBAL PROPERTY plavion_uses_juce_${target} SET)
  if(known)
    get_property(value GLOBAL PROPERTY plavion_uses_juce_${target})
    set(${result} ${value} PARENT_SCOPE)
    return()
  endif()
  set(value FALSE)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(libraries ${target} LINK_LIBRARIES)
  endif()
  foreach(library IN LISTS libraries)
    if(library STREQUAL "plavion_juce")
      set(value TRUE)
      break()
    endif()
    if(TARGET "${library}" AND library MATCHES "^plavion_")
      plavion_uses_juce(${library} used)
      if(used)
        set(value TRUE)
        break()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY plavion_uses_juce_${target} ${value})
  set(${result} ${value} PARENT_SCOPE)
endfunction()

# Gives every target of the project that compiles against JUCE its kind's
# precompiled header. Called once all targets exist.
function(plavion_use_precompiled_headers)
  if(NOT PLAVION_PCH)
    return()
  endif()
  plavion_add_pch_holder(core)
  plavion_add_pch_holder(gui)
  if(PLAVION_BUILD_TESTS)
    plavion_add_pch_holder(tests GTest::gtest GTest::gmock)
  endif()
  plavion_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$"
       OR target STREQUAL "plavion_juce" OR target MATCHES "^plavion_pch_")
      continue()
    endif()
    plavion_uses_juce(${target} used)
    if(NOT used)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH where "${PROJECT_SOURCE_DIR}" "${dir}")
    if(where MATCHES "^tests(/|$)")
      set(kind tests)
    elseif(where MATCHES "^src/(platform|core|midi)(/|$)")
      set(kind core)
    else()
      set(kind gui)
    endif()
    target_precompile_headers(${target} REUSE_FROM plavion_pch_${kind})
  endforeach()
endfunction()
