#pragma once

#include "gui/edit/LabelledRowsEditPage.h"
#include "models/families/wexlo/Q2090NoteCcSlider.h"

#include <functional>
#include <vector>

/**
    The base of the scene pages of the keyboards with pads: labelled rows
    whose labels, items and captions are fixed English texts shown as they
    stand in every language, painted white at height 15.

    The pages have their own enable rules, not the accessor's: each rule
    reads the governing value (an assign type, mostly) only while every
    target holds the same, and acts as the page says for targets that
    differ. A control no rule governs stays enabled. A note slider shows
    note names by its page's rule, re-decided at each refresh while its
    targets agree on its number; where they differ it keeps its value and
    mode. A page can hide all its controls and labels (a controller the
    25-key layout does not have). Message thread only.
*/
class WexloEditPage : public LabelledRowsEditPage
{
public:
    void refreshFromData (const Message4Param&) override { refresh(); }
    void paint (juce::Graphics& g) override;

    /** Re-reads every control without notifications, then the enable states
        and the note modes. */
    virtual void refresh();

    /** The layout of the program (25 or 49 keys), read through the current
        environment's scene accessor; 49 keys without one. */
    static int currentLayout();

    /** "1" to "16" and "Global": the values 0-16 of a channel row. */
    static juce::StringArray channelItems();

    bool areControlsShown() const noexcept { return controlsShown; }

protected:
    explicit WexloEditPage (const juce::Array<ParameterInformation*>& targets);

    /** The value every target holds, or `whenTheyDiffer`. */
    int agreedValue (int parameterId, int whenTheyDiffer) const;

    /** A combo box whose item n stands for value n, with a separator after
        its last item where asked. */
    WheelSupportedComboBox& addChoice (const char* name, const juce::StringArray& items, int parameterId, const char* label,
                                       juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds, bool separatorAfter = false);

    /** A slider of 0 to 127. */
    ParameterSlider& addNumber (const char* name, int parameterId, const char* label, juce::Rectangle<int> labelBounds,
                                juce::Rectangle<int> bounds);

    /** A note/CC slider of `minimum` to `maximum` whose note mode follows
        `showsNotes` while its targets agree on the number. */
    Q2090NoteCcSlider& addNoteNumber (const char* name, int minimum, int maximum, int parameterId, const char* label,
                                      juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                      std::function<bool()> showsNotes);

    /** The controls are editable only while `rule` holds. */
    void enableWhile (std::initializer_list<const juce::Component*> ruled, std::function<bool()> rule);

    /** A caption painted with the rows' labels, left-justified where asked. */
    void addCaption (const char* text, juce::Rectangle<int> bounds, bool leftJustified = false);

    /** Shows or hides every control and label. */
    void showControls (bool shouldShow);

    /** Ends a page's construction: every control without a rule stays
        enabled, the page takes its size and shows the data. */
    void finish (int width, int height);

private:
    struct NoteModeRule
    {
        Q2090NoteCcSlider* slider;
        int parameterId;
        std::function<bool()> showsNotes;
    };

    std::vector<NoteModeRule> noteModeRules;
    bool controlsShown = true;
};
