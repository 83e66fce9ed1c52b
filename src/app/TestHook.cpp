#include "app/TestHook.h"

#include "app/Host.h"
#include "core/MessageEngine.h"
#include "gui/window/DialogService.h"
#include "platform/DisplayEvents.h"
#include "platform/DisplayKeys.h"
#include "platform/LocalRequestServer.h"

#include <algorithm>
#include <optional>
#include <unistd.h>
#include <vector>

namespace
{
    using juce::Component;

    juce::String clean (const juce::String& text) { return text.replaceCharacters ("\t\r\n", "   "); }

    juce::String field (const char* name, const juce::String& value) { return "\t" + juce::String (name) + "=" + clean (value); }

    /** The program's visible windows, the front one first. */
    std::vector<Component*> windowsFrontToBack()
    {
        std::vector<Component*> found;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible())
                found.push_back (window);
        return found;
    }

    //==============================================================================
    // Kinds a selector may name, the most particular first.
    template <typename Kind>
    bool is (const Component& c)
    {
        return dynamic_cast<const Kind*> (&c) != nullptr;
    }

    const std::vector<std::pair<const char*, bool (*) (const Component&)>>& kinds()
    {
        static const std::vector<std::pair<const char*, bool (*) (const Component&)>> all {
            { "TextEditor", &is<juce::TextEditor> },
            { "ToggleButton", &is<juce::ToggleButton> },
            { "TextButton", &is<juce::TextButton> },
            { "Button", &is<juce::Button> },
            { "ComboBox", &is<juce::ComboBox> },
            { "ListBox", &is<juce::ListBox> },
            { "Slider", &is<juce::Slider> },
            { "Label", &is<juce::Label> },
            { "AlertWindow", &is<juce::AlertWindow> },
            { "FileChooserDialogBox", &is<juce::FileChooserDialogBox> },
            { "DocumentWindow", &is<juce::DocumentWindow> },
            { "MenuBar", &is<juce::MenuBarComponent> },
        };
        return all;
    }

    juce::String kindOf (const Component& c)
    {
        for (const auto& [name, test] : kinds())
            if (test (c))
                return name;
        return "Component";
    }

    bool isOfKind (const Component& c, const juce::String& kind)
    {
        for (const auto& [name, test] : kinds())
            if (kind == name)
                return test (c);
        return false;
    }

    juce::String nameOf (const Component& c) { return c.getName().isNotEmpty() ? c.getName() : c.getComponentID(); }

    bool isNamed (const Component& c, const juce::String& name) { return c.getName() == name || c.getComponentID() == name; }

    /** Names from the window down; "#N" for a component without a name. */
    juce::String pathOf (const Component* c)
    {
        juce::StringArray parts;
        for (; c != nullptr; c = c->getParentComponent())
        {
            auto name = nameOf (*c).replaceCharacter ('/', '|');
            if (name.isEmpty())
                name = c->getParentComponent() != nullptr ? "#" + juce::String (c->getParentComponent()->getIndexOfChildComponent (c)) : "window";
            parts.insert (0, name);
        }
        return parts.joinIntoString ("/");
    }

    //==============================================================================
    /** Visits `root` (when asked) and its showing descendants depth first
        until `visit` says it has found what it wants. */
    template <typename Visit>
    bool visitShowing (Component& root, bool includeRoot, Visit&& visit)
    {
        if (includeRoot && visit (root))
            return true;
        for (auto* child : root.getChildren())
            if (child->isVisible() && visitShowing (*child, true, visit))
                return true;
        return false;
    }

    struct Found
    {
        Component* component = nullptr;
        juce::String problem;
    };

    Found resolve (const juce::String& selector)
    {
        const auto steps = juce::StringArray::fromTokens (selector, "/", {});
        if (steps.isEmpty())
            return { nullptr, "an empty selector" };

        Component* current = nullptr;
        for (int i = 0; i < steps.size(); ++i)
        {
            const auto& step = steps[i];
            const auto where = current != nullptr ? pathOf (current) : juce::String ("the windows");
            const std::vector<Component*> roots = current != nullptr ? std::vector<Component*> { current } : windowsFrontToBack();
            const bool rootsCount = current == nullptr;

            if (step.isEmpty())
                return { nullptr, "an empty step in \"" + selector + "\"" };

            if (step == "modal" && i == 0)
            {
                current = Component::getCurrentlyModalComponent();
                if (current == nullptr)
                    return { nullptr, "no modal component" };
            }
            else if (step.startsWithChar ('#'))
            {
                if (current == nullptr)
                    return { nullptr, "\"" + step + "\" needs a component before it" };
                const int index = step.substring (1).getIntValue();
                current = current->getChildComponent (index);
                if (current == nullptr)
                    return { nullptr, where + " has no child " + juce::String (index) };
            }
            else if (step.startsWith ("row:"))
            {
                auto* list = dynamic_cast<juce::ListBox*> (current);
                if (list == nullptr)
                    return { nullptr, "\"" + step + "\" needs a list box before it" };
                // A row the list paints itself has no component of its own
                // to name: the one under the row's middle takes its clicks.
                const int row = step.substring (4).getIntValue();
                const auto area = list->getRowPosition (row, true);
                auto* under = row >= 0 && list->getLocalBounds().contains (area.getCentre()) ? list->getComponentAt (area.getCentre()) : nullptr;
                if (under == nullptr || under == list)
                    return { nullptr, where + " shows no row " + juce::String (row) };
                current = under;
            }
            else if (step.startsWithChar (':'))
            {
                const auto kind = step.substring (1).upToFirstOccurrenceOf ("#", false, false);
                if (kind.isEmpty() || ! std::any_of (kinds().begin(), kinds().end(), [&] (const auto& k) { return kind == k.first; }))
                    return { nullptr, "no kind \"" + kind + "\"" };
                int skip = step.containsChar ('#') ? step.fromFirstOccurrenceOf ("#", false, false).getIntValue() : 0;
                Component* match = nullptr;
                for (auto* root : roots)
                    if (visitShowing (*root, rootsCount, [&] (Component& c) { return isOfKind (c, kind) && skip-- == 0 && (match = &c) != nullptr; }))
                        break;
                if (match == nullptr)
                    return { nullptr, "no " + step + " in " + where };
                current = match;
            }
            else
            {
                Component* match = nullptr;
                for (auto* root : roots)
                    if (visitShowing (*root, rootsCount, [&] (Component& c) { return isNamed (c, step) && (match = &c) != nullptr; }))
                        break;
                if (match == nullptr)
                    return { nullptr, "nothing named \"" + step + "\" in " + where };
                current = match;
            }
        }
        return { current, {} };
    }

    juce::String textOf (const Component& c)
    {
        if (auto* editor = dynamic_cast<const juce::TextEditor*> (&c))
            return editor->getText();
        if (auto* label = dynamic_cast<const juce::Label*> (&c))
            return label->getText();
        if (auto* button = dynamic_cast<const juce::Button*> (&c))
            return button->getButtonText();
        if (auto* box = dynamic_cast<const juce::ComboBox*> (&c))
            return box->getText();
        if (c.isOnDesktop())
            return c.getName();
        // A component that paints its own text may give it as its title.
        return c.getTitle();
    }

    /** The names a screen reader reads for a list's or tree's rows, "|"
        between them ("/" stands for one inside a name, where no file name
        has one). */
    juce::String joinedNames (const juce::StringArray& names)
    {
        juce::StringArray kept;
        for (const auto& name : names)
            kept.add (name.replaceCharacter ('|', '/'));
        return kept.joinIntoString ("|");
    }

    juce::String describe (Component& c)
    {
        const auto b = c.getScreenBounds();
        auto text = "ok" + field ("path", pathOf (&c)) + field ("kind", kindOf (c))
            + field ("showing", c.isShowing() ? "1" : "0") + field ("enabled", c.isEnabled() ? "1" : "0")
            + field ("focused", c.hasKeyboardFocus (true) ? "1" : "0")
            + field ("active", c.getPeer() != nullptr && c.getPeer()->isFocused() ? "1" : "0") + field ("text", textOf (c))
            + field ("bounds", juce::String (b.getX()) + "," + juce::String (b.getY()) + "," + juce::String (b.getWidth()) + "," + juce::String (b.getHeight()));
        if (auto* list = dynamic_cast<juce::ListBox*> (&c))
        {
            auto* model = list->getModel();
            juce::StringArray names;
            for (int row = 0; model != nullptr && row < model->getNumRows(); ++row)
                names.add (model->getNameForRow (row));
            text += field ("rows", juce::String (model != nullptr ? model->getNumRows() : 0))
                + field ("selected", juce::String (list->getSelectedRow())) + field ("names", joinedNames (names));
        }
        if (auto* tree = dynamic_cast<juce::TreeView*> (&c))
        {
            juce::StringArray names;
            for (int row = 0; row < tree->getNumRowsInTree(); ++row)
                if (auto* item = tree->getItemOnRow (row))
                    names.add (item->getAccessibilityName());
            text += field ("rows", juce::String (names.size())) + field ("names", joinedNames (names));
        }
        if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
            text += field ("selected", juce::String (box->getSelectedItemIndex()));
        if (auto* button = dynamic_cast<juce::Button*> (&c))
            text += field ("toggled", button->getToggleState() ? "1" : "0");
        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
            text += field ("value", juce::String (slider->getValue()));
        return text;
    }

    //==============================================================================
    /** Why the user could not reach `c` with the mouse now; empty when they could. */
    juce::String unreachable (Component& c)
    {
        if (! c.isShowing())
            return pathOf (&c) + " is not showing";
        if (! c.isEnabled())
            return pathOf (&c) + " is disabled";
        if (c.isCurrentlyBlockedByAnotherModalComponent())
            return pathOf (&c) + " is behind the modal " + pathOf (Component::getCurrentlyModalComponent());
        if (c.getPeer() == nullptr)
            return pathOf (&c) + " has no window";
        return {};
    }

    /** The point of `c`'s window that `local` of `c` is, or why a click
        there would not reach `c`. */
    std::optional<juce::Point<float>> spotInWindow (Component& c, juce::Point<int> local, juce::String& problem)
    {
        auto& window = c.getPeer()->getComponent();
        const auto spot = window.getLocalPoint (&c, local.toFloat());
        auto* hit = window.getComponentAt (spot.roundToInt());
        if (hit != &c && ! c.isParentOf (hit))
        {
            problem = pathOf (&c) + " lies under " + pathOf (hit);
            return std::nullopt;
        }
        // The display's pointer moving over the window would send motion,
        // and crossing events between the press and the release.
        if (window.getScreenBounds().contains (juce::Desktop::getMousePosition()))
        {
            problem = "the display's pointer is over " + pathOf (&window);
            return std::nullopt;
        }
        return spot;
    }

    /** The time of the next click, and of the `span` ms after it that the
        clicks sent with it take: never so close to the last that the two
        make a double click, however fast the requests come. */
    juce::int64 nextClickTime (juce::int64 span = 0)
    {
        static juce::int64 last = 0;
        const auto time = std::max (juce::Time::currentTimeMillis(), last + juce::MouseEvent::getDoubleClickTimeout() + 1);
        last = time + span;
        return time;
    }

    constexpr int keyboardModifiers = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier;

    /** Lets the modifier keys go as soon as the program waits for input
        again: should the input start a modal loop (a dialog), the loop lets
        them go as it would take the user's key-up from the display. */
    void releaseKeysLater (juce::ComponentPeer* peer)
    {
        juce::MessageManager::callAsync ([peer] {
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutFlags (keyboardModifiers);
            if (juce::ComponentPeer::isValidPeer (peer))
                peer->handleKeyUpOrDown (false);
        });
    }

    /** A press and release of the left button at `spot` of the peer's
        window, both at `time`. */
    void sendClick (juce::ComponentPeer* peer, juce::Point<float> spot, juce::int64 time)
    {
        const auto send = [&] (juce::ModifierKeys mods) {
            juce::ModifierKeys::currentModifiers = mods;
            if (juce::ComponentPeer::isValidPeer (peer))
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, spot, mods, juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, time);
        };
        const auto released = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        send (released);
        send (released.withFlags (juce::ModifierKeys::leftButtonModifier));
        send (released);
    }

    /** `count` clicks on `c` at `local`, 120 ms apart by their times, with
        the modifier keys `held` down. */
    void click (Component& c, juce::Point<int> local, int count, int held, const TestHook::Reply& reply)
    {
        juce::String problem = unreachable (c);
        const auto spot = problem.isEmpty() ? spotInWindow (c, local, problem) : std::nullopt;
        if (! spot)
            return reply ("error\t" + clean (problem));

        auto* peer = c.getPeer();
        reply ("ok" + field ("path", pathOf (&c)));

        if (held != 0)
        {
            releaseKeysLater (peer);
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutFlags (keyboardModifiers).withFlags (held);
        }

        constexpr juce::int64 apart = 120;
        auto time = nextClickTime (apart * (count - 1));
        for (int i = 0; i < count; ++i, time += apart)
            sendClick (peer, *spot, time);
    }

    /** Two clicks in the middle of `c`, the second `gap` ms after the first
        by the clock and by their times, the program running between them:
        a double click whose second click may come after what the first
        started has come back. The second lands where the first did,
        whatever it finds there now, as a user's does; the answer comes once
        it has gone. */
    void doubleClickApart (Component& c, int gap, TestHook::Reply reply)
    {
        juce::String problem = unreachable (c);
        const auto spot = problem.isEmpty() ? spotInWindow (c, c.getLocalBounds().getCentre(), problem) : std::nullopt;
        if (! spot)
            return reply ("error\t" + clean (problem));

        auto* peer = c.getPeer();
        const auto path = pathOf (&c);
        const auto first = nextClickTime (gap);
        sendClick (peer, *spot, first);
        juce::Timer::callAfterDelay (gap, [peer, at = *spot, second = first + gap, path, reply = std::move (reply)] {
            sendClick (peer, at, second);
            reply ("ok" + field ("path", path));
        });
    }

    void wheel (Component& c, int steps, const TestHook::Reply& reply)
    {
        juce::String problem = unreachable (c);
        const auto spot = problem.isEmpty() ? spotInWindow (c, c.getLocalBounds().getCentre(), problem) : std::nullopt;
        if (! spot)
            return reply ("error\t" + clean (problem));

        auto* peer = c.getPeer();
        reply ("ok" + field ("path", pathOf (&c)));

        // One wheel button press of the X server, as the framework reads it.
        const juce::MouseWheelDetails step { 0.0f, (steps > 0 ? -50.0f : 50.0f) / 256.0f, false, false, false };
        for (int i = 0; i < std::abs (steps) && juce::ComponentPeer::isValidPeer (peer); ++i)
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, *spot, juce::Time::currentTimeMillis(), step);
    }

    void press (Component& c, const TestHook::Reply& reply)
    {
        if (const auto problem = unreachable (c); problem.isNotEmpty())
            return reply ("error\t" + clean (problem));
        auto* handler = c.getAccessibilityHandler();
        if (handler == nullptr || ! handler->getActions().contains (juce::AccessibilityActionType::press))
            return reply ("error\t" + clean (pathOf (&c)) + " cannot be pressed");
        reply ("ok" + field ("path", pathOf (&c)));
        handler->getActions().invoke (juce::AccessibilityActionType::press);
    }

    /** A picture of `c` as it paints itself, as a PNG file. */
    void snapshot (Component& c, const juce::String& path, const TestHook::Reply& reply)
    {
        if (! juce::File::isAbsolutePath (path))
            return reply ("error\tnot a full path: " + clean (path));
        const auto picture = c.createComponentSnapshot (c.getLocalBounds());
        juce::File file (path);
        file.deleteFile();
        {
            // Written out whole before the answer: the test reads the file
            // as soon as it has it, and a stream still holding its last
            // buffer left it a truncated picture.
            juce::FileOutputStream out (file);
            if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture, out))
                return reply ("error\tcannot write " + clean (path));
            out.flush();
            if (out.getStatus().failed())
                return reply ("error\tcannot write " + clean (path));
        }
        reply ("ok" + field ("path", pathOf (&c)));
    }

    //==============================================================================
    /** The modifier flags of "ctrl+shift" and the like; nothing for a word
        that names no modifier. */
    std::optional<int> parseModifiers (const juce::String& keys)
    {
        int flags = 0;
        for (const auto& part : juce::StringArray::fromTokens (keys, "+", {}))
        {
            if (part == "ctrl")
                flags |= juce::ModifierKeys::ctrlModifier;
            else if (part == "shift")
                flags |= juce::ModifierKeys::shiftModifier;
            else if (part == "alt")
                flags |= juce::ModifierKeys::altModifier;
            else
                return std::nullopt;
        }
        return flags != 0 ? std::optional<int> (flags) : std::nullopt;
    }

    /** "ctrl+shift+s", "Escape": the modifiers and the key as the X server
        names it; nothing for a modifier it does not know or an empty part. */
    std::optional<platform::display_keys::Chord> parseChord (const juce::String& chord)
    {
        auto parts = juce::StringArray::fromTokens (chord, "+", {});
        if (parts.isEmpty() || parts.contains ({}))
            return std::nullopt;
        const auto key = parts[parts.size() - 1];
        parts.remove (parts.size() - 1);

        const auto held = parts.isEmpty() ? std::optional<int> (0) : parseModifiers (parts.joinIntoString ("+"));
        if (! held)
            return std::nullopt;
        return platform::display_keys::Chord { key, *held };
    }

    /** Where the keyboard's next key goes. */
    Component* keyTarget()
    {
        if (auto* modal = Component::getCurrentlyModalComponent())
            return modal;
        if (auto* focused = Component::getCurrentlyFocusedComponent())
            return focused;
        const auto windows = windowsFrontToBack();
        return windows.empty() ? nullptr : windows.front();
    }

    /** The window that takes the keyboard's input now. */
    juce::ComponentPeer* keyWindow()
    {
        auto* target = keyTarget();
        return target != nullptr ? target->getPeer() : nullptr;
    }

    /** The path of what the keys reach in the window of `peer`. */
    juce::String keyTargetPath (juce::ComponentPeer& peer)
    {
        auto* focused = Component::getCurrentlyFocusedComponent();
        return pathOf (focused != nullptr && peer.getComponent().isParentOf (focused) ? focused : keyTarget());
    }

    /** Sends the characters straight to the window that takes the
        keyboard's input, their release posted before they are sent: text
        needs no key of the display's keyboard. */
    void sendText (const std::vector<juce::KeyPress>& keys, const TestHook::Reply& reply)
    {
        auto* peer = keyWindow();
        if (peer == nullptr)
            return reply ("error\tno window takes keys");

        reply ("ok" + field ("target", keyTargetPath (*peer)));

        releaseKeysLater (peer);
        for (const auto& key : keys)
        {
            if (! juce::ComponentPeer::isValidPeer (peer))
                break;
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutFlags (keyboardModifiers)
                                                       .withFlags (key.getModifiers().getRawFlags() & keyboardModifiers);
            peer->handleKeyUpOrDown (true);
            if (juce::ComponentPeer::isValidPeer (peer))
                peer->handleKeyPress (key);
        }
    }

    /** Presses the chord's keys in the window that takes the keyboard's
        input, through the X server as the keyboard does: the framework
        keeps them down, as it reads a button's shortcut, until they are let
        go of as soon as the program waits for input again (in the window
        that takes the keys then, should the press have closed its own). */
    void sendChord (const platform::display_keys::Chord& chord, const TestHook::Reply& reply)
    {
        auto* peer = keyWindow();
        if (peer == nullptr)
            return reply ("error\tno window takes keys");
        if (! platform::display_keys::exists (chord))
            return reply ("error\tno key on the display's keyboard gives " + clean (chord.key));

        reply ("ok" + field ("target", keyTargetPath (*peer)));

        juce::MessageManager::callAsync ([peer, chord] {
            auto* window = juce::ComponentPeer::isValidPeer (peer) ? peer : keyWindow();
            if (window != nullptr)
                platform::display_keys::release (*window, chord);
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutFlags (keyboardModifiers);
        });
        platform::display_keys::press (*peer, chord);
    }

    //==============================================================================
    /** What "idle" compares between two trips through the message queue. */
    struct Snapshot
    {
        int waiting = 0, dialogs = 0, modalWindows = 0, unhandledEvents = 0;
        std::vector<Component*> modal, windows;
        Component* focus = nullptr;

        static Snapshot take()
        {
            Snapshot s;
            if (auto* engine = MessageEngine::peek())
                s.waiting = engine->getNumWaiting();
            // A file handed over while the core was busy is asked for again later.
            if (auto* host = Host::peek(); host != nullptr && host->isOpenRequestWaiting())
                ++s.waiting;
            s.dialogs = JuceDialogService::getNumRunning();
            s.unhandledEvents = platform::display_events::waitingUnhandled();
            for (int i = 0; i < Component::getNumCurrentlyModalComponents(); ++i)
            {
                s.modal.push_back (Component::getCurrentlyModalComponent (i));
                s.modalWindows += is<juce::TopLevelWindow> (*s.modal.back()) ? 1 : 0;
            }
            s.windows = windowsFrontToBack();
            s.focus = Component::getCurrentlyFocusedComponent();
            return s;
        }

        bool operator== (const Snapshot& other) const
        {
            return waiting == other.waiting && dialogs == other.dialogs && modal == other.modal && windows == other.windows
                && focus == other.focus;
        }

        /** Nothing waits in the queue, and no dialog that has closed is still
            returning to the code that asked for it (the code after it runs
            first). */
        bool settled() const { return waiting == 0 && dialogs <= modalWindows && unhandledEvents == 0; }

        juce::String fields() const
        {
            juce::StringArray titles;
            for (auto* window : windows)
                titles.add (window->getName().replaceCharacter ('|', '/'));
            return field ("modal", modal.empty() ? juce::String() : pathOf (modal.front())) + field ("focus", focus != nullptr ? pathOf (focus) : juce::String())
                + field ("windows", titles.joinIntoString ("|")) + field ("waiting", juce::String (waiting))
                + field ("dialogs", juce::String (dialogs)) + field ("unhandled", juce::String (unhandledEvents));
        }
    };

    constexpr int maxIdleTrips = 25;

    void awaitIdle (int trip, Snapshot before, TestHook::Reply reply)
    {
        juce::MessageManager::callAsync ([trip, before = std::move (before), reply = std::move (reply)] {
            auto now = Snapshot::take();
            if (trip > 0 && now == before && now.settled())
                reply ("idle" + now.fields());
            else if (now.unhandledEvents > 0)
            {
                // The framework handles them only once the queue's messages
                // are through, and a trip here is another message: answer
                // busy, and let the next request look again.
                platform::display_events::wakeHandling();
                reply ("busy" + now.fields());
            }
            else if (trip >= maxIdleTrips)
                reply ("busy" + now.fields());
            else
                awaitIdle (trip + 1, std::move (now), reply);
        });
    }
}

//==============================================================================
TestHook::TestHook() = default;

TestHook::~TestHook()
{
    if (server != nullptr)
        server->stop();
}

std::unique_ptr<TestHook> TestHook::startIfAsked (const juce::File& folder)
{
    if (juce::SystemStats::getEnvironmentVariable (environmentVariable, {}) != "1")
        return nullptr;

    std::unique_ptr<TestHook> hook (new TestHook());
    const auto socket = folder.getChildFile (socketName);
    hook->server = std::make_unique<platform::LocalRequestServer> (socket, getuid(), getppid());
    const bool serving = hook->server->start ([] (const juce::String& request, platform::LocalRequestServer::Reply reply) {
        if (! juce::MessageManager::callAsync ([request, reply] { answer (request, reply); }))
            reply ("error\tthe program is ending");
    });
    if (! serving)
    {
        juce::Logger::writeToLog ("Test hook: cannot serve " + socket.getFullPathName());
        return nullptr;
    }
    juce::Logger::writeToLog ("Test hook: serving " + socket.getFullPathName());
    return hook;
}

void TestHook::answer (const juce::String& request, Reply reply)
{
    const auto words = juce::StringArray::fromTokens (request, "\t", {});
    const auto verb = words[0];
    const auto argument = words[1];

    if (verb == "idle" && words.size() == 1)
        return awaitIdle (0, {}, std::move (reply));

    if (verb == "key" || verb == "type")
    {
        if (words.size() != 2 || argument.isEmpty())
            return reply ("error\t" + verb + " takes one argument");
        if (verb == "key")
        {
            const auto chord = parseChord (argument);
            if (! chord)
                return reply ("error\tno such key: " + clean (argument));
            return sendChord (*chord, reply);
        }
        std::vector<juce::KeyPress> keys;
        for (auto c = argument.getCharPointer(); ! c.isEmpty(); ++c)
            keys.emplace_back ((int) *c, juce::ModifierKeys(), *c);
        return sendText (keys, reply);
    }

    if (verb == "click-holding")
    {
        const auto held = parseModifiers (argument);
        if (words.size() != 3 || ! held)
            return reply ("error\tclick-holding takes modifier keys (\"ctrl+shift\") and a selector");
        const auto found = resolve (words[2]);
        if (found.component == nullptr)
            return reply ("none\t" + clean (found.problem));
        return click (*found.component, found.component->getLocalBounds().getCentre(), 1, *held, reply);
    }

    const bool known = verb == "find" || verb == "click" || verb == "double-click" || verb == "press" || verb == "wheel" || verb == "snapshot";
    if (! known)
        return reply ("error\tno such request: " + clean (verb));
    if (words.size() < 2)
        return reply ("error\t" + verb + " needs a selector");

    const auto found = resolve (argument);
    if (found.component == nullptr)
        return reply ("none\t" + clean (found.problem));
    auto& c = *found.component;

    if (verb == "find" && words.size() == 2)
        return reply (describe (c));
    if (verb == "click" && (words.size() == 2 || words.size() == 4))
        return click (c, words.size() == 4 ? juce::Point<int> (words[2].getIntValue(), words[3].getIntValue()) : c.getLocalBounds().getCentre(), 1, 0, reply);
    if (verb == "double-click" && words.size() == 2)
        return click (c, c.getLocalBounds().getCentre(), 2, 0, reply);
    if (verb == "double-click" && words.size() == 3 && words[2].getIntValue() > 0)
        return doubleClickApart (c, words[2].getIntValue(), reply);
    if (verb == "press" && words.size() == 2)
        return press (c, reply);
    if (verb == "wheel" && words.size() == 3 && words[2].getIntValue() != 0)
        return wheel (c, words[2].getIntValue(), reply);
    if (verb == "snapshot" && words.size() == 3)
        return snapshot (c, words[2], reply);
    reply ("error\twrong arguments for " + verb);
}
