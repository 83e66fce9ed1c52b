// The about page, the companion-software web page and the debug window in the
// running core: Host, its managers and the main window, driven through the
// window as the user drives it.

#include "app/AnsweringDialogs.h"

#include "app/ActionManager.h"
#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/clipboard/CVWBClipboard.h"
#include "core/data/Data.h"
#include "core/data/DataCenter.h"
#include "core/debug/DebugLogger.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/GuiController.h"
#include "core/roles/ParameterInformation.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/about/AboutPageComponent.h"
#include "gui/debug/DebugPages.h"
#include "gui/debug/DebugWindow.h"
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "gui/main/CommandIds.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/web/SoftwareLicensePageComponent.h"
#include "gui/window/DialogService.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"
#include "support/WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
    using test_support::q2010Id;
    using test_support::q2020Id;

    using Mods = juce::ModifierKeys;

    using app_test::AnsweringDialogs;

    /** Sets the modifier keys the framework reports as held, for one scope. */
    struct HeldKeys
    {
        // Saves the framework's global modifier state before overwriting it; the destructor puts
        // the saved value back on any exit from the scope, including an early return from an
        // assertion, so later events see the keys as they were.
        explicit HeldKeys (Mods keys) : saved (Mods::currentModifiers) { Mods::currentModifiers = keys; }
        ~HeldKeys() { Mods::currentModifiers = saved; }
        const Mods saved;
    };

    /** Clicks `clicks` times at a point of `target` through its window, as the
        window system reports a mouse. */
    void click (juce::Component& target, juce::Point<int> at, Mods keys = {},
                Mods::Flags button = Mods::leftButtonModifier, int clicks = 1)
    {
        // The event goes in through the window's peer, so the target must be on screen; without a
        // peer the assertion returns from this function and nothing is sent.
        auto* peer = target.getPeer();
        ASSERT_NE (peer, nullptr);
        const HeldKeys held (keys);
        // The peer takes positions relative to its own top-level component, so the point is
        // converted from the target's coordinates. For example, a target placed at (10, 20) in its
        // window turns (140, 100) into (150, 120).
        const auto position = peer->getComponent().getLocalPoint (&target, at).toFloat();
        // Each event gets a timestamp 5 ms after the one before. A double click therefore spans
        // only 20 ms and falls well within the framework's double-click interval.
        auto time = juce::Time::currentTimeMillis();
        auto send = [&] (Mods mods) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
            time += 5;
        };
        // The first event has no button held, so it moves the mouse over the point before any
        // press. With clicks = 2 the sequence is move, down, up, down, up: five events in all.
        send (keys);
        for (int i = 0; i < clicks; ++i)
        {
            // Each pass sends a press with the button flag added to the held keys, then a release
            // with the keys alone.
            send (keys.withFlags (button));
            send (keys);
        }
    }

    /** A key press through the window, as the window system reports one. */
    void pressKey (juce::Component& inWindow, const juce::KeyPress& key)
    {
        // Unlike click, a component without a peer is skipped silently rather than failing the
        // test.
        if (auto* peer = inWindow.getPeer())
            peer->handleKeyPress (key);
    }

    // The command modifier is the framework's platform-dependent shortcut key. The character is
    // set to the key itself, so the press matches mappings made either by key code or by text.
    juce::KeyPress ctrl (char key) { return juce::KeyPress (key, Mods::commandModifier, (juce::juce_wchar) key); }

    /** The web page's settings: the blank page, so that no test reaches the network. */
    void writeWebPageSettings()
    {
        // The settings are written before the core boots in SetUp. Both language entries point at
        // the blank page.
        const auto file = LicensePageAccessController::getSettingsFile();
        // The folder is created first, because the file cannot be written into a directory that
        // does not exist.
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePageAccessURL>"
                              "<LicensePageInformationVersion Value=\"0\"/>"
                              "<AccessURL-en Value=\"about:blank\"/><AccessURL-ja Value=\"about:blank\"/>"
                              "<ShowInEditorDomains><Item Value=\"software.telm.example\"/></ShowInEditorDomains>"
                              "</LicensePageAccessURL>\n");
    }

    // Each test boots a fresh core with dialogs that answer on their own, starts the host, and
    // begins once the device select page shows. TearDown releases the host until none is left, so
    // every test starts from nothing.
    class PagesFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            writeWebPageSettings();
            // The core must be booted before Host::peek can return the host that the rest of the
            // fixture uses.
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            gui = host->getMasterGuiManager();
            // The dialog service is swapped in before start, so that no box raised while the host
            // starts can block the test on a real window.
            gui->setDialogService (std::make_unique<AnsweringDialogs>());
            ASSERT_TRUE (host->start (juce::File()));
            // Starting is asynchronous. The test only begins once booting has ended and the first
            // page the user would see is on screen.
            ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting() && gui->isDeviceSelectPageShown(); }));
        }

        void TearDown() override
        {
            // The loop releases again and again until peek reports no host, rather than releasing
            // a fixed number of times.
            while (Host::peek() != nullptr)
                Host::release();
        }

        void choose (int modelId)
        {
            // The choice goes through the host's message handler as a deviceChosen message
            // carrying a newly allocated DeviceId for the model.
            host->handleMessage (Message4Param (MessageType::deviceChosen, 0, 0,
                                                new DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0)));
            // Delivers the follow-up messages the choice posted, so the view has changed by the
            // time choose returns.
            test_support::deliverPosted();
        }

        bool isEnabled (juce::CommandID id)
        {
            // The info is filled in by the action manager. A command counts as enabled unless the
            // isDisabled bit is set in the resulting flags.
            juce::ApplicationCommandInfo info (id);
            host->getActionManager()->getCommandInfo (id, info);
            return (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
        }

        // This dereferences the main component without a check; every test here has it once SetUp
        // has passed.
        MainView& view() { return *gui->getMainComponent(); }

        AboutPageComponent* aboutPage()
        {
            // Returns null when no about overlay exists, or when its page is of another type.
            auto* overlay = view().getAboutOverlay();
            return overlay != nullptr ? dynamic_cast<AboutPageComponent*> (overlay->getPage()) : nullptr;
        }

        SoftwareLicensePageComponent* webPage()
        {
            // The web page lives in the shared overlay rather than the about overlay, and is
            // looked up the same way.
            auto* overlay = view().getSharedOverlay();
            return overlay != nullptr ? dynamic_cast<SoftwareLicensePageComponent*> (overlay->getPage()) : nullptr;
        }

        void showAboutPage()
        {
            // The command runs synchronously (the second argument is false), the same path the
            // menu item takes. The posted follow-ups are then delivered.
            host->getCommandManager()->invokeDirectly (CommandIds::showAboutPage, false);
            test_support::deliverPosted();
        }

        void closeDebugWindow()
        {
            // Does nothing when no debug window is open.
            if (auto* window = host->getDebugWindow())
            {
                // Pressing close does not remove the window at once; the host drops it when a
                // later message arrives. The wait below covers that delay, and its result is not
                // checked.
                window->closeButtonPressed();
                test_support::pumpUntil ([&] { return host->getDebugWindow() == nullptr; });
            }
        }

        int countDebugWindows() const
        {
            int n = 0;
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (dynamic_cast<DebugWindow*> (desktop.getComponent (i)) != nullptr)
                    ++n;
            return n;
        }

        Application application; // so the about page finds the program's version
        Host* host = nullptr;
        MasterGuiManager* gui = nullptr;
    };
}

//==============================================================================
TEST_F (PagesFixture, AClickClosesTheAboutPageWithAFadeAndTheCommandsComeBack)
{
    // A device is chosen first, so the editor is showing and deviceSelect is enabled before the
    // about page takes the commands away.
    choose (q2010Id);
    ASSERT_FALSE (gui->isDeviceSelectPageShown());
    ASSERT_TRUE (isEnabled (CommandIds::deviceSelect));
    // The child count is recorded here, so the end of the test can confirm that the fading picture
    // was added and later removed again.
    const int childrenBefore = view().getNumChildComponents();

    showAboutPage();
    auto* page = aboutPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getVersionLabel().getText(), "Version 2.0.9");
    // The label must match both the literal version and the application's reported version.
    EXPECT_EQ (page->getVersionLabel().getText(), application.getApplicationVersion()) << "the build's version, through the application";
    EXPECT_EQ (page->getVersionLabel().getBounds(), juce::Rectangle<int> (0, 258, 281, 24));
    EXPECT_EQ (page->getNoticeLabel().getBounds(), juce::Rectangle<int> (0, 414 - 40, 281, 24));
    EXPECT_FALSE (page->getNoticeLabel().getText().isEmpty());

    // While the page shows, editing and device commands are off, and quit and preferences stay on.
    EXPECT_FALSE (isEnabled (CommandIds::deviceSelect)) << "nothing but Preferences, About and Quit while it shows";
    EXPECT_FALSE (isEnabled (CommandIds::fileNew));
    EXPECT_TRUE (isEnabled (CommandIds::quit));
    EXPECT_TRUE (isEnabled (CommandIds::preferences));

    // Shift+Alt: the start of the support gesture, not a close.
    click (*page, { 140, 100 }, Mods (Mods::shiftModifier | Mods::altModifier));
    test_support::deliverPosted();
    // A left click with Shift+Alt held must leave the page open.
    ASSERT_TRUE (gui->isAboutPageShown());

    // A key does not close it either: keys pass on.
    pressKey (*page, juce::KeyPress (juce::KeyPress::escapeKey));
    test_support::deliverPosted();
    ASSERT_TRUE (gui->isAboutPageShown());

    // A plain click anywhere, the version label included, closes it. The
    // fade: a picture of the page lies where it was and fades away. Watched
    // as the view's children change: on a busy machine the 300 ms can be
    // over before the test looks.
    struct FadeWatch : juce::ComponentListener
    {
        // known is a copy of the view's children taken before the closing click. A child that is
        // not in this copy is the fading picture.
        explicit FadeWatch (juce::Component& viewToWatch) : view (viewToWatch), known (view.getChildren())
        {
            view.addComponentListener (this);
        }
        ~FadeWatch() override { view.removeComponentListener (this); }

        // The picture is the view's one new child; it is gone once deleted.
        void componentChildrenChanged (juce::Component&) override
        {
            // The first change that adds an unknown child records the picture and its time. A
            // later change, seen after the SafePointer has gone null because the picture was
            // deleted, records goneAt once. If no unknown child appears, shownAt stays 0.
            const auto now = juce::Time::getMillisecondCounter();
            if (shownAt == 0)
            {
                for (auto* child : view.getChildren())
                    if (std::find (known.begin(), known.end(), child) == known.end())
                    {
                        picture = child;
                        shownAt = now;
                    }
            }
            else if (picture == nullptr && goneAt == 0)
                goneAt = now;
        }

        juce::Component& view;
        const juce::Array<juce::Component*> known;
        juce::Component::SafePointer<juce::Component> picture;
        juce::uint32 shownAt = 0, goneAt = 0;
    } fade (view());

    // The point y = 270 lies inside the version label, which spans y 258 to 282, so this also
    // shows that clicking the label closes the page.
    click (*page, { 140, 270 });
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! gui->isAboutPageShown(); }));
    ASSERT_NE (fade.shownAt, 0u) << "the fading picture";
    // The picture has either already been deleted, or its alpha has dropped below 1, meaning the
    // fade has begun.
    EXPECT_TRUE (test_support::pumpUntil ([&] { return fade.picture == nullptr || fade.picture->getAlpha() < 1.0f; }));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return view().getNumChildComponents() == childrenBefore; }));
    ASSERT_NE (fade.goneAt, 0u) << "the fading picture is deleted";
    // The times are unsigned milliseconds. Requiring 200 rather than 300 leaves room for timer
    // granularity.
    EXPECT_GE (fade.goneAt - fade.shownAt, 200u) << "fades over 300 ms";

    EXPECT_TRUE (isEnabled (CommandIds::deviceSelect)) << "the commands are back";
    EXPECT_TRUE (isEnabled (CommandIds::fileNew));
}

TEST_F (PagesFixture, TheHiddenGestureOpensTheDebugWindowOnce)
{
    choose (q2010Id);

    const auto shiftAlt = Mods (Mods::shiftModifier | Mods::altModifier);
    const auto withCtrl = Mods (Mods::shiftModifier | Mods::altModifier | Mods::ctrlModifier);
    // Integer division of the page height, so the cases can probe the pixel on the line and the
    // one just below it.
    const int line = AboutPageComponent::pageHeight * 7 / 10;

    struct Case
    {
        const char* what;
        Mods keys;
        Mods::Flags button;
        int y;
        bool opensWindow;
        bool pageStays;
    };
    // Every case double-clicks with the middle or left button. Only the Shift+Alt middle double
    // click strictly below the line opens the window. Adding Ctrl, or holding Shift alone, turns
    // the click into a plain close. A left button, or a point at or above the line, leaves the
    // page open and the window shut.
    const Case cases[] = {
        // clang-format off
        { "middle double click, Shift+Alt, low",       shiftAlt, Mods::middleButtonModifier, 380,      true,  true },
        { "just below the seven-tenths line",          shiftAlt, Mods::middleButtonModifier, line + 1, true,  true },
        { "on the seven-tenths line",                  shiftAlt, Mods::middleButtonModifier, line,     false, true },
        { "higher up",                                 shiftAlt, Mods::middleButtonModifier, 100,      false, true },
        { "with Ctrl the click just closes the page",  withCtrl, Mods::middleButtonModifier, 380,      false, false },
        { "left button",                               shiftAlt, Mods::leftButtonModifier,   380,      false, true },
        { "Shift alone: a plain close",                Mods (Mods::shiftModifier), Mods::middleButtonModifier, 380, false, false },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        // Each case starts with no debug window and with the about page showing, because an
        // earlier case may have opened the one or closed the other.
        closeDebugWindow();
        if (! gui->isAboutPageShown())
            showAboutPage();
        auto* page = aboutPage();
        ASSERT_NE (page, nullptr) << c.what;

        // The final argument of 2 makes this a double click.
        click (*page, { 140, c.y }, c.keys, c.button, 2);
        test_support::deliverPosted();

        // Compares whether a window exists with the expectation, so a window that is present
        // counts as true.
        EXPECT_EQ (host->getDebugWindow() != nullptr, c.opensWindow) << c.what;
        EXPECT_EQ (gui->isAboutPageShown(), c.pageStays) << c.what;
    }

    // A second gesture while the window is open keeps the one window.
    closeDebugWindow();
    if (! gui->isAboutPageShown())
        showAboutPage();
    // The same gesture as the first case, repeated once the window is open, to show that a second
    // gesture neither replaces it nor adds another.
    click (*aboutPage(), { 140, 380 }, shiftAlt, Mods::middleButtonModifier, 2);
    test_support::deliverPosted();
    auto* first = host->getDebugWindow();
    ASSERT_NE (first, nullptr);
    click (*aboutPage(), { 140, 390 }, shiftAlt, Mods::middleButtonModifier, 2);
    test_support::deliverPosted();
    EXPECT_EQ (host->getDebugWindow(), first);
    // The desktop count makes sure no untracked second window exists beside the one the host
    // reports.
    EXPECT_EQ (countDebugWindows(), 1);

    // Its close button (message 20): the core deletes it.
    first->closeButtonPressed();
    // The pointer is unchanged right after the press. Only once the posted message is handled does
    // the host drop the window.
    EXPECT_EQ (host->getDebugWindow(), first) << "not at once: when the message arrives";
    ASSERT_TRUE (test_support::pumpUntil ([&] { return host->getDebugWindow() == nullptr; }));
    EXPECT_EQ (countDebugWindows(), 0);
}

//==============================================================================
TEST_F (PagesFixture, TheWebPageClosesToTheDeviceSelectPageAndGivesCopyAndPasteBack)
{
    auto* commands = host->getCommandManager();
    // Looks up the command mapped to Ctrl plus the key. A result of 0 means no command owns that
    // press.
    auto commandFor = [commands] (char key) { return commands->getKeyMappings()->findCommandForKeyPress (ctrl (key)); };

    choose (q2010Id);
    // In the editor, Ctrl+C is mapped to the copy command. This is the baseline the web page must
    // change and then restore.
    ASSERT_EQ (commandFor ('c'), CommandIds::editCopy);

    gui->showLicensePage();
    ASSERT_TRUE (gui->isLicensePageShowing());
    auto* page = webPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getBounds().getWidth(), view().getWidth());
    EXPECT_EQ (page->getBounds().getHeight(), view().getHeight());
    // While the page shows, the copy and paste mappings are removed so the keys reach the web
    // view; undo keeps its mapping.
    EXPECT_EQ (commandFor ('c'), 0) << "Ctrl+C belongs to the web page";
    EXPECT_EQ (commandFor ('v'), 0);
    EXPECT_EQ (commandFor ('z'), CommandIds::editUndo);
    // Copy commands are routed to the web view first, so a copy from the menu acts on the page.
    EXPECT_EQ (commands->getFirstCommandTarget (CommandIds::editCopy), &page->getWebView());
    EXPECT_FALSE (isEnabled (CommandIds::fileSave)) << "the page lies over the editor";

    page->getCloseButton().triggerClick();
    // Closing the page goes to the device select page, not back to the editor.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! gui->isLicensePageShowing() && gui->isDeviceSelectPageShown(); }));

    EXPECT_EQ (commandFor ('c'), CommandIds::editCopy) << "default keys back";
    EXPECT_EQ (commandFor ('v'), CommandIds::editPaste);

    // Back to the editor with the open device, as its OK does.
    auto* select = dynamic_cast<DeviceSelectComponent*> (view().getDeviceSelectComponent());
    ASSERT_NE (select, nullptr);
    // chooseDevice acts as the page's OK button, returning to the editor with the device already
    // chosen.
    select->chooseDevice();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! gui->isDeviceSelectPageShown(); }));
    // The web view's child process ends its window after the page has gone,
    // late on a busy machine, and the keyboard focus notices of that end come
    // then: a click before them loses its focus to them. Once the window is
    // gone the notices are sent; the framework handles them, then the clicks.
    auto* peer = view().getPeer();
    ASSERT_NE (peer, nullptr);
    // Both waits allow up to 30 s. The first lasts until no window from another process sits
    // inside the view's window; the second, until every pending window-system event has been
    // handled.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return test_support::noForeignWindowsInside (*peer); }, 30000)) << "the web view's window ended";
    ASSERT_TRUE (test_support::pumpUntil (test_support::everyXEventHandled, 30000));

    // Ctrl+C and Ctrl+V work on the panel again: click a box, copy, click
    // another, paste.
    auto* environment = host->getDeviceEnvironment();
    auto* panel = view().getPanel();
    ASSERT_NE (panel, nullptr);
    // Two visible boxes of one edit type: a paste only lands on its own kind.
    std::map<int, juce::Array<ParameterDisplayComponent*>> boxesByType;
    for (auto* child : panel->getChildren())
        if (auto* box = dynamic_cast<ParameterDisplayComponent*> (child); box != nullptr && box->isVisible() && box->getTarget() != nullptr)
            boxesByType[box->getTarget()->editType].add (box);
    juce::Array<ParameterDisplayComponent*> boxes;
    // The map is ordered by edit type, and each group with two or more boxes overwrites the last.
    // So the boxes come from the highest edit type that has at least two; with groups of 3 and 2
    // boxes for types 1 and 4, type 4 wins.
    for (auto& [type, ofType] : boxesByType)
        if (ofType.size() >= 2)
            boxes = ofType;
    ASSERT_GE (boxes.size(), 2);
    auto& first = *boxes.getFirst();
    auto& second = *boxes[1];

    // Clicking the box gives it keyboard focus, and the controller's selection must include that
    // box's index.
    click (first, first.getLocalBounds().getCentre());
    ASSERT_TRUE (test_support::pumpUntil ([&] { return first.hasKeyboardFocus (false); }));
    ASSERT_TRUE (environment->getGuiController()->getSelection()->isSelected (first.getIndex()));

    auto* clipboard = CVWBClipboard::peek();
    // The clipboard is preloaded with plain text, so the parameter format is absent beforehand.
    // Its appearance then shows that the copy wrote it.
    clipboard->SetData ("TEXT", juce::MemoryBlock ("before", 6));
    const auto format = environment->getParameterFormatName();
    ASSERT_FALSE (clipboard->IsFormatAvailable (format));

    pressKey (first, ctrl ('c'));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return clipboard->IsFormatAvailable (format); })) << "Ctrl+C copied the controller";

    click (second, second.getLocalBounds().getCentre());
    ASSERT_TRUE (test_support::pumpUntil ([&] { return second.hasKeyboardFocus (false); }));
    // The undo history is cleared first, so that canUndo can only become true through the paste.
    host->getUndoManager()->clearUndoHistory();
    pressKey (second, ctrl ('v'));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return host->getUndoManager()->canUndo(); })) << "Ctrl+V pasted it";
}

//==============================================================================
namespace
{
    /** Everything of the document and the core a look could change. */
    struct DataSnapshot
    {
        // The raw bytes of each scene are copied, so any change to scene data makes the snapshots
        // differ.
        std::vector<std::vector<juce::uint8>> scenes;
        bool modified = false, globalModified = false;
        juce::File file;
        int currentScene = 0, parameterType = 0, editType = 0;
        bool canUndo = false, canRedo = false;
        std::vector<int> selection;
        int devices = 0;
        int logLines = 0;

        // The defaulted comparison checks every member, vectors and file path included.
        bool operator== (const DataSnapshot&) const = default;

        // Reads the document, the environment, undo state, selection, connected devices and the
        // log's line count. It dereferences the environment and its data center without checks, so
        // it needs a chosen device.
        static DataSnapshot of (Host& host)
        {
            DataSnapshot s;
            auto* environment = host.getDeviceEnvironment();
            auto* document = environment->getDataCenter();
            for (int i = 0; i < document->getSceneSet()->size(); ++i)
            {
                auto* scene = document->getSceneData (i);
                s.scenes.emplace_back (scene->getData(), scene->getData() + scene->getSize());
            }
            s.modified = document->isModified();
            s.globalModified = document->globalModified;
            s.file = document->getFile();
            s.currentScene = document->getCurrentScene();
            s.parameterType = environment->getParameterType();
            s.editType = environment->getEditType();
            s.canUndo = host.getUndoManager()->canUndo();
            s.canRedo = host.getUndoManager()->canRedo();
            auto* gui = environment->getGuiController();
            // Records the indices of selected controllers in ascending order, so two selections
            // compare equal only if they match exactly.
            for (int i = 0; i < gui->getNumControllers(); ++i)
                if (gui->getSelection()->isSelected (i))
                    s.selection.push_back (i);
            s.devices = ConnectedDeviceIdList::peek()->size();
            s.logLines = DebugLogger::peek()->getNumLines();
            return s;
        }
    };
}

TEST_F (PagesFixture, TheDebugWindowShowsTheCoreAndChangesNothingButTheLog)
{
    // The window is opened before any device is chosen, so the pages must cope with an empty
    // environment.
    host->openDebugWindow();
    auto* window = host->getDebugWindow();
    ASSERT_NE (window, nullptr);
    auto* content = window->getMainComponent();
    auto* core = content->getCorePage();
    auto* scenes = content->getScenePage();

    // No device chosen yet.
    test_support::deliverPosted();
    // Rows that show an object hold the text debug_pages::addressText makes for it; rows with
    // nothing to show hold "" or "0x0".
    EXPECT_EQ (core->getShownValueText (0), debug_pages::addressText (host));
    EXPECT_EQ (core->getShownValueText (2), debug_pages::addressText (gui));
    EXPECT_EQ (core->getShownValueText (3), debug_pages::addressText (gui->getMainWindow()));
    EXPECT_EQ (core->getShownValueText (7), "0x0") << "menus still off";
    EXPECT_EQ (core->getShownValueText (9), "0x0");
    EXPECT_EQ (core->getShownValueText (31), debug_pages::addressText (host->getFileManager()));
    const juce::String emptyIdentity[] = { "", "0x0", "0x0", "", "0x0", "" };
    // Row 12 is compared with emptyIdentity[0], row 13 with emptyIdentity[1], and so on up to row
    // 17.
    for (int row = 12; row <= 17; ++row)
        EXPECT_EQ (core->getShownValueText (row), emptyIdentity[row - 12]) << row;
    for (int row : { 10, 11, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30 })
        EXPECT_EQ (core->getShownValueText (row), "") << row;
    EXPECT_EQ (scenes->getSceneBox().getNumItems(), 0);

    // Q2010, then a model with another number of scenes, then Q2010 again.
    choose (q2010Id);
    // The pages refresh on their own, so the test waits until the scene list reflects the chosen
    // model.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return scenes->getSceneBox().getNumItems() == 1; }));
    EXPECT_EQ (core->getShownValueText (9), debug_pages::addressText (host->getDeviceEnvironment()));
    EXPECT_EQ (core->getShownValueText (12), getLocalizedDeviceName (q2010Id));
    EXPECT_EQ (core->getShownValueText (21), "0x1");
    EXPECT_EQ (core->getShownValueText (7), "0x1");
    // The scene page has one row for each byte of scene 0.
    EXPECT_EQ (scenes->getNumRows(), host->getDeviceEnvironment()->getSceneData (0)->getSize());

    // Q2020 has four scenes, or none while its document is not built yet.
    choose (q2020Id);
    auto* q2020Document = host->getDeviceEnvironment()->getDataCenter();
    // The count falls back to 0 when the Q2020 document does not exist yet.
    const int q2020Scenes = q2020Document != nullptr ? q2020Document->getSceneSet()->size() : 0;
    // The count must differ from the Q2010's one scene; otherwise the wait below could pass before
    // the pages had refreshed.
    ASSERT_NE (q2020Scenes, 1);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return scenes->getSceneBox().getNumItems() == q2020Scenes; }));
    EXPECT_EQ (core->getShownValueText (12), getLocalizedDeviceName (q2020Id));
    // The first scene is selected when there is one; with no scenes, the index is -1.
    EXPECT_EQ (scenes->getSceneBox().getSelectedItemIndex(), q2020Scenes > 0 ? 0 : -1);

    choose (q2010Id);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return scenes->getSceneBox().getNumItems() == 1; }));
    EXPECT_EQ (scenes->getSceneBox().getSelectedItemIndex(), 0);

    // Everything the window offers, tried on every page.
    DebugLogger::peek()->logMessage ("a line for the log page");
    // Taken after all the model changes, so that only what the window does afterwards is measured.
    const auto before = DataSnapshot::of (*host);
    auto& tabs = content->getTabs();
    for (int tab = 0; tab < tabs.getNumTabs(); ++tab)
    {
        tabs.setCurrentTabIndex (tab);
        auto* page = tabs.getCurrentContentComponent();
        // Each page gets a single, double and right click at three points, then a set of keys that
        // could delete, confirm, copy, paste, cut, undo or type.
        for (auto at : { juce::Point<int> (30, 10), juce::Point<int> (100, 50), juce::Point<int> (300, 120) })
        {
            if (tab == 4 && at == juce::Point<int> (30, 10))
                continue; // the one button that does change something
            click (*page, at);
            click (*page, at, {}, Mods::leftButtonModifier, 2);
            click (*page, at, {}, Mods::rightButtonModifier);
        }
        for (const auto& key : { juce::KeyPress (juce::KeyPress::deleteKey), juce::KeyPress (juce::KeyPress::backspaceKey),
                                 juce::KeyPress (juce::KeyPress::returnKey), ctrl ('c'), ctrl ('v'), ctrl ('x'), ctrl ('z'),
                                 juce::KeyPress ('a', {}, 'a') })
            pressKey (*page, key);
        test_support::deliverPosted();
    }
    // Selects the first scene again, synchronously, as a user picking it in the list would.
    scenes->getSceneBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    // Nothing marks that nothing changes: the pages' refreshes run over
    // the time of one and some more, and the core must still be as it was.
    test_support::pumpMessages (debug_pages::refreshMilliseconds + 100);

    EXPECT_TRUE (DataSnapshot::of (*host) == before) << "looking changes nothing";

    // "clear logs" empties the log, and only that.
    ASSERT_GT (DebugLogger::peek()->getNumLines(), 0);
    content->getLogPage()->getClearButton().triggerClick();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return DebugLogger::peek()->getNumLines() == 0; }));
    auto after = DataSnapshot::of (*host);
    // The log count is copied over from before, so the comparison shows that clearing changed
    // nothing but the log.
    after.logLines = before.logLines;
    EXPECT_TRUE (after == before);
}
