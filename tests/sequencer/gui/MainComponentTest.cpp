// The step-sequencer editor's main component: its tabs and pages, the two
// completion messages of every transfer, the core's messages 16 and 27, the
// dropped file, the start-up file, the title, the about overlay and the
// preferences dialog.

#include "EditorFixture.h"

#include "core/Message4Param.h"
#include "gui/preferences/PreferencesEditComponent.h"
#include "sequencer/gui/Q2150_ControlPage.h"
#include "sequencer/gui/Q2150_GlobalPage.h"
#include "sequencer/gui/Q2150_ProjectPage.h"
#include "sequencer/gui/Q2150_ScalePage.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <cstring>

namespace
{
    using namespace editor_test;

    // Builds the editor through EditorTest and drives it the way the user and the core would: tab
    // clicks, commands, core messages, handed-over and dropped files, the About overlay and the
    // Preferences dialog. Each test then checks what the fixture records: bounds, pixels, the
    // title, message boxes, questions and file choosers. It also checks the host's selections, the
    // undo history and the MIDI bytes the emulated device was sent. The helpers below read and
    // fill the raw bytes of one scale, so that a scale's first byte tells which data the editor
    // holds. untitled is the title with no file open; a trailing " *" marks unsaved state.
    const juce::String untitled = "TELM PLAVION Editor - Untitled";

    // Copies all ScaleRecord::size bytes of scale n, so two states can be compared with ==.
    std::vector<std::uint8_t> scaleBytes (int n)
    {
        const auto& scale = data::getScales()[n];
        return { scale.bytes, scale.bytes + ScaleRecord::size };
    }

    // Byte i becomes (seed + 3 * i) masked to 7 bits, so byte 0 equals any seed below 128: seed 11
    // gives 11, 14, 17 and so on.
    void fillScale (int n, std::uint8_t seed)
    {
        auto& scale = data::getScales()[n];
        for (int i = 0; i < ScaleRecord::size; ++i)
            scale.bytes[i] = static_cast<std::uint8_t> ((seed + i * 3) & 0x7f);
    }

    juce::Colour pixel (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }

    //==============================================================================
    TEST_F (EditorTest, FourTabsOverFourPagesAtTheWindowsSize)
    {
        // The editor is checked at 1282 by 702.
        makeEditor();
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1282, 702));

        struct Tab
        {
            const char* text;
            juce::Rectangle<int> bounds;
        };
        // Tabs are 150 wide but start 137 apart, so neighbours overlap by 13 px; GLOBAL sits
        // against the right edge at width - 150.
        const Tab tabs[] = {
            { "PROJECT", { 0, 0, 150, 30 } },
            { "SCALE", { 137, 0, 150, 30 } },
            { "CONTROL", { 274, 0, 150, 30 } },
            { "GLOBAL", { 1132, 0, 150, 30 } },
        };

        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (editor->getTab (i).getButtonText(), tabs[i].text);
            EXPECT_EQ (editor->getTab (i).getBounds(), tabs[i].bounds);
            // A page is as high as the whole component; the window cuts it.
            EXPECT_EQ (editor->getPage (i).getBounds(), juce::Rectangle<int> (0, 30, 1282, 702));
        }

        // Each click shows its page alone, its tab selected and above the
        // tabs it overlaps; the page shown again stays as it is.
        for (const int page : { 0, 2, 2, 3, 1, 0 })
        {
            SCOPED_TRACE (page);
            editor->getTab (page).triggerClick();
            // The posted messages are delivered before the host's own current page is compared
            // with the editor's.
            test_support::deliverPosted();
            EXPECT_EQ (editor->getCurrentPage(), page);
            EXPECT_EQ (host->getCurrentPage(), page);
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_EQ (editor->getPage (i).isVisible(), i == page) << i;
                EXPECT_EQ (editor->getTab (i).isSelected(), i == page) << i;
                EXPECT_TRUE (editor->getTab (i).isVisible()) << i;
                if (i != page)
                {
                    // A lower child index is painted below, so every other tab must come before
                    // the selected one in the editor's child order.
                    EXPECT_LT (editor->getIndexOfChildComponent (&editor->getTab (i)),
                               editor->getIndexOfChildComponent (&editor->getTab (page)))
                        << i;
                }
            }
        }

        // The strip, a selected tab flaring into the page, an unselected tab.
        editor->selectPage (1);
        // Each point falls in a single tab: x 155 is past PROJECT's right edge at 150 and inside
        // SCALE, x 290 is past SCALE's at 287 and inside CONTROL, and x 700 is beyond every tab;
        // row 29 is the strip's last row.
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (pixel (image, 700, 15), juce::Colour (0xff2d2d2d)) << "the tab strip";
        EXPECT_EQ (pixel (image, 700, 300), juce::Colour (0xff646464)) << "the page";
        EXPECT_EQ (pixel (image, 155, 15), juce::Colour (0xff646464)) << "the SCALE tab, selected";
        EXPECT_EQ (pixel (image, 290, 15), juce::Colour (0xff2d2d2d)) << "the CONTROL tab";
        EXPECT_EQ (pixel (image, 0, 29), juce::Colour (0xff2d2d2d)) << "the PROJECT tab";

        // After the resize GLOBAL moves to 1500 - 150 = 1350 and each page takes the new full
        // size.
        editor->setSize (1500, 800);
        EXPECT_EQ (editor->getTab (3).getBounds(), juce::Rectangle<int> (1350, 0, 150, 30));
        EXPECT_EQ (editor->getPage (2).getBounds(), juce::Rectangle<int> (0, 30, 1500, 800));
    }

    TEST_F (EditorTest, EveryCompletionClosesThePortsFirstThenResetsTheSelectionsAndRefreshesEveryPage)
    {
        makeEditor();
        editor->selectPage (EditorView::scalePage);

        struct Case
        {
            const char* what;
            std::function<void (emulator::FaultSettings&)> fault;
            int code;
            juce::StringArray boxes;
        };
        // Each case sets one emulator fault and names the communicator code and the boxes it
        // should lead to; the success case expects no box.
        const Case cases[] = {
            { "a scale received", [] (emulator::FaultSettings&) {}, communicator::success, {} },
            { "a reply of seven bytes", [] (emulator::FaultSettings& f) { f.lengthDelta = -1; }, communicator::failedReply, { "warning Error|Unknown Error." } },
            { "an error reply", [] (emulator::FaultSettings& f) { f.negativeAcknowledge = true; }, communicator::errorReply, { "warning Error|Unknown Error." } },
            { "silence", [] (emulator::FaultSettings& f) { f.silence = true; }, communicator::timedOut, { "warning Error|Communication timed out." } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // The faults are reset to defaults before each case applies its own, so one case's
            // fault does not carry into the next.
            setFaults ([&] (emulator::FaultSettings& f) {
                f = {};
                c.fault (f);
            });
            // Only the silence case scales the reply time down, to a twentieth, so its time-out
            // comes quickly.
            communicator::setTimeScaleForTesting (c.code == communicator::timedOut ? 0.05 : 1.0);
            boxes.boxes.clear();
            boxes.portsOpenAtBox.clear();

            // The selections and the clipboard get values the completion has to clear; each must
            // read -1 or empty afterwards.
            host->currentProject.set (5);
            host->copySourceProject.set (3);
            host->cutSourceProject.set (7);
            host->controlEditor.setSelection ({ 2 });
            host->controlEditor.copyItem();
            // The counts are taken after the state is set, so the differences below come from this
            // one transfer.
            const int refreshesBefore[] = { editor->getProjectPage().getRefreshCount(), editor->getScalePage().getRefreshCount(),
                                            editor->getControlPage().getRefreshCount(), editor->getGlobalPage().getRefreshCount() };

            // Ctrl+Shift+L on the SCALE page.
            ASSERT_TRUE (isEnabled (command::receiveCurrentScale));
            ASSERT_TRUE (invoke (command::receiveCurrentScale));
            EXPECT_TRUE (communicator::isTransferPending());
            EXPECT_FALSE (isEnabled (command::fileSave)) << "nothing but Quit and Preferences while the data may change";
            ASSERT_TRUE (waitForTransfers());
            test_support::deliverPosted();

            EXPECT_EQ (boxes.boxes, c.boxes) << boxes.boxes.joinIntoString ("\n");
            // portsOpenAtBox holds the port state as each box was shown; all false means the ports
            // were closed before any box.
            EXPECT_EQ (boxes.portsOpenAtBox, std::vector<bool> ((size_t) c.boxes.size(), false)) << "the box comes after the ports are closed";
            EXPECT_FALSE (midi_communication::arePortsOpen());

            EXPECT_EQ (host->currentProject.get(), -1);
            EXPECT_EQ (host->copySourceProject.get(), -1);
            EXPECT_EQ (host->cutSourceProject.get(), -1);
            EXPECT_TRUE (host->controlEditor.getSelection().isEmpty());
            EXPECT_EQ (host->controlEditor.getClipboardItemIndex(), -1);

            EXPECT_GT (editor->getProjectPage().getRefreshCount(), refreshesBefore[0]);
            // The shown SCALE page is refreshed twice and the hidden CONTROL and GLOBAL pages once
            // each; PROJECT need only have been refreshed once more.
            EXPECT_EQ (editor->getScalePage().getRefreshCount(), refreshesBefore[1] + 2) << "once with all, once as the page shown";
            EXPECT_EQ (editor->getControlPage().getRefreshCount(), refreshesBefore[2] + 1);
            EXPECT_EQ (editor->getGlobalPage().getRefreshCount(), refreshesBefore[3] + 1);
            EXPECT_TRUE (isEnabled (command::fileSave));
        }
    }

    TEST_F (EditorTest, ASuccessfulTransferShownOnTheProjectPageLeavesNoProjectSelected)
    {
        makeEditor();
        editor->selectPage (EditorView::projectPage);
        host->currentProject.set (4);
        const auto before = editor->getProjectPage().getRefreshCount();

        ASSERT_TRUE (invoke (command::receiveCurrentProject));
        ASSERT_TRUE (waitForTransfers());
        test_support::deliverPosted();

        EXPECT_EQ (host->currentProject.get(), -1);
        EXPECT_TRUE (boxes.boxes.isEmpty());
        // With PROJECT shown, the receive clears the selected project and refreshes that page at
        // least twice.
        EXPECT_GE (editor->getProjectPage().getRefreshCount(), before + 2);
    }

    TEST_F (EditorTest, Message16StartsReceiveAllOnlyWithAutomaticReceiveOnAndBothPortsNamed)
    {
        makeEditor();

        struct Case
        {
            bool autoReceive;
            bool portsNamed;
            bool receives;
        };
        // Only both conditions together start the chain; the three other combinations must send
        // nothing at all.
        const Case cases[] = { { false, true, false }, { false, false, false }, { true, false, false }, { true, true, true } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String ("auto receive ") + (c.autoReceive ? "on" : "off") + ", ports " + (c.portsNamed ? "named" : "not named"));
            preferences->setEnableAutoReceive (c.autoReceive);
            preferences->setMidiInPortName (c.portsNamed ? device->getEditorInputName() : juce::String());
            // The device's record of sent messages is cleared, so each case sees only its own
            // bytes.
            backend->clearSentMessages (device->getEditorOutputIndex());

            editor->handleMessage (Message4Param (MessageType::environmentReady));
            EXPECT_EQ (communicator::isTransferPending(), c.receives);
            EXPECT_EQ (communicator::isChainActive(), c.receives);

            // Whatever started must finish before the next case; the long limit covers the whole
            // chain of transfers.
            ASSERT_TRUE (test_support::pumpUntil ([] { return ! communicator::isTransferPending() && ! communicator::isChainActive(); }, 60000));
            test_support::deliverPosted();

            const auto sent = backend->getSentMessages (device->getEditorOutputIndex());
            if (! c.receives)
            {
                EXPECT_TRUE (sent.empty());
                continue;
            }

            // The whole chain: projects first, the global data last.
            ASSERT_FALSE (sent.empty());
            EXPECT_EQ (sent.front(), (std::vector<std::uint8_t> { 0xF0, 0x42, 0x30, 0x00, 0x01, 0x60, 0x1D, 0x00, 0xF7 }));
            EXPECT_EQ (sent.back(), (std::vector<std::uint8_t> { 0xF0, 0x42, 0x30, 0x00, 0x01, 0x60, 0x0E, 0xF7 }));
            EXPECT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");
            // A completed receive-all marks the document changed, which the title shows with " *".
            EXPECT_TRUE (host->isChanged());
            EXPECT_EQ (title, untitled + " *");
        }

        // Other core messages are not the editor's business.
        editor->handleMessage (Message4Param (MessageType::documentChanged));
        // documentChanged is taken in and starts no transfer.
        EXPECT_FALSE (communicator::isTransferPending());
    }

    TEST_F (EditorTest, Message27OpensAHandedOverOstrFileAndWaitsForATransferToEnd)
    {
        makeEditor();
        fillScale (0, 11);
        const auto song = writeWholeDeviceFile ("song.ostr");
        const auto upper = writeWholeDeviceFile ("song.OSTR");
        // Scale 0 held 11 when the files were written and holds 40 now, so byte 0 shows whether a
        // file was loaded.
        fillScale (0, 40);
        host->currentProject.set (9);

        // Another extension, letter case included: taken from the core and dropped.
        handedOverFile = upper;
        // The extension check is case-sensitive: song.OSTR is cleared from the core and nothing is
        // opened.
        editor->handleMessage (Message4Param (MessageType::openSequencerFile));
        EXPECT_EQ (handedOverFile, juce::File());
        EXPECT_EQ (editor->getOpenFile(), juce::File());
        EXPECT_EQ (scaleBytes (0)[0], 40);

        // While a transfer is pending the file waits in the core.
        setFaults ([] (emulator::FaultSettings& f) { f.silence = true; });
        // The silent device and the shortened reply time make the globals receive end in a
        // time-out soon.
        shortenReplyTimeOut();
        editor->selectPage (EditorView::globalPage);
        ASSERT_TRUE (invoke (command::receiveGlobals));
        handedOverFile = song;
        editor->handleMessage (Message4Param (MessageType::openSequencerFile));
        // While the transfer is pending, the file stays in handedOverFile and the data is
        // untouched.
        EXPECT_EQ (handedOverFile, song);
        EXPECT_EQ (scaleBytes (0)[0], 40);

        ASSERT_TRUE (waitForTransfers());
        test_support::deliverPosted();
        // Once the transfer ends and the posted messages run, the waiting file is taken and
        // loaded: scale 0 reads 11 again, and the transfer's time-out box is the only box.
        EXPECT_EQ (handedOverFile, juce::File());
        EXPECT_EQ (editor->getOpenFile(), song);
        EXPECT_EQ (scaleBytes (0)[0], 11);
        EXPECT_EQ (title, "TELM PLAVION Editor - song.ostr");
        EXPECT_EQ (boxes.boxes, juce::StringArray ("warning Error|Communication timed out."));
        EXPECT_TRUE (boxes.questions.isEmpty()) << "a handed-over file replaces the data without a question";
    }

    TEST_F (EditorTest, OneDroppedOstrFileIsTakenAndNothingElse)
    {
        makeEditor();
        fillScale (2, 5);
        const auto song = writeWholeDeviceFile ("song.ostr");
        const auto upper = writeWholeDeviceFile ("song.OSTR");
        const auto other = writeWholeDeviceFile ("song.ostrproj");
        // A folder whose name ends in .ostr must be refused like any other non-file.
        const auto folderNamedLikeOne = folder.getChildFile ("album.ostr");
        ASSERT_TRUE (folderNamedLikeOne.createDirectory());

        struct Case
        {
            const char* what;
            juce::StringArray files;
            bool taken;
        };
        // Only a single existing file with the lowercase extension is accepted; two copies of the
        // same good file are refused too.
        const Case cases[] = {
            { "song.ostr", { song.getFullPathName() }, true },
            { "song.OSTR", { upper.getFullPathName() }, false },
            { "another extension", { other.getFullPathName() }, false },
            { "a folder", { folderNamedLikeOne.getFullPathName() }, false },
            { "two files", { song.getFullPathName(), song.getFullPathName() }, false },
            { "a file that is not there", { folder.getChildFile ("gone.ostr").getFullPathName() }, false },
            { "nothing", {}, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            EXPECT_EQ (editor->isInterestedInFileDrag (c.files), c.taken);
        }

        // Dropped over unsaved changes, it replaces the data at once.
        fillScale (2, 90);
        editor->selectPage (EditorView::scalePage);
        // The clear leaves an undo step, so the later drop happens over unsaved changes.
        ASSERT_TRUE (invoke (command::clear));
        ASSERT_TRUE (undo.canUndo());
        // The refused drop opens nothing.
        editor->filesDropped ({ upper.getFullPathName() }, 10, 10);
        EXPECT_EQ (editor->getOpenFile(), juce::File());

        editor->filesDropped ({ song.getFullPathName() }, 10, 10);
        test_support::deliverPosted();
        EXPECT_EQ (editor->getOpenFile(), song);
        EXPECT_EQ (scaleBytes (2)[0], 5);
        // Opening the dropped file empties the undo history, and no question is asked.
        EXPECT_FALSE (undo.canUndo());
        EXPECT_TRUE (boxes.questions.isEmpty());
        EXPECT_EQ (title, "TELM PLAVION Editor - song.ostr");

        // Not while a transfer may still write the data.
        setFaults ([] (emulator::FaultSettings& f) { f.silence = true; });
        shortenReplyTimeOut();
        editor->selectPage (EditorView::globalPage);
        ASSERT_TRUE (invoke (command::receiveGlobals));
        // While the transfer may still write the data, even the good file is refused.
        EXPECT_FALSE (editor->isInterestedInFileDrag ({ song.getFullPathName() }));
        ASSERT_TRUE (waitForTransfers());
    }

    TEST_F (EditorTest, TheStartUpFileOrElseTheFactoryData)
    {
        fillScale (1, 21);
        const auto song = writeWholeDeviceFile ("song.ostr");
        const auto upper = writeWholeDeviceFile ("song.OSTR");
        const auto damaged = folder.getChildFile ("damaged.ostr");
        // The damaged file has the right extension but plain text inside.
        ASSERT_TRUE (damaged.replaceWithText ("not a step-sequencer file"));

        struct Case
        {
            const char* what;
            juce::File file;
            bool opened;
            juce::StringArray boxes;
        };
        const Case cases[] = {
            { "song.ostr", song, true, {} },
            { "song.OSTR", upper, false, {} },
            { "a damaged file", damaged, false, { "warning Error|File contents are invalid." } },
            { "none", {}, false, {} },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Scale 1 is overwritten with 99 first, so after makeEditor it shows either the file's
            // 21 or the factory's zeros.
            fillScale (1, 99);
            boxes.boxes.clear();
            pendingFile = c.file;

            makeEditor();
            // pendingFile is cleared in every case, even when the file is refused or unreadable.
            EXPECT_EQ (pendingFile, juce::File()) << "the core's boot file is taken";
            if (c.opened)
            {
                EXPECT_EQ (scaleBytes (1)[0], 21);
            }
            else
                EXPECT_EQ (scaleBytes (1), std::vector<std::uint8_t> (ScaleRecord::size, 0)) << "the factory data's scales are empty";
            EXPECT_EQ (editor->getOpenFile(), c.opened ? song : juce::File());
            EXPECT_EQ (title, c.opened ? juce::String ("TELM PLAVION Editor - song.ostr") : untitled);
            EXPECT_EQ (boxes.boxes, c.boxes) << boxes.boxes.joinIntoString ("\n");
            // Whether a file was loaded or not, the editor starts with no undo step and both host
            // flags clear.
            EXPECT_FALSE (undo.canUndo());
            EXPECT_FALSE (host->isChanged());
            EXPECT_FALSE (host->isItemLoaded());
            // The editor is destroyed so the next case builds a new one over its own start-up
            // file.
            editor.reset();
        }
    }

    TEST_F (EditorTest, TheTitleFollowsTheUndoHistoryTheFlagsAndTheFile)
    {
        makeEditor();
        EXPECT_EQ (title, untitled);

        editor->selectPage (EditorView::scalePage);
        ASSERT_TRUE (invoke (command::resetCurrentScale));
        test_support::deliverPosted();
        // The star follows whether there is a step to undo: it goes with the undo and returns with
        // the redo.
        EXPECT_EQ (title, untitled + " *");

        ASSERT_TRUE (invoke (command::undo));
        test_support::deliverPosted();
        EXPECT_EQ (title, untitled);

        ASSERT_TRUE (invoke (command::redo));
        test_support::deliverPosted();
        EXPECT_EQ (title, untitled + " *");

        struct Flags
        {
            bool changed, itemLoaded;
            const char* ending;
        };
        // With the history empty, either host flag alone brings the star back, and only both
        // cleared remove it.
        undo.clearUndoHistory();
        for (const auto& f : { Flags { true, false, " *" }, Flags { false, true, " *" }, Flags { false, false, "" } })
        {
            host->setChanged (f.changed);
            host->setItemLoaded (f.itemLoaded);
            editor->postTitleUpdate();
            test_support::deliverPosted();
            EXPECT_EQ (title, untitled + f.ending);
        }

        // Save As names the file and cleans the state.
        ASSERT_TRUE (invoke (command::resetCurrentScale));
        folder.createDirectory();
        // boxes.files is what the fixture's chooser returns, so Save As writes saved.ostr in the
        // test folder; the chooser's title and filter are recorded as one string.
        boxes.files = { folder.getChildFile ("saved.ostr") };
        ASSERT_TRUE (invoke (command::fileSaveAs));
        test_support::deliverPosted();
        EXPECT_EQ (title, "TELM PLAVION Editor - saved.ostr");
        EXPECT_EQ (boxes.choosers, juce::StringArray ("Save As...|*.ostr"));
    }

    TEST_F (EditorTest, TheAboutOverlayLeavesOnlyQuitAndPreferencesUntilItIsClicked)
    {
        makeEditor();
        ASSERT_TRUE (invoke (command::about));
        auto& about = editor->getAboutComponent();
        ASSERT_TRUE (editor->isAboutShown());
        EXPECT_EQ (about.getParentComponent(), editor.get());
        EXPECT_EQ (about.getBounds(), editor->getLocalBounds());
        // As the last child the overlay is painted above the tabs and pages and gets clicks ahead
        // of them.
        EXPECT_EQ (editor->getIndexOfChildComponent (&about), editor->getNumChildComponents() - 1) << "above everything";
        EXPECT_EQ (enabledCommands(), (std::vector<int> { command::quit, command::preferences }));

        // A tab selected meanwhile stays below it.
        editor->selectPage (2);
        EXPECT_EQ (editor->getIndexOfChildComponent (&about), editor->getNumChildComponents() - 1);

        // Quit still runs; About again does nothing.
        ASSERT_TRUE (invoke (command::quit));
        EXPECT_EQ (closes, 1);
        editor->showAbout();
        // With the overlay already present, a second showAbout leaves the child count at 9 and
        // adds no second overlay.
        EXPECT_EQ (editor->getNumChildComponents(), 9);

        // The command target is cleared first, so the check after the click shows that closing the
        // overlay registers the editor's target again.
        commands.setFirstCommandTarget (nullptr);
        ASSERT_TRUE (about.onClick != nullptr);
        about.onClick();
        EXPECT_FALSE (editor->isAboutShown());
        EXPECT_EQ (about.getParentComponent(), nullptr);
        EXPECT_EQ (commands.getFirstCommandTarget (0), &editor->getCommandTarget()) << "registered again";
        EXPECT_TRUE (isEnabled (command::fileNew));
    }

    TEST_F (EditorTest, PreferencesRunTheSharedDialogAndOnlyItsOkWritesTheSettingsAndScans)
    {
        makeEditor();
        const auto file = preferences->getFile();

        struct Case
        {
            const char* what;
            // nullopt makes the fixture's dialog refuse to open, as when another box is up.
            std::optional<int> result;
            bool ok;
        };
        const Case cases[] = {
            { "OK", PreferencesEditComponent::okResult, true },
            { "Cancel", PreferencesEditComponent::cancelResult, false },
            { "another result", 7, false },
            { "refused: another box is open", std::nullopt, false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // The settings file is deleted in each case, so its existence afterwards shows that
            // this run wrote it.
            file.deleteFile();
            scans = 0;
            dialogTitles.clear();
            dialogResult = c.result;
            // Auto receive is switched on each time, so a written file contains its key.
            preferences->setEnableAutoReceive (true);

            ASSERT_TRUE (invoke (command::preferences));
            EXPECT_EQ (dialogTitles, juce::StringArray ("Preferences"));
            EXPECT_TRUE (dialogContents[dialogContents.size() - 1].contains ("PreferencesEditComponent"));
            EXPECT_EQ (dialogParents.back(), editor.get());
            // OK alone scans once and writes the file; Cancel, another result and a refusal do
            // neither.
            EXPECT_EQ (scans, c.ok ? 1 : 0);
            EXPECT_EQ (file.existsAsFile(), c.ok);
            if (c.ok)
            {
                EXPECT_TRUE (file.loadFileAsString().contains ("EnableAutoReceive"));
            }
        }
    }
}
