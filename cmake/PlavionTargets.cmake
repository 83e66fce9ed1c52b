# Warning flags for the project's own code. JUCE's headers come in as system
# headers, so these apply to what we write.
add_library(plavion_warnings INTERFACE)
target_compile_options(plavion_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wunused -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
  -Wconversion -Wsign-conversion -Wswitch-enum -Wzero-as-null-pointer-constant
  $<$<BOOL:${PLAVION_WERROR}>:-Werror>)

# plavion_add_library(name SOURCES ... [DEPENDS ...])
# One static library per folder; every library sees src/ as its include root.
function(plavion_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC plavion_juce ${ARG_DEPENDS} PRIVATE plavion_warnings)
endfunction()
