// Names the step sequencer reads from the device and from files are bytes
// made elsewhere, not always UTF-8. Every place that shows one shows each
// bad stretch as a visible mark and keeps the letters around it, and the
// bytes go back to the device and into files as they came.

#include "EditorFixture.h"

#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "platform/OutsideText.h"
#include "platform/language/EnvironmentGuard.h"
#include "sequencer/gui/Q2150_ProjectPage.h"
#include "sequencer/gui/Q2150_ScalePage.h"
#include "support/FileBytes.h"
#include "support/OutsideBytes.h"

#include <algorithm>
#include <cstring>

namespace
{
    using namespace editor_test;
    using Bytes = std::vector<std::uint8_t>;
    namespace seq = emulator::stepSequencer;

    using test_support::bytesOf;
    using test_support::outsideBytesCases;
    using test_support::textOf;

    /** A project block as a device or another program may hold it: the tag,
        the name's bytes and zeros after them, the rest patterned. */
    Bytes projectBlockNamed (const std::string& name, int seed)
    {
        auto block = transfer_test::patterned (ProjectRecord::blockSize, seed);
        std::memcpy (block.data(), "PROJ", 4);
        const auto field = block.begin() + ProjectRecord::nameOffsetInBlock;
        std::fill (field, field + ProjectRecord::nameFieldSize, 0);
        std::copy (name.begin(), name.end(), field);
        return block;
    }

    /** A scale with the name's bytes, zeros after them, and two notes on. */
    Bytes scaleNamed (const std::string& name)
    {
        Bytes scale (ScaleRecord::size, 0);
        std::copy (name.begin(), name.end(), scale.begin());
        scale[ScaleRecord::enableOffset (0)] = 1;
        scale[ScaleRecord::enableOffset (7)] = 1;
        scale[ScaleRecord::valueOffset (7)] = 0xce;
        return scale;
    }

    Bytes blockOf (int project) { return bytesOf (data::getProjects()[project].block(), ProjectRecord::blockSize); }
    Bytes scaleOf (int scale) { return bytesOf (data::getScales()[scale].bytes, ScaleRecord::size); }

    /** The editor as the program draws it: its look-and-feel the program's
        own, the one Host makes the default. */
    struct OutsideNamesTest : EditorTest
    {
        void SetUp() override
        {
            juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
            EditorTest::SetUp();
            if (HasFatalFailure())
                return;
            makeEditor();
        }

        void TearDown() override
        {
            EditorTest::TearDown();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }

        /** The editor painted whole, as its window paints it. */
        void paintEditor()
        {
            const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
            EXPECT_TRUE (picture.isValid());
        }

        /** The component and every parent up to the editor are visible. */
        bool isShownInEditor (juce::Component& component) const
        {
            for (auto* c = &component; c != nullptr; c = c->getParentComponent())
                if (! c->isVisible() || c == editor.get())
                    return c == editor.get();
            return false;
        }

        /** The component is shown and draws `shown`, each glyph from a face
            that has its character: the marks visible, the letters kept. */
        void expectDrawn (juce::Component& component, const juce::String& shown, const char* where)
        {
            ASSERT_TRUE (isShownInEditor (component)) << where;
            juce::Image scratch (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
            drawn_faces::SourceRecorder drawn (scratch);
            {
                juce::Graphics g (drawn);
                component.paintEntireComponent (g, false);
            }
            EXPECT_EQ (drawn.text(), shown.removeCharacters (" ")) << where;
            drawn_faces::expectEachGlyphFromAFaceThatHasIt (drawn, shown, where);
        }

        /** Project n shown on the PROJECT page, its title drawn. */
        void showProject (int n, const juce::String& shown)
        {
            editor->selectPage (EditorView::projectPage);
            host->currentProject.set (n);
            host->notifyView (&EditorView::onProjectsChanged);
            test_support::deliverPosted();
            paintEditor();

            auto& heading = editor->getProjectPage().getTitle();
            EXPECT_EQ (heading.nameLabel.getText(), shown) << "project " << n;
            expectDrawn (heading.nameLabel, shown, "project title");
        }

        /** Scale n shown on the SCALE page, its title and its row drawn. */
        void showScale (int n, const juce::String& shown)
        {
            editor->selectPage (EditorView::scalePage);
            host->currentScale.set (n);
            host->notifyView (&EditorView::onScalesChanged);
            test_support::deliverPosted();
            paintEditor();

            auto& page = editor->getScalePage();
            EXPECT_EQ (page.getTitle().nameLabel.getText(), shown) << "scale " << n;
            expectDrawn (page.getTitle().nameLabel, shown, "scale title");

            auto& row = page.getBottom().getRow (n);
            const auto rowText = juce::String (n + 1) + " " + shown;
            EXPECT_EQ (row.text, rowText) << "scale " << n;
            expectDrawn (row, rowText, "scale list");
        }

        CommonLookAndFeel lookAndFeel;
    };

    TEST_F (OutsideNamesTest, EveryPlaceShowsAMarkForBytesThatAreNotTextAndKeepsTheLetters)
    {
        EnvironmentGuard locale;
        for (const auto* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
        {
            locale.setLocale (language);
            juce::Typeface::clearTypefaceCache();

            for (const auto& c : outsideBytesCases())
            {
                SCOPED_TRACE (std::string (language) + ", " + c.what);
                const auto shown = textOf (c.shownToZero);

                auto& project = data::getProjects()[5];
                project.setExists (true);
                const auto block = projectBlockNamed (c.bytes, 5);
                std::memcpy (project.block(), block.data(), block.size());
                const auto scale = scaleNamed (c.bytes);
                std::memcpy (data::getScales()[3].bytes, scale.data(), scale.size());
                undo.clearUndoHistory();

                showProject (5, shown);
                showScale (3, shown);

                // A name the user edits with its mark in it is no ASCII name:
                // refused as any other, the stored name shown again.
                if (shown.containsChar (platform::replacementCharacter))
                {
                    auto& projectTitle = editor->getProjectPage().getTitle();
                    editor->selectPage (EditorView::projectPage);
                    projectTitle.nameLabel.setText (shown + "X", juce::sendNotificationSync);
                    EXPECT_EQ (projectTitle.nameLabel.getText(), shown);

                    auto& scaleTitle = editor->getScalePage().getTitle();
                    editor->selectPage (EditorView::scalePage);
                    scaleTitle.nameLabel.setText (shown + "X", juce::sendNotificationSync);
                    EXPECT_EQ (scaleTitle.nameLabel.getText(), shown);
                    EXPECT_FALSE (undo.canUndo());
                }

                EXPECT_EQ (blockOf (5), block) << "showing a name changes none of its bytes";
                EXPECT_EQ (scaleOf (3), scale);
            }
        }
    }

    TEST_F (OutsideNamesTest, NamesFromTheDeviceGoBackToItByteForByte)
    {
        const auto& cases = outsideBytesCases();
        const auto numCases = (int) cases.size();

        // Project n holds case n's name; the six scales take the cases in
        // two turns.
        for (int first = 0; first < numCases; first += numScales)
        {
            SCOPED_TRACE ("scales from case " + std::to_string (first));
            std::vector<Bytes> blocks, scales;
            for (int n = 0; n < numCases; ++n)
            {
                blocks.push_back (projectBlockNamed (cases[(size_t) n].bytes, 40 + n));
                device->setMemoryBlock (seq::projectBlock (n), blocks.back());
            }
            for (int n = 0; n < numScales; ++n)
            {
                scales.push_back (scaleNamed (cases[(size_t) ((first + n) % numCases)].bytes));
                device->setMemoryBlock (seq::scaleBlock (n), scales.back());
            }

            ASSERT_TRUE (invoke (command::receiveAll));
            ASSERT_TRUE (waitForTransfers());
            test_support::deliverPosted();
            ASSERT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");

            for (int n = 0; n < numCases; ++n)
                showProject (n, textOf (cases[(size_t) n].shownToZero));
            for (int n = 0; n < numScales; ++n)
                showScale (n, textOf (cases[(size_t) ((first + n) % numCases)].shownToZero));

            // The device forgets everything; Write All gives it the same bytes.
            device->withMemory ([] (emulator::DeviceMemory& memory) { seq::resetMemory (memory); });
            ASSERT_TRUE (invoke (command::writeAll));
            ASSERT_TRUE (waitForTransfers());
            test_support::deliverPosted();
            ASSERT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");

            for (int n = 0; n < numCases; ++n)
                EXPECT_EQ (device->getMemoryBlock (seq::projectBlock (n)), blocks[(size_t) n]) << cases[(size_t) n].what;
            for (int n = 0; n < numScales; ++n)
                EXPECT_EQ (device->getMemoryBlock (seq::scaleBlock (n)), scales[(size_t) n]) << "scale " << n;
        }

        // One project and one scale received and written on their own.
        const auto& cut = cases[1];
        const auto block = projectBlockNamed (cut.bytes, 9);
        const auto scale = scaleNamed (cut.bytes);
        device->setMemoryBlock (seq::projectBlock (20), block);
        device->setMemoryBlock (seq::scaleBlock (4), scale);

        editor->selectPage (EditorView::projectPage);
        host->currentProject.set (20);
        ASSERT_TRUE (invoke (command::receiveCurrentProject));
        ASSERT_TRUE (waitForTransfers());
        showProject (20, textOf (cut.shownToZero));
        device->withMemory ([] (emulator::DeviceMemory& memory) { seq::removeProject (memory, 20); });
        ASSERT_TRUE (invoke (command::writeCurrentProject));
        ASSERT_TRUE (waitForTransfers());
        EXPECT_EQ (device->getMemoryBlock (seq::projectBlock (20)), block);

        editor->selectPage (EditorView::scalePage);
        host->currentScale.set (4);
        ASSERT_TRUE (invoke (command::receiveCurrentScale));
        ASSERT_TRUE (waitForTransfers());
        showScale (4, textOf (cut.shownToZero));
        device->setMemoryBlock (seq::scaleBlock (4), Bytes (ScaleRecord::size, 0));
        ASSERT_TRUE (invoke (command::writeCurrentScale));
        ASSERT_TRUE (waitForTransfers());
        EXPECT_EQ (device->getMemoryBlock (seq::scaleBlock (4)), scale);
        test_support::deliverPosted();
        EXPECT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");
    }

    TEST_F (OutsideNamesTest, AFileWithSuchNamesOpensAndSavesAgainByteForByte)
    {
        // A whole-device file as another program wrote it: project n and
        // scale n % 6 named by case n.
        const auto& cases = outsideBytesCases();
        std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
        for (size_t n = 0; n < cases.size(); ++n)
        {
            auto& project = data::getProjects()[n];
            project.setExists (true);
            const auto block = projectBlockNamed (cases[n].bytes, (int) n);
            std::memcpy (project.block(), block.data(), block.size());
            const auto scale = scaleNamed (cases[n].bytes);
            std::memcpy (data::getScales()[n % numScales].bytes, scale.data(), scale.size());
        }
        const auto made = writeWholeDeviceFile ("made elsewhere.ostr");
        const auto madeBytes = test_support::bytesOf (made);

        // The editor starts afresh, opens it, shows every name, saves it
        // under another name.
        ASSERT_TRUE (invoke (command::fileNew));
        ASSERT_NE (blockOf (0), projectBlockNamed (cases[0].bytes, 0));
        boxes.files.push_back (made);
        ASSERT_TRUE (invoke (command::fileOpen));
        test_support::deliverPosted();
        ASSERT_EQ (editor->getOpenFile(), made);

        for (size_t n = 0; n < cases.size(); ++n)
        {
            SCOPED_TRACE (cases[n].what);
            showProject ((int) n, textOf (cases[n].shownToZero));
            if (n >= cases.size() - numScales)
                showScale ((int) n % numScales, textOf (cases[n].shownToZero));
        }

        const auto saved = folder.getChildFile ("saved again.ostr");
        boxes.files.push_back (saved);
        ASSERT_TRUE (invoke (command::fileSaveAs));
        test_support::deliverPosted();
        ASSERT_TRUE (boxes.boxes.isEmpty()) << boxes.boxes.joinIntoString ("\n");
        EXPECT_TRUE (test_support::bytesOf (saved) == madeBytes) << "the same records, the same file";

        // Read back on their own: every name's bytes as they were made.
        std::memset (data::getProjects(), 0, sizeof (ProjectRecord) * numProjects);
        ASSERT_EQ (data::file::readAllDataFile (saved), 0);
        for (size_t n = 0; n < cases.size(); ++n)
            EXPECT_EQ (blockOf ((int) n), projectBlockNamed (cases[n].bytes, (int) n)) << cases[n].what;
        for (size_t n = cases.size() - numScales; n < cases.size(); ++n)
            EXPECT_EQ (scaleOf ((int) n % numScales), scaleNamed (cases[n].bytes)) << cases[n].what;
    }
} // namespace
