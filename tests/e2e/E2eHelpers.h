#pragma once

// What the end-to-end tests share: running the small X tools, working an
// editor's windows and the clipboard with them, and the documents they hand
// to the editor.

#include "ChildProcess.h"
#include "support/TempFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e
{
    /** How often `what` stands in `text`. */
    inline int count (const std::string& text, const std::string& what)
    {
        int n = 0;
        for (auto at = text.find (what); at != std::string::npos; at = text.find (what, at + 1))
            ++n;
        return n;
    }

    /** Asks `done` until it says yes or `timeout` has passed; whether it
        said yes. Every wait of these tests on something outside them (the
        editor's hook, a log) comes here: the pause between two looks only
        keeps the looks from crowding a busy machine, the wait ends on what
        `done` sees. */
    inline bool pollUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        constexpr auto pollInterval = std::chrono::milliseconds (20);
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for (pollInterval);
        }
    }

    /** Runs a short helper program to its end; its output, or nothing when
        it failed. */
    inline std::optional<std::string> runTool (const std::string& program, const std::vector<std::string>& arguments)
    {
        emulator::harness::ChildProcess tool;
        std::string error;
        if (! tool.start (program, arguments, error) || ! tool.waitForExit (std::chrono::seconds (10))
            || tool.getExitStatus() != 0)
            return std::nullopt;
        return tool.readLog();
    }

    /** The variables useScratchFolders points at its settings and runtime
        folders, in that order. */
    inline constexpr std::array<const char*, 2> scratchVariables { "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" };

    /** The test program's own values of scratchVariables, as they were
        before the first scratch folders took their place. */
    inline const std::array<std::optional<std::string>, scratchVariables.size()>& environmentBeforeScratch()
    {
        static const auto saved = [] {
            std::array<std::optional<std::string>, scratchVariables.size()> values;
            for (size_t i = 0; i < values.size(); ++i)
                if (const char* value = std::getenv (scratchVariables[i]))
                    values[i] = value;
            return values;
        }();
        return saved;
    }

    /** Makes `scratch` the editor's world: its settings and its
        single-instance lock in folders of their own (apart from the user's
        and other tests'), MIDI over JACK, English texts, and its test hook
        (EditorHook.h) on. The settings folder, or none when a folder could
        not be made. */
    inline std::optional<juce::File> useScratchFolders (const juce::File& scratch)
    {
        const auto config = scratch.getChildFile ("config");
        const auto runtime = scratch.getChildFile ("runtime");
        if (! scratch.createDirectory() || ! config.createDirectory() || ! runtime.createDirectory())
            return std::nullopt;
        runtime.setExecutePermission (true);
        environmentBeforeScratch(); // taken before the first change
        const juce::File folders[] { config, runtime };
        for (size_t i = 0; i < scratchVariables.size(); ++i)
            ::setenv (scratchVariables[i], folders[i].getFullPathName().toRawUTF8(), 1);
        ::setenv ("PLAVION_MIDI_API", "jack", 1);
        ::setenv ("LANG", "C.UTF-8", 1);
        ::setenv ("PLAVION_TEST_HOOK", "1", 1);
        return config;
    }

    /** Undoes useScratchFolders. The test program's own folders come back
        first: the framework asks gsettings for the desktop's theme when this
        program opens its display, which would make the runtime folder anew. */
    inline void removeScratchFolders (const juce::File& scratch)
    {
        const auto& saved = environmentBeforeScratch();
        for (size_t i = 0; i < saved.size(); ++i)
        {
            if (saved[i])
                ::setenv (scratchVariables[i], saved[i]->c_str(), 1);
            else
                ::unsetenv (scratchVariables[i]);
        }
        test_support::removeTree (scratch);
    }

    /** Undoes useScratchFolders when it goes: at the end of a test's body,
        or at the return of a failed assertion. Declared before the editor's
        and the device's processes, it goes after them. */
    struct ScratchFoldersGuard
    {
        juce::File scratch;
        ~ScratchFoldersGuard() { removeScratchFolders (scratch); }
    };

    /** Puts `text` on the display's clipboard while `paste` runs (a key press
        that pastes it somewhere): xclip serves it in the foreground and is
        ended by its process id afterwards. */
    inline bool withClipboard (const std::string& text, const std::function<bool()>& paste)
    {
        const auto xclip = emulator::harness::ChildProcess::findInPath ("xclip");
        const juce::TemporaryFile file;
        if (xclip.empty() || ! file.getFile().replaceWithText (juce::String::fromUTF8 (text.c_str())))
            return false;

        emulator::harness::ChildProcess server;
        std::string error;
        if (! server.start (xclip, { "-selection", "clipboard", "-quiet", file.getFile().getFullPathName().toStdString() }, error))
            return false;

        // xclip owns the selection once it has started.
        juce::Thread::sleep (300);
        const bool pasted = paste();
        juce::Thread::sleep (300);
        server.stop();
        return pasted;
    }

    struct Geometry
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /** Drives one editor process's windows with xdotool. */
    struct Windows
    {
        std::string xdotool;
        pid_t pid = -1;

        /** Every visible window of the process. */
        std::vector<std::string> all() const
        {
            std::vector<std::string> found;
            if (const auto ids = runTool (xdotool, { "search", "--onlyvisible", "--pid", std::to_string (pid) }))
                for (const auto& line : juce::StringArray::fromLines (juce::String (*ids)))
                    if (const auto id = line.trim().toStdString(); ! id.empty())
                        found.push_back (id);
            return found;
        }

        /** The visible windows of the process whose title is `title`. */
        std::vector<std::string> find (const std::string& title) const
        {
            std::vector<std::string> found;
            for (const auto& id : all())
                if (const auto name = runTool (xdotool, { "getwindowname", id }))
                    if (juce::String (*name).trim().toStdString() == title)
                        found.push_back (id);
            return found;
        }

        std::string waitFor (const std::string& title, int attempts = 100) const
        {
            for (int i = 0; i < attempts; ++i, juce::Thread::sleep (100))
                if (const auto found = find (title); ! found.empty())
                    return found.front();
            return {};
        }

        bool waitUntilGone (const std::string& title) const
        {
            for (int i = 0; i < 100; ++i, juce::Thread::sleep (100))
                if (find (title).empty())
                    return true;
            return false;
        }

        Geometry geometryOf (const std::string& window) const
        {
            Geometry g;
            if (const auto text = runTool (xdotool, { "getwindowgeometry", "--shell", window }))
                for (const auto& line : juce::StringArray::fromLines (juce::String (*text)))
                {
                    const auto value = line.fromFirstOccurrenceOf ("=", false, false).getIntValue();
                    if (line.startsWith ("X="))
                        g.x = value;
                    else if (line.startsWith ("Y="))
                        g.y = value;
                    else if (line.startsWith ("WIDTH="))
                        g.width = value;
                    else if (line.startsWith ("HEIGHT="))
                        g.height = value;
                }
            return g;
        }

        /** A key chord sent to the window. Sending to a window leaves the keys
            down in the server, which would repeat them into whatever has the
            focus next: let them go again. */
        bool press (const std::string& window, const std::string& chord) const
        {
            const bool sent = runTool (xdotool, { "key", "--window", window, chord }).has_value();
            auto keys = juce::StringArray::fromTokens (juce::String (chord), "+", {});
            std::vector<std::string> keyUp { "keyup" };
            for (auto& k : keys)
                keyUp.push_back (k.toStdString());
            keyUp.push_back ("Control_L");
            runTool (xdotool, keyUp);
            return sent;
        }

        bool clickAt (int x, int y) const
        {
            const bool done = runTool (xdotool, { "mousemove", std::to_string (x), std::to_string (y), "click", "1" }).has_value();
            juce::Thread::sleep (300);
            return done;
        }

        /** Clicks a list box, then the first item of the menu it opens. */
        bool pickFirstItem (int x, int y) const
        {
            if (! clickAt (x, y))
                return false;
            const auto menu = waitFor ("menu", 30);
            if (menu.empty())
                return false;
            const auto g = geometryOf (menu);
            return clickAt (g.x + g.width / 2, g.y + 13);
        }

        /** A visible window of the process other than `other` (a box or a
            dialog over the main window, whatever its title in the user's
            language); empty when none comes. */
        std::string waitForOtherThan (const std::string& other, int attempts = 100) const
        {
            for (int i = 0; i < attempts; ++i, juce::Thread::sleep (100))
                for (const auto& id : all())
                    if (id != other)
                        return id;
            return {};
        }

        /** Does `act` (a key press or clicks) until `taken` says the program
            took it, waiting ten seconds each time: on a busy machine a fresh
            program loses keys and clicks that come before it is ready for
            them, and a program under the sanitizers may take one that was not
            lost only seconds later (doing it again then runs the command
            twice). */
        template <typename Act, typename Taken>
        bool untilTaken (Act act, Taken taken, int tries = 3) const
        {
            for (int i = 0; i < tries; ++i)
            {
                act();
                for (int wait = 0; wait < 100; ++wait, juce::Thread::sleep (100))
                    if (taken())
                        return true;
            }
            return false;
        }

        /** Sends the chord to the window until `taken` says the program took it. */
        template <typename Taken>
        bool pressUntil (const std::string& window, const std::string& chord, Taken taken, int tries = 3) const
        {
            return untilTaken ([&] { press (window, chord); }, taken, tries);
        }

        /** On the device select page, the row at (rowX, rowY) of the screen,
            then OK at (okX, okY), until `taken` says the editor began to talk
            to the device: before the page has the scan's list, whose message
            comes after the boot's log line, there is no row and OK does
            nothing. */
        template <typename Taken>
        bool chooseDevice (int rowX, int rowY, int okX, int okY, Taken taken) const
        {
            const auto rowThenOk = [&] {
                if (clickAt (rowX, rowY))
                    clickAt (okX, okY);
            };
            return untilTaken (rowThenOk, taken);
        }

        /** Once `window` is the only one of the process, does `act` (a key
            press or a click) until another window shows (a dialog it opens):
            that window, or empty. */
        template <typename Act>
        std::string actForOtherWindow (const std::string& window, Act act) const
        {
            std::string other;
            if (waitUntilOnly (window))
                untilTaken (act, [&] { return ! (other = waitForOtherThan (window, 1)).empty(); });
            return other;
        }

        /** Sends the chord to `window` until another window shows: that
            window, or empty. */
        std::string pressForOtherWindow (const std::string& window, const std::string& chord) const
        {
            return actForOtherWindow (window, [&] { press (window, chord); });
        }

        /** Once `window` is the only one of the process, sends the chord to
            it until a window titled `title` shows (a dialog it opens, or the
            window itself under a new title): that window, or empty. */
        std::string pressForWindow (const std::string& window, const std::string& chord, const std::string& title) const
        {
            std::string shown;
            if (waitUntilOnly (window))
                pressUntil (window, chord, [&] {
                    const auto found = find (title);
                    shown = found.empty() ? std::string() : found.front();
                    return ! shown.empty();
                });
            return shown;
        }

        /** Does `act` (a command that asks first, as a write does) until a
            box shows over `main`, the editor's window, then answers the box
            with Return until it has gone. */
        template <typename Act>
        bool answerWithReturn (const std::string& main, Act act) const
        {
            const auto box = actForOtherWindow (main, act);
            return ! box.empty() && pressUntil (box, "Return", [&] {
                const auto open = all();
                return std::find (open.begin(), open.end(), box) == open.end();
            });
        }

        bool waitUntilOnly (const std::string& window, int attempts = 100) const
        {
            for (int i = 0; i < attempts; ++i, juce::Thread::sleep (100))
                if (all() == std::vector<std::string> { window })
                    return true;
            return false;
        }

        /** A picture of the window as the display shows it. */
        juce::Image capture (const std::string& window, const juce::File& file) const
        {
            const auto import = emulator::harness::ChildProcess::findInPath ("import");
            if (import.empty() || ! runTool (import, { "-window", window, file.getFullPathName().toStdString() }))
                return {};
            return juce::ImageFileFormat::loadFrom (file);
        }

        /** Clicks the middle one of the buttons along a box's bottom row,
            found in a picture of the box: the runs of pixels that differ from
            the box's background `fromBottom` pixels above its lower edge. */
        bool clickMiddleButton (const std::string& box, const juce::File& scratchPicture, int fromBottom = 37) const
        {
            const auto picture = capture (box, scratchPicture);
            if (! picture.isValid())
                return false;

            const int y = picture.getHeight() - fromBottom;
            const auto background = picture.getPixelAt (picture.getWidth() - 8, y);
            std::vector<std::pair<int, int>> runs;
            for (int x = 0; x < picture.getWidth(); ++x)
            {
                if (picture.getPixelAt (x, y) == background)
                    continue;
                if (runs.empty() || runs.back().second != x - 1)
                    runs.push_back ({ x, x });
                else
                    runs.back().second = x;
            }
            std::vector<std::pair<int, int>> buttons;
            for (const auto& run : runs)
                if (run.second - run.first > 30)
                    buttons.push_back (run);
            if (buttons.size() != 3)
                return false;

            const auto g = geometryOf (box);
            return clickAt (g.x + (buttons[1].first + buttons[1].second) / 2, g.y + y);
        }

        /** Pastes `text` into the text box at (x, y) of the screen, over
            what it holds. */
        bool pasteAt (int x, int y, const std::string& text) const
        {
            if (! clickAt (x, y) || ! runTool (xdotool, { "key", "ctrl+a" }))
                return false;
            return withClipboard (text, [this] { return runTool (xdotool, { "key", "ctrl+v" }).has_value(); });
        }

        /** Names `file` in a file chooser's name field (pasted: typing
            garbles it there) and presses the chooser's button. */
        bool enterPath (const std::string& chooser, const juce::File& file) const
        {
            const auto g = geometryOf (chooser);
            const bool done = pasteAt (g.x + g.width / 2, g.y + g.height - 64, file.getFullPathName().toStdString())
                && clickAt (g.x + g.width - 53, g.y + g.height - 24);
            runTool (xdotool, { "keyup", "ctrl", "a", "v", "Control_L" });
            return done;
        }
    };

    /** Whether the step sequencer's editor window shows: its title names
        the untitled document, changed or not. */
    inline bool stepSequencerEditorShows (const Windows& windows)
    {
        return ! windows.find ("TELM PLAVION Editor - Untitled").empty() || ! windows.find ("TELM PLAVION Editor - Untitled *").empty();
    }

    /** Puts the display's pointer back where it was, so that tests that
        run later find it as they left it. */
    struct PointerKeeper
    {
        explicit PointerKeeper (const std::string& xdotoolToUse) : xdotool (xdotoolToUse)
        {
            if (const auto text = runTool (xdotool, { "getmouselocation", "--shell" }))
                for (const auto& line : juce::StringArray::fromLines (juce::String (*text)))
                {
                    if (line.startsWith ("X="))
                        x = line.substring (2).trim().toStdString();
                    else if (line.startsWith ("Y="))
                        y = line.substring (2).trim().toStdString();
                }
        }

        ~PointerKeeper()
        {
            if (! x.empty() && ! y.empty())
                runTool (xdotool, { "mousemove", x, y });
        }

        std::string xdotool, x, y;
    };

    /** A memory block the emulator program logged as the device stopped
        (with --verbose: "<device> memory <block>: XX XX ..."); empty when it
        logged none. */
    inline std::vector<std::uint8_t> printedMemory (const std::string& log, const std::string& device, const std::string& block)
    {
        const auto prefix = juce::String (device + " memory " + block + ": ");
        for (const auto& line : juce::StringArray::fromLines (juce::String (log)))
            if (line.startsWith (prefix))
            {
                std::vector<std::uint8_t> bytes;
                for (const auto& token : juce::StringArray::fromTokens (line.substring (prefix.length()), " ", {}))
                    if (token.isNotEmpty())
                        bytes.push_back ((std::uint8_t) token.getHexValue32());
                return bytes;
            }
        return {};
    }

    /** A Q2010 scene-set file, written byte by byte: the outer chunk header
        ("2010ScnS", data size 1 x (32 + 256), one item of 256 bytes), the inner
        one ("2010ScnD", 256 bytes, one item of 256), then the scene. */
    inline juce::MemoryBlock q2010SceneSetFile()
    {
        juce::MemoryOutputStream out;
        auto header = [&out] (const char* id, int dataSize, int count, int itemSize) {
            out.write (id, 8);
            out.writeShort (32);
            out.writeInt (dataSize);
            out.writeShort (0);
            out.writeShort (0);
            out.writeShort ((short) -1);
            out.writeInt (count);
            out.writeInt (itemSize);
            out.writeInt (-1);
        };
        header ("2010ScnS", 288, 1, 256);
        header ("2010ScnD", 256, 1, 256);
        out.writeRepeatedByte (0, 256);
        return out.getMemoryBlock();
    }
}
