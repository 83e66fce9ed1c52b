#include "support/RawTextDrawing.h"
#include "sequencer/gui/DeviceCommunicationProgress.h"
#include "sequencer/gui/Q2150LookAndFeel.h"
#include "sequencer/gui/Q2150_ScalePage.h"

#include <gtest/gtest.h>

// The step sequencer's look-and-feels drawing a string whose bytes are not
// UTF-8, in each way they draw a text, in both interface languages: nothing
// may walk it past its end.
TEST (SequencerRawTextDrawing, NoLookAndFeelWalksATextThatIsNotUtf8PastItsEnd)
{
    Q2150LookAndFeel pages;
    GlobalComponentViewPortLookAndFeel globalPage;
    ScaleBottomComponentLookAndFeel templateButton;
    ScaleLabelLookAndFeel noteLabel;
    ProgressLookAndFeel progress;
    raw_text_drawing::drawEveryCase ({
        { "the pages' one", &pages },
        { "the GLOBAL page's one", &globalPage },
        { "the TEMPLATE button's one", &templateButton },
        { "the note labels' one", &noteLabel },
        { "the progress window's one", &progress },
    });
}
