#pragma once

// The end-to-end tests' side of the editor's test hook (src/app/TestHook.h):
// the editor, started with PLAVION_TEST_HOOK=1, answers this test process
// on a socket in its runtime folder. The tests wait on what the hook says
// (idle, a modal window, a component showing), never on the clock, and send
// every click and key once, after the editor said it can take it.

#include "ChildProcess.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace e2e
{
    /** One answer of the hook: its first word, its "name=value" fields and
        the whole line. An empty status means no answer came. */
    struct HookAnswer
    {
        std::string status;
        std::map<std::string, std::string> fields;
        std::string line;

        bool is (const char* s) const { return status == s; }

        std::string operator[] (const std::string& name) const
        {
            const auto found = fields.find (name);
            return found != fields.end() ? found->second : std::string();
        }

        /** The title of the window the top modal component is (or lies in);
            empty without one. */
        std::string modalWindow() const;

        /** The titles of the editor's visible windows, the front one first. */
        std::vector<std::string> windows() const;

        /** Where a found component is on the screen ("bounds"). */
        struct Bounds
        {
            int x = 0, y = 0, width = 0, height = 0;
        };
        Bounds bounds() const;
    };

    class EditorHook
    {
    public:
        EditorHook() = default;
        ~EditorHook();

        EditorHook (const EditorHook&) = delete;
        EditorHook& operator= (const EditorHook&) = delete;

        /** Connects once `editor`'s log says the hook serves, in the runtime
            folder `runtime`. False with the reason in `error`. */
        bool connect (emulator::harness::ChildProcess& editor, const juce::File& runtime, std::string& error);

        void disconnect();

        /** One request, its words joined by tabs; its answer. */
        HookAnswer ask (std::initializer_list<std::string> words);

        HookAnswer find (const std::string& selector) { return ask ({ "find", selector }); }

        /** Waits until the editor is idle and `holds` (when given) accepts
            what it says; that answer, or the last one with an empty status
            when the time ran out. */
        HookAnswer waitUntilIdle (const std::function<bool (const HookAnswer&)>& holds = {});

        /** Waits until the editor is idle with no modal window. */
        bool waitUntilNoModal();

        /** Waits until the editor is idle with a modal window whose title
            `accepts`; that window's title, or empty. */
        std::string waitForModal (const std::function<bool (const std::string&)>& accepts = {});

        /** Waits until the editor is idle and `selector` finds a component
            that `holds` accepts (showing and enabled when not given). */
        HookAnswer waitFor (const std::string& selector, const std::function<bool (const HookAnswer&)>& holds = {});

        /** Each waits until the editor is idle, then acts once; false when the
            hook refused (the reason is in the transcript). A click or a wheel
            waits first for its component to show, enabled. */
        bool click (const std::string& selector);

        /** Two clicks sent at once, 120 ms apart by their times: the second
            comes before the program has handled anything the first started. */
        bool doubleClick (const std::string& selector);

        /** Two clicks `gap` apart by the clock and by their times, the
            editor running between them: a device's answer to the first may
            come and show before the second. True once both have gone. */
        bool doubleClick (const std::string& selector, std::chrono::milliseconds gap);

        /** A click with the modifier keys `keys` ("ctrl+shift") held. */
        bool clickHolding (const std::string& keys, const std::string& selector);
        bool press (const std::string& selector);
        bool wheel (const std::string& selector, int steps);
        bool key (const std::string& chord);
        bool type (const std::string& text);

        /** The last requests and answers, for a failure's message. */
        std::string transcript() const;

        /** How long a wait for the editor may take: long enough for a busy
            two-processor machine running the sanitizers. */
        static constexpr std::chrono::seconds patience { 120 };

    private:
        bool act (std::initializer_list<std::string> words);
        void note (const std::string& line);

        /** Every thread's stack of the editor, once per hook: what kept it
            from answering. */
        void noteStacks();

        int fd = -1;
        pid_t editorPid = -1;
        std::string stacks;
        std::string pending;
        std::deque<std::string> exchanges;
        bool quiet = false;
        std::vector<std::string> lastLook;
    };
}
