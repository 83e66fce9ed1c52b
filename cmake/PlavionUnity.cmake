# Unity builds: the project's targets compile their files in batches, each
# batch one translation unit. Most of a file's compile time is the JUCE and
# GoogleTest headers it includes; a batch parses them once for all its files.
#
# Files of one target share a translation unit, so names local to a file (its
# anonymous namespace, `using` at file scope) must not clash with another
# file's of the same target: give a file's constants and helpers names of
# their own, or put shared ones in a header. GCC's -Wsubobject-linkage is off
# in these builds: it takes a fixture class in a file's anonymous namespace,
# once that file is included by the batch, for one in a header.
#
# JUCE (already one file per module) is left as it is. The resource data
# (about 130 generated files of byte arrays, each cheap to compile) is batched
# too: there the cost was the compiler starting once per file.

option(PLAVION_UNITY "Compile each target's files in batches (unity build)" ON)
set(PLAVION_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build (0: a whole target in one)")

if(PLAVION_UNITY)
  target_compile_options(plavion_warnings INTERFACE -Wno-subobject-linkage)
endif()

# Called once all targets exist.
function(plavion_use_unity_builds)
  if(NOT PLAVION_UNITY)
    return()
  endif()
  foreach(dir resources src tests tools)
    plavion_collect_targets("${PROJECT_SOURCE_DIR}/${dir}" targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PLAVION_UNITY_BATCH_SIZE})
      endif()
    endforeach()
  endforeach()
endfunction()
