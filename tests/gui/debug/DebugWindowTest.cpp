/*
 * Tests the debug window and its pages against the singletons that the fixture acquires and
 * against documents of a test model. TestDataCenter fills a scene set whose scenes count up from
 * 10, 20, 30 and so on, and environmentWith wraps it in a DeviceEnvironment with a fixed device
 * id. The pages read a DebugCoreObjects value through a source function on each refresh. sourceOf
 * captures the struct by reference, so a test edits the struct and refreshes to change what a page
 * shows. The checks cover hexadecimal texts, the window and its closing, the table rows, refresh
 * timing, the device, scene and log pages, and which font faces draw paths and port names.
 */
#include "gui/debug/DebugWindow.h"
#include "gui/debug/DebugPages.h"
#include "support/ModelIds.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/debug/DebugLogger.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "gui/lookandfeel/DrawnWhole.h"
#include "platform/language/EnvironmentGuard.h"
#include "platform/midi/PortNames.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
    using test_support::q2010Id;
    using test_support::q2020Id;

    /** A scene of the tests' own: `size` bytes counting up from `first`. */
    struct TestScene : SceneData
    {
        // Byte i is first + i, truncated to eight bits. For example, size 4 with first 10 gives
        // 10, 11, 12 and 13, and the values wrap past 255.
        TestScene (int size, int first) : bytes ((size_t) size)
        {
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = (juce::uint8) ((size_t) first + i);
        }
        int getSize() const override { return (int) bytes.size(); }
        juce::uint8* getData() override { return bytes.data(); }
        const juce::uint8* getData() const override { return bytes.data(); }
        void initialise() override {}
        std::vector<juce::uint8> bytes;
    };

    struct TestSceneSet : SceneSet
    {
    };

    struct TestGlobalData : GlobalData
    {
        int getSize() const override { return 1; }
        juce::uint8* getData() override { return &byte; }
        const juce::uint8* getData() const override { return &byte; }
        void initialise() override {}
        juce::uint8 byte = 0;
    };

    /** A document of a model of the tests' own with a chosen number of scenes. */
    struct TestDataCenter : DataCenter
    {
        // Scene i starts at 10 * (i + 1): scene 1 at 10, scene 2 at 20 and scene 3 at 30. The
        // scene page's cells show these values.
        TestDataCenter (int numScenes, int sceneSize, bool withGlobalData)
        {
            sceneSet = std::make_unique<TestSceneSet>();
            for (int i = 0; i < numScenes; ++i)
                sceneSet->addScene (std::make_unique<TestScene> (sceneSize, 10 * (i + 1)));
            if (withGlobalData)
                globalData = std::make_unique<TestGlobalData>();
        }
        // Both factories return null; the constructor builds all the contents itself.
        std::unique_ptr<SceneData> createSceneData() const override { return nullptr; }
        std::unique_ptr<SceneSet> createSceneSet() const override { return nullptr; }
    };

    // The core page shows the id's numbers 3 and 4 and the two port names in rows 14 to 17.
    std::unique_ptr<DeviceEnvironment> environmentWith (int modelId, int numScenes, int sceneSize = 4,
                                                        const juce::String& in = "Port In", const juce::String& out = "Port Out")
    {
        DeviceEnvironment::ModelObjects objects;
        objects.dataCenter = std::make_unique<TestDataCenter> (numScenes, sceneSize, true);
        return std::make_unique<DeviceEnvironment> (DeviceId (modelId, true, 3, in, 4, out, 1, 2, 7), std::move (objects));
    }

    // Turns a number into a pointer that is never dereferenced; the pages only print it.
    const void* at (std::uintptr_t address) { return reinterpret_cast<const void*> (address); }

    struct DebugFixture : ::testing::Test
    {
        DebugFixture()
        {
            // The factory is set before acquire so that the resource is built with "en". It is
            // cleared only after the release in the destructor.
            CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
            CVWBResource::acquire();
            MessageEngine::acquire();
            SupportedModels::acquire();
            ConnectedDeviceIdList::acquire();
            DebugLogger::acquire();
        }

        // Singletons are released in the reverse order of their acquisition.
        ~DebugFixture() override
        {
            DebugLogger::release();
            ConnectedDeviceIdList::release();
            SupportedModels::release();
            MessageEngine::release();
            CVWBResource::release();
            CVWBResource::setFactoryForTesting (nullptr);
        }

        /** Managers at made-up addresses, as the core page only prints them. */
        static DebugCoreObjects coreWithoutDevice()
        {
            DebugCoreObjects o;
            o.hostExists = true;
            // Host gets a value above 32 bits so that its row shows the truncation. The other
            // managers get small distinct values so that each row can be recognised; menusEnabled
            // false prints as "0x0" in row 7.
            o.host = at (0x7f12abcd0010);
            o.guiManager = at (0x20);
            o.mainWindow = at (0x30);
            o.mainComponent = at (0x40);
            o.connectionManager = at (0x50);
            o.actionManager = at (0x60);
            o.menusEnabled = false;
            o.menuBarManager = at (0x80);
            o.fileManager = at (0x90);
            return o;
        }

        // The lambda holds a reference, so the objects must outlive the page. Edits made after
        // construction show at the page's next refresh.
        DebugCoreSource sourceOf (DebugCoreObjects& objects)
        {
            return [&objects] { return objects; };
        }

        // Collects getValueText for each of the table's numRows rows, in row order.
        static juce::StringArray valuesOf (const DebugCoreObjects& objects)
        {
            juce::StringArray values;
            for (int row = 0; row < DebugCoreComponent::numRows; ++row)
                values.add (DebugCoreComponent::getValueText (objects, row));
            return values;
        }
    };
}

//==============================================================================
TEST (DebugText, AddressesAndNumbersInHexadecimal)
{
    // null prints as "0x0" and only the low 32 bits are shown: 0x7f12abcd0010 becomes
    // "0xabcd0010". numberText(-1) prints the 32-bit two's complement "0xffffffff".
    EXPECT_EQ (debug_pages::addressText (nullptr), "0x0");
    EXPECT_EQ (debug_pages::addressText (at (0x7f12abcd0010)), "0xabcd0010") << "the low 32 bits";
    EXPECT_EQ (debug_pages::addressText (at (0x0000000000abc0)), "0xabc0") << "no leading zeros";
    EXPECT_EQ (debug_pages::numberText (0), "0x0");
    EXPECT_EQ (debug_pages::numberText (255), "0xff");
    EXPECT_EQ (debug_pages::numberText (-1), "0xffffffff");
}

TEST_F (DebugFixture, TheWindowHasItsFivePagesAndOnlyAsksToBeClosed)
{
    DebugCoreObjects objects;
    auto window = std::make_unique<DebugWindow> (sourceOf (objects));

    EXPECT_EQ (window->getName(), "Debug Window");
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_TRUE (window->isResizable());
    EXPECT_EQ (window->getPosition(), juce::Point<int> (50, 50));
    // 500 x 300, then the resizable border added around the content.
    EXPECT_EQ (window->getWidth(), 500 - 2 + window->getBorderThickness().getLeftAndRight());
    EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xffd3d3d3));
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_NE (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);

    auto* content = window->getMainComponent();
    ASSERT_NE (content, nullptr);
    auto& tabs = content->getTabs();
    EXPECT_EQ (tabs.getTabNames(), juce::StringArray ({ "Core Classes", "ConnectedDevices", "SceneParameters", "KeyboardFocus", "Logs" }));
    EXPECT_EQ (tabs.getTabbedButtonBar().getOrientation(), juce::TabbedButtonBar::TabsAtTop);
    EXPECT_EQ (tabs.getTabBarDepth(), 25);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    for (int i = 0; i < tabs.getNumTabs(); ++i)
    {
        EXPECT_EQ (tabs.getTabBackgroundColour (i), juce::Colour (0xffd3d3d3)) << i;
        ASSERT_NE (tabs.getTabContentComponent (i), nullptr);
    }
    ASSERT_NE (content->getCorePage(), nullptr);
    ASSERT_NE (content->getConnectedPage(), nullptr);
    ASSERT_NE (content->getScenePage(), nullptr);
    ASSERT_NE (content->getFocusPage(), nullptr);
    ASSERT_NE (content->getLogPage(), nullptr);

    // The recorder is created before the close press, so it catches the message that the press
    // posts.
    test_support::MessageTypeRecorder recorder;

    // The press only posts debugWindowClosed; the window stays on the desktop until something else
    // deletes it.
    window->closeButtonPressed();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! recorder.types.empty(); }));
    EXPECT_EQ (recorder.types, std::vector<int> { MessageType::debugWindowClosed });
    EXPECT_TRUE (window->isOnDesktop()) << "the core deletes it, not the window itself";
}

TEST_F (DebugFixture, TheCoreTableShowsWhatExistsAndLeavesMissingOwnersEmpty)
{
    DebugCoreObjects objects;
    DebugCoreComponent page (sourceOf (objects));
    auto& table = page.getTable();
    EXPECT_EQ (table.getName(), "new component");
    EXPECT_EQ (table.getRowHeight(), 20);
    EXPECT_EQ (table.getHeader().getColumnName (1), "Parameter");
    EXPECT_EQ (table.getHeader().getColumnName (2), "Value");
    EXPECT_EQ (table.getHeader().getColumnWidth (1), 250);
    EXPECT_EQ (table.getHeader().getColumnWidth (2), 250);
    // The table has 32 rows. The row-21 check reads the level column of the row table, not the
    // label; the labels of rows 0 and 31 anchor its ends.
    EXPECT_EQ (page.getNumRows(), 32);
    EXPECT_EQ (juce::String (DebugCoreComponent::getRows()[0].label), "Host");
    EXPECT_EQ (DebugCoreComponent::getRows()[21].level, 4);
    EXPECT_EQ (juce::String (DebugCoreComponent::getRows()[31].label), "FileManager");

    // No Host: every value empty.
    for (const auto& value : valuesOf (objects))
        EXPECT_EQ (value, juce::String());

    // No device chosen: the managers' addresses, "0x0" for the environment,
    // an empty identity, the environment's other rows empty.
    const auto noDevice = valuesOf (coreWithoutDevice());
    // clang-format off
    const juce::StringArray expectedNoDevice ({
        "0xabcd0010", "", "0x20", "0x30", "0x40", "0x50", "0x60", "0x0", "0x80", "0x0",
        "", "",
        "", "0x0", "0x0", "", "0x0", "",
        "", "", "", "", "", "", "", "", "", "", "", "", "",
        "0x90" });
    // clang-format on
    EXPECT_EQ (noDevice, expectedNoDevice) << noDevice.joinIntoString (" | ");

    // Owners missing below Host: their rows stay empty, Host's own rows say 0.
    auto partial = coreWithoutDevice();
    // A null guiManager prints "0x0" in row 2 and empties rows 3 and 4 beneath it. A null
    // actionManager prints "0x0" in row 6 and empties row 7.
    partial.guiManager = nullptr;
    partial.actionManager = nullptr;
    const auto partialValues = valuesOf (partial);
    EXPECT_EQ (partialValues[2], "0x0");
    EXPECT_EQ (partialValues[3], "");
    EXPECT_EQ (partialValues[4], "");
    EXPECT_EQ (partialValues[6], "0x0");
    EXPECT_EQ (partialValues[7], "");

    // A device with its document.
    auto environment = environmentWith (q2020Id, 3);
    // Scene 2, the modified flag, the file and parameter type 5 appear as rows 23, 24, 26 and 11.
    // Row 21 shows the scene count of 3.
    auto* document = environment->getDataCenter();
    document->setCurrentScene (2);
    document->setModified();
    document->setFile (juce::File ("/music/set.tolvin_set"));
    environment->setParameterType (5);
    auto withDevice = coreWithoutDevice();
    withDevice.currentModelId = q2020Id;
    withDevice.menusEnabled = true;
    withDevice.environment = environment.get();

    const auto values = valuesOf (withDevice);
    EXPECT_EQ (values[1], getLocalizedDeviceName (q2020Id));
    EXPECT_NE (values[1], "");
    EXPECT_EQ (values[7], "0x1");
    EXPECT_EQ (values[9], debug_pages::addressText (environment.get()));
    EXPECT_EQ (values[10], "0x0");
    EXPECT_EQ (values[11], "0x5");
    EXPECT_EQ (values[12], getLocalizedDeviceName (q2020Id));
    EXPECT_EQ (values[13], "0x1");
    EXPECT_EQ (values[14], "0x3");
    EXPECT_EQ (values[15], "Port In");
    EXPECT_EQ (values[16], "0x4");
    EXPECT_EQ (values[17], "Port Out");
    EXPECT_EQ (values[18], debug_pages::addressText (document->getSceneData (2)));
    EXPECT_EQ (values[19], debug_pages::addressText (document));
    EXPECT_EQ (values[20], debug_pages::addressText (document->getSceneSet()));
    EXPECT_EQ (values[21], "0x3");
    EXPECT_EQ (values[22], debug_pages::addressText (document->getGlobalData()));
    EXPECT_EQ (values[23], "0x2");
    EXPECT_EQ (values[24], "0x1");
    EXPECT_EQ (values[25], "0x0");
    EXPECT_EQ (values[26], "/music/set.tolvin_set");
    for (int row : { 27, 28, 29, 30 })
        EXPECT_EQ (values[row], "0x0") << "no such object in the test model: row " << row;

    // An environment without a document (the step sequencer's, or a model
    // still without support): the document's rows stay empty.
    DeviceEnvironment bare (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
    auto withBare = coreWithoutDevice();
    withBare.environment = &bare;
    const auto bareValues = valuesOf (withBare);
    EXPECT_EQ (bareValues[18], "0x0");
    EXPECT_EQ (bareValues[19], "0x0");
    for (int row = 20; row <= 26; ++row)
        EXPECT_EQ (bareValues[row], "") << row;
}

TEST_F (DebugFixture, PagesRefreshTwiceASecond)
{
    // Exposes the timer's interval through a using declaration so that the test can read it.
    struct Page : DebugCoreComponent
    {
        using DebugCoreComponent::DebugCoreComponent;
        using juce::Timer::getTimerInterval;
    };

    int reads = 0;
    // The source counts every call, so reads equals the number of times the page has refreshed its
    // data.
    Page page ([&reads] { ++reads; return DebugCoreObjects(); });
    EXPECT_EQ (page.getTimerInterval(), 500);

    // On a busy machine a refresh comes late, never early: in any stretch of
    // time the page reads once per 500 ms, plus one refresh that was due
    // before and one at the start of the stretch. The stretch here lasts
    // until the fourth read, which a page reading too often reaches early.
    reads = 0;
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (test_support::pumpUntil ([&reads] { return reads >= 4; }));
    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - start);
    // For example, if the fourth read arrives after 1600 ms, the bound is 1600 / 500 + 2 = 5 and
    // the test passes. A page refreshing every 100 ms would reach four reads at about 400 ms,
    // where the bound is 2, and fail.
    EXPECT_LE (reads, elapsed / 500 + 2) << "one read per refresh, every 500 ms";
    EXPECT_TRUE (test_support::pumpUntil ([&reads] { return reads >= 2; })) << "the page refreshes by itself";
}

TEST_F (DebugFixture, TheDevicesPageListsTheScanUnderItsLock)
{
    DebugConnectedComponent page;
    auto& table = page.getTable();
    EXPECT_EQ (table.getName(), "ConnectedList");
    const juce::StringArray columns ({ "Index", "Model", "MIDI IN", "MIDI OUT", "Family ID" });
    const int widths[] = { 40, 90, 170, 170, 60 };
    // Column ids start at 1, so id maps to array index id - 1.
    for (int id = 1; id <= 5; ++id)
    {
        EXPECT_EQ (table.getHeader().getColumnName (id), columns[id - 1]);
        EXPECT_EQ (table.getHeader().getColumnWidth (id), widths[id - 1]);
    }

    // How many rows the table last read.
    auto rowsShown = [&table] {
        // The height of the viewed component divided by the row height gives the number of rows
        // the list last laid out, or -1 if there is none.
        auto* rows = table.getViewport()->getViewedComponent();
        return rows != nullptr ? rows->getHeight() / table.getRowHeight() : -1;
    };

    // The page goes onto the desktop so that its timer refresh updates the visible list.
    page.addToDesktop (0);
    page.setVisible (true);
    EXPECT_EQ (page.getNumRows(), 0);
    EXPECT_EQ (rowsShown(), 0);

    // Devices are added to the fixture's singleton after the page exists, so they appear only at a
    // later refresh.
    auto* list = ConnectedDeviceIdList::peek();
    list->add (DeviceId (q2010Id, true, 1, "Q2010 In", 2, "Q2010 Out", 1, 0, 33));
    list->add (DeviceId (q2020Id, true, 3, "Q2020 In", 4, "Q2020 Out", 1, 0, 44));

    // The next refresh shows both rows.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return rowsShown() == 2; }));
    EXPECT_EQ (page.getNumRows(), 2);

    // Row 1 is the second device added. Its family id 44 is printed in decimal, unlike the core
    // page's hexadecimal values.
    const juce::String row1[] = { "1", getLocalizedDeviceName (q2020Id), "Q2020 In", "Q2020 Out", "44" };
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ (DebugConnectedComponent::getCellText (1, column), row1[column - 1]);
    EXPECT_EQ (DebugConnectedComponent::getCellText (2, 1), "") << "past the end";

    list->clear();
    page.removeFromDesktop();
}

TEST_F (DebugFixture, TheScenePageRefillsItsListWhenTheSceneCountChanges)
{
    std::unique_ptr<DeviceEnvironment> environment = environmentWith (q2020Id, 2);
    DebugCoreObjects objects = coreWithoutDevice();
    objects.environment = environment.get();
    DebugSceneComponent page (sourceOf (objects));

    auto& box = page.getSceneBox();
    EXPECT_EQ (box.getName(), "new combo box");
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (8, 8, 200, 24));
    EXPECT_EQ (page.getTable().getName(), "new component");
    EXPECT_EQ (page.getTable().getY(), 41);
    EXPECT_EQ (page.getTable().getHeader().getColumnName (1), "Offset");
    EXPECT_EQ (page.getTable().getHeader().getColumnWidth (2), 200);

    // No scene is chosen before the first refresh, so there are no rows.
    EXPECT_EQ (page.getNumRows(), 0) << "nothing chosen before the first refresh";

    // The first refresh fills the box with "Scene n" items whose ids start at 1, selects the
    // first, and shows one row per byte. Row 3 therefore shows offset 3 and byte 13.
    page.refresh();
    ASSERT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getItemText (0), "Scene 1");
    EXPECT_EQ (box.getItemText (1), "Scene 2");
    EXPECT_EQ (box.getItemId (1), 2);
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_EQ (page.getNumRows(), 4);
    EXPECT_EQ (page.getCellText (3, 1), "3");
    EXPECT_EQ (page.getCellText (3, 2), "13");

    // Another scene chosen: kept by later refreshes while the count stays.
    box.setSelectedItemIndex (1);
    // The count is unchanged, so the choice of index 1 survives the refresh. Row 0 shows scene 2's
    // first byte, 20.
    page.refresh();
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    EXPECT_EQ (page.getCellText (0, 2), "20");

    // A model with another scene count: refilled, first scene chosen.
    environment = environmentWith (q2010Id, 3, 6);
    // The scene count changes to 3, so the box is refilled and index 0 chosen. The scenes now have
    // 6 bytes, so row 5 shows 10 + 5 = 15.
    objects.environment = environment.get();
    page.refresh();
    ASSERT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemText (2), "Scene 3");
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_EQ (page.getNumRows(), 6);
    EXPECT_EQ (page.getCellText (5, 2), "15");

    // No document any more.
    objects.environment = nullptr;
    // Without an environment, the box empties and falls back to its no-choices text, and cells are
    // read as empty.
    page.refresh();
    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_EQ (box.getTextWhenNoChoicesAvailable(), "(no choices)");
    EXPECT_EQ (page.getNumRows(), 0);
    EXPECT_EQ (page.getCellText (0, 2), "");
}

TEST_F (DebugFixture, TheLogPageKeepsTheNewestLineInViewAndClearsTheLogger)
{
    DebugLogComponent page;
    EXPECT_EQ (page.getClearButton().getName(), "ClearButton");
    EXPECT_EQ (page.getClearButton().getButtonText(), "clear logs");
    EXPECT_EQ (page.getClearButton().getBounds(), juce::Rectangle<int> (8, 8, 80, 24));
    EXPECT_EQ (page.getList().getName(), "LogList");
    EXPECT_EQ (page.getList().getBounds(), juce::Rectangle<int> (0, 40, 600, 360));
    // The page goes onto the desktop so that its timer refresh scrolls the list.
    page.addToDesktop (0);
    page.setVisible (true);

    auto* logger = DebugLogger::peek();
    for (int i = 0; i < 100; ++i)
        logger->logMessage ("line " + juce::String (i));

    auto& list = page.getList();
    auto* view = list.getViewport();
    auto lastLineInView = [&] { return view->getViewPositionY() + view->getViewHeight() >= 100 * list.getRowHeight(); };

    // Waits until the bottom of the view reaches the end of the 100 rows, which means the newest
    // line is in view.
    ASSERT_TRUE (test_support::pumpUntil (lastLineInView)) << "the newest line is scrolled into view by the next refresh";
    EXPECT_EQ (page.getNumRows(), 100);
    EXPECT_GT (view->getViewPositionY(), 0) << "the oldest are out of view";

    // The logger is cleared through the button, and the test waits for its line count to reach 0.
    page.getClearButton().triggerClick();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return logger->getNumLines() == 0; }));
    EXPECT_EQ (page.getNumRows(), 0);
    page.removeFromDesktop();
}

TEST_F (DebugFixture, ThePathsOfDocumentsAreDrawnInAFaceThatHasTheirLettersInEnglish)
{
    // The typeface cache is cleared after the locale and theme are set, so that faces are chosen
    // again under them. It is cleared again at the end.
    EnvironmentGuard locale;
    locale.setLocale ("en_US.UTF-8");
    ParameterLookAndFeel theme;
    juce::LookAndFeel::setDefaultLookAndFeel (&theme);
    juce::Typeface::clearTypefaceCache();

    const auto path = juce::String (juce::CharPointer_UTF8 ("/music/\xe8\xa8\xad\xe5\xae\x9a.tolvin_set"));
    // Paints into a glyph collector over a 600 x 20 scratch image and returns the drawn text with
    // the set of face names, recording a null face as "(none)". The inner scope ends the Graphics
    // before the collector is read.
    const auto facesDrawing = [] (const std::function<void (juce::Graphics&)>& paint) {
        juce::Image scratch (juce::Image::ARGB, 600, 20, true);
        drawn_text::GlyphCollector drawn (scratch);
        {
            juce::Graphics g (drawn);
            paint (g);
        }
        std::set<juce::String> names;
        for (const auto& face : drawn.faces)
            names.insert (face != nullptr ? face->getName() : juce::String ("(none)"));
        return std::make_pair (drawn.text, names);
    };
    const std::set<juce::String> japaneseFace { "Noto Sans CJK JP" };

    // The core page's row of the document's file.
    auto environment = environmentWith (q2020Id, 1);
    environment->getDataCenter()->setFile (juce::File (path));
    auto objects = coreWithoutDevice();
    objects.currentModelId = q2020Id;
    objects.environment = environment.get();
    DebugCoreComponent core (sourceOf (objects));
    // Column 2 of row 26 is the value cell holding the document's file. Its text must equal the
    // path, drawn by the one expected face only.
    const auto cell = facesDrawing ([&] (juce::Graphics& g) { core.paintCell (g, 26, 2, 250, 20, false); });
    EXPECT_EQ (cell.first, path);
    EXPECT_EQ (cell.second, japaneseFace);

    // The log's line of its opening.
    DebugLogger::peek()->logMessage ("Open document: " + path);
    DebugLogComponent log;
    const auto line = facesDrawing ([&] (juce::Graphics& g) { log.paintListBoxItem (0, g, 600, 20, false); });
    EXPECT_TRUE (line.first.endsWith (path)) << line.first;
    EXPECT_EQ (line.second, japaneseFace);

    // The other rows keep the interface's face.
    const auto label = facesDrawing ([&] (juce::Graphics& g) { core.paintCell (g, 26, 1, 250, 20, false); });
    // Column 1 of the same row holds the label, which must be drawn by "Roboto" alone.
    EXPECT_EQ (label.second, std::set<juce::String> { "Roboto" }) << label.first;

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

TEST_F (DebugFixture, PathsInLettersBeyondTheEmbeddedFacesHaveEachDrawnByAFaceThatHasIt)
{
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
    // Kanji outside JIS X 0208, simplified Chinese, a kanji beyond the BMP
    // and Hangul.
    const juce::String paths[] = { utf8 ("/music/\xe9\xab\x99\xe6\xa9\x8b\xe3\x81\xa8\xe5\xb1\xb1\xef\xa8\x91.tolvin_set"),
                                   utf8 ("/music/\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87/\xf0\xa0\xae\xb7\xe9\x87\x8e\xe5\xae\xb6.tolvin_set"),
                                   utf8 ("/music/\xed\x95\x9c\xea\xb8\x80\xed\x8c\x8c\xec\x9d\xbc.tolvin_set") };
    ParameterLookAndFeel theme;
    juce::LookAndFeel::setDefaultLookAndFeel (&theme);

    // Every drawn character must have a glyph in the face that drew it: hasGlyph must give true,
    // and an empty result or false fails. The message prints the code point in hexadecimal and the
    // face's name.
    const auto expectDrawnWhole = [] (const std::function<void (juce::Graphics&)>& paint, const juce::String& path) {
        juce::Image scratch (juce::Image::ARGB, 600, 20, true);
        drawn_faces::SourceRecorder drawn (scratch);
        {
            juce::Graphics g (drawn);
            paint (g);
        }
        EXPECT_TRUE (drawn.text().endsWith (path)) << drawn.text();
        for (const auto& source : drawn.sources)
            EXPECT_EQ (drawn_faces::hasGlyph (source), std::optional<bool> (true))
                << path << ": U+" << juce::String::toHexString ((int) source.character) << " from "
                << (source.face != nullptr ? source.face->getName() : juce::String ("(none)"));
    };

    // Each path is checked under both locales. The guard is scoped to one iteration, and the cache
    // is cleared after the locale is set so that faces are chosen again.
    for (const auto* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
        for (const auto& path : paths)
        {
            SCOPED_TRACE (juce::String (language) + " " + path);
            EnvironmentGuard locale;
            locale.setLocale (language);
            juce::Typeface::clearTypefaceCache();

            auto environment = environmentWith (q2020Id, 1);
            environment->getDataCenter()->setFile (juce::File (path));
            auto objects = coreWithoutDevice();
            objects.currentModelId = q2020Id;
            objects.environment = environment.get();
            DebugCoreComponent core (sourceOf (objects));
            expectDrawnWhole ([&] (juce::Graphics& g) { core.paintCell (g, 26, 2, 250, 20, false); }, path);

            DebugLogger::peek()->logMessage ("Open document: " + path);
            DebugLogComponent log;
            // Lines accumulate across iterations, so the newest line, the one just logged, is at
            // getNumLines() - 1.
            expectDrawnWhole ([&] (juce::Graphics& g) { log.paintListBoxItem (DebugLogger::peek()->getNumLines() - 1, g, 600, 20, false); }, path);
        }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

// The ports a scan found carry the system's names, bytes any client chose:
// where they are no UTF-8, the devices page and the core page show a mark,
// drawn, and every letter around it.
TEST_F (DebugFixture, PortNamesOfBytesThatAreNoUtf8ShowMarksAndKeepTheirLetters)
{
    ParameterLookAndFeel theme;
    juce::LookAndFeel::setDefaultLookAndFeel (&theme);
    // Each case gives raw bytes, the text expected to be shown and a label. ports[0] comes from
    // the name ending in " Out", and its display name must be the shown text followed by " Out".
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        const auto ports = platform::midi::nameSystemPorts ({ c.bytes + " Out", c.bytes + " In" });
        const auto& in = ports[0].displayName;
        const auto& out = ports[1].displayName;
        EXPECT_EQ (in, test_support::textOf (c.shown) + " Out");

        // The two names are listed as one device, and cells 3 and 4 must return them unchanged.
        // The cells are painted at their column width of 170, and the singleton is cleared before
        // the core page is checked.
        ConnectedDeviceIdList::peek()->add (DeviceId (q2020Id, true, 0, in, 1, out, 1, 0, 7));
        DebugConnectedComponent devices;
        EXPECT_EQ (DebugConnectedComponent::getCellText (0, 3), in);
        EXPECT_EQ (DebugConnectedComponent::getCellText (0, 4), out);
        drawn_faces::expectDrawnWhole ([&] (juce::Graphics& g) { devices.paintCell (g, 0, 3, 170, 20, false); }, { 170, 20 }, in, "MIDI IN cell");
        drawn_faces::expectDrawnWhole ([&] (juce::Graphics& g) { devices.paintCell (g, 0, 4, 170, 20, false); }, { 170, 20 }, out, "MIDI OUT cell");
        ConnectedDeviceIdList::peek()->clear();

        // The same names go into an environment. The core page's rows 15 and 17 show the MIDI in
        // and MIDI out names and are painted 250 wide.
        auto environment = environmentWith (q2020Id, 1, 4, in, out);
        auto objects = coreWithoutDevice();
        objects.currentModelId = q2020Id;
        objects.environment = environment.get();
        DebugCoreComponent core (sourceOf (objects));
        drawn_faces::expectDrawnWhole ([&] (juce::Graphics& g) { core.paintCell (g, 15, 2, 250, 20, false); }, { 250, 20 }, in, "core page, MIDI IN");
        drawn_faces::expectDrawnWhole ([&] (juce::Graphics& g) { core.paintCell (g, 17, 2, 250, 20, false); }, { 250, 20 }, out, "core page, MIDI OUT");
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
