// A whole-device file reaching the editor by each road it can take (the
// editor built over the start-up file, a second start's hand-over, File >
// Open, a drop; the BROWSE tab lists no such file): every page shows the
// file's data as soon as the user turns to it, with no click but on its tab.

#include "EditorFixture.h"

#include "core/Message4Param.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/gui/Q2150_ControlBottomComponent.h"
#include "sequencer/gui/Q2150_ControlPage.h"
#include "sequencer/gui/Q2150_GlobalComponent.h"
#include "sequencer/gui/Q2150_GlobalPage.h"
#include "sequencer/gui/Q2150_ProductComponent.h"
#include "sequencer/gui/Q2150_ProjectPage.h"
#include "sequencer/gui/Q2150_ScalePage.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <cstring>

namespace
{
    using namespace editor_test;

    constexpr int clockSource = 1; // AUTO, INTERNAL, USB, MIDI
    constexpr int clockFromMidi = 3;
    constexpr int litProject = 5;

    void nameScale (int n, const char* name)
    {
        auto& scale = data::getScales()[n];
        std::memset (scale.bytes, 0, ScaleRecord::nameSize);
        std::memcpy (scale.bytes, name, std::strlen (name));
    }

    float padBrightness (Q2150_ProductComponent_Project& picture, int project)
    {
        const auto centre = Q2150_ProductPicture::mapArea (Q2150_ProductLayout::padArea (project), Q2150_ProductPicture::getScale (picture))
                                .getCentre();
        return picture.createComponentSnapshot (picture.getLocalBounds()).getPixelAt (centre.x, centre.y).getBrightness();
    }

    struct FileRoadsTest : EditorTest
    {
        /** A file whose first two scales are named, one project made and the
            clock taken from MIDI; the factory data, which shows none of
            that, is what the data holds afterwards. */
        juce::File writeNamedFile()
        {
            EXPECT_EQ (data::file::loadFactoryDefaults(), 0);
            EXPECT_TRUE (data::getScales()[0].bytes[0] == 0 && data::getScales()[1].bytes[0] == 0);
            EXPECT_FALSE (data::getProjects()[litProject].exists());
            EXPECT_NE (data::getGlobalValue (*data::getGlobalParameters(), clockSource), clockFromMidi);

            nameScale (0, "INIT");
            nameScale (1, "MAJOR");
            data::getProjects()[litProject].setExists (true);
            data::setGlobalValue (*data::getGlobalParameters(), clockSource, clockFromMidi);
            const auto file = writeWholeDeviceFile ("named.ostr");

            EXPECT_EQ (data::file::loadFactoryDefaults(), 0);
            return file;
        }

        /** The editor over the factory data with a knob selected, whose
            values the CONTROL page's panel shows. */
        void makeEditorWithAKnobSelected()
        {
            makeEditor();
            host->controlEditor.setSelection ({ 0 });
            test_support::deliverPosted();
            ASSERT_TRUE (editor->getControlPage().getBottomPanel().midiChannelCombo->isEnabled());
        }

        void buildOverStartUpFile (const juce::File& file)
        {
            pendingFile = file;
            makeEditor();
        }

        void handOver (const juce::File& file)
        {
            makeEditorWithAKnobSelected();
            handedOverFile = file;
            editor->handleMessage (Message4Param (MessageType::openSequencerFile));
        }

        void openThroughTheMenu (const juce::File& file)
        {
            makeEditorWithAKnobSelected();
            boxes.files = { file };
            ASSERT_TRUE (invoke (command::fileOpen));
        }

        void drop (const juce::File& file)
        {
            makeEditorWithAKnobSelected();
            editor->filesDropped ({ file.getFullPathName() }, 10, 10);
        }
    };

    TEST_F (FileRoadsTest, EveryPageShowsTheFileAtOnceWhateverRoadItCameBy)
    {
        struct Road
        {
            const char* name;
            void (FileRoadsTest::*take) (const juce::File&);
        };
        const Road roads[] = {
            { "the editor built over the start-up file", &FileRoadsTest::buildOverStartUpFile },
            { "handed over by a second start (message 27)", &FileRoadsTest::handOver },
            { "File > Open", &FileRoadsTest::openThroughTheMenu },
            { "dropped", &FileRoadsTest::drop },
        };

        for (const auto& road : roads)
        {
            SCOPED_TRACE (road.name);
            const auto file = writeNamedFile();
            (this->*road.take) (file);
            if (HasFatalFailure())
                return;
            test_support::deliverPosted();
            ASSERT_EQ (editor->getOpenFile(), file);
            ASSERT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");

            // Each page as its tab shows it, with nothing clicked on it.
            editor->selectPage (EditorView::scalePage);
            auto& scales = editor->getScalePage();
            EXPECT_EQ (scales.getTitle().captionLabel.getText(), "USER SCALE:");
            EXPECT_EQ (scales.getTitle().nameLabel.getText(), "INIT");
            EXPECT_FALSE (scales.getTitle().nameLabel.textIsEmpty) << "shown as Unset";
            EXPECT_EQ (scales.getBottom().getRow (0).text, "1 INIT");
            EXPECT_EQ (scales.getBottom().getRow (1).text, "2 MAJOR");

            editor->selectPage (EditorView::globalPage);
            EXPECT_EQ (editor->getGlobalPage().getGrid().getComboBox (clockSource).getText(), "MIDI");

            editor->selectPage (EditorView::projectPage);
            EXPECT_GT (padBrightness (editor->getProjectPage().getPicture(), litProject), 0.7f) << "the file's project is lit";

            // The file's mappings are shown once an item is chosen: nothing
            // chosen before stays chosen over them.
            editor->selectPage (EditorView::controlPage);
            EXPECT_EQ (editor->getControlPage().getBottomPanel().midiChannelCombo->getSelectedId(), 0);
            EXPECT_FALSE (editor->getControlPage().getBottomPanel().midiChannelCombo->isEnabled());

            editor.reset();
            boxes.files.clear();
        }
    }
}
