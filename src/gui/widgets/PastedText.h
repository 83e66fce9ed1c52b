#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Text pasted into a field comes from another program. The framework reads
    the X selection itself and takes its bytes as UTF-8 as they stand, so a
    Latin-1 letter or a sequence cut at the end reaches the field as a string
    that is read past its end when the field lays it out. A field that reads
    what it is given again as outside text shows a mark for each bad stretch
    and keeps the letters around it; what the field stores stays its own
    business (a name still takes 7-bit ASCII only).

    Typed text is well-formed and passes unchanged. Message thread only.
*/
namespace pasted_text
{
    /** Makes the field read every text inserted into it as outside text. The
        field must have no input filter of its own. */
    void readAsOutsideText (juce::TextEditor& field);

    /** Does the same for the editor of a label each time it is shown. */
    void readAsOutsideText (juce::Label& label);
}
