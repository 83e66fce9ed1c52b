/*
 * The base of the scene pages: a page builds its controls through the add helpers, ties enable
 * rules and note-mode rules to them, then calls finish, which gives every unruled control an
 * always-true rule, sizes the page and refreshes it. refresh reloads all controls, then re-decides
 * each note slider's mode while its targets agree. currentLayout reads the Model value through the
 * current environment's scene accessor. showControls and paint share the controlsShown flag to
 * hide controls and labels together.
 */
#include "models/families/wexlo/WexloEditPage.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/SceneDataAccessor.h"
#include "models/families/wexlo/WexloLayout.h"

WexloEditPage::WexloEditPage (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
}

int WexloEditPage::currentLayout()
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    // No environment or no accessor yields the 49-key layout.
    if (accessor == nullptr)
        return wexlo::keys49;
    // The data, index 0 and id 0 go with the Model type, for which the Q2090 accessor reads none
    // of them.
    return accessor->getValue (environment->getCurrentSceneData(), wexlo::model, 0, 0);
}

juce::StringArray WexloEditPage::channelItems()
{
    juce::StringArray items;
    for (int channel = 1; channel <= 16; ++channel)
        items.add (juce::String (channel));
    // Item 16 is "Global", so 17 items cover the channel rows' values 0..16.
    items.add ("Global");
    return items;
}

int WexloEditPage::agreedValue (int parameterId, int whenTheyDiffer) const
{
    // Lets a rule decide for itself how to treat targets that differ.
    return isParameterSame (parameterId) ? getParameter (parameterId) : whenTheyDiffer;
}

WheelSupportedComboBox& WexloEditPage::addChoice (const char* name, const juce::StringArray& items, int parameterId, const char* label,
                                                  juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds, bool separatorAfter)
{
    auto& box = addComboBox (name, items, parameterId, label, labelBounds, bounds);
    if (separatorAfter)
        box.addSeparator();
    return box;
}

ParameterSlider& WexloEditPage::addNumber (const char* name, int parameterId, const char* label, juce::Rectangle<int> labelBounds,
                                           juce::Rectangle<int> bounds)
{
    // The range is fixed at 0..127, whatever the row's own limits.
    return addSlider (name, 0, 127, parameterId, label, labelBounds, bounds);
}

Q2090NoteCcSlider& WexloEditPage::addNoteNumber (const char* name, int minimum, int maximum, int parameterId, const char* label,
                                                 juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                 std::function<bool()> showsNotes)
{
    // The control built here is a Q2090NoteCcSlider, which the cast relies on.
    auto& slider = static_cast<Q2090NoteCcSlider&> (
        addSlider (std::make_unique<Q2090NoteCcSlider> (name), minimum, maximum, parameterId, label, labelBounds, bounds));
    // Recorded so each refresh can re-decide the slider's note mode.
    noteModeRules.push_back ({ &slider, parameterId, std::move (showsNotes) });
    return slider;
}

void WexloEditPage::enableWhile (std::initializer_list<const juce::Component*> ruled, std::function<bool()> rule)
{
    // The same rule object is set on every listed control.
    for (const auto* control : ruled)
        setEnableRule (*control, rule);
}

void WexloEditPage::addCaption (const char* text, juce::Rectangle<int> bounds, bool leftJustified)
{
    LabelStyle style;
    // Captions are right-justified unless asked otherwise.
    style.justification = leftJustified ? juce::Justification::centredLeft : juce::Justification::centredRight;
    addLabel (text, bounds, style);
}

void WexloEditPage::showControls (bool shouldShow)
{
    controlsShown = shouldShow;
    for (const auto& row : getRows())
        row.control->setVisible (shouldShow);
    // The repaint makes paint skip or draw the labels at once.
    repaint();
}

void WexloEditPage::paint (juce::Graphics& g)
{
    // Labels are drawn by the base paint, so skipping it hides them along with the controls.
    if (controlsShown)
        LabelledRowsEditPage::paint (g);
}

void WexloEditPage::refresh()
{
    // Loading comes first so the note rules read current values.
    load();

    for (const auto& rule : noteModeRules)
        if (isParameterSame (rule.parameterId))
            rule.slider->setNoteMode (rule.showsNotes());
}

void WexloEditPage::finish (int width, int height)
{
    for (const auto& row : getRows())
        if (row.enableRule == nullptr)
            setEnableRule (*row.control, [] { return true; });

    setSize (width, height);
    // The page is sized before the first refresh shows the data.
    refresh();
}
