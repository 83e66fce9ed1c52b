/*
 * Tests the device selection page by driving it through the same shared singletons it reads. The
 * fixture acquires those singletons, fills the connected device list and can open a device
 * environment. Only then does a test build a DeviceSelectComponent, because the page builds its
 * rows when constructed; the rescan test shows that later list changes need a deviceListChanged
 * message. Tests inspect the rows by model id and connected flag, find child widgets by component
 * name, and capture outgoing messages with MessageRecorder. Painting tests render single rows into
 * images and check pixels, or check which face drew each glyph of a port name.
 */
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "support/ModelIds.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "gui/lookandfeel/DrawnWhole.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "platform/language/EnvironmentGuard.h"
#include "platform/midi/PortNames.h"
#include "support/MessageLoop.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

namespace
{
    using test_support::q2010Id;
    using test_support::q2020Id;
    using test_support::q2050Id;
    using test_support::q2110Id;

    // Builds a DeviceId with true as its second argument and the given port names, leaving the
    // other slots zero. Pages built from such ids report their rows as connected. The version
    // defaults to major 1, minor 0.
    DeviceId connected (int modelId, const char* in, const char* out, int major = 1, int minor = 0)
    {
        return DeviceId (modelId, true, 0, in, 0, out, major, minor, 0);
    }

    /** Records the messages the page sends, taking ownership of message 14's data. */
    struct MessageRecorder : juce::MessageListener
    {
        // Registers with the engine, so a recorder must be created after the fixture acquires
        // MessageEngine. Test-body locals are destroyed before the fixture destructor releases the
        // engine, so unregistering still finds it alive.
        MessageRecorder() { MessageEngine::peek()->addListener (this); }
        ~MessageRecorder() override { MessageEngine::peek()->removeListener (this); }

        // Anything other than a Message4Param of the two recorded types is dropped. A deviceChosen
        // payload is a heap DeviceId: it is copied into chosen and then deleted when the
        // unique_ptr leaves scope.
        void handleMessage (const juce::Message& message) override
        {
            const auto* m = dynamic_cast<const Message4Param*> (&message);
            if (m == nullptr || (m->type != MessageType::deviceChosen && m->type != MessageType::chosenDeviceIsOpen))
                return;
            types.push_back (m->type);
            if (m->type == MessageType::deviceChosen)
            {
                const std::unique_ptr<DeviceId> id (static_cast<DeviceId*> (m->data));
                chosen.push_back (*id);
            }
        }

        // Both recorded kinds are kept in arrival order. chosen holds only deviceChosen payloads,
        // so it is never longer than types.
        std::vector<int> types;
        std::vector<DeviceId> chosen;
    };

    struct DeviceSelectFixture : ::testing::Test
    {
        // Singletons are acquired here and released in reverse order by the destructor. Manual
        // port setting is forced off so every test starts in scanned-port mode; the manual test
        // turns it back on itself.
        DeviceSelectFixture()
        {
            CVWBResource::acquire();
            ImageResourceManager::acquire();
            MessageEngine::acquire();
            PreferencesData::acquire();
            SupportedModels::acquire();
            ConnectedDeviceIdList::acquire();
            LicensePageAccessController::acquire();
            PreferencesData::peek()->setMidiPortManualSetting (false);
        }

        // The current environment pointer is cleared before the owned environment is destroyed, so
        // it never points at freed memory. The shared device list is emptied before release so no
        // test's devices leak into the next.
        ~DeviceSelectFixture() override
        {
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            ConnectedDeviceIdList::peek()->clear();
            LicensePageAccessController::release();
            ConnectedDeviceIdList::release();
            SupportedModels::release();
            PreferencesData::release();
            MessageEngine::release();
            ImageResourceManager::release();
            CVWBResource::release();
        }

        // Clears the global pointer first, because make_unique's assignment destroys any previous
        // environment while the global still referred to it.
        void openEnvironment (const DeviceId& id)
        {
            setCurrentDeviceEnvironment (nullptr);
            environment = std::make_unique<DeviceEnvironment> (id);
            setCurrentDeviceEnvironment (environment.get());
        }

        // Replaces the whole list; ids keep the given order, which the page preserves for
        // connected rows.
        void list (std::initializer_list<DeviceId> ids)
        {
            auto* l = ConnectedDeviceIdList::peek();
            l->clear();
            for (auto& id : ids)
                l->add (id);
        }

        // Model ids in row order, which is what most expectations compare.
        static std::vector<int> modelsOf (const DeviceSelectComponent& page)
        {
            std::vector<int> models;
            for (auto& row : page.getRows())
                models.push_back (row.getModelId());
            return models;
        }

        // Searches direct children only, matching both name and type. A missing widget throws with
        // its name, so the test fails instead of dereferencing null.
        template <typename T>
        static T& child (DeviceSelectComponent& page, const char* name)
        {
            for (int i = 0; i < page.getNumChildComponents(); ++i)
                if (auto* c = page.getChildComponent (i); c != nullptr && c->getName() == name)
                    if (auto* typed = dynamic_cast<T*> (c))
                        return *typed;
            throw std::runtime_error (name);
        }

        std::unique_ptr<DeviceEnvironment> environment;
    };
}

// With nothing connected or open, rows are placeholders for model ids 0 through numModels-1. The
// toggle, Cancel and cancelling are all off, the first row is chosen, and the page has a fixed 421
// by 486 size.
TEST_F (DeviceSelectFixture, WithoutDevicesEveryModelIsAPlaceholderInIdOrder)
{
    DeviceSelectComponent page;

    std::vector<int> expected;
    for (int id = 0; id < SupportedModels::numModels; ++id)
        expected.push_back (id);
    EXPECT_EQ (modelsOf (page), expected);
    for (auto& row : page.getRows())
        EXPECT_FALSE (row.isConnected());

    auto& toggle = child<juce::ToggleButton> (page, "OnlyConnected");
    EXPECT_FALSE (toggle.isEnabled());
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (child<juce::TextButton> (page, "CancelButton").isEnabled());
    EXPECT_FALSE (page.isCancelAllowed());
    EXPECT_EQ (page.getChosenDevice().getModelId(), 0);
    EXPECT_EQ (page.getWidth(), 421);
    EXPECT_EQ (page.getHeight(), 486);
}

// Connected rows appear in list order and the toggle starts enabled and ticked. Unticking it
// synchronously appends placeholders for every other model after them, without repeating the
// connected models.
TEST_F (DeviceSelectFixture, OnlyConnectedDevicesUntilTheToggleIsUnticked)
{
    list ({ connected (q2020Id, "Q2020 In", "Q2020 Out"), connected (q2010Id, "Q2010 In", "Q2010 Out") });
    DeviceSelectComponent page;

    EXPECT_EQ (modelsOf (page), (std::vector<int> { q2020Id, q2010Id }));
    auto& toggle = child<juce::ToggleButton> (page, "OnlyConnected");
    EXPECT_TRUE (toggle.isEnabled());
    EXPECT_TRUE (toggle.getToggleState());

    toggle.setToggleState (false, juce::sendNotificationSync);

    ASSERT_EQ (page.getRows().size(), (size_t) SupportedModels::numModels);
    EXPECT_EQ (page.getRows()[0].getModelId(), q2020Id);
    EXPECT_EQ (page.getRows()[1].getModelId(), q2010Id);
    for (size_t i = 2; i < page.getRows().size(); ++i)
    {
        EXPECT_FALSE (page.getRows()[i].isConnected());
        EXPECT_NE (page.getRows()[i].getModelId(), q2010Id);
        EXPECT_NE (page.getRows()[i].getModelId(), q2020Id);
    }
}

// The open device is listed second but placed first, and appears only once.
TEST_F (DeviceSelectFixture, TheOpenConnectedDeviceComesFirstOnceAndChoosingItAgainIsMessage12)
{
    const auto device = connected (q2010Id, "Q2010 In", "Q2010 Out");
    list ({ connected (q2020Id, "Q2020 In", "Q2020 Out"), device });
    openEnvironment (device);
    MessageRecorder recorder;

    DeviceSelectComponent page;
    EXPECT_EQ (modelsOf (page), (std::vector<int> { q2010Id, q2020Id }));
    EXPECT_TRUE (page.isCancelAllowed());
    EXPECT_TRUE (child<juce::TextButton> (page, "CancelButton").isEnabled());

    // Choosing the already open device sends chosenDeviceIsOpen rather than deviceChosen.
    page.chooseDevice();
    EXPECT_EQ (recorder.types, (std::vector<int> { MessageType::chosenDeviceIsOpen }));

    // Selecting row 1 makes the other connected device the chosen one, and choosing it sends
    // exactly one deviceChosen payload that is the same device.
    child<juce::ListBox> (page, "DeviceList").selectRow (1);
    EXPECT_EQ (page.getChosenDevice().getModelId(), q2020Id);
    page.chooseDevice();
    ASSERT_EQ (recorder.chosen.size(), 1u);
    EXPECT_TRUE (recorder.chosen[0].isSameDevice (connected (q2020Id, "Q2020 In", "Q2020 Out")));

    // Button clicks are delivered asynchronously, so the loop is pumped until the third message
    // arrives. Cancel reports the open device again as chosenDeviceIsOpen.
    child<juce::TextButton> (page, "CancelButton").triggerClick();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return recorder.types.size() == 3; }));
    EXPECT_EQ (recorder.types.back(), MessageType::chosenDeviceIsOpen);
}

TEST_F (DeviceSelectFixture, TheOpenStepSequencerCannotBeCancelledAndIsChosenAsANewDevice)
{
    // An environment for model 0 built with false as its second argument, as the test name calls
    // the step sequencer.
    openEnvironment (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
    MessageRecorder recorder;

    DeviceSelectComponent page;
    EXPECT_EQ (page.getRows().front().getModelId(), 0);
    EXPECT_FALSE (page.isCancelAllowed());
    EXPECT_FALSE (child<juce::TextButton> (page, "CancelButton").isEnabled());

    // Unlike a connected open device, choosing this one sends a full deviceChosen with model 0.
    page.chooseDevice();
    ASSERT_EQ (recorder.chosen.size(), 1u);
    EXPECT_EQ (recorder.chosen[0].getModelId(), 0);
}

// In manual port mode the open model leads, every model appears exactly once, and even the scanned
// device is not flagged connected. The toggle is hidden and disabled, while Cancel stays allowed
// because an environment is open.
TEST_F (DeviceSelectFixture, ManualPortsHideTheToggleAndListEveryModelOnce)
{
    PreferencesData::peek()->setMidiPortManualSetting (true);
    list ({ connected (q2020Id, "Q2020 In", "Q2020 Out") });
    openEnvironment (DeviceId (q2010Id, false, 0, {}, 0, {}, 0, 0, 0));

    DeviceSelectComponent page;
    auto models = modelsOf (page);
    ASSERT_EQ (models.size(), (size_t) SupportedModels::numModels);
    EXPECT_EQ (models.front(), q2010Id);
    // After sorting, adjacent_find returning end proves no model id repeats.
    std::sort (models.begin(), models.end());
    EXPECT_EQ (std::adjacent_find (models.begin(), models.end()), models.end());
    for (size_t i = 1; i < page.getRows().size(); ++i)
        EXPECT_FALSE (page.getRows()[i].isConnected()); // the scanned Q2020 is not listed as such

    auto& toggle = child<juce::ToggleButton> (page, "OnlyConnected");
    EXPECT_FALSE (toggle.isVisible());
    EXPECT_FALSE (toggle.isEnabled());
    EXPECT_TRUE (page.isCancelAllowed());
}

TEST_F (DeviceSelectFixture, ARescanRebuildsTheListAndSelectsTheFirstRow)
{
    DeviceSelectComponent page;
    // Placeholder rows are in id order here, so row 5 chooses model 5.
    child<juce::ListBox> (page, "DeviceList").selectRow (5);
    EXPECT_EQ (page.getChosenDevice().getModelId(), 5);

    list ({ connected (q2050Id, "Q2050 In", "Q2050 Out") });
    // sendNow delivers the list change synchronously, so the page has already rebuilt when the
    // next line runs.
    MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceListChanged), nullptr);

    // The toggle went unticked while nothing was connected, so the other
    // models stay listed behind the device that appeared.
    ASSERT_EQ (page.getRows().size(), (size_t) SupportedModels::numModels);
    EXPECT_EQ (page.getRows().front().getModelId(), q2050Id);
    EXPECT_TRUE (child<juce::ToggleButton> (page, "OnlyConnected").isEnabled());
    // The rebuild drops the old selection of row 5 and selects row 0, the newly connected device.
    EXPECT_EQ (child<juce::ListBox> (page, "DeviceList").getSelectedRow(), 0);
    EXPECT_EQ (page.getChosenDevice().getModelId(), q2050Id);
    EXPECT_TRUE (page.getChosenDevice().isConnected());
}

TEST_F (DeviceSelectFixture, OkWithoutASelectedRowSendsNothing)
{
    list ({ connected (q2050Id, "Q2050 In", "Q2050 Out") });
    MessageRecorder recorder;
    DeviceSelectComponent page;
    // With no row selected, choosing sends neither recorded message type.
    child<juce::ListBox> (page, "DeviceList").deselectAllRows();

    page.chooseDevice();
    EXPECT_TRUE (recorder.types.empty());
}

TEST (DeviceSelectVersion, FirstThreeModelsShowTheMinorNumberOthersMajorDotTwoDigits)
{
    struct Case
    {
        int model, major, minor;
        const char* text;
    };
    // Traced cases: model q2010Id at 1.7 shows just "7", q2110Id at 1.5 shows "1.05", q2050Id at
    // 2.10 shows "2.10", and model 14 at 0.12 shows just "12". Minor numbers are zero-padded to
    // two digits in the dotted form.
    const Case cases[] = {
        { q2010Id, 1, 7, "7" },
        { q2020Id, 2, 3, "3" },
        { 14, 0, 12, "12" },
        { q2110Id, 1, 5, "1.05" },
        { q2050Id, 2, 10, "2.10" },
        { 0, 0, 0, "0.00" },
    };
    for (auto& c : cases)
        EXPECT_EQ (DeviceSelectComponent::formatVersion (connected (c.model, "i", "o", c.major, c.minor)), c.text)
            << "model " << c.model;
}

TEST_F (DeviceSelectFixture, TheBannerOpensTheWebPageAddress)
{
    DeviceSelectComponent page;
    juce::StringArray opened;
    // The opener records the URL instead of launching anything, and returns true for success.
    page.setUrlOpenerForTesting ([&] (const juce::String& url) { opened.add (url); return true; });

    // The click arrives asynchronously, hence the pump. The opened address must equal the access
    // controller's URL.
    child<juce::ImageButton> (page, "GetBundleSoftware").triggerClick();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! opened.isEmpty(); }));
    EXPECT_EQ (opened[0], LicensePageAccessController::peek()->getAccessUrl());
}

TEST_F (DeviceSelectFixture, RowsPaintTheirPortsOrNotConnected)
{
    list ({ connected (q2020Id, "Q2020 In", "Q2020 Out", 0, 3) });
    DeviceSelectComponent page;
    page.setVisible (true);

    // A connected row and a placeholder row differ where the ports are drawn.
    juce::Image connectedRow (juce::Image::RGB, 370, 85, true), placeholderRow (juce::Image::RGB, 370, 85, true);
    {
        juce::Graphics g (connectedRow);
        // The last argument is the selected flag, so row 0 is painted selected and row 1
        // unselected. Their corner pixels check the light grey and white backgrounds.
        page.paintListBoxItem (0, g, 370, 85, true);
    }
    // Unticking appends placeholders, making row 1 a not-connected model.
    child<juce::ToggleButton> (page, "OnlyConnected").setToggleState (false, juce::sendNotificationSync);
    {
        juce::Graphics g (placeholderRow);
        page.paintListBoxItem (1, g, 370, 85, false);
    }
    EXPECT_EQ (connectedRow.getPixelAt (2, 2), juce::Colour (0xffd3d3d3));
    EXPECT_EQ (placeholderRow.getPixelAt (2, 2), juce::Colour (0xffffffff));

    // Counts dark pixels, with brightness below 0.5, in columns 165 through 344 of the given row
    // band, where the port text is drawn.
    const auto inkIn = [] (const juce::Image& img, int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 165; x < 345; ++x)
                ink += img.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
        return ink;
    };
    EXPECT_GT (inkIn (connectedRow, 64, 76), 0); // the version line
    EXPECT_EQ (inkIn (placeholderRow, 64, 76), 0); // "Not connected" sits in the middle
    EXPECT_GT (inkIn (placeholderRow, 36, 50), 0);
}

// Port names are the system's: a JACK or ALSA client may carry any name.
// Each of their letters is drawn by a face that has it, under either
// language, and one that no face has as a visible replacement.
TEST_F (DeviceSelectFixture, PortNamesAreDrawnInEveryLetterAnInstalledFaceHas)
{
    // Reads the literal's bytes as UTF-8; without CharPointer_UTF8 the bytes would not be taken as
    // UTF-8.
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
    // Kanji outside JIS X 0208 and beyond the BMP, simplified Chinese,
    // Hangul, Hebrew, and U+50000, which no face has.
    const std::pair<juce::String, juce::String> ports[] = {
        { utf8 ("\xe9\xab\x99\xe6\xa9\x8b In"), utf8 ("\xf0\xa0\xae\xb7\xe9\x87\x8e Out") },
        { utf8 ("\xe7\xae\x80\xe4\xbd\x93 1"), utf8 ("\xed\x95\x9c\xea\xb8\x80 2") },
        { utf8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d In"), utf8 ("x\xf1\x90\x80\x80y Out") },
    };

    EnvironmentGuard locale;
    ParameterLookAndFeel programLook;
    // Set as the default so the page paints with the program's look. It is reset to nullptr at the
    // end, before programLook is destroyed, so the default never dangles.
    juce::LookAndFeel::setDefaultLookAndFeel (&programLook);
    for (const auto* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
    {
        // The face picked for a letter can depend on language, so both locales are tried. The
        // typeface cache is cleared so faces chosen under the previous locale are not reused.
        locale.setLocale (language);
        juce::Typeface::clearTypefaceCache();
        for (const auto& [in, out] : ports)
        {
            SCOPED_TRACE (juce::String (language) + " " + in + " / " + out);
            list ({ DeviceId (q2020Id, true, 0, in, 0, out, 1, 0, 0) });
            DeviceSelectComponent page;

            juce::Image scratch (juce::Image::ARGB, 370, 85, true);
            // Collects the drawn text and the face behind each glyph, rather than reading pixels
            // back.
            drawn_faces::SourceRecorder drawn (scratch);
            {
                juce::Graphics g (drawn);
                page.paintListBoxItem (0, g, 370, 85, false);
            }
            for (const auto& [port, line] : { std::pair (in, "IN line"), std::pair (out, "OUT line") })
            {
                // The expected text is the port name without spaces, with the letter no face has
                // replaced by U+FFFD, the visible mark.
                const auto shown = port.removeCharacters (" ").replace (juce::String::charToString (drawn_faces::noFaceHasIt),
                                                                        juce::String::charToString (0xfffd));
                const auto at = drawn.text().indexOf (shown);
                ASSERT_GE (at, 0) << line << " shows " << port << " whole: " << drawn.text();
                // The found offset tells the glyph check where this name's glyphs begin in
                // everything drawn.
                drawn_faces::expectEachGlyphFromAFaceThatHasIt (drawn, port, line, (size_t) at);
            }
        }
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

// A client may name its ports with bytes that are no UTF-8. The system's
// names, read as the MIDI layer reads them, show a visible mark where the
// bytes are bad and keep every letter around it.
TEST_F (DeviceSelectFixture, PortNamesOfBytesThatAreNoUtf8ShowMarksAndKeepTheirLetters)
{
    ParameterLookAndFeel programLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&programLook);
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        // Reads the names as the MIDI layer does. The expectations below show that only the marked
        // text plus the port word reaches displayName.
        const auto in = platform::midi::nameSystemPorts ({ c.bytes + ":" + c.bytes + " Out 20:0" })[0].displayName;
        const auto out = platform::midi::nameSystemPorts ({ c.bytes + ":" + c.bytes + " In 20:1" })[0].displayName;
        EXPECT_EQ (in, test_support::textOf (c.shown) + " Out");
        EXPECT_EQ (out, test_support::textOf (c.shown) + " In");

        list ({ DeviceId (q2020Id, true, 0, in, 0, out, 1, 0, 0) });
        DeviceSelectComponent page;
        const auto row = [&page] (juce::Graphics& g) { page.paintListBoxItem (0, g, 370, 85, false); };
        // Paints the row at 370 by 85 and checks that the name was drawn in full, marks included.
        drawn_faces::expectDrawnWhole (row, { 370, 85 }, in, "IN line");
        drawn_faces::expectDrawnWhole (row, { 370, 85 }, out, "OUT line");
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
