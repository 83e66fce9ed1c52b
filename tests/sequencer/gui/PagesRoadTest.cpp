// The SCALE and GLOBAL pages on the road a user takes: receive everything
// from the emulated device, edit a scale and global values on the pages,
// undo one edit, write everything back; the device's memory then equals the
// editor's data, and a saved whole-device file opens with the same contents.

#include "EditorFixture.h"

#include "sequencer/data/GlobalParameters.h"
#include "sequencer/gui/Q2150_GlobalComponent.h"
#include "sequencer/gui/Q2150_GlobalPage.h"
#include "sequencer/gui/Q2150_ScalePage.h"
#include "support/FileBytes.h"

namespace
{
    using namespace editor_test;
    using Bytes = std::vector<std::uint8_t>;

    using test_support::bytesOf;

    juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &target, &target, now, position, now, 1, false);
    }

    /** Everything a whole-device file keeps of the scales and globals. */
    Bytes scalesAndGlobals()
    {
        auto bytes = bytesOf (data::getScales()->bytes, ScaleRecord::size * numScales);
        const auto* set = data::getGlobalParameters();
        bytes.insert (bytes.end(), set->bytes, set->bytes + GlobalParameterSet::size);
        return bytes;
    }

    TEST_F (EditorTest, ScaleAndGlobalEditsOnThePagesReachTheDeviceAndTheFile)
    {
        makeEditor();

        ASSERT_TRUE (invoke (command::receiveAll));
        ASSERT_TRUE (waitForTransfers());
        test_support::deliverPosted();
        ASSERT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");
        undo.clearUndoHistory();

        // SCALE: scale 2 chosen in the list, D# toggled and raised by 5 with
        // the wheel, the name typed.
        editor->selectPage (EditorView::scalePage);
        auto& scalePage = editor->getScalePage();
        auto& row = scalePage.getBottom().getRow (2);
        row.mouseDown (mouseAt (row, { 5.0f, 5.0f }));
        ASSERT_EQ (host->currentScale.get(), 2);

        auto& note = scalePage.getNote (3);
        const bool wasEnabled = data::getScales()[2].isNoteEnabled (3);
        const int oldValue = data::getScales()[2].getNoteValue (3);
        note.mouseDown (mouseAt (note, { 30.0f, 30.0f }));
        note.mouseUp (mouseAt (note, { 30.0f, 30.0f }));
        for (int i = 0; i < 5; ++i)
        {
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = -0.5f;
            note.mouseWheelMove (mouseAt (note, { 30.0f, 30.0f }), wheel);
        }
        scalePage.getTitle().nameLabel.showEditor();
        ASSERT_NE (scalePage.getTitle().nameLabel.getCurrentTextEditor(), nullptr);
        scalePage.getTitle().nameLabel.getCurrentTextEditor()->setText ("road", false);
        scalePage.getTitle().nameLabel.hideEditor (false);

        // GLOBAL: two choices; the second is undone.
        editor->selectPage (EditorView::globalPage);
        auto& grid = editor->getGlobalPage().getGrid();
        const int slotBefore = data::getGlobalValue (*data::getGlobalParameters(), 167);
        ASSERT_NE (slotBefore, 7);
        grid.getComboBox (45).setSelectedId (350, juce::sendNotificationSync);
        grid.getComboBox (167).setSelectedId (207, juce::sendNotificationSync);
        ASSERT_EQ (undo.getUndoDescriptions().size(), 1 + 5 + 1 + 2);
        ASSERT_TRUE (undo.undo());

        const auto& scale = data::getScales()[2];
        EXPECT_EQ (scale.isNoteEnabled (3), ! wasEnabled);
        EXPECT_EQ (scale.getNoteValue (3), juce::jlimit (-50, 49, oldValue + 5));
        EXPECT_EQ (host->scaleEditor.getScaleName (2), "ROAD");
        EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), 45), 150);
        EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), 167), slotBefore);
        EXPECT_EQ (grid.getComboBox (167).getText(), juce::String (slotBefore + 1)) << "the undone choice is shown undone";

        // Write All: the device keeps what the editor shows.
        ASSERT_TRUE (invoke (command::writeAll));
        ASSERT_TRUE (waitForTransfers());
        test_support::deliverPosted();
        ASSERT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");

        namespace seq = emulator::stepSequencer;
        for (int n = 0; n < numScales; ++n)
            EXPECT_EQ (device->getMemoryBlock (seq::scaleBlock (n)).value_or (Bytes (ScaleRecord::size, 0)),
                       bytesOf (data::getScales()[n].bytes, ScaleRecord::size))
                << "scale " << n;
        DeviceGlobalBlock block = *data::getDeviceGlobalBlock();
        data::convertGlobalToDevice (*data::getGlobalParameters(), block);
        EXPECT_EQ (device->getMemoryBlock (seq::globalBlock).value_or (Bytes {}), bytesOf (block.bytes, DeviceGlobalBlock::size));

        // Saved and opened again: the same scales and globals, shown again.
        const auto file = writeWholeDeviceFile ("road.ostr");
        const auto saved = scalesAndGlobals();
        data::getScales()[2].bytes[0] = 'X';
        data::setGlobalValue (*data::getGlobalParameters(), 45, 0);
        ASSERT_EQ (FileProxy::getInstance()->openFile (file, true), 0);
        test_support::deliverPosted();
        EXPECT_EQ (scalesAndGlobals(), saved);
        host->currentScale.set (2);
        EXPECT_EQ (scalePage.getTitle().nameLabel.getText(), "ROAD");
        EXPECT_EQ (grid.getComboBox (45).getText(), "+0.50V");
    }
}
