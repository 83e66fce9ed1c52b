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

# Copies the module into the build folder, but for the files named after it
# (plavion_change_framework_file writes them), and compiles it from there.
function(plavion_copy_framework_module module)
  get_target_property(sources ${module} INTERFACE_SOURCES)
  get_filename_component(dir "${sources}" DIRECTORY)
  set(copy "${CMAKE_BINARY_DIR}/juce-modules/${module}")
  set(changed)
  foreach(name IN LISTS ARGN)
    list(APPEND changed PATTERN "${name}" EXCLUDE)
  endforeach()
  file(COPY "${dir}/" DESTINATION "${copy}" ${changed})
  get_filename_component(source "${sources}" NAME)
  set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "${copy}/${source}")
  set(plavion_${module}_dir "${dir}" PARENT_SCOPE)
endfunction()

# Writes the copied module's file `relative` with `first` before it and, for
# each pair of variables named after that, the first one's text replaced by
# the second one's; stops when the framework's text differs.
function(plavion_change_framework_file module relative first)
  set(original "${plavion_${module}_dir}/${relative}")
  set(copy "${CMAKE_BINARY_DIR}/juce-modules/${module}/${relative}")
  file(READ "${original}" text)
  set(names ${ARGN})
  while(names)
    list(POP_FRONT names old new)
    string(FIND "${text}" "${${old}}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "The framework's ${original} is not the one cmake/PlavionJuce.cmake "
        "changes: see whether the code ${old} names is still as it was.")
    endif()
    string(REPLACE "${${old}}" "${${new}}" text "${text}")
  endwhile()
  # Written only when it differs, so that configuring again rebuilds nothing.
  file(WRITE "${copy}.new" "${first}${text}")
  configure_file("${copy}.new" "${copy}" COPYONLY)
endfunction()

# The framework's Linux run loop keeps the callbacks of the descriptors a
# round found ready in one member list that every round reuses. A callback
# that runs a nested loop (a modal dialog, a file chooser) has the nested
# rounds refill that list while the outer round is still walking it: the
# outer round read freed memory where the list had grown, and reported that
# it did nothing where the nested loop's last round found nothing, so a quit
# handled in there waited for some later event to be noticed. Each round
# keeps a list of its own here: juce_events is compiled from a copy of the
# module in which that one function differs.
plavion_copy_framework_module(juce_events juce_linux_Messaging.cpp)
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
plavion_change_framework_file(juce_events native/juce_linux_Messaging.cpp ""
  plavion_shared_round plavion_own_round)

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
# own bytes. The path made of such a name reaches nothing, and the file
# dialog would grey its Open button for it without a word: it takes a file
# its list shows as there, and the program says why it cannot open it.
# juce_core and juce_gui_basics are compiled from copies in which these
# functions differ.

plavion_copy_framework_module(juce_core juce_linux_CommonFile.cpp juce_URL.cpp)
plavion_copy_framework_module(juce_gui_basics juce_FileBrowserComponent.cpp juce_linux_XWindowSystem.cpp)
set(plavion_decoding_include "#include \"${PROJECT_SOURCE_DIR}/src/platform/WellFormedUtf8.h\"\n")

set(plavion_listed_name [=[
                    filenameFound = CharPointer_UTF8 (de->d_name);

                    updateStatInfoForFile (parentDir + filenameFound, isDir, fileSize, modTime, creationTime, isReadOnly);

                    if (isHidden != nullptr)
                        *isHidden = filenameFound.startsWithChar ('.');
]=])
set(plavion_listed_name_marked [=[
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
plavion_change_framework_file(juce_core native/juce_linux_CommonFile.cpp "${plavion_decoding_include}"
  plavion_listed_name plavion_listed_name_marked)

set(plavion_unescaped [=[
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
]=])
set(plavion_unescaped_marked [=[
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
plavion_change_framework_file(juce_core network/juce_URL.cpp "${plavion_decoding_include}"
  plavion_unescaped plavion_unescaped_marked)

set(plavion_chosen_file_valid [=[
    return isSaveMode() || f.exists();
]=])
set(plavion_chosen_file_valid_if_listed [=[
    return isSaveMode() || f.exists() || fileList->contains (f);
]=])
set(plavion_selected_file_suitable [=[
    return (flags & canSelectFiles) != 0 && f.exists()
]=])
set(plavion_selected_file_suitable_if_listed [=[
    return (flags & canSelectFiles) != 0 && (f.exists() || fileList->contains (f))
]=])
plavion_change_framework_file(juce_gui_basics filebrowser/juce_FileBrowserComponent.cpp ""
  plavion_chosen_file_valid plavion_chosen_file_valid_if_listed
  plavion_selected_file_suitable plavion_selected_file_suitable_if_listed)

# A press of the mouse in one of the program's windows makes it the active
# one, with the keyboard focus: so the framework's X11 code does for every
# window, a popup menu's too, whose window ignores keys (the framework makes
# such a window active neither as it shows nor when a window manager offers
# it the focus). A click on a menu's item took the focus from the window
# the menu belongs to, whose component then lost it; the menu's window
# went, the X server gave the focus to the root window, and neither the
# framework's menu nor a dialog the item opened found a window of the
# program to give it back to: keys went nowhere until the user clicked into
# the window again. The press leaves the focus where it is on a window that
# ignores keys here: juce_gui_basics is compiled from a copy in which that
# one call differs.
set(plavion_press_takes_focus [=[
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withFlags (buttonModifierFlag);
    peer->toFront (true);
]=])
set(plavion_press_takes_focus_unless_keys_ignored [=[
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withFlags (buttonModifierFlag);
    // A window that ignores keys (a popup menu) has no use for the focus.
    peer->toFront ((peer->getStyleFlags() & ComponentPeer::windowIgnoresKeyPresses) == 0);
]=])
plavion_change_framework_file(juce_gui_basics native/x11/juce_linux_XWindowSystem.cpp ""
  plavion_press_takes_focus plavion_press_takes_focus_unless_keys_ignored)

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
