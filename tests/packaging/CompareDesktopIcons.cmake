# Re-draws the desktop icons into WORK_DIR and checks, byte for byte, that the
# committed icon tree in REFERENCE_DIR holds exactly those files.
foreach(var TOOL REFERENCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareDesktopIcons.cmake needs -D${var}=...")
  endif()
endforeach()

set(redraw_hint "re-draw with: plavion-draw-pictures resources/desktop/icons --desktop-icons")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${TOOL}" "${WORK_DIR}" --desktop-icons
  RESULT_VARIABLE rc OUTPUT_VARIABLE drawn ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "plavion-draw-pictures failed (${rc}): ${errors}")
endif()
string(STRIP "${drawn}" drawn)
string(REPLACE "\n" ";" drawn "${drawn}")
list(SORT drawn)

file(GLOB_RECURSE committed RELATIVE "${REFERENCE_DIR}" "${REFERENCE_DIR}/*")
list(SORT committed)
if(NOT committed STREQUAL drawn)
  message(FATAL_ERROR "resources/desktop/icons holds other files than the tool draws.\n"
    "committed: ${committed}\ndrawn: ${drawn}\n${redraw_hint}")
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
  message(FATAL_ERROR "icons differ from what the tool draws: ${differing}\n${redraw_hint}")
endif()

list(LENGTH drawn count)
message(STATUS "${count} desktop icons identical")
