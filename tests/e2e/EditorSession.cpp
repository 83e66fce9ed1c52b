/*
 * Runs one editor test from setup to teardown. prepare moves the display pointer aside, starts a
 * JACK dummy server and points the environment at scratch folders; startDevices then runs the
 * emulator on JACK, and startEditor runs the editor and connects the hook in the scratch runtime
 * folder. The other helpers drive dialogs, lists and sliders through the hook, and each returns
 * false rather than asserting, so a test can attach logs(). logs() gathers the missed waits, the
 * server's end, both logs and the hook transcript. The destructor stops everything, then restores
 * the pointer and the environment.
 */
#include "EditorSession.h"

#include "BuiltPrograms.h"
#include "E2eHelpers.h"

#include <cstdlib>

namespace e2e
{
    // Waits until openbox has set _NET_SUPPORTING_WM_CHECK on the root window, seen as a "window
    // id #" line from xprop, rather than only until its process starts.
    bool startOpenbox (emulator::harness::ChildProcess& openbox, std::string& error)
    {
        const auto program = emulator::harness::ChildProcess::findInPath ("openbox");
        const auto xprop = emulator::harness::ChildProcess::findInPath ("xprop");
        if (program.empty() || xprop.empty())
        {
            error = "openbox and xprop are needed (scripts/install-deps.sh installs them)";
            return false;
        }
        if (! openbox.start (program, { "--sm-disable" }, error))
            return false;

        const auto managed = [&] {
            const auto root = runTool (xprop, { "-root", "_NET_SUPPORTING_WM_CHECK" });
            return root && root->find ("window id #") != std::string::npos;
        };
        if (pollUntil (managed, EditorHook::patience))
            return true;
        error = "openbox did not set _NET_SUPPORTING_WM_CHECK on the root window within " + std::to_string (EditorHook::patience.count())
            + " s:\n" + openbox.readLog();
        return false;
    }

    std::string nameOf (WindowManager windowManager)
    {
        return windowManager == WindowManager::none ? "NoWindowManager" : "Openbox";
    }

    // With WindowManager::none nothing is started and the result is true.
    bool startWindowManager (WindowManager windowManager, emulator::harness::ChildProcess& process, std::string& error)
    {
        return windowManager == WindowManager::none || startOpenbox (process, error);
    }

    // createTempFile only picks a unique path; useScratchFolders in prepare creates the folder.
    EditorSession::EditorSession (const std::string& prefix) : scratch (juce::File::createTempFile (juce::String (prefix))) {}

    // The hook closes before the editor stops, and the editor and emulator stop before the JACK
    // server they use is reset. The pointer goes back only when prepare recorded its position, and
    // the environment and scratch folder are restored last.
    EditorSession::~EditorSession()
    {
        hook.disconnect();
        editor.stop();
        device.stop();
        server.reset();
        if (! pointerX.empty())
            runTool (xdotool, { "mousemove", pointerX, pointerY });
        removeScratchFolders (scratch);
    }

    bool EditorSession::prepare (bool movePointer, std::string& error)
    {
        if (std::getenv ("DISPLAY") == nullptr)
        {
            error = "the editor needs an X display";
            return false;
        }

        if (movePointer)
        {
            // The hook refuses to click while the display's pointer lies over
            // the window: its motion and crossing events would come between.
            xdotool = emulator::harness::ChildProcess::findInPath ("xdotool");
            // Both queries must succeed; without xdotool both are empty and fail the same way.
            const auto location = xdotool.empty() ? std::nullopt : runTool (xdotool, { "getmouselocation", "--shell" });
            const auto screen = xdotool.empty() ? std::nullopt : runTool (xdotool, { "getdisplaygeometry" });
            if (! location || ! screen)
            {
                error = "xdotool is needed to move the display's pointer aside";
                return false;
            }
            // --shell prints lines such as X=512 and Y=300; the numbers stay as text for the
            // destructor's mousemove.
            for (const auto& line : juce::StringArray::fromLines (juce::String (*location)))
            {
                if (line.startsWith ("X="))
                    pointerX = line.substring (2).trim().toStdString();
                else if (line.startsWith ("Y="))
                    pointerY = line.substring (2).trim().toStdString();
            }
            const auto size = juce::StringArray::fromTokens (juce::String (*screen), " ", {});
            // The pointer goes to the bottom-right pixel: a geometry of "1920 1080" moves it to
            // 1919,1079.
            if (size.size() < 2 || ! runTool (xdotool, { "mousemove", std::to_string (size[0].getIntValue() - 1), std::to_string (size[1].getIntValue() - 1) }))
            {
                error = "the display's pointer could not be moved aside";
                return false;
            }
        }

        // The server starts before the scratch folders, so a failure here returns before the
        // environment is changed.
        server = emulator::harness::JackDummyServer::start (error);
        if (server == nullptr)
        {
            error = "no JACK dummy server: " + error;
            return false;
        }

        config = useScratchFolders (scratch);
        if (! config)
        {
            error = "no scratch folders in " + scratch.getFullPathName().toStdString();
            return false;
        }
        return true;
    }

    bool EditorSession::startDevices (const std::vector<std::string>& devices, std::string& error)
    {
        // --verbose makes the emulator log messages and memory, which deviceMessages and
        // printedMemory read back.
        std::vector<std::string> arguments { "--api", "jack", "--verbose" };
        arguments.insert (arguments.end(), devices.begin(), devices.end());
        if (! device.start (built_programs::deviceEmulator, arguments, error))
            return false;
        constexpr auto readyWithin = std::chrono::seconds (30);
        if (device.waitForLogText ("READY", readyWithin))
            return true;
        error = "the emulator did not log READY within " + std::to_string (readyWithin.count()) + " s:\n" + device.readLog() + "\n" + serverState();
        return false;
    }

    bool EditorSession::startEditor (const std::vector<std::string>& arguments, std::string& error)
    {
        // The hook looks in the scratch runtime folder, where useScratchFolders pointed
        // XDG_RUNTIME_DIR.
        return editor.start (built_programs::editor, arguments, error) && hook.connect (editor, scratch.getChildFile ("runtime"), error);
    }

    // Each look counts the text in the whole log, so times=2 means two occurrences since the
    // program started, not two more from now. Each miss adds a line to missed, and logs() prints
    // those first.
    bool EditorSession::waitForLog (const std::string& which, emulator::harness::ChildProcess& program, const std::string& text, int times)
    {
        const auto enough = [&] { return count (program.readLog(), text) >= times; };
        const auto serverGone = [&] { return server != nullptr && ! server->isRunning(); };
        // Like waitForLogText, it gives up once the program has ended, and
        // once the JACK server has: nothing can reach the log after that.
        const auto found = pollUntil ([&] { return enough() || ! program.isRunning() || serverGone(); }, EditorHook::patience) && enough();
        // The wait also ends when the program or the server stops, which is why enough() is asked
        // again.
        if (found)
            return true;
        missed += "waited for \"" + text + "\"" + (times > 1 ? " " + std::to_string (times) + " times" : "") + " in the " + which + "'s log: "
            + (! program.isRunning() ? "the " + which + " ended without it"
                   : serverGone()    ? "the JACK server ended without it"
                                     : "not there within " + std::to_string (EditorHook::patience.count()) + " s")
            + "\n";
        return false;
    }

    bool EditorSession::logged (const std::string& text, int times)
    {
        return waitForLog ("editor", editor, text, times);
    }

    bool EditorSession::deviceLogged (const std::string& text)
    {
        return waitForLog ("emulator", device, text, 1);
    }

    bool EditorSession::quit()
    {
        // ctrl+q is sent only with no modal open, and success also needs the editor to exit within
        // patience.
        return hook.waitUntilNoModal() && hook.key ("ctrl+q") && editor.waitForExit (EditorHook::patience);
    }

    std::string EditorSession::logs()
    {
        // How the editor stands now, unless it has gone.
        if (editor.isRunning())
            hook.ask ({ "idle" });
        // Only the last 4000 bytes of the emulator's verbose log are kept.
        const auto deviceLog = device.readLog();
        return missed + serverState() + "editor log:\n" + editor.readLog() + "\nemulator log (its end):\n"
            + deviceLog.substr (deviceLog.size() > 4000 ? deviceLog.size() - 4000 : 0) + "\n" + hook.transcript();
    }

    std::string EditorSession::serverState()
    {
        // A JACK server that went away mid-test explains every wait after it.
        if (server == nullptr || server->isRunning())
            return {};
        const auto status = server->getExitStatus();
        // A status above 128 is shown as a signal: 137 becomes "signal 9".
        return "the JACK server ended (" + (status > 128 ? "signal " + std::to_string (status - 128) : "exit status " + std::to_string (status))
            + "); its output:\n" + server->readLog() + "\n";
    }

    bool EditorSession::frontWindowIs (const std::string& title)
    {
        // The first title in "windows" must equal the given one exactly, the unsaved marker
        // included, and no modal may be open.
        return hook.waitUntilIdle ([&] (const HookAnswer& a) { return a["modal"].empty() && ! a.windows().empty() && a.windows().front() == title; }).is ("idle");
    }

    bool EditorSession::chooseDevice (int row)
    {
        // The "0" prefix lets an absent rows field parse as 0 instead of making stoi throw; "3"
        // becomes "03", so row 2 passes and row 3 does not.
        const auto list = hook.waitFor ("DeviceList", [row] (const HookAnswer& a) { return a["showing"] == "1" && std::stoi ("0" + a["rows"]) > row; });
        // The click must show as the selection before OK is clicked, so OK never confirms an
        // earlier row.
        return list.is ("ok") && hook.click ("DeviceList/row:" + std::to_string (row))
            && hook.waitFor ("DeviceList", [row] (const HookAnswer& a) { return a["selected"] == std::to_string (row); }).is ("ok")
            && hook.click ("OkButton");
    }

    bool EditorSession::typeIntoSlider (const std::string& slider, const std::string& text)
    {
        // A click on the slider's text box opens its editor, which takes the focus.
        return hook.click (slider + "/:Label")
            && hook.waitFor (slider + "/:TextEditor", [] (const HookAnswer& a) { return a["focused"] == "1"; }).is ("ok")
            && hook.key ("ctrl+a") && hook.type (text) && hook.key ("Return");
    }

    bool EditorSession::chooseItem (const std::string& box, int index)
    {
        // The item is pressed as a screen reader presses it: the framework's
        // list takes a click only after timers of its own have run.
        const auto under = hook.waitUntilIdle().modalWindow();
        return hook.click (box) && hook.waitForModal ([] (const std::string& title) { return title == "menu"; }) == "menu"
            && hook.press ("menu/#" + std::to_string (index))
            && hook.waitUntilIdle ([&] (const HookAnswer& a) { return a.modalWindow() == under; }).is ("idle")
            && hook.waitFor (box, [index] (const HookAnswer& a) { return a["selected"] == std::to_string (index); }).is ("ok");
    }

    bool EditorSession::throughChooser (const std::string& chord, const juce::File& file)
    {
        // The chord is sent only with no modal open, so the modal that appears next is the one it
        // opened.
        return hook.waitUntilNoModal() && hook.key (chord) && ! hook.waitForModal().empty() && chooseFile (file);
    }

    // Return goes to whatever modal is showing; this fails only when none appears.
    bool EditorSession::confirmWithReturn() { return ! hook.waitForModal().empty() && hook.key ("Return"); }

    // Finds the chooser by its kind, not its title, and records its title; the last wait ends once
    // some other window, or none, is modal.
    bool EditorSession::chooseFile (const juce::File& file)
    {
        const auto chooser = hook.waitFor ("modal", [] (const HookAnswer& a) { return a["kind"] == "FileChooserDialogBox"; });
        if (! chooser.is ("ok"))
            return false;
        const auto title = chooser["text"];

        // The name field selects everything when it takes the focus; the
        // path typed replaces it.
        if (! hook.click ("modal/:TextEditor")
            || ! hook.waitFor ("modal/:TextEditor", [] (const HookAnswer& a) { return a["focused"] == "1"; }).is ("ok")
            || ! hook.key ("ctrl+a") || ! hook.type (file.getFullPathName().toStdString())
            || ! hook.click ("modal/:TextButton#0"))
            return false;
        return hook.waitUntilIdle ([&] (const HookAnswer& a) { return a.modalWindow() != title; }).is ("idle");
    }

    // index picks the box's TextButton by the hook's numbering; the wait afterwards ends once the
    // box is no longer the modal window.
    bool EditorSession::answerBox (int index)
    {
        const auto box = hook.waitForModal();
        return ! box.empty() && hook.click ("modal/:TextButton#" + std::to_string (index))
            && hook.waitUntilIdle ([&] (const HookAnswer& a) { return a.modalWindow() != box; }).is ("idle");
    }
}
