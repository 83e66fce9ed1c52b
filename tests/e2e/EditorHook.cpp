/*
 * Talks to the editor's test hook over a Unix stream socket: each request is one line of
 * tab-joined words, and each answer is one line that parse splits into a status word and
 * name=value fields. ask sends a request and reads until a newline, keeping any bytes after it in
 * pending for the next answer. waitUntilIdle repeats ask with "idle" until a condition holds, and
 * every wait, click and key here is built from those two. Exchanges are kept in a transcript of
 * the newest 200 lines, and the first timeout also captures the editor's thread stacks for the
 * failure message.
 */
#include "EditorHook.h"

#include "E2eHelpers.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace e2e
{
    namespace
    {
        using Clock = std::chrono::steady_clock;

        // Only the first '=' divides a word, so "ok\tfocused=1\ta=b=c" gives status "ok" and the
        // fields focused=1 and a=b=c. Words without '=' are dropped, and an empty line gives an
        // empty status, which callers read as no answer.
        HookAnswer parse (const std::string& line)
        {
            HookAnswer answer;
            answer.line = line;
            const auto words = juce::StringArray::fromTokens (juce::String::fromUTF8 (line.c_str()), "\t", {});
            answer.status = words[0].toStdString();
            for (int i = 1; i < words.size(); ++i)
                if (words[i].containsChar ('='))
                    answer.fields[words[i].upToFirstOccurrenceOf ("=", false, false).toStdString()] = words[i].fromFirstOccurrenceOf ("=", false, false).toStdString();
            return answer;
        }
    }

    // Only the part before the first slash is kept, so "menu/3" gives "menu"; a value without a
    // slash comes back whole, and an absent field comes back empty.
    std::string HookAnswer::modalWindow() const
    {
        const auto modal = (*this)["modal"];
        return modal.substr (0, modal.find ('/'));
    }

    std::vector<std::string> HookAnswer::windows() const
    {
        std::vector<std::string> titles;
        for (const auto& title : juce::StringArray::fromTokens (juce::String::fromUTF8 ((*this)["windows"].c_str()), "|", {}))
            titles.push_back (title.toStdString());
        return titles;
    }

    // Expects "x,y,width,height"; missing or non-numeric parts become 0.
    HookAnswer::Bounds HookAnswer::bounds() const
    {
        const auto parts = juce::StringArray::fromTokens (juce::String ((*this)["bounds"]), ",", {});
        return { parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue(), parts[3].getIntValue() };
    }

    EditorHook::~EditorHook() { disconnect(); }

    // Also drops any half-read answer, so bytes left from an old connection never begin the next
    // connection's reply.
    void EditorHook::disconnect()
    {
        if (fd >= 0)
            ::close (fd);
        fd = -1;
        pending.clear();
    }

    // The socket exists only once the editor logs that the hook serves, so the wait comes before
    // any connect attempt; the pid is stored first so a later timeout can still capture stacks.
    bool EditorHook::connect (emulator::harness::ChildProcess& editor, const juce::File& runtime, std::string& error)
    {
        disconnect();
        editorPid = editor.getPid();
        if (! editor.waitForLogText ("Test hook: serving", patience))
        {
            error = "the editor did not log that its test hook serves within " + std::to_string (patience.count()) + " s:\n" + editor.readLog();
            return false;
        }

        const auto path = runtime.getChildFile ("telm-plavion-editor/test-hook.sock").getFullPathName().toStdString();
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // sun_path must also hold the terminating null, hence the >= test.
        if (path.size() >= sizeof (address.sun_path))
        {
            error = "the hook's path is too long: " + path;
            return false;
        }
        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);

        // SOCK_CLOEXEC keeps the socket out of programs this process starts later, such as gdb or
        // xdotool.
        fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
        {
            error = "cannot connect to " + path + ": " + std::strerror (errno);
            disconnect();
            return false;
        }
        return true;
    }

    // While a wait polls, lines collect in lastLook, which is cleared before each look, so only
    // the last look reaches the transcript.
    void EditorHook::note (const std::string& line)
    {
        if (quiet)
            return lastLook.push_back (line);
        exchanges.push_back (line);
        while (exchanges.size() > 200)
            exchanges.pop_front();
    }

    HookAnswer EditorHook::ask (std::initializer_list<std::string> words)
    {
        std::string request;
        for (const auto& word : words)
            request += (request.empty() ? "" : "\t") + word;
        // The request is noted before it is sent, so a failure still shows what was asked.
        note ("> " + request);
        if (fd < 0)
        {
            note ("< (not connected)");
            return {};
        }

        request += "\n";
        // send may take only part of the buffer, so the rest is sent again; MSG_NOSIGNAL turns a
        // closed socket into an error rather than SIGPIPE.
        for (std::size_t sent = 0; sent < request.size();)
        {
            const auto n = ::send (fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                note ("< (the editor has gone)");
                disconnect();
                return {};
            }
            sent += (std::size_t) n;
        }

        // The deadline covers the whole answer, not each read: bytes trickling in without a
        // newline still end the wait after patience.
        const auto end = Clock::now() + patience;
        for (;;)
        {
            // A line left from an earlier read is returned first without touching the socket.
            if (const auto newline = pending.find ('\n'); newline != std::string::npos)
            {
                const auto line = pending.substr (0, newline);
                pending.erase (0, newline + 1);
                note ("< " + line);
                return parse (line);
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - Clock::now()).count();
            pollfd readable { fd, POLLIN, 0 };
            if (left <= 0 || ::poll (&readable, 1, (int) left) == 0)
            {
                note ("< (no answer within " + std::to_string (patience.count()) + " s)");
                // noteStacks keeps only the first capture, so later timeouts add no second set of
                // stacks.
                noteStacks();
                return {};
            }
            char buffer[4096];
            const auto got = ::recv (fd, buffer, sizeof (buffer), 0);
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes means the editor closed the socket; disconnecting makes every later ask
            // return at once instead of waiting out patience.
            if (got <= 0)
            {
                note ("< (the editor has gone)");
                disconnect();
                return {};
            }
            pending.append (buffer, (std::size_t) got);
        }
    }

    // An empty status (editor gone or silent) also ends the polling, since waiting again would
    // only repeat the same failure. On a timeout or a lost editor, the last answer's fields come
    // back with an empty status, so is("idle") fails while the fields still show what was last
    // seen.
    HookAnswer EditorHook::waitUntilIdle (const std::function<bool (const HookAnswer&)>& holds)
    {
        // Of a wait's looks, only the last goes to the transcript.
        HookAnswer answer;
        bool gone = false;
        int looks = 0;
        // quiet is cleared before the notes below; otherwise they would go into lastLook while it
        // is being copied.
        quiet = true;
        const bool held = pollUntil ([&] {
            lastLook.clear();
            ++looks;
            answer = ask ({ "idle" });
            gone = answer.status.empty();
            return gone || (answer.is ("idle") && (! holds || holds (answer)));
        },
                                     patience);
        quiet = false;
        if (! held)
            note ("(what was waited for did not hold within " + std::to_string (patience.count()) + " s)");
        // Five looks, for example, note "(4 looks before this one)" and then the fifth look's
        // request and answer.
        if (looks > 1)
            note ("(" + std::to_string (looks - 1) + " looks before this one)");
        for (const auto& line : lastLook)
            note (line);
        if (! held || gone)
            return { {}, answer.fields, answer.line };
        return answer;
    }

    bool EditorHook::waitUntilNoModal()
    {
        return waitUntilIdle ([] (const HookAnswer& a) { return a["modal"].empty(); }).is ("idle");
    }

    std::string EditorHook::waitForModal (const std::function<bool (const std::string&)>& accepts)
    {
        const auto answer = waitUntilIdle ([&] (const HookAnswer& a) { return ! a["modal"].empty() && (! accepts || accepts (a.modalWindow())); });
        return answer.is ("idle") ? answer.modalWindow() : std::string();
    }

    // The find runs inside the idle wait's condition, so each look asks "idle" and then "find".
    // The component's answer from the look that held is returned, not the idle answer.
    HookAnswer EditorHook::waitFor (const std::string& selector, const std::function<bool (const HookAnswer&)>& holds)
    {
        HookAnswer found;
        const auto idle = waitUntilIdle ([&] (const HookAnswer&) {
            found = find (selector);
            return found.is ("ok") && (holds ? holds (found) : found["showing"] == "1" && found["enabled"] == "1");
        });
        return idle.is ("idle") ? found : HookAnswer {};
    }

    bool EditorHook::act (std::initializer_list<std::string> words)
    {
        // The action is sent once, after an idle answer; a refusal is not retried.
        return waitUntilIdle().is ("idle") && ask (words).is ("ok");
    }

    // The component must show before act's idle wait, so a click is never aimed at a component
    // that is not there yet.
    bool EditorHook::click (const std::string& selector) { return waitFor (selector).is ("ok") && act ({ "click", selector }); }

    bool EditorHook::doubleClick (const std::string& selector) { return waitFor (selector).is ("ok") && act ({ "double-click", selector }); }

    bool EditorHook::doubleClick (const std::string& selector, std::chrono::milliseconds gap)
    {
        return waitFor (selector).is ("ok") && act ({ "double-click", selector, std::to_string (gap.count()) });
    }

    bool EditorHook::clickHolding (const std::string& keys, const std::string& selector)
    {
        return waitFor (selector).is ("ok") && act ({ "click-holding", keys, selector });
    }

    bool EditorHook::press (const std::string& selector) { return waitFor (selector).is ("ok") && act ({ "press", selector }); }

    bool EditorHook::wheel (const std::string& selector, int steps)
    {
        return waitFor (selector).is ("ok") && act ({ "wheel", selector, std::to_string (steps) });
    }

    bool EditorHook::key (const std::string& chord) { return act ({ "key", chord }); }

    bool EditorHook::type (const std::string& text) { return act ({ "type", text }); }

    // Attaches gdb to the editor's pid in batch mode, capped at 60 s by timeout, and keeps up to
    // 40 frames of every thread. Any non-empty result, including the "no stacks" notes, stops
    // later attempts.
    void EditorHook::noteStacks()
    {
        if (! stacks.empty() || editorPid <= 0)
            return;
        juce::ChildProcess gdb;
        const juce::StringArray command { "timeout", "60", "gdb", "-batch", "-nx", "-p", juce::String (editorPid), "-ex", "thread apply all bt 40" };
        if (! gdb.start (command))
        {
            stacks = "(no stacks: gdb did not start)\n";
            return;
        }
        stacks = gdb.readAllProcessOutput().toStdString();
        if (stacks.empty())
            stacks = "(no stacks: gdb said nothing)\n";
    }

    // Stacks are added after the exchanges only when a timeout captured them.
    std::string EditorHook::transcript() const
    {
        std::string text = "the hook's last exchanges:\n";
        for (const auto& line : exchanges)
            text += "  " + line + "\n";
        if (! stacks.empty())
            text += "the editor's threads when it did not answer:\n" + stacks;
        return text;
    }
}
