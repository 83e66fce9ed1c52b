#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "platform/language/EnvironmentGuard.h"
#include "support/RawTextDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
    const std::pair<const char*, juce::LookAndFeel*> lookAndFeels[] = {
        { "the common one", &common },
        { "the parameters' one", &parameters },
        { "the overlay pages' one", &overlay },
        { "the value sliders' buttons' one", &IncDecSliderLookAndFeel::getSharedInstance() },
    };

    for (const char* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
    {
        EnvironmentGuard locale;
        locale.setLocale (language);
        for (const auto& [name, lookAndFeel] : lookAndFeels)
            for (const auto& path : raw_text_drawing::paths())
                for (const auto& [what, bytes] : raw_text_drawing::texts())
                {
                    SCOPED_TRACE (std::string (language) + ", " + name + ", " + path.what + ": " + what);
                    path.draw (*lookAndFeel, raw_text_drawing::holding (bytes));
                }
    }
}
