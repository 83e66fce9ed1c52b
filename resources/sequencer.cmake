# The step sequencer's factory data, made at build time by
# tools/sequencer-factory-data from the factory values written in its
# sources: the device forms of the sixteen control-mapping slots and of the
# global data, and the factory whole-device file. The output file names give
# the resource names q2150_control_raw0_bin ... q2150_control_raw15_bin,
# q2150_global_raw_bin and q2150_factory_reset_data_ostr.

set(plavion_sequencer_dir "${CMAKE_CURRENT_BINARY_DIR}/sequencer")

set(PLAVION_SEQUENCER_FILES)
foreach(slot RANGE 15)
  list(APPEND PLAVION_SEQUENCER_FILES "${plavion_sequencer_dir}/q2150_control_raw${slot}.bin")
endforeach()
list(APPEND PLAVION_SEQUENCER_FILES
  "${plavion_sequencer_dir}/q2150_global_raw.bin"
  "${plavion_sequencer_dir}/q2150_factory_reset_data.ostr")

add_custom_command(OUTPUT ${PLAVION_SEQUENCER_FILES}
  COMMAND plavion-make-sequencer-factory-data "${plavion_sequencer_dir}"
  DEPENDS plavion-make-sequencer-factory-data
  COMMENT "Making the step sequencer's factory data"
  VERBATIM)

# As with the fonts: the framework's resource rule wants the files to exist
# when CMake runs. An empty stand-in dated 1970 is older than the generator,
# so the build always makes the real file before anything embeds it.
foreach(sequencer_file IN LISTS PLAVION_SEQUENCER_FILES)
  if(NOT EXISTS "${sequencer_file}")
    file(MAKE_DIRECTORY "${plavion_sequencer_dir}")
    file(TOUCH "${sequencer_file}")
    execute_process(COMMAND touch -d @0 "${sequencer_file}" RESULT_VARIABLE touch_result)
    if(NOT touch_result EQUAL 0)
      message(FATAL_ERROR "Could not date ${sequencer_file} back")
    endif()
  endif()
endforeach()
