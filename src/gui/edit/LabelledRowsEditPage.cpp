#include "gui/edit/LabelledRowsEditPage.h"

#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/undo/UndoActions.h"

LabelledRowsEditPage::LabelledRowsEditPage (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit, LabelStyle())
{
}

LabelledRowsEditPage::LabelledRowsEditPage (const juce::Array<ParameterInformation*>& targetsToEdit, LabelStyle style)
    : ParameterEditComponent (targetsToEdit), labelStyle (style)
{
}

LabelledRowsEditPage::Row& LabelledRowsEditPage::addRow (RowKind kind, std::unique_ptr<juce::Component> control, int parameterId,
                                                         const juce::String& label, juce::Rectangle<int> labelBounds,
                                                         juce::Rectangle<int> bounds)
{
    auto* added = controls.add (control.release());
    addAndMakeVisible (added);
    rows.push_back ({ kind, label, labelBounds, added, bounds, parameterId, nullptr, false, std::nullopt });
    return rows.back();
}

WheelSupportedComboBox& LabelledRowsEditPage::addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                                           const juce::String& label, juce::Rectangle<int> labelBounds,
                                                           juce::Rectangle<int> bounds)
{
    auto& box = *static_cast<WheelSupportedComboBox*> (
        addRow (RowKind::comboBox, std::make_unique<WheelSupportedComboBox> (name), parameterId, label, labelBounds, bounds).control);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setTextWhenNothingSelected ({});
    box.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    box.addItemList (items, 1);
    box.onChange = [this, &box, parameterId] {
        if (const auto position = box.getSelectedItemIndex(); position >= 0)
            setParameter (parameterId, position);
    };
    return box;
}

ParameterSlider& LabelledRowsEditPage::addSlider (const char* name, int minimum, int maximum, int parameterId,
                                                  const juce::String& label, juce::Rectangle<int> labelBounds,
                                                  juce::Rectangle<int> bounds, int textBoxWidth)
{
    return addSlider (std::make_unique<ParameterSlider> (name), minimum, maximum, parameterId, label, labelBounds, bounds, textBoxWidth);
}

ParameterSlider& LabelledRowsEditPage::addSlider (std::unique_ptr<ParameterSlider> sliderToOwn, int minimum, int maximum,
                                                  int parameterId, const juce::String& label,
                                                  juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                  int textBoxWidth)
{
    auto& slider = *static_cast<ParameterSlider*> (
        addRow (RowKind::slider, std::move (sliderToOwn), parameterId, label, labelBounds, bounds).control);
    slider.setRange (minimum, maximum, 1.0);
    slider.setSliderStyle (juce::Slider::IncDecButtons);
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, textBoxWidth, 20);
    slider.onValueChange = [this, &slider, parameterId] {
        setParameter (parameterId, (int) slider.getValue());
    };
    return slider;
}

ParameterSlider& LabelledRowsEditPage::addConvertedSlider (const char* name, juce::Range<double> range, double interval,
                                                           int parameterId, std::function<std::optional<double>()> shownValue,
                                                           std::function<void (double)> store, const juce::String& label,
                                                           juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                           int textBoxWidth)
{
    auto& slider = addSlider (name, 0, 1, parameterId, label, labelBounds, bounds, textBoxWidth);
    slider.setRange (range, interval);
    slider.onValueChange = [&slider, store = std::move (store)] { store (slider.getValue()); };
    convertedSliders.emplace_back (&slider, std::move (shownValue));
    return slider;
}

juce::ToggleButton& LabelledRowsEditPage::addToggle (const char* name, const juce::String& buttonText, int parameterId,
                                                     const juce::String& label, juce::Rectangle<int> labelBounds,
                                                     juce::Rectangle<int> bounds)
{
    auto& button = *static_cast<juce::ToggleButton*> (
        addRow (RowKind::toggle, std::make_unique<juce::ToggleButton> (buttonText), parameterId, label, labelBounds, bounds).control);
    button.setName (name);
    button.onClick = [this, &button, parameterId] {
        setParameter (parameterId, button.getToggleState() ? 1 : 0);
    };
    return button;
}

juce::TextEditor& LabelledRowsEditPage::addNameEditor (const char* name, const juce::String& label,
                                                       juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds)
{
    auto& editor = *static_cast<juce::TextEditor*> (
        addRow (RowKind::name, std::make_unique<juce::TextEditor> (name), -1, label, labelBounds, bounds).control);
    editor.setMultiLine (false);
    editor.setReadOnly (false);
    editor.setCaretVisible (true);
    editor.setPopupMenuEnabled (true);
    editor.onTextChange = [this, &editor] { renameTargets (editor); };
    editor.onReturnKey = [this, &editor] { renameTargets (editor); };
    return editor;
}

LabelledRowsEditPage::Row* LabelledRowsEditPage::findRow (const juce::Component& control)
{
    for (auto& row : rows)
        if (row.control == &control)
            return &row;
    return nullptr;
}

void LabelledRowsEditPage::setLabelStyle (const juce::Component& control, LabelStyle style)
{
    if (auto* row = findRow (control))
        row->labelStyle = style;
}

void LabelledRowsEditPage::addLabel (const juce::String& text, juce::Rectangle<int> bounds, LabelStyle style)
{
    labels.push_back ({ text, bounds, style });
}

void LabelledRowsEditPage::addLine (juce::Rectangle<int> bounds, juce::Colour colour)
{
    lines.push_back ({ bounds, colour });
}

void LabelledRowsEditPage::setEnableRule (const juce::Component& control, std::function<bool()> rule)
{
    if (auto* row = findRow (control))
        row->enableRule = std::move (rule);
}

void LabelledRowsEditPage::setLabelHeight (const juce::Component& control, float height)
{
    if (auto* row = findRow (control))
    {
        auto style = row->labelStyle.value_or (labelStyle);
        style.height = height;
        row->labelStyle = style;
    }
}

void LabelledRowsEditPage::showValueTextOnlyWhenSame (const ParameterSlider& slider)
{
    if (auto* row = findRow (slider))
        row->valueOnlyWhenSame = true;
}

void LabelledRowsEditPage::showChoiceOnlyWhenSame (const WheelSupportedComboBox& box)
{
    if (auto* row = findRow (box))
        row->valueOnlyWhenSame = true;
}

bool LabelledRowsEditPage::isEnabledForEveryTarget (int parameterId) const
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
    if (accessor == nullptr || scene == nullptr)
        return true;

    for (auto* target : targets)
        if (target != nullptr && ! accessor->isParameterEnabled (scene, target->controllerType, target->controllerIndex, parameterId))
            return false;

    return true;
}

void LabelledRowsEditPage::renameTargets (juce::TextEditor& editor)
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    auto* dataCenter = environment != nullptr ? environment->getDataCenter() : nullptr;
    auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
    if (undoManager == nullptr || accessor == nullptr || dataCenter == nullptr || scene == nullptr)
        return;

    // The name goes onto a copy first: a name the model refuses, or one that
    // stores what is already there, must make no undo step and leave the
    // document unmodified.
    auto trial = dataCenter->createSceneData();
    if (trial == nullptr)
        return;

    const auto name = editor.getText();
    const auto stored = accessor->getName (*scene);
    trial->copyFrom (*scene);
    accessor->setName (*trial, name);

    if (accessor->getName (*trial) == stored)
    {
        // Blanks typed at the end store nothing yet but stay, so that the
        // next word can follow; anything else shows the name the scene keeps.
        if (name.trimEnd() != stored)
            editor.setText (stored, juce::dontSendNotification);
        return;
    }

    const auto sceneIndex = environment->getCurrentScene();
    undoManager->beginNewTransaction (renameTransactionName);

    for (auto* target : targets)
        if (target != nullptr)
            undoManager->perform (new SetSceneNameAction (sceneIndex, name, *target), renameTransactionName);
}

void LabelledRowsEditPage::loadRow (const Row& row)
{
    if (row.kind == RowKind::name)
    {
        auto* environment = getCurrentDeviceEnvironment();
        auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
        auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
        auto* editor = static_cast<juce::TextEditor*> (row.control);
        if (accessor != nullptr && scene != nullptr)
            if (const auto name = accessor->getName (*scene); name != editor->getText())
                editor->setText (name, juce::dontSendNotification);
        return;
    }

    for (const auto& [control, shownValue] : convertedSliders)
    {
        if (control != row.control)
            continue;
        if (const auto value = shownValue())
            static_cast<juce::Slider*> (row.control)->setValue (*value, juce::dontSendNotification);
        return;
    }

    const bool same = isParameterSame (row.parameterId);

    if (row.valueOnlyWhenSame)
    {
        if (row.kind == RowKind::slider)
            static_cast<ParameterSlider*> (row.control)->setValueTextVisible (same);
        else if (row.kind == RowKind::comboBox && ! same)
            static_cast<juce::ComboBox*> (row.control)->setSelectedId (0, juce::dontSendNotification);
    }

    if (! same)
        return;

    const auto value = getParameter (row.parameterId);
    switch (row.kind)
    {
        case RowKind::comboBox:
            static_cast<juce::ComboBox*> (row.control)->setSelectedItemIndex (value, juce::dontSendNotification);
            break;
        case RowKind::slider:
            static_cast<juce::Slider*> (row.control)->setValue (value, juce::dontSendNotification);
            break;
        case RowKind::toggle:
            static_cast<juce::Button*> (row.control)->setToggleState (value != 0, juce::dontSendNotification);
            break;
        case RowKind::name:
            break;
    }
}

void LabelledRowsEditPage::load()
{
    for (const auto& row : rows)
        loadRow (row);

    for (const auto& row : rows)
    {
        if (row.enableRule != nullptr)
            row.control->setEnabled (row.enableRule());
        else if (row.parameterId >= 0)
            row.control->setEnabled (isEnabledForEveryTarget (row.parameterId));
    }
}

void LabelledRowsEditPage::resized()
{
    for (const auto& row : rows)
        row.control->setBounds (row.controlBounds);
}

juce::Font LabelledRowsEditPage::LabelStyle::makeFont() const
{
    const auto styleFlags = bold ? juce::Font::bold : juce::Font::plain;
    auto font = typefaceName != nullptr ? juce::Font (typefaceName, height, styleFlags) : juce::Font (height, styleFlags);
    return regularTypefaceStyle ? font.withTypefaceStyle ("Regular") : font;
}

void LabelledRowsEditPage::paint (juce::Graphics& g)
{
    for (const auto& line : lines)
    {
        g.setColour (line.colour);
        g.fillRect (line.bounds);
    }

    g.setColour (juce::Colours::white);
    for (const auto& row : rows)
    {
        // A page hides the rows that mean nothing in the current state; their labels go with them.
        if (! row.control->isVisible())
            continue;

        const auto& style = row.labelStyle.has_value() ? *row.labelStyle : labelStyle;
        g.setFont (style.makeFont());
        g.drawText (row.label, row.labelBounds, style.justification, true);
    }

    for (const auto& label : labels)
    {
        g.setFont (label.style.makeFont());
        g.drawText (label.text, label.bounds, label.style.justification, true);
    }
}
