/*
 * Checks the running core's boot and teardown. bootCore creates the services, Host::start begins
 * the device scan, and the scan's end is delivered later through the message queue, so the tests
 * pump the loop until isBooting turns false. Host::release takes every service down again. The
 * tests also cover settings files that hung the start, a service that cannot be created, open
 * requests that arrive during the boot, files passed by a second instance, and choosing a device.
 */
#include "app/Application.h"
#include "app/CommandManagers.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/web/LicensePageAccessController.h"
#include "core/xml/HostileXml.h"
#include "core/xml/SafeXml.h"
#include "gui/window/DialogService.h"
#include "platform/ConfigFolder.h"
#include "support/CapturingLogger.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
    // Collects what the core logs, to see what it did.
    using test_support::CapturingLogger;

    // Answers every box at once, so a test never waits on a real one.
    struct AnsweringDialogs : DialogService
    {
        // Each box's text is kept in the test's array, so a test can count what was reported.
        bool showMessageBox (Icon, const juce::String&, const juce::String& message, bool) override
        {
            shown.add (message);
            return true;
        }
        Answer showYesNoCancel (Icon, const juce::String&, const juce::String& message) override
        {
            shown.add (message);
            return Answer::no;
        }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*,
                                  const NativeDialogStyle&) override { return 0; }

        juce::StringArray& shown;
        explicit AnsweringDialogs (juce::StringArray& record) : shown (record) {}
    };

    struct BootFixture : ::testing::Test
    {
        // The logger is detached before the fixture's CapturingLogger goes. Releasing until peek
        // is null leaves no host behind, even when a test stopped midway through a failed ASSERT.
        void TearDown() override
        {
            juce::Logger::setCurrentLogger (nullptr);
            while (Host::peek() != nullptr)
                Host::release();
        }

        CapturingLogger logger;
    };
}

TEST_F (BootFixture, TheCoreBootsWithEveryServiceAndTearsThemAllDown)
{
    ASSERT_TRUE (Application::bootCore());
    auto* host = Host::peek();
    ASSERT_NE (host, nullptr);
    EXPECT_TRUE (host->isReady());
    EXPECT_NE (MessageEngine::peek(), nullptr);
    EXPECT_NE (PreferencesData::peek(), nullptr);
    EXPECT_NE (host->getUndoManager(), nullptr);

    // One release takes down the message engine, the preferences and the supported models along
    // with the host.
    Host::release();
    EXPECT_EQ (Host::peek(), nullptr);
    EXPECT_EQ (MessageEngine::peek(), nullptr);
    EXPECT_EQ (PreferencesData::peek(), nullptr);
    EXPECT_EQ (SupportedModels::peek(), nullptr);
}

TEST_F (BootFixture, SettingsFilesThatHungTheStartGiveAQuickStartWithDefaultsAndAreReplaced)
{
    const auto folder = platform::getSettingsFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto preferencesFile = folder.getChildFile ("PreferencesData.xml");
    const auto webSettingsFile = folder.getChildFile ("LicenseAccessURL.xml");

    // For each reproducer, the same bytes go into both settings files before a fresh boot and
    // start.
    for (const auto& reproducer : hostile_xml::reproducers())
    {
        SCOPED_TRACE (reproducer.name);
        for (auto& file : { preferencesFile, webSettingsFile })
            ASSERT_TRUE (file.replaceWithData (reproducer.bytes.getData(), reproducer.bytes.getSize()));

        {
            const hostile_xml::HangGuard guard (reproducer.name);
            ASSERT_TRUE (Application::bootCore());
            auto* host = Host::peek();
            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_NE (host->getMasterGuiManager()->getMainWindow(), nullptr);
            EXPECT_TRUE (host->getMasterGuiManager()->getMainWindow()->isVisible());

            const auto* preferences = PreferencesData::peek();
            ASSERT_NE (preferences, nullptr);
            // These are the defaults a start falls back to when the preferences file could not be
            // used.
            EXPECT_TRUE (preferences->getEnableAutoReceive());
            EXPECT_FALSE (preferences->getMidiPortManualSetting());
            EXPECT_TRUE (preferences->getWarningBeforeWriting());
            EXPECT_EQ (preferences->getMidiInPortName(), "");
            EXPECT_EQ (preferences->getMidiOutPortName(), "");
            EXPECT_EQ (preferences->lastBrowserContent, 2);
            EXPECT_TRUE (preferences->getFileBrowserHistories().isEmpty());

            ASSERT_NE (LicensePageAccessController::peek(), nullptr);
            EXPECT_EQ (LicensePageAccessController::peek()->getAllowedDomains(),
                       juce::StringArray ({ juce::String (LicensePageAccessController::defaultSiteHost) }));

            // The boot is let finish before release, so the next reproducer starts from nothing.
            ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting(); }));
            Host::release();
        }

        // Both files hold the defaults now, so the next start reads them.
        const auto preferencesDocument = safe_xml::parseFile (preferencesFile);
        ASSERT_NE (preferencesDocument, nullptr);
        EXPECT_TRUE (preferencesDocument->hasTagName ("PlavionEditorPreferences"));
        // The rewritten preferences document must hold exactly eight child elements.
        EXPECT_EQ (preferencesDocument->getNumChildElements(), 8);
        const auto webDocument = safe_xml::parseFile (webSettingsFile);
        ASSERT_NE (webDocument, nullptr);
        EXPECT_TRUE (webDocument->isEquivalentTo (LicensePageAccessController::createDefaultXml().get(), false));
    }
}

TEST_F (BootFixture, AMissingServiceStopsTheBootAndReleasesEverything)
{
    // The factory's throw stands for a service that cannot be made. The factory is reset right
    // after the non-fatal EXPECT, so later tests get the real one again.
    SupportedModels::setFactoryForTesting ([]() -> SupportedModels* { throw std::bad_alloc(); });
    EXPECT_FALSE (Application::bootCore());
    SupportedModels::setFactoryForTesting (nullptr);

    EXPECT_EQ (Host::peek(), nullptr);
    EXPECT_EQ (MessageEngine::peek(), nullptr);
    EXPECT_EQ (PreferencesData::peek(), nullptr);
}

TEST_F (BootFixture, ScanEndShowsTheDeviceSelectPageWithoutAFile)
{
    ASSERT_TRUE (Application::bootCore());
    auto* host = Host::peek();
    juce::Logger::setCurrentLogger (&logger);

    ASSERT_TRUE (host->start (juce::File()));
    // Booting is still true right after start, because the scan's end has not yet come through the
    // queue.
    EXPECT_TRUE (host->isBooting());
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! host->isBooting(); }));

    EXPECT_TRUE (host->getMasterGuiManager()->isDeviceSelectPageShown());
    EXPECT_TRUE (logger.contains ("Boot (finished scanning devices)"));
    EXPECT_TRUE (logger.contains ("Boot (without file)"));
}

TEST_F (BootFixture, AnOpenRequestDuringTheBootIsRetriedWithoutBlockingTheLoop)
{
    ASSERT_TRUE (Application::bootCore());
    auto* host = Host::peek();
    juce::Logger::setCurrentLogger (&logger);

    // Booting but the scan's end not yet delivered: the request must wait.
    ASSERT_TRUE (host->start (juce::File()));
    juce::StringArray boxes;
    // From here on, boxes shown by the GUI manager land in the local array.
    host->getMasterGuiManager()->setDialogService (std::make_unique<AnsweringDialogs> (boxes));
    host->setPendingFile (juce::File ("/music/a.brasko_data"));

    // The request must not sleep on the message thread: handling it returns at
    // once, and the retry comes back later through the queue. A handling that
    // slept would take the whole pause every time; one that does not can still
    // be held up now and then on a busy machine, so one quick return among a
    // few shows there is no sleep (each request only sets the one retry again).
    bool returnedAtOnce = false;
    for (int request = 0; request < 10 && ! returnedAtOnce; ++request)
    {
        const auto before = juce::Time::getMillisecondCounter();
        host->handleMessage (Message4Param (MessageType::openDocumentRequest));
        // The counter difference is unsigned, so it also holds across a wrap. With a retry pause
        // of, say, 200 ms, a call that returns in under 100 ms counts as returning at once.
        returnedAtOnce = juce::Time::getMillisecondCounter() - before < (juce::uint32) Host::openRequestRetryMilliseconds / 2;
    }
    EXPECT_TRUE (returnedAtOnce);
    EXPECT_TRUE (logger.contains ("retry..."));
    // At this point a retry has been logged and nothing has been opened yet.
    EXPECT_FALSE (logger.contains ("Open document:"));

    // The boot's end takes the waiting file as its boot file; the retried
    // request then finds nothing left to open.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return logger.contains ("Boot (with file:a.brasko_data)")
                                                    || logger.contains ("Open document: /music/a.brasko_data"); }))
        << logger.lines.joinIntoString ("\n");
    // Whichever path took the file, the pending file is empty afterwards.
    EXPECT_EQ (host->getPendingFile(), juce::File());
    EXPECT_TRUE (test_support::pumpUntil ([&] { return boxes.size() > 0; })) << "the missing file is reported";
    // The retry still set has come back and been handled.
    EXPECT_TRUE (test_support::pumpUntil ([&] { return ! host->isOpenRequestWaiting(); }));
    // Posted messages still waiting are delivered, so a second open would show up as a second box.
    test_support::deliverPosted();
    EXPECT_EQ (boxes.size(), 1) << "and opened once";
}

TEST_F (BootFixture, ASecondStartPassesOnlySupportedFilesToTheCore)
{
    ASSERT_TRUE (Application::bootCore());
    auto* host = Host::peek();
    Application app;

    // A quoted path of an unsupported type, and a bare option, both leave the pending file empty.
    // Only the quoted set file is taken, with its quotes stripped and its space kept.
    app.anotherInstanceStarted ("\"/music/notes.txt\"");
    EXPECT_EQ (host->getPendingFile(), juce::File());

    app.anotherInstanceStarted ("-x");
    EXPECT_EQ (host->getPendingFile(), juce::File());

    app.anotherInstanceStarted ("\"/music/my set.tolvin_set\"");
    EXPECT_EQ (host->getPendingFile(), juce::File ("/music/my set.tolvin_set"));
}

namespace
{
    // Counts the program-wide messages of each type that reach it.
    struct TypeCounter : juce::MessageListener
    {
        // The counter registers with the engine on construction. The destructor checks peek
        // because Host::release inside the test may already have destroyed the engine.
        TypeCounter() { MessageEngine::peek()->addListener (this); }
        ~TypeCounter() override
        {
            if (auto* e = MessageEngine::peek())
                e->removeListener (this);
        }
        void handleMessage (const juce::Message& m) override
        {
            // Only Message4Param messages are counted, keyed by their type.
            if (auto* p = dynamic_cast<const Message4Param*> (&m))
                ++counts[p->type];
        }
        std::map<int, int> counts;
    };
}

TEST_F (BootFixture, ChoosingADeviceBuildsItsEnvironmentAndAnnouncesIt)
{
    ASSERT_TRUE (Application::bootCore());
    auto* host = Host::peek();
    TypeCounter counter;

    // The undo step made here lets the test see that choosing a device clears the undo history.
    host->getUndoManager()->beginNewTransaction();
    struct Nothing : juce::UndoableAction
    {
        bool perform() override { return true; }
        bool undo() override { return true; }
    };
    host->getUndoManager()->perform (new Nothing());
    ASSERT_TRUE (host->getUndoManager()->canUndo());

    // Within this test, model id 12 is taken as the Q2010.
    const int q2010 = 12;
    host->handleMessage (Message4Param (MessageType::deviceChosen, 0, 0,
                                        new DeviceId (q2010, false, 0, {}, 0, {}, 0, 0, 0)));

    ASSERT_NE (host->getDeviceEnvironment(), nullptr);
    EXPECT_EQ (host->getCurrentModelId(), q2010);
    EXPECT_EQ (getCurrentDeviceEnvironment(), host->getDeviceEnvironment());
    ASSERT_NE (host->getDeviceEnvironment()->getDataCenter(), nullptr);
    EXPECT_FALSE (host->getUndoManager()->canUndo());
    EXPECT_TRUE (host->getActionManager()->areMenusEnabled());

    // environmentReady comes through the queue, so the loop is pumped until it has arrived once.
    // By then environmentReplaced must also have been seen exactly once.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return counter.counts[MessageType::environmentReady] == 1; }));
    EXPECT_EQ (counter.counts[MessageType::environmentReplaced], 1);

    // At shutdown the environment is withdrawn before it goes.
    Host::release();
    // Release withdraws the current environment, leaving the global pointer null.
    EXPECT_EQ (getCurrentDeviceEnvironment(), nullptr);
}
