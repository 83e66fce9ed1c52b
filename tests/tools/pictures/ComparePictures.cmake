# Re-draws every picture into WORK_DIR and checks, byte for byte, that the
# committed pictures in REFERENCE_DIR are the same set with the same bytes,
# and that the resource list names them in the tool's order.
foreach(var TOOL REFERENCE_DIR IMAGE_LIST WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ComparePictures.cmake needs -D${var}=...")
  endif()
endforeach()

set(redraw_hint "re-draw with: plavion-draw-pictures resources/images, and update resources/images.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${TOOL}" "${WORK_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE drawn ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "plavion-draw-pictures failed (${rc}): ${errors}")
endif()
string(STRIP "${drawn}" drawn)
string(REPLACE "\n" ";" drawn "${drawn}")

include("${IMAGE_LIST}")
set(listed "")
foreach(path IN LISTS PLAVION_IMAGE_FILES)
  get_filename_component(name "${path}" NAME)
  list(APPEND listed "${name}")
endforeach()
if(NOT listed STREQUAL drawn)
  message(FATAL_ERROR "resources/images.cmake does not list the drawn pictures in order.\n"
    "listed: ${listed}\ndrawn: ${drawn}\n${redraw_hint}")
endif()

file(GLOB committed RELATIVE "${REFERENCE_DIR}" "${REFERENCE_DIR}/*")
list(SORT committed)
set(expected ${drawn})
list(SORT expected)
if(NOT committed STREQUAL expected)
  message(FATAL_ERROR "resources/images holds other files than the tool draws.\n"
    "committed: ${committed}\ndrawn: ${expected}\n${redraw_hint}")
endif()

set(differing "")
foreach(name IN LISTS drawn)
  file(SHA256 "${WORK_DIR}/${name}" new_hash)
  file(SHA256 "${REFERENCE_DIR}/${name}" old_hash)
  if(NOT new_hash STREQUAL old_hash)
    list(APPEND differing "${name}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "pictures differ from what the tool draws: ${differing}\n${redraw_hint}")
endif()

list(LENGTH drawn count)
message(STATUS "${count} pictures identical")
