// The PROJECT page: the device picture's scale and hit tests, selecting,
// marking and duplicating projects on it, the lit pads, the layout and the
// title with its rename.

#include "../../gui/panel/fixture/MouseEvents.h"
#include "EditorFixture.h"

#include "sequencer/gui/Q2150_ProductComponent.h"
#include "sequencer/gui/Q2150_ProjectPage.h"
#include "sequencer/gui/Q2150_Widgets.h"

#include <cstring>

namespace
{
    using namespace editor_test;
    using panel_test::mouseEvent;

    // Each test builds its own editor, but only when the base SetUp did not fail fatally, so
    // makeEditor never runs on a broken fixture.
    struct ProjectPageTest : EditorTest
    {
        void SetUp() override
        {
            EditorTest::SetUp();
            if (! HasFatalFailure())
                makeEditor();
        }

        Q2150_ProjectPage& page() { return editor->getProjectPage(); }
        Q2150_ProductComponent_Project& picture() { return page().getPicture(); }

        // Returns a reference into the stored project list, so writes through it change the very
        // records the page reads; n is the zero-based index, and pad 1 in the picture is index 0.
        static ProjectRecord& project (int n) { return data::getProjects()[n]; }

        // Copies the record's raw bytes so a later comparison can show whether a duplicate
        // reproduced them byte for byte, exists flag and name included.
        static std::vector<std::uint8_t> bytesOf (int n) { return { project (n).bytes, project (n).bytes + ProjectRecord::size }; }

        // Marks the record as present and writes the name into its block; the memset first zeroes
        // the whole name field, so a shorter name leaves no tail of an earlier one.
        static void makeProject (int n, const char* name)
        {
            project (n).setExists (true);
            auto* field = project (n).block() + ProjectRecord::nameOffsetInBlock;
            std::memset (field, 0, ProjectRecord::nameFieldSize);
            std::memcpy (field, name, std::strlen (name));
        }

        /** The centre of project n's pad in the picture's pixels. */
        juce::Point<float> padCentre (int n)
        {
            // Maps the layout's pad area through the picture's current scale, so it must be called
            // after setSize; the result is in the picture's own pixels, the same space mouse
            // events and snapshots use.
            return Q2150_ProductPicture::mapArea (Q2150_ProductLayout::padArea (n), Q2150_ProductPicture::getScale (picture())).getCentre().toFloat();
        }

        // Sends the press position as the down position with every event, so the picture sees one
        // continuous gesture; the halfway move gives it a drag step before the one at the target.
        void drag (juce::Point<float> from, juce::Point<float> to)
        {
            picture().mouseDown (mouseEvent (picture(), from, from));
            picture().mouseDrag (mouseEvent (picture(), (from + to) / 2.0f, from, {}, true));
            picture().mouseDrag (mouseEvent (picture(), to, from, {}, true));
            picture().mouseUp (mouseEvent (picture(), to, from, {}, true));
        }
    };

    // The second case's height of 100 is far too small for the picture, yet the pads still grow
    // with the width alone.
    TEST_F (ProjectPageTest, PicturesScaleByTheirWidthAloneAndHitTestInPicturePixels)
    {
        struct Case
        {
            int width, height;
            juce::Rectangle<int> pad1, pad64;
        };
        const Case cases[] = {
            { 911, 321, { 80, 149, 45, 33 }, { 842, 263, 45, 33 } },
            { 1749, 100, { 155, 287, 88, 65 }, { 1617, 505, 88, 65 } }, // half the picture, whatever the height
        };

        for (const auto& c : cases)
        {
            picture().setSize (c.width, c.height);
            const auto scale = Q2150_ProductPicture::getScale (picture());
            EXPECT_EQ (Q2150_ProductPicture::mapArea (Q2150_ProductLayout::padArea (0), scale), c.pad1) << c.width;
            EXPECT_EQ (Q2150_ProductPicture::mapArea (Q2150_ProductLayout::padArea (63), scale), c.pad64) << c.width;
            // These four probes show pads as half-open rectangles: the top-left pixel and the last
            // pixel before the right and bottom edges hit pad 1, while one pixel to the left and
            // the right edge itself miss.
            EXPECT_EQ (picture().hitTestProject (c.pad1.getX(), c.pad1.getY()), 0);
            EXPECT_EQ (picture().hitTestProject (c.pad1.getX() - 1, c.pad1.getY()), -1);
            EXPECT_EQ (picture().hitTestProject (c.pad1.getRight() - 1, c.pad1.getBottom() - 1), 0);
            EXPECT_EQ (picture().hitTestProject (c.pad1.getRight(), c.pad1.getY()), -1) << "the right edge is outside";
            EXPECT_EQ (picture().hitTestProject (c.pad64.getX(), c.pad64.getY()), 63);
        }

        // At 911 wide, pad 1 spans x 80 to 124 and y 149 to 181, so (81, 150) is inside it and
        // (79, 150) falls just left of it, between pads; later tests reuse that point as "no pad".
        picture().setSize (911, 321);
        EXPECT_EQ (picture().hitTestProject (81, 150), 0);
        EXPECT_EQ (picture().hitTestProject (79, 150), -1);
    }

    // In these cases the picture's width is four fifths of the page, truncated, and it keeps its
    // 1025 x 361 shape: for 600 wide that is 480 px, 60 in from each side, and 480 * 361 / 1025 ≈
    // 169 high.
    TEST_F (ProjectPageTest, LayoutKeepsThePicturesShapeBelowTheTitle)
    {
        struct Case
        {
            int width, height;
            juce::Rectangle<int> picture;
        };
        const Case cases[] = {
            { 1282, 615, { 128, 170, 1025, 361 } },
            { 1282, 702, { 128, 214, 1025, 361 } }, // the editor's own size
            { 600, 400, { 60, 159, 480, 169 } },
        };

        for (const auto& c : cases)
        {
            page().setSize (c.width, c.height);
            page().resized();
            EXPECT_EQ (picture().getBounds(), c.picture) << c.width << " x " << c.height;
            EXPECT_EQ (page().getTitle().getBounds(), juce::Rectangle<int> (0, 10, c.width, 87));
        }

        // Sizing the whole editor places the page under a 30 px strip, and the picture then lands
        // exactly where the 1282 x 702 case put it.
        editor->setSize (1282, 702);
        editor->resized();
        EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 30, 1282, 702));
        EXPECT_EQ (picture().getBounds(), juce::Rectangle<int> (128, 214, 1025, 361));
    }

    TEST_F (ProjectPageTest, APressSelectsTheProjectUnderItOrNoneAndAlwaysTellsTheListeners)
    {
        std::vector<int> told;
        host->currentProject.addListener ([&told] (int p) { told.push_back (p); });
        picture().setSize (911, 321);

        // The between-pads point appears twice in a row to show that listeners are told again even
        // when the value does not change.
        const juce::Point<float> points[] = { padCentre (5), { 79.0f, 150.0f }, { 79.0f, 150.0f }, padCentre (63) };
        for (auto point : points)
        {
            picture().mouseDown (mouseEvent (picture(), point, point));
            picture().mouseUp (mouseEvent (picture(), point, point));
        }

        EXPECT_EQ (told, (std::vector<int> { 5, -1, -1, 63 })) << "between pads is no project, told again when unchanged";
        EXPECT_EQ (host->currentProject.get(), 63);
        // A press and release without movement must not leave the picture in its dragging state.
        EXPECT_FALSE (picture().isDragging());
    }

    TEST_F (ProjectPageTest, DraggingAProjectOntoAnotherDuplicatesItInOneUndoStep)
    {
        picture().setSize (911, 321);
        makeProject (4, "FOUR");
        const auto four = bytesOf (4);
        // Clearing the history after makeProject means only the drag's own transaction can be
        // counted.
        undo.clearUndoHistory();

        drag (padCentre (4), padCentre (10));

        // The target becomes a byte-for-byte copy of the source, and the selection moves to the
        // copy.
        EXPECT_EQ (bytesOf (10), four);
        EXPECT_EQ (host->currentProject.get(), 10);
        EXPECT_EQ (undo.getUndoDescriptions().size(), 1) << "one undo step";
        EXPECT_FALSE (picture().isDragging());
        EXPECT_EQ (picture().getDragSource(), -1);

        // Undoing that single step removes the copy entirely, so the duplicate was one transaction
        // rather than several edits.
        undo.undo();
        EXPECT_FALSE (project (10).exists());
    }

    TEST_F (ProjectPageTest, DragsThatDuplicateNothing)
    {
        picture().setSize (911, 321);
        // Every project is cleared first, so pad 7 is empty and only project 4 can act as a
        // source.
        for (int n = 0; n < numProjects; ++n)
            project (n).setExists (false);
        makeProject (4, "FOUR");
        undo.clearUndoHistory();
        // Taken after the setup, so the final comparison proves none of the three drags touched
        // project 10.
        const auto ten = bytesOf (10);

        drag (padCentre (7), padCentre (10)); // project 7 does not exist
        drag (padCentre (4), { 79.0f, 150.0f }); // released between pads
        drag (padCentre (4), padCentre (4)); // onto itself

        EXPECT_EQ (bytesOf (10), ten);
        EXPECT_EQ (undo.getUndoDescriptions().size(), 0);
        EXPECT_FALSE (picture().isDragging());
    }

    TEST_F (ProjectPageTest, PadsOfExistingProjectsAreLitAndTheCurrentOneMarked)
    {
        picture().setSize (1749, 613);
        // Only projects 0 and 48 exist; with no current project, only existence decides which pads
        // are lit.
        for (int n = 0; n < numProjects; ++n)
            project (n).setExists (n == 0 || n == 48);

        // Samples the single pixel at a pad's centre in a snapshot; lit pads read above 0.7 and
        // dark ones below 0.4.
        const auto brightness = [this] (const juce::Image& image, int n) {
            return image.getPixelAt ((int) padCentre (n).x, (int) padCentre (n).y).getBrightness();
        };

        host->currentProject.set (-1);
        auto image = picture().createComponentSnapshot (picture().getLocalBounds());
        EXPECT_GT (brightness (image, 0), 0.7f);
        EXPECT_GT (brightness (image, 48), 0.7f) << "the last row is lit too";
        EXPECT_LT (brightness (image, 1), 0.4f);
        EXPECT_LT (brightness (image, 63), 0.4f);

        // The current project gets the accent mark over its dark pad, the
        // copy source a fill of its own.
        host->currentProject.set (1);
        host->copySourceProject.set (2);
        image = picture().createComponentSnapshot (picture().getLocalBounds());
        // Pad 3 is neither existing, current nor the copy source, so it serves as the dark
        // baseline for both marks.
        EXPECT_GT (brightness (image, 1), brightness (image, 3) + 0.1f);
        EXPECT_GT (brightness (image, 2), brightness (image, 3) + 0.1f);
        // Resets the copy source so it is left as none for later code.
        host->copySourceProject.set (-1);
    }

    TEST_F (ProjectPageTest, TitleShowsTheCurrentProjectAndRenamesIt)
    {
        auto& heading = page().getTitle();
        // The name is exactly 16 characters, to show a name received from the device is displayed
        // in full.
        makeProject (3, "SIXTEEN CHARS 16");
        project (9).setExists (false);

        host->currentProject.set (-1);
        EXPECT_FALSE (heading.captionLabel.isVisible());
        EXPECT_FALSE (heading.nameLabel.isVisible());

        // An index whose record does not exist shows only the "(Empty Project)" caption, with no
        // name label.
        host->currentProject.set (9);
        EXPECT_TRUE (heading.captionLabel.isVisible());
        EXPECT_EQ (heading.captionLabel.getText(), "(Empty Project)");
        EXPECT_FALSE (heading.nameLabel.isVisible());

        host->currentProject.set (3);
        EXPECT_EQ (heading.captionLabel.getText(), "PROJECT NAME:");
        EXPECT_TRUE (heading.nameLabel.isVisible());
        EXPECT_EQ (heading.nameLabel.getText(), "SIXTEEN CHARS 16") << "all 16 characters of a received name";

        undo.clearUndoHistory();
        // A typed rename is cut to its first 12 characters, fewer than the 16 a received name may
        // show, and makes one undo step.
        heading.nameLabel.setText ("A LONGER NAME THAN TWELVE", juce::sendNotificationSync);
        EXPECT_EQ (heading.nameLabel.getText(), "A LONGER NAM");
        EXPECT_EQ (undo.getUndoDescriptions().size(), 1);

        // These are the UTF-8 bytes of a name with an accented letter; refusing it adds no
        // transaction and puts the previous name back.
        heading.nameLabel.setText (juce::String::fromUTF8 ("CAF\xc3\x89"), juce::sendNotificationSync);
        EXPECT_EQ (heading.nameLabel.getText(), "A LONGER NAM") << "a non-ASCII name is refused and the old one shown again";
        EXPECT_EQ (undo.getUndoDescriptions().size(), 1);
    }
} // namespace
