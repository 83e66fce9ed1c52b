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

include(PlavionFrameworkCopies)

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
# fewer bytes than it copies: its count stops at the lone continuation byte
# of "lone\x80x.ostr", which the file dialog showed as "lonex.ostr" (the
# whole name still fits the allocation's slack), while a longer name after
# the bad byte, "lone\x80 and then some.ostr", corrupted the heap; the dialog
# left "café" out.
# Both are compiled changed here: a name becomes text as every name from
# outside does (src/platform/WellFormedUtf8.h: the letters kept, each
# ill-formed stretch one U+FFFD), and the listing asks about the entry by its
# own bytes. The path made of such a name reaches nothing, and the file
# dialog would grey its Open button for it without a word: it takes a file
# its list shows as there, or one whose name holds a mark (pasted text that
# was not UTF-8), and the program says why it cannot open it.
# juce_core and juce_gui_basics are compiled from copies in which these
# functions differ.

plavion_copy_framework_module(juce_core juce_linux_CommonFile.cpp juce_URL.cpp juce_CharPointer_UTF8.h juce_String.cpp
  juce_linux_Files.cpp)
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
                    // name any more: what follows is the body of
                    // updateStatInfoForFile (juce_posix_SharedCode.h) on
                    // those bytes instead of the text's.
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
    return isSaveMode() || f.exists() || fileList->contains (f) || f.getFullPathName().containsChar ((juce_wchar) 0xfffd);
]=])
set(plavion_selected_file_suitable [=[
    return (flags & canSelectFiles) != 0 && f.exists()
]=])
set(plavion_selected_file_suitable_if_listed [=[
    return (flags & canSelectFiles) != 0 && (f.exists() || fileList->contains (f) || f.getFullPathName().containsChar ((juce_wchar) 0xfffd))
]=])
# Its list of places leaves out a home or desktop folder whose path is not
# text (below): choosing it could only show nothing, or a folder named with
# the marks themselves.
set(plavion_roots_all [=[
    rootPaths.add ("/");
    rootNames.add ("/");
    rootPaths.add (File::getSpecialLocation (File::userHomeDirectory).getFullPathName());
    rootNames.add (TRANS("Home folder"));
    rootPaths.add (File::getSpecialLocation (File::userDesktopDirectory).getFullPathName());
    rootNames.add (TRANS("Desktop"));
]=])
set(plavion_roots_reachable [=[
    rootPaths.add ("/");
    rootNames.add ("/");

    for (auto [path, name] : { std::pair { File::getSpecialLocation (File::userHomeDirectory).getFullPathName(), TRANS("Home folder") },
                               std::pair { File::getSpecialLocation (File::userDesktopDirectory).getFullPathName(), TRANS("Desktop") } })
    {
        // Its bytes were not text: no name reaches it.
        if (path.containsChar ((juce_wchar) 0xfffd))
            continue;

        rootPaths.add (path);
        rootNames.add (name);
    }
]=])
plavion_change_framework_file(juce_gui_basics filebrowser/juce_FileBrowserComponent.cpp ""
  plavion_chosen_file_valid plavion_chosen_file_valid_if_listed
  plavion_selected_file_suitable plavion_selected_file_suitable_if_listed
  plavion_roots_all plavion_roots_reachable)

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
# ignores keys here.
set(plavion_press_takes_focus [=[
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withFlags (buttonModifierFlag);
    peer->toFront (true);
]=])
set(plavion_press_takes_focus_unless_keys_ignored [=[
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withFlags (buttonModifierFlag);
    // A window that ignores keys (a popup menu) has no use for the focus.
    peer->toFront ((peer->getStyleFlags() & ComponentPeer::windowIgnoresKeyPresses) == 0);
]=])

# Text pasted from another program comes as the bytes it put on the X
# selection, which the framework took as they stand: in the file dialog's
# name box a pasted "a" C0 AF "b.brasko_data" read "a/b.brasko_data", and
# Return opened another file. The selection's UTF-8 is text here as every
# outside text is, so every text box gets marks where bytes are not text;
# Latin-1 (STRING) is read as Latin-1, as before.
set(plavion_selection_as_it_stands [=[
                if (prop.actualType == XWindowSystem::getInstance()->getAtoms().utf8String && prop.actualFormat == 8)
                    return String::fromUTF8 ((const char*) prop.data, (int) prop.numItems);
]=])
set(plavion_selection_as_text [=[
                if (prop.actualType == XWindowSystem::getInstance()->getAtoms().utf8String && prop.actualFormat == 8)
                {
                    const auto text = platform::well_formed_utf8::withMarks (prop.data, (size_t) prop.numItems);
                    return String::fromUTF8 (text.data(), (int) text.size());
                }
]=])
plavion_change_framework_file(juce_gui_basics native/x11/juce_linux_XWindowSystem.cpp "${plavion_decoding_include}"
  plavion_press_takes_focus plavion_press_takes_focus_unless_keys_ignored
  plavion_selection_as_it_stands plavion_selection_as_text)

# The home folder, the desktop's folders and the temporary folder come from
# the environment and from ~/.config/user-dirs.dirs: bytes from outside, which
# the framework took as they stand. A HOME whose name ended in a Latin-1 "é"
# crashed the file dialog as it drew its path, and one with the "é" inside
# listed "indocs.brasko_data" as "cs.brasko_data". They become text here as
# every outside name does; a folder whose path then holds a mark cannot be
# reached by that name, and the program starts its dialogs elsewhere
# (platform::nearestReachableFolder).
set(plavion_home_as_it_stands [=[
            if (const char* homeDir = getenv ("HOME"))
                return File (CharPointer_UTF8 (homeDir));

            if (auto* pw = getpwuid (getuid()))
                return File (CharPointer_UTF8 (pw->pw_dir));
]=])
set(plavion_home_as_text [=[
            if (const char* homeDir = getenv ("HOME"))
                return File (textOfOutsideBytes (homeDir));

            if (auto* pw = getpwuid (getuid()))
                return File (textOfOutsideBytes (pw->pw_dir));
]=])
set(plavion_temp_as_it_stands [=[
            if (const char* tmpDir = getenv ("TMPDIR"))
                return File (CharPointer_UTF8 (tmpDir));
]=])
set(plavion_temp_as_text [=[
            if (const char* tmpDir = getenv ("TMPDIR"))
                return File (textOfOutsideBytes (tmpDir));
]=])
set(plavion_user_dirs_as_they_stand [=[
    StringArray confLines;
    File ("~/.config/user-dirs.dirs").readLines (confLines);
]=])
set(plavion_user_dirs_as_text [=[
    StringArray confLines;
    {
        MemoryBlock bytes;
        File ("~/.config/user-dirs.dirs").loadFileAsData (bytes);
        const auto text = platform::well_formed_utf8::withMarks (bytes.getData(), bytes.getSize());
        confLines.addLines (String::fromUTF8 (text.data(), (int) text.size()));
    }
]=])
set(plavion_text_of_outside_bytes [=[
namespace juce
{
    static String textOfOutsideBytes (const char* bytes)
    {
        const auto text = platform::well_formed_utf8::withMarks (bytes, strlen (bytes));
        return String::fromUTF8 (text.data(), (int) text.size());
    }
}

]=])
plavion_change_framework_file(juce_core native/juce_linux_Files.cpp "${plavion_decoding_include}${plavion_text_of_outside_bytes}"
  plavion_home_as_it_stands plavion_home_as_text
  plavion_temp_as_it_stands plavion_temp_as_text
  plavion_user_dirs_as_they_stand plavion_user_dirs_as_text)

# The guard behind the decoding: a string may still hold bytes that are not
# UTF-8 where some door of the framework let them in as they stand (HOME took
# that road), and every text the program draws is walked character by
# character. The framework's step to the next character skipped as many
# bytes as a sequence's lead byte announces, where its reading of the
# character takes only the continuation bytes that are there: the step over
# a cut sequence at a string's end ("caf\xE9") went past the terminating zero,
# and everything walking on (the font choice counting the letters a face
# lacks, the glyphs' layout, the text boxes) read whatever came after. The
# step takes what the reading takes here, and a string's length counts those
# steps, so that a walk and a count of one string agree. A string made from a
# zero-terminated one of the same encoding is copied byte for byte, as one
# made from a stretch of bytes already is; its allocation was the length of
# the decoded characters, which an ill-formed sequence makes shorter than its
# bytes, or ends early (a lone continuation byte reads as zero).
# Well-formed text walks, counts and copies as before. The changed header is
# the one every file of the framework and of the program includes (the
# copies' folder comes first on the include path, below).
set(plavion_step_over_announced [=[
            while ((static_cast<uint8> (n) & bit) != 0 && bit > 0x8)
            {
                ++data;
                bit = static_cast<uint8> (bit >> 1);
            }
]=])
set(plavion_step_over_present [=[
            while ((static_cast<uint8> (n) & bit) != 0 && bit > 0x8 && (*data & 0xc0) == 0x80)
            {
                ++data;
                bit = static_cast<uint8> (bit >> 1);
            }
]=])
set(plavion_length_own_rule [=[
    size_t length() const noexcept
    {
        auto* d = data;
        size_t count = 0;

        for (;;)
        {
            auto n = (uint32) (uint8) *d++;

            if ((n & 0x80) != 0)
            {
                while ((*d & 0xc0) == 0x80)
                    ++d;
            }
            else if (n == 0)
                break;

            ++count;
        }

        return count;
    }
]=])
set(plavion_length_of_steps [=[
    size_t length() const noexcept
    {
        auto p = *this;
        size_t count = 0;

        while (! p.isEmpty())
        {
            ++p;
            ++count;
        }

        return count;
    }
]=])
plavion_change_framework_file(juce_core text/juce_CharPointer_UTF8.h ""
  plavion_step_over_announced plavion_step_over_present
  plavion_length_own_rule plavion_length_of_steps)

set(plavion_copy_counted_decoded [=[
    template <class CharPointer>
    static CharPointerType createFromCharPointer (const CharPointer text)
    {
        if (text.getAddress() == nullptr || text.isEmpty())
            return CharPointerType (emptyString.text);

        auto bytesNeeded = sizeof (CharType) + CharPointerType::getBytesRequiredFor (text);
        auto dest = createUninitialisedBytes (bytesNeeded);
        CharPointerType (dest).writeAll (text);
        return dest;
    }
]=])
set(plavion_copy_counted_as_copied [=[
    template <class CharPointer>
    static CharPointerType createFromCharPointer (const CharPointer text)
    {
        if (text.getAddress() == nullptr || text.isEmpty())
            return CharPointerType (emptyString.text);

        auto bytesNeeded = sizeof (CharType) + CharPointerType::getBytesRequiredFor (text);
        auto dest = createUninitialisedBytes (bytesNeeded);
        CharPointerType (dest).writeAll (text);
        return dest;
    }

    // The same encoding is copied byte for byte (writeAll), so its bytes are
    // what it needs, whatever they decode to.
    static CharPointerType createFromCharPointer (const CharPointerType text)
    {
        if (text.getAddress() == nullptr || text.isEmpty())
            return CharPointerType (emptyString.text);

        const auto bytesNeeded = text.sizeInBytes();
        auto dest = createUninitialisedBytes (bytesNeeded);
        memcpy (dest.getAddress(), text.getAddress(), bytesNeeded);
        return dest;
    }
]=])
plavion_change_framework_file(juce_core text/juce_String.cpp ""
  plavion_copy_counted_decoded plavion_copy_counted_as_copied)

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

# The copied modules come before Debian's on the include path, for the
# framework's files and the program's alike: a changed header is read by all.
target_include_directories(plavion_juce BEFORE PRIVATE "${CMAKE_BINARY_DIR}/juce-modules")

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
