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

# A file name is bytes, and not always UTF-8 (a Latin-1 "café" from an older
# system, a name cut in the middle of a letter). The framework's directory
# listing and its URL unescaping (which turns a dropped file's URI into its
# path) make a string of such bytes as they stand, which whatever walks it
# later reads past its end, and the listing's string is even allocated for
# fewer bytes than it copies: a folder holding "lone\x80x.ostr" corrupted the
# heap, its file dialog left "café" out and showed the other as "lonex.ostr".
# Both are compiled changed here: a name becomes text as every name from
# outside does (src/platform/WellFormedUtf8.h: the letters kept, each
# ill-formed stretch one U+FFFD), and the listing asks about the entry by its
# own bytes. juce_core is compiled from a copy in which these two functions
# differ.
get_target_property(plavion_juce_core_sources juce_core INTERFACE_SOURCES)
get_filename_component(plavion_juce_core_dir "${plavion_juce_core_sources}" DIRECTORY)
set(plavion_juce_core_copy "${CMAKE_BINARY_DIR}/juce-modules/juce_core")
file(COPY "${plavion_juce_core_dir}/" DESTINATION "${plavion_juce_core_copy}"
  PATTERN "juce_linux_CommonFile.cpp" EXCLUDE
  PATTERN "juce_URL.cpp" EXCLUDE)
set(plavion_decoding_include "#include \"${PROJECT_SOURCE_DIR}/src/platform/WellFormedUtf8.h\"\n")

# Writes the module file `relative` of the copy with `old` replaced by `new`,
# after the decoding header's include; stops when the framework's text differs.
function(plavion_change_framework_file relative old new)
  file(READ "${plavion_juce_core_dir}/${relative}" text)
  string(FIND "${text}" "${old}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The framework's ${plavion_juce_core_dir}/${relative} is not the one "
      "cmake/PlavionJuce.cmake changes: see whether the function it replaces is still as it was.")
  endif()
  string(REPLACE "${old}" "${new}" text "${text}")
  # Written only when it differs, so that configuring again rebuilds nothing.
  file(WRITE "${plavion_juce_core_copy}/${relative}.new" "${plavion_decoding_include}${text}")
  configure_file("${plavion_juce_core_copy}/${relative}.new" "${plavion_juce_core_copy}/${relative}" COPYONLY)
endfunction()

plavion_change_framework_file(native/juce_linux_CommonFile.cpp [=[
                    filenameFound = CharPointer_UTF8 (de->d_name);

                    updateStatInfoForFile (parentDir + filenameFound, isDir, fileSize, modTime, creationTime, isReadOnly);

                    if (isHidden != nullptr)
                        *isHidden = filenameFound.startsWithChar ('.');
]=] [=[
                    // The name as text, its bad bytes marked; the entry
                    // itself looked at by its bytes, which the text may not
                    // name any more.
                    const auto name = platform::well_formed_utf8::withMarks (de->d_name, strlen (de->d_name));
                    filenameFound = String::fromUTF8 (name.data(), (int) name.size());

                    const auto path = std::string (parentDir.toRawUTF8()) + de->d_name;

                    if (isDir != nullptr || fileSize != nullptr || modTime != nullptr || creationTime != nullptr)
                    {
                        juce_statStruct info;
                        const bool statOk = JUCE_STAT (path.c_str(), &info) == 0;

                        if (isDir != nullptr)         *isDir        = statOk && ((info.st_mode & S_IFDIR) != 0);
                        if (fileSize != nullptr)      *fileSize     = statOk ? (int64) info.st_size : 0;
                        if (modTime != nullptr)       *modTime      = Time (statOk ? (int64) info.st_mtime  * 1000 : 0);
                        if (creationTime != nullptr)  *creationTime = Time (statOk ? getCreationTime (info) * 1000 : 0);
                    }

                    if (isReadOnly != nullptr)
                        *isReadOnly = access (path.c_str(), W_OK) != 0;

                    if (isHidden != nullptr)
                        *isHidden = de->d_name[0] == '.';
]=])

plavion_change_framework_file(network/juce_URL.cpp [=[
String URL::removeEscapeChars (const String& s)
{
    auto result = s.replaceCharacter ('+', ' ');

    if (! result.containsChar ('%'))
        return result;

    // We need to operate on the string as raw UTF8 chars, and then recombine them into unicode
    // after all the replacements have been made, so that multi-byte chars are handled.
    Array<char> utf8 (result.toRawUTF8(), (int) result.getNumBytesAsUTF8());

    for (int i = 0; i < utf8.size(); ++i)
    {
        if (utf8.getUnchecked(i) == '%')
        {
            auto hexDigit1 = CharacterFunctions::getHexDigitValue ((juce_wchar) (uint8) utf8 [i + 1]);
            auto hexDigit2 = CharacterFunctions::getHexDigitValue ((juce_wchar) (uint8) utf8 [i + 2]);

            if (hexDigit1 >= 0 && hexDigit2 >= 0)
            {
                utf8.set (i, (char) ((hexDigit1 << 4) + hexDigit2));
                utf8.removeRange (i + 1, 2);
            }
        }
    }

    return String::fromUTF8 (utf8.getRawDataPointer(), utf8.size());
}
]=] [=[
String URL::removeEscapeChars (const String& s)
{
    auto result = s.replaceCharacter ('+', ' ');

    // The bytes the escapes stand for, as raw bytes beside them, need not
    // be UTF-8: the text keeps their letters and marks the rest.
    std::string bytes (result.toRawUTF8());

    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '%' && i + 2 < bytes.size())
        {
            auto hexDigit1 = CharacterFunctions::getHexDigitValue ((juce_wchar) (uint8) bytes[i + 1]);
            auto hexDigit2 = CharacterFunctions::getHexDigitValue ((juce_wchar) (uint8) bytes[i + 2]);

            if (hexDigit1 >= 0 && hexDigit2 >= 0)
            {
                bytes[i] = (char) ((hexDigit1 << 4) + hexDigit2);
                bytes.erase (i + 1, 2);
            }
        }
    }

    const auto text = platform::well_formed_utf8::withMarks (bytes.data(), bytes.size());
    return String::fromUTF8 (text.data(), (int) text.size());
}
]=])
set_property(TARGET juce_core PROPERTY INTERFACE_SOURCES "${plavion_juce_core_copy}/juce_core.cpp")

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
