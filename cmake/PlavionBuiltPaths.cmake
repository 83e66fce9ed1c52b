# plavion_built_paths(target NAMESPACE ns name path [name path ...])
# Gives the target's code `ns::name`, a `const char* const` holding a path
# the build knows (a program it made, a folder of the source tree), for
# tests and benchmarks that start programs or read files. The paths are
# defined in a small file of the target's own, written by the build and
# compiled alone, which includes nothing: a path on the command line of every
# file of the target (a definition) would differ from one checkout to the
# next and keep the compiler cache from sharing any of those files between
# checkouts in different folders, as it does all others.
function(plavion_built_paths target)
  cmake_parse_arguments(ARG "" "NAMESPACE" "" ${ARGN})
  set(pairs ${ARG_UNPARSED_ARGUMENTS})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(NOT ARG_NAMESPACE OR count EQUAL 0 OR odd)
    message(FATAL_ERROR "plavion_built_paths(${target} NAMESPACE ns name path ...)")
  endif()
  set(content "// Written by the build: where ${target} finds what it starts or reads.\nnamespace ${ARG_NAMESPACE}\n{\n")
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND content "    extern const char* const ${name};\n    const char* const ${name} = R\"plavion(${path})plavion\";\n")
  endwhile()
  string(APPEND content "}\n")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_built_paths.cpp")
  file(GENERATE OUTPUT "${file}" CONTENT "${content}")
  set_source_files_properties("${file}" PROPERTIES GENERATED TRUE SKIP_UNITY_BUILD_INCLUSION TRUE)
  target_sources(${target} PRIVATE "${file}")
endfunction()
