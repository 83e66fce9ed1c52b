// The editor's test hook answered in this process: requests go to
// TestHook::answer on the message thread as the hook's socket hands them
// over, against a window of this test's own. It moves the display's
// pointer out of the way, so it runs on a display of its own.

#include "app/TestHook.h"
#include "core/MessageEngine.h"
#include "gui/window/DialogService.h"
#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
    /** One answer, the request handed over as the socket does it. */
    juce::String ask (const juce::String& request)
    {
        auto answer = std::make_shared<juce::String>();
        auto answered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([request, answer, answered] {
            TestHook::answer (request, [answer, answered] (const juce::String& text) {
                *answer = text;
                *answered = true;
            });
        });
        test_support::pumpUntil ([answered] { return *answered; }, 20000);
        return *answer;
    }

    /** Runs `work` on the message thread and waits for its result: for a
        test that drives the program from another thread, as the hook's peer
        drives it from another process, while modal loops run. */
    template <typename Result>
    Result onMessageThread (std::function<Result()> work)
    {
        auto promise = std::make_shared<std::promise<Result>>();
        auto result = promise->get_future();
        juce::MessageManager::callAsync ([work, promise] { promise->set_value (work()); });
        return result.wait_for (std::chrono::seconds (20)) == std::future_status::ready ? result.get() : Result {};
    }

    /** An answer asked for from a thread other than the message thread. */
    juce::String askFromOutside (const juce::String& request)
    {
        auto promise = std::make_shared<std::promise<juce::String>>();
        auto answer = promise->get_future();
        juce::MessageManager::callAsync ([request, promise] {
            TestHook::answer (request, [promise] (const juce::String& text) { promise->set_value (text); });
        });
        return answer.wait_for (std::chrono::seconds (20)) == std::future_status::ready ? answer.get() : juce::String();
    }

    /** Runs `steps` on a thread of their own while the message loop runs. */
    void drive (const std::function<void()>& steps)
    {
        std::atomic<bool> done { false };
        std::thread driver ([&] {
            steps();
            // A step that failed may leave a dialog open, whose loop would
            // hold the message loop below.
            juce::MessageManager::callAsync ([] { juce::ModalComponentManager::getInstance()->cancelAllModalComponents(); });
            done = true;
        });
        test_support::pumpUntil ([&] { return done.load(); }, 120000);
        driver.join();
    }

    /** The answer to "idle" once the program has settled (a look answered
        "busy" lets the loop run before the next). */
    juce::String settled()
    {
        juce::String answer;
        test_support::pumpUntil ([&answer] { return (answer = ask ("idle")).startsWith ("idle"); }, 20000);
        return answer;
    }

    /** A field of an answer ("name=value"). */
    juce::String fieldOf (const juce::String& answer, const juce::String& name)
    {
        for (const auto& part : juce::StringArray::fromTokens (answer, "\t", {}))
            if (part.startsWith (name + "="))
                return part.fromFirstOccurrenceOf ("=", false, false);
        return {};
    }

    /** Counts its clicks and wheel steps as the framework hands them over. */
    struct Target : juce::Component
    {
        explicit Target (const juce::String& name) : juce::Component (name) {}

        void mouseDown (const juce::MouseEvent& e) override { clicks.push_back (e.getNumberOfClicks()); }
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override { wheels.push_back (wheel.deltaY); }

        std::vector<int> clicks;
        std::vector<float> wheels;
    };

    struct Rows : juce::ListBoxModel
    {
        int getNumRows() override { return 3; }
        void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
        juce::String getNameForRow (int row) override { return row == 1 ? "a|b" : "row " + juce::String (row); }
    };

    /** A tree item that reads its name and holds `children`. */
    struct Named : juce::TreeViewItem
    {
        explicit Named (const juce::String& itemName, std::initializer_list<const char*> children = {}) : name (itemName)
        {
            for (const auto* child : children)
                addSubItem (new Named (child));
        }

        bool mightContainSubItems() override { return getNumSubItems() > 0; }
        juce::String getAccessibilityName() override { return name; }

        const juce::String name;
    };

    class HookWindow : public juce::Component
    {
    public:
        HookWindow() : juce::Component ("Hook Test Window")
        {
            panel.addAndMakeVisible (go);
            panel.addAndMakeVisible (other);
            panel.addAndMakeVisible (text);
            panel.addChildComponent (hidden);
            addAndMakeVisible (panel);
            addAndMakeVisible (target);
            addAndMakeVisible (list);
            addAndMakeVisible (disabled);
            addAndMakeVisible (covered);
            addAndMakeVisible (cover);
            numbered.setComponentID ("42");
            numbered.setTitle ("forty-two");
            addAndMakeVisible (numbered);
            disabled.setEnabled (false);
            go.onClick = [this] { ++goClicks; };

            panel.setBounds (0, 0, 300, 100);
            go.setBounds (10, 10, 80, 24);
            other.setBounds (100, 10, 80, 24);
            text.setBounds (10, 50, 200, 24);
            hidden.setBounds (200, 10, 50, 24);
            target.setBounds (0, 110, 100, 50);
            list.setBounds (110, 110, 150, 90);
            list.setRowHeight (30);
            disabled.setBounds (0, 170, 80, 24);
            covered.setBounds (0, 210, 80, 24);
            cover.setBounds (0, 200, 100, 50);
            numbered.setBounds (200, 210, 50, 30);
            auto* open = new Named ("open", { "inside" });
            open->setOpen (true);
            treeRoot.addSubItem (open);
            treeRoot.addSubItem (new Named ("closed", { "unseen" }));
            treeRoot.setOpen (true);
            tree.setRootItem (&treeRoot);
            tree.setRootItemVisible (false);
            addAndMakeVisible (tree);
            tree.setBounds (265, 110, 55, 90);
            setSize (320, 260);

            // The display's pointer, which the hook will not click under, in
            // a corner no window of the test covers.
            const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
            juce::Desktop::setMousePosition (screen.getBottomRight() - juce::Point<int> (1, 1));
            setTopLeftPosition (screen.getX() + 40, screen.getY() + 40);
            addToDesktop (juce::ComponentPeer::windowIsTemporary);
            setVisible (true);
            toFront (true);
        }

        ~HookWindow() override
        {
            list.setModel (nullptr);
            tree.setRootItem (nullptr);
        }

        Rows rows;
        juce::Component panel { "Panel" };
        juce::TextButton go { "Go" }, other { "Other" }, disabled { "Disabled" };
        juce::TextEditor text { "Text" };
        juce::Label hidden { "Hidden", "hidden" };
        Target target { "Target" }, covered { "Covered" }, cover { "Cover" }, numbered { "Numbered" };
        juce::ListBox list { "List", &rows };
        Named treeRoot { "root" };
        juce::TreeView tree { "Tree" };
        int goClicks = 0;
    };

    class TestHookTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (test_support::pumpUntil ([this] { return window.isShowing(); }));
            const auto idle = settled();
            ASSERT_TRUE (idle.startsWith ("idle")) << idle;
        }

        HookWindow window;
    };
}

TEST_F (TestHookTest, FindsComponentsByNameIdPlaceKindAndRow)
{
    struct Case
    {
        const char* selector;
        const char* path; ///< null: nothing found
    };
    const Case cases[] {
        { "Go", "Hook Test Window/Panel/Go" },
        { "Hook Test Window/Panel/Go", "Hook Test Window/Panel/Go" },
        { "Panel/#1", "Hook Test Window/Panel/Other" },
        { ":TextEditor", "Hook Test Window/Panel/Text" },
        { ":TextButton#1", "Hook Test Window/Panel/Other" },
        { "42", "Hook Test Window/Numbered" }, // by its ID
        { "Hidden", nullptr }, // not showing
        { "Panel/#9", nullptr },
        { "Nothing", nullptr },
        { ":Widget", nullptr },
        { "modal", nullptr },
    };
    for (const auto& c : cases)
    {
        const auto answer = ask (juce::String ("find\t") + c.selector);
        if (c.path == nullptr)
            EXPECT_TRUE (answer.startsWith ("none\t")) << c.selector << ": " << answer;
        else
            EXPECT_EQ (fieldOf (answer, "path"), c.path) << c.selector << ": " << answer;
    }

    const auto go = ask ("find\tGo");
    EXPECT_EQ (fieldOf (go, "kind"), "TextButton");
    EXPECT_EQ (fieldOf (go, "text"), "Go");
    EXPECT_EQ (fieldOf (go, "showing"), "1");
    const auto b = window.go.getScreenBounds();
    EXPECT_EQ (fieldOf (go, "bounds"), juce::String (b.getX()) + "," + juce::String (b.getY()) + ",80,24");
    EXPECT_EQ (fieldOf (ask ("find\t42"), "text"), "forty-two") << "what paints its own text gives it as its title";

    // A row the list paints itself: the component under its middle.
    const auto list = ask ("find\tList");
    EXPECT_EQ (fieldOf (list, "rows"), "3");
    EXPECT_EQ (fieldOf (list, "names"), "row 0|a/b|row 2") << "the names a screen reader reads, a \"|\" in one kept apart";
    EXPECT_EQ (fieldOf (ask ("find\tTree"), "names"), "open|inside|closed") << "the rows it shows";
    const auto row = ask ("find\tList/row:1");
    ASSERT_TRUE (row.startsWith ("ok")) << row;
    const auto rowBounds = juce::StringArray::fromTokens (fieldOf (row, "bounds"), ",", {});
    EXPECT_EQ (rowBounds[1].getIntValue(), window.list.getScreenY() + 30);
    EXPECT_TRUE (ask ("find\tList/row:7").startsWith ("none"));
}

TEST_F (TestHookTest, AClickReachesItsComponentOnceAndTwoNeverMakeADoubleClick)
{
    EXPECT_TRUE (ask ("click\tGo").startsWith ("ok"));
    EXPECT_TRUE (ask ("click\tGo").startsWith ("ok"));
    ASSERT_TRUE (test_support::pumpUntil ([this] { return window.goClicks == 2; }));

    EXPECT_TRUE (ask ("click\tTarget").startsWith ("ok"));
    EXPECT_TRUE (ask ("click\tTarget\t5\t5").startsWith ("ok"));
    EXPECT_EQ (window.target.clicks, (std::vector<int> { 1, 1 }));

    // A click on a text box gives it the keyboard.
    EXPECT_TRUE (ask ("click\tText").startsWith ("ok"));
    EXPECT_EQ (fieldOf (ask ("find\tText"), "focused"), "1");
}

TEST_F (TestHookTest, ADoubleClickComesAtOnceAndAClickMayHoldModifierKeys)
{
    // The second click comes before the program runs anything else: a
    // button that its first click disables takes that one only.
    window.go.onClick = [this] {
        ++window.goClicks;
        window.go.setEnabled (false);
    };
    EXPECT_TRUE (ask ("double-click\tGo").startsWith ("ok"));
    EXPECT_TRUE (settled().startsWith ("idle"));
    EXPECT_EQ (window.goClicks, 1);
    EXPECT_TRUE (ask ("double-click\tGo").contains ("is disabled"));

    EXPECT_TRUE (ask ("double-click\tTarget").startsWith ("ok"));
    EXPECT_EQ (window.target.clicks, (std::vector<int> { 1, 2 })) << "a double click to the framework";

    // The keys are down while the click runs, and let go of after it.
    juce::ModifierKeys seen;
    window.other.onClick = [&seen] { seen = juce::ModifierKeys::getCurrentModifiersRealtime(); };
    EXPECT_TRUE (ask ("click-holding\tctrl+shift\tOther").startsWith ("ok"));
    EXPECT_TRUE (seen.isCtrlDown() && seen.isShiftDown()) << seen.getRawFlags();
    EXPECT_FALSE (seen.isAltDown());
    ASSERT_TRUE (settled().startsWith ("idle"));
    EXPECT_FALSE (juce::ModifierKeys::currentModifiers.isAnyModifierKeyDown()) << "a modifier stayed down";
    EXPECT_TRUE (ask ("click-holding\thyper\tOther").startsWith ("error"));
    EXPECT_TRUE (ask ("click-holding\tctrl\tDisabled").startsWith ("error"));
}

TEST_F (TestHookTest, ADoubleClickApartLetsTheProgramRunBetweenItsClicks)
{
    // What the first click starts may come back before the second: here a
    // message enables again the button the first click disabled, and the
    // second finds it enabled. The answer comes once both have gone.
    window.go.onClick = [this] {
        ++window.goClicks;
        window.go.setEnabled (false);
        juce::MessageManager::callAsync ([this] { window.go.setEnabled (true); });
    };
    EXPECT_TRUE (ask ("double-click\tGo\t80").startsWith ("ok"));
    EXPECT_EQ (window.goClicks, 2);

    EXPECT_TRUE (ask ("double-click\tTarget\t80").startsWith ("ok"));
    EXPECT_EQ (window.target.clicks, (std::vector<int> { 1, 2 })) << "a double click to the framework";
    EXPECT_TRUE (ask ("double-click\tTarget\t0").startsWith ("error"));
}

TEST_F (TestHookTest, RefusesClicksAUserCouldNotMake)
{
    EXPECT_TRUE (ask ("click\tDisabled").startsWith ("error\t")) << "disabled";
    EXPECT_TRUE (ask ("click\tCovered").contains ("lies under")) << "under another component";
    EXPECT_TRUE (window.covered.clicks.empty());

    // Behind a modal component.
    juce::Component box ("Box");
    box.setBounds (window.getScreenX(), window.getScreenY() + 300, 100, 40);
    box.addToDesktop (0);
    box.setVisible (true);
    box.enterModalState (false);
    EXPECT_EQ (fieldOf (settled(), "modal"), "Box");
    EXPECT_TRUE (ask ("click\tGo").contains ("behind the modal Box"));
    box.exitModalState (0);
    EXPECT_EQ (fieldOf (settled(), "modal"), "");
    EXPECT_EQ (window.goClicks, 0);

    // With the display's pointer over the window, whose motion would come
    // between the press and the release.
    const auto away = juce::Desktop::getMousePosition();
    juce::Desktop::setMousePosition (window.getScreenBounds().getCentre());
    ASSERT_TRUE (test_support::pumpUntil ([this] { return window.getScreenBounds().contains (juce::Desktop::getMousePosition()); }));
    EXPECT_TRUE (ask ("click\tGo").contains ("pointer is over"));
    juce::Desktop::setMousePosition (away);
    EXPECT_EQ (window.goClicks, 0);
}

TEST_F (TestHookTest, WheelStepsAndPressesAreTheUsersOwn)
{
    EXPECT_TRUE (ask ("wheel\tTarget\t3").startsWith ("ok"));
    EXPECT_TRUE (ask ("wheel\tTarget\t-1").startsWith ("ok"));
    const float step = 50.0f / 256.0f;
    EXPECT_EQ (window.target.wheels, (std::vector<float> { -step, -step, -step, step }));

    EXPECT_TRUE (ask ("press\tGo").startsWith ("ok"));
    EXPECT_TRUE (test_support::pumpUntil ([this] { return window.goClicks == 1; }));
    EXPECT_TRUE (ask ("press\tTarget").startsWith ("error")) << "a plain component has no press";
}

TEST_F (TestHookTest, KeysGoWhereTheKeyboardGoesAndLetGoOfTheirModifiers)
{
    ASSERT_TRUE (ask ("click\tText").startsWith ("ok"));
    EXPECT_EQ (fieldOf (ask ("type\tabc"), "target"), "Hook Test Window/Panel/Text");
    EXPECT_EQ (window.text.getText(), "abc");
    ASSERT_TRUE (ask ("key\tctrl+a").startsWith ("ok"));
    ASSERT_TRUE (ask ("type\tX/y z").startsWith ("ok"));
    EXPECT_EQ (window.text.getText(), "X/y z");
    ASSERT_TRUE (settled().startsWith ("idle"));
    EXPECT_FALSE (juce::ModifierKeys::currentModifiers.isAnyModifierKeyDown()) << "a modifier stayed down";

    EXPECT_TRUE (ask ("key\tctrl+nothing").startsWith ("error"));
    EXPECT_TRUE (ask ("key\thyper+a").startsWith ("error"));
}

TEST_F (TestHookTest, AKeyThatOpensADialogLetsGoOfItsModifiersInsideIt)
{
    // Ctrl+M opens a box of the program's own, in a modal loop of its own.
    struct OpensBox : juce::KeyListener
    {
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override
        {
            if (key != juce::KeyPress ('m', juce::ModifierKeys::ctrlModifier, 0))
                return false;
            JuceDialogService().showMessageBox (DialogService::Icon::none, "Hook Box", "message", true);
            returned = true;
            return true;
        }
        bool returned = false;
    } opensBox;
    window.addKeyListener (&opensBox);

    // The box's loop runs inside the key's delivery: the steps are taken
    // from another thread, as the hook's peer takes them.
    drive ([&] {
        ASSERT_TRUE (askFromOutside ("key\tctrl+m").startsWith ("ok"));
        const auto settledFromOutside = [] {
            juce::String answer;
            for (int look = 0; look < 1000 && ! answer.startsWith ("idle"); ++look)
                answer = askFromOutside ("idle");
            return answer;
        };
        auto idle = settledFromOutside();
        ASSERT_EQ (fieldOf (idle, "modal"), "Hook Box") << idle;
        EXPECT_FALSE (onMessageThread<bool> ([] { return juce::ModifierKeys::currentModifiers.isCtrlDown(); })) << "Ctrl stayed down inside the box";

        // Once its button is pressed the box goes; idle waits for the code
        // after it too.
        const auto clicked = askFromOutside ("click\tmodal/:TextButton#1");
        ASSERT_TRUE (clicked.startsWith ("ok")) << clicked;
        idle = settledFromOutside();
        ASSERT_TRUE (idle.startsWith ("idle")) << idle;
        EXPECT_EQ (fieldOf (idle, "modal"), "");
        EXPECT_TRUE (onMessageThread<bool> ([&] { return opensBox.returned; })) << "idle came before the box's caller went on";
    });
    window.removeKeyListener (&opensBox);
}

TEST_F (TestHookTest, KeysReachADialogsShortcutButtonsAsTheKeyboardsDo)
{
    // The framework's file chooser takes Escape and Return only through its
    // buttons' shortcuts, which read the keyboard's state: a key is down
    // from its press to its release.
    struct Case
    {
        const char* key;
        int result; ///< the chooser's modal result: 0 Cancel, 1 Save
    };
    const Case cases[] { { "Escape", 0 }, { "Return", 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        juce::WildcardFileFilter filter ("*", "*", "Everything");
        juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                            juce::File::getSpecialLocation (juce::File::tempDirectory), &filter, nullptr);
        browser.setFileName ("hook-chooser-name");
        juce::FileChooserDialogBox chooser ("Hook Chooser", {}, browser, false, juce::Colours::lightgrey);
        chooser.centreWithDefaultSize();
        chooser.setVisible (true);
        std::optional<int> result;
        chooser.enterModalState (true, juce::ModalCallbackFunction::create ([&result] (int r) { result = r; }));
        ASSERT_EQ (fieldOf (settled(), "modal"), "Hook Chooser");

        EXPECT_TRUE (ask (juce::String ("key\t") + c.key).startsWith ("ok"));
        const auto idle = settled();
        EXPECT_EQ (fieldOf (idle, "modal"), "") << idle;
        EXPECT_EQ (result, c.result);
        chooser.exitModalState (-1);
        ASSERT_TRUE (settled().startsWith ("idle"));
    }
}

TEST_F (TestHookTest, IdleWaitsForTheProgramsOwnMessages)
{
    auto* engine = MessageEngine::acquire();
    ASSERT_NE (engine, nullptr);
    struct Listener : juce::MessageListener
    {
        void handleMessage (const juce::Message&) override { ++received; }
        int received = 0;
    } listener;
    engine->addListener (&listener);

    // Posted now, taken by the queue before the hook's first trip answers.
    for (int i = 0; i < 3; ++i)
        engine->post (new Message4Param (MessageType::documentChanged), nullptr);
    EXPECT_EQ (engine->getNumWaiting(), 3);
    const auto idle = settled();
    EXPECT_TRUE (idle.startsWith ("idle")) << idle;
    EXPECT_EQ (listener.received, 3);
    EXPECT_EQ (engine->getNumWaiting(), 0);

    engine->removeListener (&listener);
    MessageEngine::release();
}

TEST_F (TestHookTest, SnapshotsAreWhatTheComponentPaints)
{
    // The picture is read the moment the answer comes, as the test that
    // asked for it reads it: by then the file must be whole.
    const auto file = juce::File::createTempFile (".png");
    juce::String answer;
    juce::Image picture;
    juce::MessageManager::callAsync ([&] {
        TestHook::answer ("snapshot\tTarget\t" + file.getFullPathName(), [&] (const juce::String& text) {
            answer = text;
            picture = juce::ImageFileFormat::loadFrom (file);
        });
    });
    ASSERT_TRUE (test_support::pumpUntil ([&] { return answer.isNotEmpty(); }, 20000));
    ASSERT_TRUE (answer.startsWith ("ok")) << answer;
    EXPECT_EQ (picture.getWidth(), 100);
    EXPECT_EQ (picture.getHeight(), 50);
    file.deleteFile();
    EXPECT_TRUE (ask ("snapshot\tTarget\trelative.png").startsWith ("error"));
}

// Off unless asked for; on, it serves in the given folder to the process
// that started this one, and to nothing else.
TEST (TestHookServing, OnlyWhenAskedAndOnlyToTheParentProcess)
{
    const auto folder = juce::File::createTempFile ("hook-folder");
    const auto socket = folder.getChildFile (TestHook::socketName);
    const char* set = std::getenv (TestHook::environmentVariable);
    const std::optional<std::string> before = set != nullptr ? std::optional<std::string> (set) : std::nullopt;

    ::unsetenv (TestHook::environmentVariable);
    EXPECT_EQ (TestHook::startIfAsked (folder), nullptr);
    ::setenv (TestHook::environmentVariable, "yes", 1);
    EXPECT_EQ (TestHook::startIfAsked (folder), nullptr) << "only \"1\" turns it on";
    EXPECT_FALSE (socket.exists());

    ::setenv (TestHook::environmentVariable, "1", 1);
    {
        const auto hook = TestHook::startIfAsked (folder);
        ASSERT_NE (hook, nullptr);
        struct stat info
        {};
        ASSERT_EQ (::stat (socket.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0600u);
        ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 0777, 0700u);

        // This process did not start itself: its request is not answered.
        const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strcpy (address.sun_path, socket.getFullPathName().toRawUTF8());
        ASSERT_EQ (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
        ::send (fd, "idle\n", 5, MSG_NOSIGNAL);
        pollfd readable { fd, POLLIN, 0 };
        char c = 0;
        EXPECT_TRUE (::poll (&readable, 1, 10000) > 0 && ::recv (fd, &c, 1, 0) <= 0) << "answered a stranger";
        ::close (fd);
    }
    EXPECT_FALSE (socket.exists()) << "the socket outlived the hook";

    if (before)
        ::setenv (TestHook::environmentVariable, before->c_str(), 1);
    else
        ::unsetenv (TestHook::environmentVariable);
    folder.deleteRecursively();
}
