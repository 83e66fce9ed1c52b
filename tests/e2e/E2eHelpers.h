#pragma once

// What the end-to-end tests share: waiting on what they look at, running
// small helper programs, the editor's scratch folders, what the device
// program logs, and the documents they hand to the editor.

#include "ChildProcess.h"
#include "support/TempFolder.h"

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
    inline bool pollUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout,
                           std::chrono::milliseconds pollInterval = std::chrono::milliseconds (20))
    {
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

    /** What the editor logs as it keeps a close request from closing it
        while a box or a transfer is open. */
    inline const std::string closeRequestRefused = "Main window: close request refused while a box or transfer is open";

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

    /** The messages the emulator program logged (with --verbose) for
        `device` after the first `from` bytes of its log: given to it
        (`arrow` "<-") or sent by it ("->"), as "F0 42 ... F7", each as
        often as it came. */
    inline std::vector<std::string> deviceMessages (const std::string& log, std::size_t from, const std::string& device, const std::string& arrow)
    {
        std::vector<std::string> found;
        const auto prefix = juce::String (device + " " + arrow + " ");
        for (const auto& line : juce::StringArray::fromLines (juce::String (log.substr (std::min (from, log.size())))))
            if (line.startsWith (prefix))
                found.push_back (line.substring (prefix.length()).toStdString());
        return found;
    }

    /** Where the messages a device was given part from an undisturbed
        run's: empty when `run` holds `expected`, in order, and besides them
        only copies of a message right after it that the editor says it
        sent again after a silence (a loaded machine loses MIDI on JACK).
        `sentAgain` takes one such copy of a message, false when the editor
        sent that message no more often. */
    inline std::string differenceFromUndisturbedRun (const std::vector<std::string>& run, const std::vector<std::string>& expected,
                                                     const std::function<bool (const std::string&)>& sentAgain)
    {
        std::size_t at = 0;
        for (std::size_t i = 0; i < run.size(); ++i)
        {
            if (at < expected.size() && run[i] == expected[at])
                ++at;
            else if (i == 0 || run[i] != run[i - 1] || ! sentAgain (run[i]))
                return "message " + std::to_string (i) + " " + run[i] + (i > 0 && run[i] == run[i - 1] ? " again, not sent again by the editor" : "")
                    + (at < expected.size() ? ", where " + expected[at] + " was due" : ", after every message due");
        }
        return at == expected.size() ? std::string() : "the run ended before message " + std::to_string (at) + " " + expected[at];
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
