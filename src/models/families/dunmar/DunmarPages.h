#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/families/dunmar/DunmarControls.h"
#include "models/shared/KeyboardEditPage.h"

/*
    What the pages of the Dunmar keyboards share beyond the kit: the Keyboard
    page's parameters, the arpeggiator's two converted rows (Q2080, Q2140)
    and the page of the wireless settings (Q2130, Q2140).
*/
namespace dunmar
{
    /** The Keyboard page of a Dunmar keyboard: its parameters, the curve
        names as the model's page shows them (item 8 the constant velocity)
        and the "Const" curve; each model places the rows. */
    KeyboardEditPage::Layout keyboardPageLayout (juce::StringArray curveNames);
} // namespace dunmar

/** A page holding the arpeggiator's rows; each model places them. */
class DunmarArpeggiatorRowsPage : public LabelledRowsEditPage
{
protected:
    using LabelledRowsEditPage::LabelledRowsEditPage;

    /** "BPM": the two tempo bytes shown as 20.0 to 300.0 BPM in steps of
        0.1, while the targets agree on them. A new tempo writes both
        bytes, the high one first, as one undo step: undone at once, it
        never leaves a tempo nobody set. */
    ParameterSlider& addTempoSlider (const juce::String& label, juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds);

    /** "Swing": the byte shown as stored x 2 - 128 (-100 to 100 in steps
        of 2), written back as swing / 2 + 64. */
    ParameterSlider& addSwingSlider (const juce::String& label, juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds);
};

/**
    The wireless settings kept in the scene (Q2130, Q2140): auto power
    off, the battery type and the device name. The name is kept by bytes
    (26, the last always 0): every keystroke that changes it writes all
    26 as one undo step; a name that is not ASCII is refused whole and
    the editor shows the kept one again; a keystroke that changes no byte
    makes no step. Each label sits at x 16 level with its control.
*/
class DunmarWirelessEditPage : public LabelledRowsEditPage
{
public:
    struct Layout
    {
        int width = 0, height = 0;
        RowLabelStyle labelStyle {};
        bool translated = false; ///< labels and the note through the framework's translation; the items never
        juce::Rectangle<int> autoPowerOff, batteryType, name; ///< the controls
        const char* nameEditorName = "";
        const char* note = nullptr; ///< a line below the rows; null: none
        juce::Rectangle<int> noteBounds {};
        juce::Colour noteColour {};
    };

    DunmarWirelessEditPage (const juce::Array<ParameterInformation*>& targets, const Layout& layout);
};
