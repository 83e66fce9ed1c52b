/*
 * Tests the main view against fake program services, a small model description of the tests' own
 * and a recorder of the messages the view posts. Each test starts from a fixture that acquires the
 * message engine and model registry, listens for posted messages and installs FakeServices. A test
 * may open a model, which makes a DeviceEnvironment around a TestGuiController current, then
 * builds the view and calls setModel with the same id. Posted clear-selection and drop messages
 * are read back through drainMessages, which waits for a marker message. TearDown destroys the
 * view first, then undoes the rest of the setup in reverse order.
 */
#include "gui/main/MainComponent.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/GuiController.h"
#include "gui/edit/ParameterEditComponent.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/main/MainViewServices.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
    // Registry ids and extensions of three models: a one-scene one, a
    // four-scene one with global data (the open model in the drop tests), and
    // another four-scene one.
    using test_support::q2010Id; // 1 scene
    using test_support::q2020Id; // 4 scenes, global data
    using test_support::q2090Id; // 16 scenes
    using test_support::q2110Id; // 8 scenes

    // Answers the view's questions about the running program from plain flags, so a test can
    // switch off the host, GUI manager or file manager, or pretend a modal box is open, and see
    // what the view then refuses.
    struct FakeServices : MainViewServices
    {
        bool hasHost() const override { return host; }
        bool hasGuiManager() const override { return gui; }
        bool hasFileManager() const override { return files; }
        bool isModalActive() const override { return modal; }
        bool areCommandsAvailable() const override { return true; }
        // Counts each call; the control-tab test expects exactly one registration after setModel.
        void registerCommandsAndMenus() override { ++registrations; }
        juce::ApplicationCommandTarget* getCommandTable() override { return nullptr; }

        // The defaults describe a fully running program with no box open; the blocking test flips
        // each flag and sets it back.
        bool host = true, gui = true, files = true, modal = false;
        int registrations = 0;
    };

    /** An edit page that remembers how it was asked for. */
    struct RecordingPage : ParameterEditComponent
    {
        // Keeps the edit type it was created for, so a test can tell which page the view asked the
        // controller for; the targets go to the base page unchanged.
        RecordingPage (int type, const juce::Array<ParameterInformation*>& pageTargets)
            : ParameterEditComponent (pageTargets), editType (type)
        {
            // The page sets its own size; the edit area's bounds are checked on their own and do
            // not follow this 400 by 200.
            setSize (400, 200);
        }
        int editType;
    };

    /** A model description of the tests' own: a panel picture of a chosen
        size, no boxes, three parameter types and edit pages for types 1 and 2. */
    struct TestGuiController : GuiController
    {
        // The picture is a cleared ARGB image of the given size, and the panel is sized from it.
        // Even indices get 1 and odd ones 2 as the first ParameterInformation argument, so with
        // six controllers 0, 2 and 4 share one value and 1, 3 and 5 the other.
        TestGuiController (int pictureWidth, int pictureHeight, int numControllers)
            : picture (juce::Image::ARGB, pictureWidth, pictureHeight, true)
        {
            for (int i = 0; i < numControllers; ++i)
                addController (std::make_unique<ParameterInformation> (i % 2 == 0 ? 1 : 2, 0, i));
        }

        // Only types 1 and 2 get a page; any other type gets null, so the controller offers
        // nothing for it.
        ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override
        {
            return editType == 1 || editType == 2 ? new RecordingPage (editType, targets) : nullptr;
        }

        // No global page and no parameter displays: createParameterDisplays reports zero, so the
        // panel has no boxes.
        GlobalEditComponent* createGlobalEditComponent() override { return nullptr; }
        juce::Image getPanelImage() override { return picture; }
        int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>&, ParameterDisplayComponentHolder*) override { return 0; }
        // The three names fill the parameter type selector in this order.
        int getNumParameterTypes() override { return 3; }
        // An index outside 0 to 2 gives an empty name, as StringArray's operator[] returns an
        // empty string out of range.
        juce::String getParameterTypeName (int index) override { return juce::StringArray { "Note", "CC", "Channel" }[index]; }
        int getNumEditTypes() override { return 2; }
        juce::String getEditTypeName (int index) override { return "Type " + juce::String (index); }
        // The environment starts on this type; the selector test sees it as selected index 2, and
        // picking index 0 later sets type 0, so index and type match.
        int getDefaultParameterType() override { return 2; }

        // Panel size follows this picture: panel = picture + (2, 35), before any widening for
        // scene buttons.
        juce::Image picture;
    };

    DeviceId deviceOf (int modelId)
    {
        // Only the model id varies; every test gets the same values for the other fields.
        return DeviceId (modelId, false, -1, {}, -1, {}, 1, 0, 0);
    }

    /** Collects the messages the view posts. */
    struct MessageRecorder : juce::MessageListener
    {
        // One recorded message: its type, its first parameter and, for the drop kinds only, the
        // dropped file's name.
        struct Entry
        {
            int type;
            int param1;
            juce::String fileName;
        };

        // Runs as each message is delivered. Messages that are not Message4Param are ignored. For
        // the three drop kinds the data is a heap juce::File that this receiver deletes after
        // reading its name; every other type, the marker included, keeps only type and param1.
        void handleMessage (const juce::Message& m) override
        {
            if (auto* message = dynamic_cast<const Message4Param*> (&m))
            {
                if (message->type == MessageType::fileDropped || message->type == MessageType::sceneFileDropped
                    || message->type == MessageType::globalFileDropped)
                {
                    // The receiver owns the file, as Host does.
                    std::unique_ptr<juce::File> file (static_cast<juce::File*> (message->data));
                    entries.push_back ({ message->type, message->param1, file->getFileName() });
                }
                else
                {
                    entries.push_back ({ message->type, message->param1, {} });
                }
            }
        }

        // In delivery order; drainMessages empties it after each read.
        std::vector<Entry> entries;
    };

    struct MainComponentFixture : ::testing::Test
    {
        // Engine and registry come first, since the listener is added to the engine; TearDown
        // releases them in the reverse order.
        void SetUp() override
        {
            MessageEngine::acquire();
            SupportedModels::acquire();
            // The recorder listens before any test posts, so no message is missed.
            MessageEngine::peek()->addListener (&recorder);
            // The view reads the program's state through whatever is installed here.
            MainViewServices::install (&services);
        }

        void TearDown() override
        {
            // The view goes first, while the environment, services and engine it may still reach
            // are all alive.
            view.reset();
            folder.deleteRecursively();
            // The current environment is cleared before the one it points to is destroyed.
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            // services is a member that dies with the fixture, so it must not stay installed.
            MainViewServices::install (nullptr);
            MessageEngine::peek()->removeListener (&recorder);
            SupportedModels::release();
            MessageEngine::release();
        }

        // Builds a fresh environment for modelId whose GUI controller is a TestGuiController with
        // the given picture and controller count, makes it current and returns the controller. The
        // reference stays valid until the next openModel or TearDown, as the environment owns the
        // controller.
        TestGuiController& openModel (int modelId, int pictureWidth = 670, int pictureHeight = 210, int numControllers = 4)
        {
            DeviceEnvironment::ModelObjects objects;
            auto gui = std::make_unique<TestGuiController> (pictureWidth, pictureHeight, numControllers);
            auto& guiRef = *gui;
            objects.guiController = std::move (gui);
            // The old environment is cleared as current before the assignment below destroys it.
            setCurrentDeviceEnvironment (nullptr);
            environment = std::make_unique<DeviceEnvironment> (deviceOf (modelId), std::move (objects));
            setCurrentDeviceEnvironment (environment.get());
            return guiRef;
        }

        MainComponent& makeView()
        {
            // Replaces, and so destroys, any view made earlier in the same test.
            view = std::make_unique<MainComponent>();
            return *view;
        }

        // Writes one character so the file exists with content; the folder must have been created
        // with SetUpFolder first.
        juce::File makeFile (const juce::String& name)
        {
            auto file = folder.getChildFile (name);
            file.replaceWithText ("x");
            return file;
        }

        // Posts a marker, pumps the message loop until the marker is recorded, then returns only
        // clear-selection and file-drop entries and empties the record. If pumpUntil gives up, the
        // EXPECT_TRUE fails the test rather than returning a partial list.
        std::vector<MessageRecorder::Entry> drainMessages()
        {
            // Messages arrive through the message queue in the order they
            // were posted: once a marker posted now is here, so is everything
            // posted before it, however slowly this process runs.
            constexpr int marker = -1;
            ::postMessage (new Message4Param (marker));
            EXPECT_TRUE (test_support::pumpUntil ([&] { return std::any_of (recorder.entries.begin(), recorder.entries.end(), [] (auto& e) { return e.type == marker; }); }));
            std::vector<MessageRecorder::Entry> result;
            for (auto& entry : recorder.entries)
                if (entry.type == MessageType::clearSelection || entry.type == MessageType::fileDropped
                    || entry.type == MessageType::sceneFileDropped || entry.type == MessageType::globalFileDropped)
                    result.push_back (entry);
            // Cleared so the next call sees only messages posted after this one.
            recorder.entries.clear();
            return result;
        }

        FakeServices services;
        MessageRecorder recorder;
        std::unique_ptr<DeviceEnvironment> environment;
        std::unique_ptr<MainComponent> view;
        // A unique name under the temp folder; it exists only after SetUpFolder and is deleted
        // with its contents in TearDown.
        juce::File folder = test_support::uniqueTempChild ("mainview");

        // Only the tests that drop real files call this.
        void SetUpFolder() { folder.createDirectory(); }
    };
}

//==============================================================================
TEST_F (MainComponentFixture, BeforeAModelItShowsTheSplashAtItsStartSizeWithNeitherTab)
{
    auto& v = makeView();

    // Without a model the view keeps its 754 by 576 start size.
    EXPECT_TRUE (v.isShowingSplash());
    EXPECT_EQ (v.getWidth(), 754);
    EXPECT_EQ (v.getHeight(), 576);
    EXPECT_EQ (v.getSelectedTab(), 2) << "no preferences: the default browser content selects neither tab";
    EXPECT_EQ (v.getFileBrowser()->getParentComponent(), nullptr);
    EXPECT_EQ (v.getControllerList()->getParentComponent(), nullptr);

    // Both tab buttons and both tab labels, under the names the view gives them, must be absent
    // while the splash shows.
    for (auto* name : { "BrouseButton", "ControlButton", "browse", "control" })
    {
        bool found = false;
        for (auto* child : v.getChildren())
            found = found || child->getName() == name;
        EXPECT_FALSE (found) << name << " is not shown over the splash";
    }
}

TEST_F (MainComponentFixture, TheViewSizeFollowsThePanelAndTheSceneCount)
{
    // Panel = picture + (2, 35). Expected values worked out by hand.
    struct Case
    {
        int modelId, pictureWidth, pictureHeight;
        int sceneHeight, panelWidth, viewWidth, viewHeight, margin, panelX;
    };

    // Worked cases: one scene, picture 700 by 200 gives a panel 702 wide and 235 high, view height
    // 235 + 372 = 607. Eight scenes, picture 300 by 200: panel widened from 302 to 792, height 36
    // + 235 + 372 = 643. Four scenes, picture 400 by 100: 402 widened to 440, height 36 + 135 +
    // 372 = 543. Sixteen: 66 + 335 + 372 = 773.
    const Case cases[] = {
        // one scene: no selector; height = panel + 372
        { q2010Id, 700, 200, 0, 702, 746, 607, 20, 24 },
        // eight scenes: selector 36 high, narrow panel widened to 8 * 88 + 88
        { q2110Id, 300, 200, 36, 792, 832, 643, 63, 22 },
        // four scenes: widened to 4 * 88 + 88; the lower section keeps the view 746 wide
        { q2020Id, 400, 100, 36, 440, 746, 543, 20, 155 },
        // sixteen scenes: two rows of scene buttons, wide panel kept
        { q2090Id, 1000, 300, 66, 1002, 1042, 773, 168, 22 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modelId);
        openModel (c.modelId, c.pictureWidth, c.pictureHeight);
        auto& v = makeView();
        // The model's environment was made current by openModel just above; setModel reads it.
        v.setModel (c.modelId);

        EXPECT_FALSE (v.isShowingSplash());
        EXPECT_EQ (v.getSceneSelectorHeight(), c.sceneHeight);
        // A selector exists exactly when it takes height, so the one-scene model has none.
        EXPECT_EQ (v.getSceneSelector() != nullptr, c.sceneHeight > 0);
        ASSERT_NE (v.getPanel(), nullptr);
        EXPECT_EQ (v.getPanel()->getWidth(), c.panelWidth);
        EXPECT_EQ (v.getWidth(), c.viewWidth);
        EXPECT_EQ (v.getHeight(), c.viewHeight);
        EXPECT_EQ (v.getMargin(), c.margin);
        // The panel sits directly under the scene selector, at the case's x offset.
        EXPECT_EQ (v.getPanel()->getPosition(), juce::Point<int> (c.panelX, c.sceneHeight));

        // The lower section starts below the selector and the panel with its 35 extra rows; for
        // the four-scene case 36 + 100 + 35 = 171.
        const int top = c.sceneHeight + c.pictureHeight + 35;
        EXPECT_EQ (v.getLowerSectionTop(), top);

        if (auto* selector = v.getSceneSelector())
        {
            EXPECT_EQ (selector->getBounds(), juce::Rectangle<int> (0, 0, c.viewWidth, c.sceneHeight));
        }

        auto* typeSelector = v.getParameterTypeSelector();
        ASSERT_NE (typeSelector, nullptr);
        // The selector is anchored to the right edge: in the one-scene case x = 746 - 20 - 191 =
        // 535, y = top + 9, 180 by 22.
        EXPECT_EQ (typeSelector->getBounds(), juce::Rectangle<int> (c.viewWidth - c.margin - 191, top + 9, 180, 22));
        auto* list = v.getControllerList();
        ASSERT_NE (list, nullptr);
        // The controller list has a fixed 174 by 271 size, 4 right of the margin and 58 below the
        // section top.
        EXPECT_EQ (list->getBounds(), juce::Rectangle<int> (c.margin + 4, top + 58, 174, 271));
    }
}

TEST_F (MainComponentFixture, SettingAModelRegistersTheCommandsAndSelectsTheControlTab)
{
    openModel (q2020Id);
    auto& v = makeView();
    // The browse tab is chosen first so that setModel's switch to the control tab shows.
    v.selectTab (MainComponent::browseTab);
    EXPECT_EQ (v.getFileBrowser()->getParentComponent(), &v);

    v.setModel (q2020Id);

    EXPECT_EQ (services.registrations, 1);
    EXPECT_EQ (v.getSelectedTab(), MainComponent::controlTab);
    EXPECT_EQ (v.getControllerList()->getParentComponent(), &v);
    EXPECT_EQ (v.getFileBrowser()->getParentComponent(), nullptr);

    // The tab row keeps its fixed x positions whatever the margin.
    const int top = v.getLowerSectionTop();
    // Looks up the first child with the view's button name; the null cast gives the lambda a
    // single return type.
    auto* browseButton = dynamic_cast<juce::Button*> ([&] {
        for (auto* child : v.getChildren())
            if (child->getName() == "BrouseButton")
                return child;
        return static_cast<juce::Component*> (nullptr);
    }());
    ASSERT_NE (browseButton, nullptr);
    // x is 68 for every margin, unlike the list and browser, which move with it.
    EXPECT_EQ (browseButton->getBounds(), juce::Rectangle<int> (68, top + 6, 84, 32));

    // The active tab's background lies on top of the other one.
    auto backgroundIndexAt = [&] (int x) {
        for (int i = 0; i < v.getNumChildComponents(); ++i)
            if (auto* image = dynamic_cast<juce::DrawableImage*> (v.getChildComponent (i)); image != nullptr && image->getX() == x)
                return i;
        return -1;
    };
    constexpr int browseX = 59, controlX = 139;
    // With the control tab active its background lies above the browse one.
    EXPECT_GT (backgroundIndexAt (controlX), backgroundIndexAt (browseX));
    EXPECT_GE (backgroundIndexAt (browseX), 0);

    // The click's handling is posted to the message queue, so it is delivered before the tab is
    // checked.
    browseButton->triggerClick();
    test_support::deliverPosted();
    EXPECT_EQ (v.getSelectedTab(), MainComponent::browseTab);
    EXPECT_EQ (v.getFileBrowser()->getParentComponent(), &v);
    EXPECT_EQ (v.getControllerList()->getParentComponent(), nullptr);
    EXPECT_GT (backgroundIndexAt (browseX), backgroundIndexAt (controlX));
    // The browser takes the bounds the controller list had, in the same place under the tabs.
    EXPECT_EQ (v.getFileBrowser()->getBounds(), juce::Rectangle<int> (v.getMargin() + 4, top + 58, 174, 271));
}

TEST_F (MainComponentFixture, TheParameterTypeSelectorListsTheModelsTypesAndSetsTheShownOne)
{
    openModel (q2020Id);
    auto& v = makeView();
    v.setModel (q2020Id);

    auto* selector = v.getParameterTypeSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ (selector->getName(), "EditTypeSelector");
    ASSERT_EQ (selector->getNumItems(), 3);
    EXPECT_EQ (selector->getItemText (1), "CC");
    // Item ids are one above their index: the entry at index 1 has id 2.
    EXPECT_EQ (selector->getItemId (1), 2);
    EXPECT_EQ (environment->getParameterType(), 2) << "the model's default type";
    EXPECT_EQ (selector->getSelectedItemIndex(), 2);

    // A synchronous notification changes the environment's type before the next line reads it.
    selector->setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (environment->getParameterType(), 0);
}

TEST_F (MainComponentFixture, WithoutAnEnvironmentThereIsNoSelectorAndNoEditPage)
{
    auto& v = makeView();
    // With no current environment setModel still runs, but nothing depending on the model is
    // built.
    v.setModel (q2020Id);

    EXPECT_EQ (v.getParameterTypeSelector(), nullptr);
    // Asking for a page without an environment leaves no page and no edit area.
    v.showEditPage (1);
    EXPECT_EQ (v.getEditPage(), nullptr);
    EXPECT_EQ (v.getEditArea(), nullptr);
}

TEST_F (MainComponentFixture, TheEditPageShowsTheSelectedControllersInIndexOrder)
{
    auto& gui = openModel (q2020Id, 670, 210, 6);
    auto& v = makeView();
    v.setModel (q2020Id);

    // Selected out of order, both even indices; the page must still list them as 0 then 4.
    gui.getSelection()->select (4);
    gui.getSelection()->select (0);
    v.showEditPage (1);

    auto* page = dynamic_cast<RecordingPage*> (v.getEditPage());
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->editType, 1);
    ASSERT_EQ (page->getTargets().size(), 2);
    EXPECT_EQ (page->getTargets()[0]->controllerIndex, 0);
    EXPECT_EQ (page->getTargets()[1]->controllerIndex, 4);
    EXPECT_EQ (v.getShownEditType(), 1);

    juce::Viewport* area = v.getEditArea();
    ASSERT_NE (area, nullptr);
    EXPECT_EQ (area->getName(), "ParameterEditArea");
    EXPECT_EQ (area->getViewedComponent(), page);
    const int top = v.getLowerSectionTop();
    // The area's bounds follow the margin and section top and do not depend on the page's own
    // size.
    EXPECT_EQ (area->getBounds(), juce::Rectangle<int> (v.getMargin() + 193, top + 60, 495, 265));

    // A mixed selection has no common type: the page goes and none replaces it.
    v.showEditPage (0);
    EXPECT_EQ (v.getEditPage(), nullptr);
    EXPECT_EQ (v.getEditArea(), nullptr);
    EXPECT_EQ (v.getShownEditType(), 0);

    // Clearing the model (before its environment goes) drops page and panel.
    v.showEditPage (2);
    ASSERT_NE (v.getEditPage(), nullptr);
    // Called while the environment still exists, as the clearing needs it.
    v.clearModel();
    EXPECT_EQ (v.getEditPage(), nullptr);
    EXPECT_EQ (v.getPanel(), nullptr);
}

TEST_F (MainComponentFixture, TheDeviceSelectPageDimsTheViewClearsTheSelectionAndMakesTheViewReady)
{
    auto& v = makeView();

    v.showAboutPage();
    // Refused while neither a device nor the device select page is up.
    EXPECT_FALSE (v.isAboutPageShown()) << "no about page before a device or the device select page";

    v.showDeviceSelect();
    ASSERT_TRUE (v.isDeviceSelectShown());
    auto* overlay = v.getSharedOverlay();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getBounds(), v.getLocalBounds());
    // The overlay dims the whole view with a fixed translucent fill.
    EXPECT_EQ (overlay->getFillColour(), juce::Colour (0x9b000000));
    auto* page = v.getDeviceSelectComponent();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getParentComponent(), overlay);
    // Centred in the 754 by 576 start size: x = 377 minus half the page width, y = 288 minus half
    // its height.
    EXPECT_EQ (page->getPosition(), juce::Point<int> (754 / 2 - page->getWidth() / 2, 576 / 2 - page->getHeight() / 2));

    // Showing the page posts exactly one message, a selection clear.
    const auto posted = drainMessages();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].type, MessageType::clearSelection);

    // A second request keeps the page that is there.
    v.showDeviceSelect();
    EXPECT_EQ (v.getDeviceSelectComponent(), page);

    // The about page lies over the device select page in a layer of its own.
    v.showAboutPage();
    ASSERT_TRUE (v.isAboutPageShown());
    ASSERT_NE (v.getAboutOverlay(), nullptr);
    EXPECT_NE (v.getAboutOverlay(), v.getSharedOverlay());
    // The about layer was added after the shared overlay, so it has the higher child index and
    // lies on top.
    EXPECT_GT (v.getIndexOfChildComponent (v.getAboutOverlay()), v.getIndexOfChildComponent (v.getSharedOverlay()));

    v.hideAboutPage();
    EXPECT_FALSE (v.isAboutPageShown());
    v.hideDeviceSelect();
    EXPECT_FALSE (v.isDeviceSelectShown());
    // Hiding the last page also removes the shared overlay.
    EXPECT_FALSE (v.isSharedOverlayShown());
}

TEST_F (MainComponentFixture, TheWebPageCoversTheViewAndSharesTheOverlayWithTheOtherPages)
{
    auto& v = makeView();

    v.showLicensePage();
    ASSERT_TRUE (v.isLicensePageShown());
    auto* overlay = v.getSharedOverlay();
    ASSERT_NE (overlay, nullptr);
    auto* page = overlay->getPage();
    ASSERT_NE (page, nullptr);
    // The web page fills the whole view, not a centred box.
    EXPECT_EQ (page->getBounds(), v.getLocalBounds());

    v.showDeviceSelect();
    EXPECT_FALSE (v.isDeviceSelectShown()) << "the shared overlay holds one page at a time";

    v.hideLicensePage();
    EXPECT_FALSE (v.isSharedOverlayShown());

    // Without a host the license page is not shown at all.
    services.host = false;
    v.showLicensePage();
    EXPECT_FALSE (v.isLicensePageShown()) << "no web page without Host";
}

//==============================================================================
TEST_F (MainComponentFixture, DroppedFilesBecomeMessagesInTheirOrder)
{
    SetUpFolder();
    openModel (q2020Id);
    auto& v = makeView();
    v.setModel (q2020Id);

    // Files with the tolvin extensions belong to the open model, srnek ones to another model; the
    // missing file is never created.
    const auto ownScene = makeFile ("a.tolvin_data");
    const auto ownSet = makeFile ("b.tolvin_set");
    const auto ownGlobal1 = makeFile ("c.tolvin_glob");
    const auto ownGlobal2 = makeFile ("d.tolvin_glob");
    const auto otherSet = makeFile ("e.srnek_set");
    const auto otherScene = makeFile ("f.srnek_data");
    const auto unknown = makeFile ("g.txt");
    const auto missing = folder.getChildFile ("h.tolvin_set");

    using E = std::vector<std::pair<int, juce::String>>;
    struct Case
    {
        const char* what;
        juce::StringArray files;
        E expected;
    };

    // 21 is the fileDropped type and 22 sceneFileDropped, as the later tests show; 23 marks the
    // global files. Each case lists the messages in the order the walk over the dropped paths
    // posts them.
    const Case cases[] = {
        { "a scene set of another model is taken", { otherSet.getFullPathName() }, { { 21, "e.srnek_set" } } },
        { "scene data of another model is refused", { otherScene.getFullPathName() }, {} },
        { "every global file before the end is taken",
          { ownGlobal1.getFullPathName(), ownGlobal2.getFullPathName() },
          { { 23, "c.tolvin_glob" }, { 23, "d.tolvin_glob" } } },
        { "a global file, then a scene set",
          { ownGlobal1.getFullPathName(), ownSet.getFullPathName() },
          { { 23, "c.tolvin_glob" }, { 21, "b.tolvin_set" } } },
        { "a scene file ends the walk",
          { ownScene.getFullPathName(), ownGlobal1.getFullPathName(), ownSet.getFullPathName() },
          { { 22, "a.tolvin_data" } } },
        { "files that do not qualify are skipped",
          { unknown.getFullPathName(), missing.getFullPathName(), folder.getFullPathName(), otherScene.getFullPathName(),
            ownSet.getFullPathName() },
          { { 21, "b.tolvin_set" } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The view is interested exactly when the drop would post at least one message.
        EXPECT_EQ (v.isInterestedInFileDrag (c.files), ! c.expected.empty());

        v.filesDropped (c.files, 10, 10);
        const auto posted = drainMessages();

        E got;
        for (auto& entry : posted)
            got.emplace_back (entry.type, entry.fileName);
        EXPECT_EQ (got, c.expected);
    }
}

TEST_F (MainComponentFixture, ADroppedFileWhoseNameIsNotTextIsTakenToBeRefusedInWords)
{
    SetUpFolder();
    openModel (q2020Id);
    auto& v = makeView();
    v.setModel (q2020Id);

    // A file manager's URI of "caf\xe9.tolvin_set", as the framework makes
    // it a path: the name with its bad byte marked, which names no file.
    const auto raw = folder.getFullPathName().toStdString() + "/caf\xe9.tolvin_set";
    // A real file is renamed onto the raw-byte name so a file does exist on disk under a name that
    // is not valid text.
    ASSERT_EQ (::rename (makeFile ("x").getFullPathName().toRawUTF8(), raw.c_str()), 0);
    // The dropped path is built from the escaped URI, as the framework turns it into a path.
    const juce::StringArray dropped { juce::URL::removeEscapeChars (folder.getFullPathName() + "/caf%E9.tolvin_set") };

    // The core says why it cannot open it, rather than the drop going
    // nowhere unexplained.
    EXPECT_TRUE (v.isInterestedInFileDrag (dropped));
    v.filesDropped (dropped, 10, 10);
    const auto posted = drainMessages();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].type, MessageType::fileDropped);
    // The posted name is the marked one, not the name on disk, so the core receives a file it
    // cannot open and can report why.
    EXPECT_EQ (posted[0].fileName, juce::String::fromUTF8 ("caf\xef\xbf\xbd.tolvin_set"));
}

TEST_F (MainComponentFixture, ASceneFileDropCarriesTheCurrentScene)
{
    SetUpFolder();
    openModel (q2020Id);
    auto& v = makeView();
    v.setModel (q2020Id);

    const auto scene = makeFile ("a.tolvin_data");
    v.filesDropped ({ scene.getFullPathName() }, 0, 0);
    const auto posted = drainMessages();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].type, MessageType::sceneFileDropped);
    // param1 carries the environment's current scene, so the core knows where to load the scene.
    EXPECT_EQ (posted[0].param1, environment->getCurrentScene());
}

TEST_F (MainComponentFixture, DropsAreRefusedWhileTheSharedOverlayOrABoxIsUp)
{
    SetUpFolder();
    openModel (q2020Id);
    auto& v = makeView();
    v.setModel (q2020Id);
    const juce::StringArray files { makeFile ("b.tolvin_set").getFullPathName() };

    EXPECT_TRUE (v.isInterestedInFileDrag (files));

    v.showAboutPage();
    ASSERT_TRUE (v.isAboutPageShown());
    EXPECT_TRUE (v.isInterestedInFileDrag (files)) << "the about page does not block drops";
    v.hideAboutPage();

    v.showDeviceSelect();
    // Drains the clear-selection that showing the page posts, so the check below sees only drop
    // messages.
    drainMessages();
    EXPECT_FALSE (v.isInterestedInFileDrag (files));
    v.filesDropped (files, 0, 0);
    EXPECT_TRUE (drainMessages().empty());
    v.hideDeviceSelect();

    struct Blocker
    {
        const char* what;
        // A pointer to member lets one loop flip each flag in turn.
        bool FakeServices::*flag;
        bool value;
    };
    const Blocker blockers[] = {
        { "a box of the GUI manager is open", &FakeServices::modal, true },
        { "no Host", &FakeServices::host, false },
        { "no GUI manager", &FakeServices::gui, false },
    };

    for (const auto& b : blockers)
    {
        SCOPED_TRACE (b.what);
        services.*(b.flag) = b.value;
        EXPECT_FALSE (v.isInterestedInFileDrag (files));
        // Restored at once, so each blocker is tested on its own.
        services.*(b.flag) = ! b.value;
        EXPECT_TRUE (v.isInterestedInFileDrag (files));
    }

    // Interest is not checked here; with no file manager the drop itself posts nothing.
    services.files = false;
    v.filesDropped (files, 0, 0);
    EXPECT_TRUE (drainMessages().empty()) << "nothing to open the files with";
}

TEST_F (MainComponentFixture, WithoutAnOpenModelNothingIsDropped)
{
    SetUpFolder();
    auto& v = makeView();
    const juce::StringArray files { makeFile ("b.tolvin_set").getFullPathName() };

    // Without an open model both the interest check and the drop refuse.
    EXPECT_FALSE (v.isInterestedInFileDrag (files));
    v.filesDropped (files, 0, 0);
    EXPECT_TRUE (drainMessages().empty());
}

TEST_F (MainComponentFixture, TheLowerSectionIsPaintedInTheThemeColours)
{
    openModel (q2010Id, 700, 200);
    auto& v = makeView();
    v.setModel (q2010Id);

    const int top = v.getLowerSectionTop();
    const int m = v.getMargin();
    // Snapshot of the view with its children at scale 1, so pixel coordinates match the view's
    // own.
    const auto snapshot = v.createComponentSnapshot (v.getLocalBounds(), true, 1.0f);

    struct Probe
    {
        const char* what;
        int x, y;
        juce::uint32 colour;
    };
    // The separators are probed at the margin and 190 to its right, well below the tab row.
    const Probe probes[] = {
        { "tab row background", 1, top + 20, 0xff646464 },
        { "editor area", 1, top + 40, 0xff2d2d2d },
        { "editor area near the bottom", 1, v.getHeight() - 2, 0xff2d2d2d },
        { "left separator", m, top + 100, 0xff404040 },
        { "right separator", m + 190, top + 100, 0xff404040 },
        { "below the separators", m, v.getHeight() - 20, 0xff2d2d2d },
    };

    for (const auto& p : probes)
        EXPECT_EQ (snapshot.getPixelAt (p.x, p.y).getARGB(), p.colour) << p.what;
}

namespace
{
    // Counts every alert sound asked of the default look and feel.
    struct BeepCounter : juce::LookAndFeel_V4
    {
        void playAlertSound() override { ++beeps; }
        int beeps = 0;
    };

    // A left-button press at `where` with the target as both event and original component, stamped
    // now, one click.
    juce::MouseEvent mouseDownOn (juce::Component& target, juce::Point<float> where)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), where,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, now, where, now, 1, false);
    }
}

TEST_F (MainComponentFixture, ClickingTheDimmedAreaBeepsAndChangesNothing)
{
    BeepCounter lookAndFeel;
    // Made the default so the overlay's beep lands in the counter.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    auto& v = makeView();
    v.showDeviceSelect();
    auto* overlay = v.getSharedOverlay();
    ASSERT_NE (overlay, nullptr);

    // The press lands on the dimmed area, away from the page.
    overlay->mouseDown (mouseDownOn (*overlay, { 2.0f, 2.0f }));
    EXPECT_EQ (lookAndFeel.beeps, 1);
    EXPECT_TRUE (v.isDeviceSelectShown());

    // The view is destroyed before the counter stops being the default, so no component still uses
    // it.
    view.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST_F (MainComponentFixture, AnEditPageFadesOutOnlyWhenTheSelectionLosesItsCommonType)
{
    auto& gui = openModel (q2020Id, 670, 210, 4);
    auto& v = makeView();
    v.setModel (q2020Id);
    v.addToDesktop (0);
    v.setVisible (true);

    auto childCount = [&] { return v.getNumChildComponents(); };

    gui.getSelection()->select (0);
    v.showEditPage (1);
    ASSERT_NE (v.getEditPage(), nullptr);
    // Child count with one page shown, the baseline for the checks below.
    const int withPage = childCount();

    // Another page type: the old page goes at once, the new one takes its place.
    v.showEditPage (2);
    // Switching type swaps the page in place; the count stays the same.
    EXPECT_EQ (childCount(), withPage);

    // No common type: a fading image of the old page stays for a moment.
    v.showEditPage (0);
    EXPECT_EQ (v.getEditPage(), nullptr);
    EXPECT_EQ (childCount(), withPage) << "the edit area is replaced by its fading image";
    // The fading image is removed once its fade ends, leaving one child fewer.
    EXPECT_TRUE (test_support::pumpUntil ([&] { return childCount() == withPage - 1; }));

    v.removeFromDesktop();
}

TEST_F (MainComponentFixture, TheTabLabelsAreDrawnOverBothTabBackgrounds)
{
    // The real tab pictures and the program's theme.
    ASSERT_NE (CVWBResource::acquire(), nullptr);
    // The real tab pictures come from these resources, released in reverse order at the end.
    ASSERT_NE (ImageResourceManager::acquire(), nullptr);
    ParameterLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    openModel (q2010Id, 700, 200);
    auto& v = makeView();
    v.setModel (q2010Id);

    auto childNamed = [&] (const char* name) -> juce::Component* {
        for (auto* child : v.getChildren())
            if (child->getName() == name)
                return child;
        return nullptr;
    };
    // The two tab labels, named as the view names them.
    auto* browseLabel = childNamed ("browse");
    auto* controlLabel = childNamed ("control");
    ASSERT_NE (browseLabel, nullptr);
    ASSERT_NE (controlLabel, nullptr);

    // Each tab in turn is made active, so each label is checked over both the raised and the
    // lowered background.
    for (const int tab : { MainComponent::controlTab, MainComponent::browseTab })
    {
        SCOPED_TRACE (tab);
        v.selectTab (tab);
        const auto shown = v.createComponentSnapshot (v.getLocalBounds(), true, 1.0f);

        // The tab pictures alone, to find where a label lies over the other tab.
        juce::Image backgrounds (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
        {
            // Only the tab background images are drawn into a cleared image, to learn where a
            // label lies over a tab picture.
            juce::Graphics g (backgrounds);
            for (auto* child : v.getChildren())
                if (dynamic_cast<juce::DrawableImage*> (child) != nullptr)
                {
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin (child->getPosition());
                    child->paintEntireComponent (g, true);
                }
        }

        for (auto* label : { browseLabel, controlLabel })
        {
            SCOPED_TRACE (label->getName());
            // The label drawn alone gives the colour its fully opaque pixels must show in the
            // view.
            const auto alone = label->createComponentSnapshot (label->getLocalBounds(), true, 1.0f);
            int inkPixels = 0, inkOverATab = 0, coveredPixels = 0;

            for (int y = 0; y < alone.getHeight(); ++y)
                for (int x = 0; x < alone.getWidth(); ++x)
                {
                    // Only pixels the letters cover completely: there the
                    // view must show the text colour, whatever lies below.
                    const auto ink = alone.getPixelAt (x, y);
                    if (ink.getAlpha() != 255)
                        continue;

                    const auto at = label->getPosition() + juce::Point<int> (x, y);
                    ++inkPixels;
                    // A pixel with any alpha in the backgrounds image lies over a tab picture.
                    if (backgrounds.getPixelAt (at.x, at.y).getAlpha() > 0)
                        ++inkOverATab;
                    // The view must show exactly the label's own pixel there, or a tab is drawn
                    // over the letters.
                    if (shown.getPixelAt (at.x, at.y) != ink)
                        ++coveredPixels;
                }

            EXPECT_GT (inkPixels, 20) << "the label draws its text";
            EXPECT_GT (inkOverATab, 0) << "the letters lie on the tab pictures";
            EXPECT_EQ (coveredPixels, 0) << "of " << inkPixels << " letter pixels, covered by a tab";
        }
    }

    // The view goes before its look and feel and the resources it drew with.
    view.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    ImageResourceManager::release();
    CVWBResource::release();
}
