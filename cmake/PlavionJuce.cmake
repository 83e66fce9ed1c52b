# The JUCE modules are compiled once, into one static library that the
# editor, the tools and every test link. Consumers see JUCE's headers as
# system headers so that our warning flags apply to our code only.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLAVION_WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0 gtk+-x11-3.0)
# Debian's JUCE uses the system's zlib, libpng and libjpeg instead of its own copies.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

add_library(plavion_juce STATIC)
target_link_libraries(plavion_juce
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_cryptography
    juce::juce_audio_basics
  PUBLIC
    juce::juce_recommended_config_flags
    PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# WebKitGTK and GTK are opened at run time by JUCE; only their headers are
# needed here.
target_include_directories(plavion_juce SYSTEM PRIVATE ${PLAVION_WEBKIT_INCLUDE_DIRS})

target_compile_definitions(plavion_juce
  PUBLIC
    JUCE_STANDALONE_APPLICATION=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=1
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    JUCE_USE_XCURSOR=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_APPLICATION_NAME_STRING="TELM PLAVION Editor"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}"
  INTERFACE
    $<TARGET_PROPERTY:plavion_juce,COMPILE_DEFINITIONS>)

target_include_directories(plavion_juce SYSTEM INTERFACE
  $<TARGET_PROPERTY:plavion_juce,INCLUDE_DIRECTORIES>)

# JUCE's own code runs under AddressSanitizer, which checks what our code does
# with its buffers, but not under UBSan: what UBSan would find in there is not
# ours to mend, and its checks made JUCE the costliest part of the build.
if(PLAVION_SANITIZE)
  target_compile_options(plavion_juce PRIVATE -fno-sanitize=undefined)
endif()

set_target_properties(plavion_juce PROPERTIES
  POSITION_INDEPENDENT_CODE TRUE
  VISIBILITY_INLINES_HIDDEN TRUE
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden)
