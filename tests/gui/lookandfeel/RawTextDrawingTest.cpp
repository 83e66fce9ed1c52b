#include "support/RawTextDrawing.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"

#include <gtest/gtest.h>

// A string whose bytes are not UTF-8 drawn by each of the program's
// look-and-feels, in each way they draw a text, in both interface
// languages: nothing may walk it past its end (the font choice counted the
// letters its faces lack with a step that took a cut sequence's terminator
// for one of its bytes, and read on).
TEST (RawTextDrawing, NoLookAndFeelWalksATextThatIsNotUtf8PastItsEnd)
{
    CommonLookAndFeel common;
    ParameterLookAndFeel parameters;
    OverlayComponentLookAndFeel overlay;
    raw_text_drawing::drawEveryCase ({
        { "the common one", &common },
        { "the parameters' one", &parameters },
        { "the overlay pages' one", &overlay },
        { "the value sliders' buttons' one", &IncDecSliderLookAndFeel::getSharedInstance() },
    });
}
