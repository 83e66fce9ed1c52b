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
# JUCE (already one file per module) and the generated resource data are
# left as they are.

option(PLAVION_UNITY "Compile each target's files in batches (unity build)" ON)
set(PLAVION_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build (0: a whole target in one)")

if(PLAVION_UNITY)
  target_compile_options(plavion_warnings INTERFACE -Wno-subobject-linkage)
endif()

# The batch files include their sources by paths relative to themselves (not
# CMake's own unity builds, which include by absolute paths): the compiler
# cache then finds a batch compiled in a checkout in another folder, as it
# does a single file.
function(plavion_unity_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(unity_dir "${binary_dir}/unity/${target}")
  set(batch "")
  set(index 0)
  list(LENGTH sources remaining)
  foreach(source IN LISTS sources)
    math(EXPR remaining "${remaining} - 1")
    if(source MATCHES "\\.(cpp|cxx|cc)$")
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${source_dir}/${source}")
      endif()
      # A file with flags of its own is compiled on its own, as CMake's unity
      # builds do.
      set(own_flags FALSE)
      foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
        if(value)
          set(own_flags TRUE)
        endif()
      endforeach()
      if(NOT own_flags)
        list(APPEND batch "${source}")
      endif()
    endif()
    list(LENGTH batch size)
    if(size GREATER 0 AND ((PLAVION_UNITY_BATCH_SIZE GREATER 0 AND size EQUAL PLAVION_UNITY_BATCH_SIZE) OR remaining EQUAL 0))
      set(file "${unity_dir}/unity_${index}.cxx")
      set(content "// A batch of ${target}'s files, compiled as one.\n")
      foreach(member IN LISTS batch)
        file(RELATIVE_PATH relative "${unity_dir}" "${member}")
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
      set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      target_sources(${target} PRIVATE "${file}")
      set(batch "")
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
endfunction()

# Called once all targets exist.
function(plavion_use_unity_builds)
  if(NOT PLAVION_UNITY)
    return()
  endif()
  foreach(dir src tests tools)
    plavion_collect_compiled_targets("${PROJECT_SOURCE_DIR}/${dir}" targets)
    foreach(target IN LISTS targets)
      plavion_unity_target(${target})
    endforeach()
  endforeach()
endfunction()
