// What a closed dialog, message box or menu uncovered is drawn again at once
// on a bare X server, where no window manager draws anything and no input
// event wakes the program: the screen under it is compared with what it
// showed before the dialog opened.

#include "CommandTestRig.h"

#include "gui/connection/ConnectionDialog.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/window/DialogService.h"
#include "midi/commands/ConnectionPortGate.h"
#include "midi/commands/DeviceCommands.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, KeyPress) stay below the other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
    using test_support::q2020Id;
    constexpr int q2020Family = model_traits::q2020.familyId;

    /** The pixels the X server shows in an area of the screen, read through a
        connection of our own, which sends the program under test nothing. */
    std::vector<juce::uint32> screenPixels (juce::Rectangle<int> area)
    {
        std::vector<juce::uint32> pixels;
        auto* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return pixels;

        if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                     (unsigned int) area.getHeight(), AllPlanes, ZPixmap))
        {
            pixels.reserve ((size_t) area.getWidth() * (size_t) area.getHeight());
            const bool plain32 = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
            for (int y = 0; y < area.getHeight(); ++y)
            {
                const auto* row = reinterpret_cast<const unsigned char*> (image->data) + (size_t) y * (size_t) image->bytes_per_line;
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto* p = row + 4 * (size_t) x;
                    pixels.push_back (plain32 ? (juce::uint32) (p[0] | (p[1] << 8) | (p[2] << 16))
                                              : (juce::uint32) XGetPixel (image, x, y) & 0xffffffu);
                }
            }
            XDestroyImage (image);
        }
        XCloseDisplay (display);
        return pixels;
    }

    /** The program's main window as far as drawing goes: opaque (as the
        editor's is, so the server keeps no copy of it) and full of edges. */
    class Backdrop : public juce::Component
    {
    public:
        Backdrop()
        {
            setOpaque (true);
            setBounds (60, 60, 800, 560);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff1d3557));
            g.setColour (juce::Colour (0xfff1c453));
            for (int x = 0; x < getWidth(); x += 23)
                g.fillRect (x, 0, 3, getHeight());
            g.setColour (juce::Colour (0xffe63946));
            for (int y = 0; y < getHeight(); y += 17)
                g.fillRect (0, y, getWidth(), 2);
        }
    };

    /** Ports that are already open: the rig opened them on its device. */
    struct OpenPorts : ConnectionPortGate
    {
        void enterConnectionLock() override {}
        void exitConnectionLock() override {}
        bool openPorts (const DeviceId*) override { return true; }
        void closePorts() override {}
    };

    /** Calls `whenSeen` once the window in front of the backdrop is drawn on
        the screen; the program's work goes on meanwhile (a modal loop). */
    class ScreenWatcher : private juce::Timer
    {
    public:
        ScreenWatcher (std::function<juce::Component*()> windowToFind, std::function<bool (juce::Rectangle<int>)> isDrawnAt,
                       std::function<void (juce::Component&)> whenSeenToUse)
            : findWindow (std::move (windowToFind)), isDrawn (std::move (isDrawnAt)), whenSeen (std::move (whenSeenToUse))
        {
            startTimer (30);
        }

        ~ScreenWatcher() override { stopTimer(); }

        bool wasSeen() const noexcept { return seen; }

    private:
        void timerCallback() override
        {
            auto* window = findWindow();
            if (window == nullptr || ! window->isShowing() || ! isDrawn (window->getScreenBounds()))
                return;
            stopTimer();
            seen = true;
            if (whenSeen)
                whenSeen (*window);
        }

        std::function<juce::Component*()> findWindow;
        std::function<bool (juce::Rectangle<int>)> isDrawn;
        std::function<void (juce::Component&)> whenSeen;
        bool seen = false;
    };

    juce::Component* modalWindow() { return juce::Component::getCurrentlyModalComponent(); }

    struct StaleScreen : ::testing::Test
    {
        void SetUp() override
        {
            juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
            backdrop.addToDesktop (0);
            backdrop.setVisible (true);
            area = backdrop.getScreenBounds();

            juce::Image drawn (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
            {
                juce::Graphics g (drawn);
                backdrop.paintEntireComponent (g, false);
            }
            std::vector<juce::uint32> expected;
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                    expected.push_back (drawn.getPixelAt (x, y).getARGB() & 0xffffffu);

            ASSERT_TRUE (test_support::pumpUntil ([&] { return screenPixels (area) == expected; }, 20000))
                << "the backdrop never showed";
            before = expected;
        }

        void TearDown() override
        {
            backdrop.removeFromDesktop();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        /** Whether the screen in that area (clipped to the backdrop) differs
            from what it showed at the start. */
        bool differsAt (juce::Rectangle<int> screenArea) const
        {
            const auto inside = screenArea.getIntersection (area);
            if (inside.isEmpty())
                return false;
            const auto now = screenPixels (area);
            if (now.size() != before.size())
                return false;
            for (int y = inside.getY(); y < inside.getBottom(); ++y)
                for (int x = inside.getX(); x < inside.getRight(); ++x)
                {
                    const auto i = (size_t) (y - area.getY()) * (size_t) area.getWidth() + (size_t) (x - area.getX());
                    if (now[i] != before[i])
                        return true;
                }
            return false;
        }

        /** The screen becomes what it was before the dialog opened, with
            nothing but the program's own work going on. Nothing from outside
            wakes the program here: an expose left in Xlib's queue stays there
            however long the wait, so the wait is as long as a busy machine
            needs, not a measure of speed. */
        void expectUncoveredAreaRedrawn (const char* what)
        {
            const auto closed = juce::Time::getMillisecondCounter();
            std::vector<juce::uint32> now;
            const bool redrawn = test_support::pumpUntil ([&] { return (now = screenPixels (area)) == before; });

            juce::Rectangle<int> stale;
            int staleCount = 0;
            for (size_t i = 0; i < now.size() && i < before.size(); ++i)
                if (now[i] != before[i])
                {
                    const auto x = (int) (i % (size_t) area.getWidth()), y = (int) (i / (size_t) area.getWidth());
                    stale = staleCount++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : stale.getUnion ({ x, y, 1, 1 });
                }
            EXPECT_TRUE (redrawn) << what << ": " << staleCount << " pixels of the backdrop still show something else after "
                                  << juce::Time::getMillisecondCounter() - closed << " ms, within "
                                  << (stale + area.getPosition()).toString() << " on the screen";
        }

        CommonLookAndFeel lookAndFeel;
        Backdrop backdrop;
        juce::Rectangle<int> area;
        std::vector<juce::uint32> before;
        JuceDialogService dialogs;
    };
}

TEST_F (StaleScreen, TheCommunicationDialogThatClosesByItselfAfterAReceive)
{
    // The automatic receive after a device is chosen: a scene-set receive
    // whose dialog closes by itself on success, after showing it for a while.
    command_tests::CommandTestRig rig ("Q2020", q2020Id);
    OpenPorts ports;
    PlavionReceiveSceneSetCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());
    command_tests::setSuccessPause (command, 400);
    DeviceId id = rig.environment->getDeviceId();

    ScreenWatcher watcher (modalWindow, [this] (juce::Rectangle<int> a) { return differsAt (a); }, {});
    const int result = dialogs.runDialogWithoutCloseButton (
        "Communication", std::make_unique<ConnectionDialog> (false, rig.environment.get(), &id, &command, &ports), &backdrop);

    ASSERT_EQ (result, 1) << "the receive succeeded";
    ASSERT_TRUE (watcher.wasSeen()) << "the dialog was on the screen";
    expectUncoveredAreaRedrawn ("communication dialog");
}

TEST_F (StaleScreen, TheWriteConfirmationBox)
{
    // Answered OK by the program itself once it is drawn: no click.
    ScreenWatcher watcher (
        modalWindow, [this] (juce::Rectangle<int> a) { return differsAt (a); },
        [] (juce::Component& box) { box.exitModalState (1); });
    EXPECT_TRUE (dialogs.showMessageBox (DialogService::Icon::warning, "Warning",
                                         "This operation will rewrite data on the device. Are you sure?", true));

    ASSERT_TRUE (watcher.wasSeen()) << "the box was on the screen";
    expectUncoveredAreaRedrawn ("confirmation box");
}

TEST_F (StaleScreen, AMenu)
{
    juce::PopupMenu menu;
    for (auto* item : { "New", "Open...", "Save", "Save As...", "Load Scene Data File...", "Quit" })
        menu.addItem (item, [] {});
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ area.getX() + 40, area.getY() + 30, 1, 1 }));

    // Closed by the program (as a chosen command or a key does), not a click.
    const auto menuWindow = []() -> juce::Component* {
        for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c != nullptr && c->isShowing()
                && dynamic_cast<Backdrop*> (c) == nullptr)
                return c;
        return nullptr;
    };
    ScreenWatcher watcher (
        menuWindow, [this] (juce::Rectangle<int> a) { return differsAt (a); },
        [] (juce::Component&) { juce::PopupMenu::dismissAllActiveMenus(); });
    ASSERT_TRUE (test_support::pumpUntil ([&] { return watcher.wasSeen() && menuWindow() == nullptr; }, 20000))
        << "the menu was on the screen and closed";

    expectUncoveredAreaRedrawn ("menu");
}
