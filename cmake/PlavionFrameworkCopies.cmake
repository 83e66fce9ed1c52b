# The framework's modules that are compiled with a few functions changed:
# a module is copied into the build folder, its changed files written from
# the framework's own with their texts replaced, and compiled from there
# (cmake/PlavionJuce.cmake says which and why).

# Copies the module into the build folder, but for the files named after it
# (plavion_change_framework_file writes them), and compiles it from there.
# Every file of the module is a dependency of the configure step, and a copy
# is written only when it differs, with the time of writing: when Debian's
# package changes a file, the next build configures again, copies it anew,
# checks the changed texts against it and compiles what uses it, instead of
# building the old copy beside the new headers without a word; and a file a
# change here no longer holds is compiled again as the framework has it (a
# copy that kept the original's time looked older than what was built from
# the changed one).
function(plavion_copy_framework_module module)
  get_target_property(sources ${module} INTERFACE_SOURCES)
  get_filename_component(dir "${sources}" DIRECTORY)
  set(copy "${CMAKE_BINARY_DIR}/juce-modules/${module}")
  file(GLOB_RECURSE module_files LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  foreach(relative IN LISTS module_files)
    get_filename_component(name "${relative}" NAME)
    if(NOT name IN_LIST ARGN)
      configure_file("${dir}/${relative}" "${copy}/${relative}" COPYONLY)
    endif()
  endforeach()
  # A package's files keep the times they were built with, often older than
  # this build folder; the folders they are unpacked into (each file is
  # renamed into place) take the time of the update.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${dir}/*")
  set(module_folders "${dir}")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
      list(APPEND module_folders "${entry}")
    endif()
  endforeach()
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${module_folders})
  get_filename_component(source "${sources}" NAME)
  set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "${copy}/${source}")
  set(plavion_${module}_dir "${dir}" PARENT_SCOPE)
endfunction()

# Writes the copied module's file `relative` with `first` before it and, for
# each pair of variables named after that, the first one's text replaced by
# the second one's; stops when the framework's text differs.
function(plavion_change_framework_file module relative first)
  set(original "${plavion_${module}_dir}/${relative}")
  set(copy "${CMAKE_BINARY_DIR}/juce-modules/${module}/${relative}")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")
  file(READ "${original}" text)
  set(names ${ARGN})
  while(names)
    list(POP_FRONT names old new)
    string(FIND "${text}" "${${old}}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "The framework's ${original} is not the one cmake/PlavionJuce.cmake "
        "changes: see whether the code ${old} names is still as it was.")
    endif()
    string(REPLACE "${${old}}" "${${new}}" text "${text}")
  endwhile()
  # Written only when it differs, so that configuring again rebuilds nothing.
  file(WRITE "${copy}.new" "${first}${text}")
  configure_file("${copy}.new" "${copy}" COPYONLY)
endfunction()
