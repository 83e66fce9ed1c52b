#pragma once

// What the tests that work the editor program share: a private JACK dummy
// server, the device emulator program on it, the editor program in scratch
// folders of its own with its test hook connected, and the steps a user
// takes in the editor's own windows and the framework's dialogs, each
// waiting on what the hook says.

#include "EditorHook.h"
#include "JackDummyServer.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e
{
    /** Openbox on the test's display, once it has taken the display over:
        it names its check window on the root window
        (_NET_SUPPORTING_WM_CHECK) only then. False with the reason. */
    bool startOpenbox (emulator::harness::ChildProcess& openbox, std::string& error);

    /** Whether a case's display has a window manager: the focus, the
        stacking and a close request go otherwise with one. */
    enum class WindowManager {
        none,
        openbox
    };

    /** Every case runs under each. */
    inline constexpr WindowManager windowManagers[] { WindowManager::none, WindowManager::openbox };

    /** The part of a case's name that says which: "NoWindowManager", "Openbox". */
    std::string nameOf (WindowManager windowManager);

    /** The window manager on the test's display (openbox: startOpenbox;
        none: nothing to start). False with the reason. */
    bool startWindowManager (WindowManager windowManager, emulator::harness::ChildProcess& process, std::string& error);

    class EditorSession
    {
    public:
        /** Its scratch folder is a new one named after `prefix`. */
        explicit EditorSession (const std::string& prefix);
        ~EditorSession();

        EditorSession (const EditorSession&) = delete;
        EditorSession& operator= (const EditorSession&) = delete;

        /** The display's pointer moved out of every window's way (with
            `movePointer`; put back at the end), a private JACK dummy server
            and the editor's scratch folders; false with the reason. */
        bool prepare (bool movePointer, std::string& error);

        /** The emulator program playing `devices` (its device arguments), once
            it says it is ready. */
        bool startDevices (const std::vector<std::string>& devices, std::string& error);

        /** The editor program with `arguments`, once its hook answers. */
        bool startEditor (const std::vector<std::string>& arguments, std::string& error);

        /** Waits until the editor's log holds `text` `times` times. */
        bool logged (const std::string& text, int times = 1);

        /** Waits until the emulator's log holds `text`. */
        bool deviceLogged (const std::string& text);

        /** Ctrl+Q once no dialog is open, and the editor's end. */
        bool quit();

        /** The waits on a log that ended without what they looked for, the
            editor's log, the device's and the hook's transcript, for a
            failure's message. */
        std::string logs();

        //==============================================================================
        // A user's steps; each false (see logs()) when the editor did not
        // answer them as it should.

        /** Waits until no dialog is open and the front window is titled `title`. */
        bool frontWindowIs (const std::string& title);

        /** Row `row` of the device select page once the page lists it, then OK. */
        bool chooseDevice (int row = 0);

        /** `text` typed into the text box of the slider `slider` (a
            selector), over what it holds, and Return. */
        bool typeIntoSlider (const std::string& slider, const std::string& text);

        /** Item `index` of the list the combo box `box` (a selector) opens. */
        bool chooseItem (const std::string& box, int index);

        /** The chord that opens a file chooser, then `file` named there. */
        bool throughChooser (const std::string& chord, const juce::File& file);

        /** Save As, through its chooser. */
        bool saveAs (const juce::File& file) { return throughChooser ("ctrl+shift+s", file); }

        /** The box the last step opened (a warning before a write), answered
            with Return: its first button. */
        bool confirmWithReturn();

        /** Names `file` in the open file chooser and presses its button; true
            once the chooser has gone. */
        bool chooseFile (const juce::File& file);

        /** Button `index` (its place: 0 the first) of the open box; true once
            the box has gone. */
        bool answerBox (int index);

        juce::File scratch;
        std::optional<juce::File> config;
        std::unique_ptr<emulator::harness::JackDummyServer> server;
        emulator::harness::ChildProcess device, editor;
        EditorHook hook;

    private:
        /** Empty while the JACK server runs; else how it ended and its output. */
        std::string serverState();

        bool waitForLog (const std::string& which, emulator::harness::ChildProcess& program, const std::string& text, int times);

        std::string xdotool, pointerX, pointerY;
        std::string missed;
    };
}
