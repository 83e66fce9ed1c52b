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

# The framework's Linux run loop keeps the callbacks of the descriptors a
# round found ready in one member list that every round reuses. A callback
# that runs a nested loop (a modal dialog, a file chooser) has the nested
# rounds refill that list while the outer round is still walking it: the
# outer round read freed memory where the list had grown, and reported that
# it did nothing where the nested loop's last round found nothing, so a quit
# handled in there waited for some later event to be noticed. Each round
# keeps a list of its own here: juce_events is compiled from a copy of the
# module in which that one function differs.
get_target_property(plavion_juce_events_sources juce_events INTERFACE_SOURCES)
get_filename_component(plavion_juce_events_dir "${plavion_juce_events_sources}" DIRECTORY)
set(plavion_juce_events_copy "${CMAKE_BINARY_DIR}/juce-modules/juce_events")
file(COPY "${plavion_juce_events_dir}/" DESTINATION "${plavion_juce_events_copy}"
  PATTERN "juce_linux_Messaging.cpp" EXCLUDE)
file(READ "${plavion_juce_events_dir}/native/juce_linux_Messaging.cpp" plavion_run_loop)
set(plavion_shared_round [=[
    bool dispatchPendingEvents()
    {
        callbackStorage.clear();
        getFunctionsToCallThisTime (callbackStorage);

        // CriticalSection should be available during the callback
        for (auto& fn : callbackStorage)
            (*fn)();

        return ! callbackStorage.empty();
    }
]=])
set(plavion_own_round [=[
    bool dispatchPendingEvents()
    {
        // A callback may run a nested loop: this round's list is its own.
        std::vector<SharedCallback> functions;
        getFunctionsToCallThisTime (functions);

        // CriticalSection should be available during the callback
        for (auto& fn : functions)
            (*fn)();

        return ! functions.empty();
    }
]=])
string(FIND "${plavion_run_loop}" "${plavion_shared_round}" plavion_found)
if(plavion_found EQUAL -1)
  message(FATAL_ERROR "The framework's run loop (${plavion_juce_events_dir}/native/juce_linux_Messaging.cpp) "
    "is not the one cmake/PlavionJuce.cmake changes: see whether its rounds still share one list.")
endif()
string(REPLACE "${plavion_shared_round}" "${plavion_own_round}" plavion_run_loop "${plavion_run_loop}")
# Written only when it differs, so that configuring again rebuilds nothing.
file(WRITE "${CMAKE_BINARY_DIR}/juce-modules/juce_linux_Messaging.cpp.new" "${plavion_run_loop}")
configure_file("${CMAKE_BINARY_DIR}/juce-modules/juce_linux_Messaging.cpp.new"
  "${plavion_juce_events_copy}/native/juce_linux_Messaging.cpp" COPYONLY)
set_property(TARGET juce_events PROPERTY INTERFACE_SOURCES "${plavion_juce_events_copy}/juce_events.cpp")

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
