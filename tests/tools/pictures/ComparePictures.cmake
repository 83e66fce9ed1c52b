# Re-draws pictures into WORK_DIR (the tool run with TOOL_ARGS, if any) and
# checks, byte for byte, that the committed pictures in REFERENCE_DIR and its
# folders are the same set with the same bytes; with IMAGE_LIST, also that the
# resource list names them in the tool's order.
foreach(var TOOL REFERENCE_DIR WORK_DIR REDRAW_HINT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ComparePictures.cmake needs -D${var}=...")
  endif()
endforeach()

set(redraw_hint "re-draw with: ${REDRAW_HINT}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${TOOL}" "${WORK_DIR}" ${TOOL_ARGS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE drawn ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "plavion-draw-pictures failed (${rc}): ${errors}")
endif()
string(STRIP "${drawn}" drawn)
string(REPLACE "\n" ";" drawn "${drawn}")

if(DEFINED IMAGE_LIST)
  include("${IMAGE_LIST}")
  set(listed "")
  foreach(path IN LISTS PLAVION_IMAGE_FILES)
    get_filename_component(name "${path}" NAME)
    list(APPEND listed "${name}")
  endforeach()
  if(NOT listed STREQUAL drawn)
    message(FATAL_ERROR "${IMAGE_LIST} does not list the drawn pictures in order.\n"
      "listed: ${listed}\ndrawn: ${drawn}\n${redraw_hint}")
  endif()
endif()

file(GLOB_RECURSE committed RELATIVE "${REFERENCE_DIR}" "${REFERENCE_DIR}/*")
list(SORT committed)
set(expected ${drawn})
list(SORT expected)
if(NOT committed STREQUAL expected)
  message(FATAL_ERROR "${REFERENCE_DIR} holds other files than the tool draws.\n"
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
