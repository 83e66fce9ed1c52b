# Runs the drawing tool in an empty WORK_DIR with options only: --help prints
# the usage and draws nothing; an option it does not know is refused and
# draws nothing either (neither may become a folder of pictures).
foreach(var TOOL WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ToolOptions.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

foreach(case "--help;0" "-h;0" "--bogus;1" "--desktop-icons;1")
  list(GET case 0 option)
  list(GET case 1 wanted)
  execute_process(COMMAND "${TOOL}" "${option}" WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(wanted EQUAL 0 AND NOT rc EQUAL 0)
    message(FATAL_ERROR "plavion-draw-pictures ${option} failed (${rc}): ${err}")
  endif()
  if(NOT wanted EQUAL 0 AND rc EQUAL 0)
    message(FATAL_ERROR "plavion-draw-pictures ${option} was taken: ${out}")
  endif()
  if(NOT "${out}${err}" MATCHES "usage: plavion-draw-pictures OUTPUT_FOLDER")
    message(FATAL_ERROR "plavion-draw-pictures ${option} did not print the usage: ${out}${err}")
  endif()
  file(GLOB made "${WORK_DIR}/*")
  if(made)
    message(FATAL_ERROR "plavion-draw-pictures ${option} made ${made}")
  endif()
endforeach()
