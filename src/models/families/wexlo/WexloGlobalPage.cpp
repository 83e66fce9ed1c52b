/*
 * Helpers the global pages are built from: combo boxes with an optional trailing separator,
 * left-justified captions and row labels, numbered item lists, and a last step that sizes the page
 * and then shows its data.
 */
#include "models/families/wexlo/WexloGlobalPage.h"

WexloGlobalPage::WexloGlobalPage (ParameterInformation* targetToEdit) : LabelledGlobalRowsPage (targetToEdit) {}

WheelSupportedComboBox& WexloGlobalPage::addChoice (const char* name, const juce::StringArray& items, int parameterId, const char* label,
                                                    juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds, bool separatorAfter)
{
    // The separator is added after addComboBox has filled the items, so it falls below the last
    // one.
    auto& box = addComboBox (name, items, parameterId, label, labelBounds, bounds);
    if (separatorAfter)
        box.addSeparator();
    return box;
}

void WexloGlobalPage::addCaption (const char* text, juce::Rectangle<int> bounds)
{
    LabelStyle style;
    style.justification = juce::Justification::centredLeft;
    addLabel (text, bounds, style);
}

void WexloGlobalPage::justifyLabelLeft (const juce::Component& control)
{
    LabelStyle style;
    style.justification = juce::Justification::centredLeft;
    setLabelStyle (control, style);
}

juce::StringArray WexloGlobalPage::numbersFromOne (int count)
{
    juce::StringArray items;
    // A count of 3 gives "1", "2", "3"; a count of 0 or less gives an empty list.
    for (int n = 1; n <= count; ++n)
        items.add (juce::String (n));
    return items;
}

void WexloGlobalPage::finish (int nominalWidth, int nominalHeight)
{
    // The page takes its nominal size before load() fills its controls with the data.
    setSize (nominalWidth, nominalHeight);
    load();
}
