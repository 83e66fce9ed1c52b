#pragma once

#include "gui/edit/ParameterEditComponent.h"
#include "gui/widgets/ParameterSlider.h"
#include "gui/widgets/WheelSupportedComboBox.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/**
    The edit page most models build their pages from: rows of a painted label
    and one control, each control bound to one parameter of the targets.

    - Combo boxes: item n stands for value n; a choice writes its position.
    - Sliders: increment/decrement buttons, step 1, an editable text box on
      the left; a change writes the value as an integer.
    - Converted sliders: a slider whose value the page works out from the
      parameters and writes back to them itself (a value kept in two bytes,
      or stored at another scale).
    - Toggles: a button whose state is the value 0 or 1.
    - The name editor: the scene name of the current scene; every change
      renames the targets' scene as one undo step. A name the model refuses
      (or that stores nothing new) makes no undo step and changes nothing;
      a refused name gives way at once to the name the scene keeps.

    A control shows the first target's value when all targets agree and keeps
    its state otherwise; a user change writes the value to every target as one
    undo transaction; loading sends no change notifications. After every load
    each row is enabled by its rule: by default while every target reports
    the parameter enabled. A row whose control is hidden paints no label.
    Labels are given as they are shown (translated by
    the caller where the page translates them); pages with labels of several
    styles add them apart from the rows, with the lines that divide the
    page. Message thread only.
*/
class LabelledRowsEditPage : public ParameterEditComponent
{
public:
    /** How the labels are painted. */
    struct LabelStyle
    {
        float height = 15.0f;
        bool regularTypefaceStyle = false; ///< the font's "Regular" style rather than the default
        juce::Justification justification = juce::Justification::centredRight;
        bool bold = false;
        const char* typefaceName = nullptr; ///< null: the default typeface

        juce::Font makeFont() const;
    };

    enum class RowKind {
        comboBox,
        slider,
        toggle,
        name
    };

    struct Row
    {
        RowKind kind;
        juce::String label;
        juce::Rectangle<int> labelBounds;
        juce::Component* control = nullptr;
        juce::Rectangle<int> controlBounds;
        int parameterId = -1; ///< -1 for the name row
        std::function<bool()> enableRule; ///< null: the default rule
        bool valueOnlyWhenSame = false; ///< a slider hides its text, a combo box selects nothing
        std::optional<LabelStyle> labelStyle; ///< nothing: the page's style
    };

    /** A painted label that belongs to no row (a heading, a group's name). */
    struct Label
    {
        juce::String text;
        juce::Rectangle<int> bounds;
        LabelStyle style;
    };

    /** A one-pixel line painted across the page. */
    struct Line
    {
        juce::Rectangle<int> bounds;
        juce::Colour colour;
    };

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshFromData (const Message4Param&) override { load(); }

    /** Re-reads every control from the data, enable states included. */
    void load();

    const std::vector<Row>& getRows() const noexcept { return rows; }
    const std::vector<Label>& getLabels() const noexcept { return labels; }

    /** The default enable rule: every target reports the parameter enabled
        in the current scene (true while there is no scene to ask). */
    bool isEnabledForEveryTarget (int parameterId) const;

    /** The transaction a name change makes. */
    static constexpr const char* renameTransactionName = "SetSceneName";

protected:
    explicit LabelledRowsEditPage (const juce::Array<ParameterInformation*>& targets);
    LabelledRowsEditPage (const juce::Array<ParameterInformation*>& targets, LabelStyle style);

    WheelSupportedComboBox& addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                         const juce::String& label, juce::Rectangle<int> labelBounds,
                                         juce::Rectangle<int> bounds);

    ParameterSlider& addSlider (const char* name, int minimum, int maximum, int parameterId,
                                const juce::String& label, juce::Rectangle<int> labelBounds,
                                juce::Rectangle<int> bounds, int textBoxWidth = 50);

    /** A slider that shows something other than one parameter's value: a
        value kept in several parameters, or stored in other units than the
        page shows. `shownValue` gives what to show from the targets'
        parameters (nothing leaves the slider as it is, as while they
        disagree); `store` writes a value the user set, through setParameter
        or setParameters (one undo transaction). `parameterId` is the
        parameter the row stands for where there is one (its default enable
        rule), -1 where it stands for several. */
    ParameterSlider& addConvertedSlider (const char* name, juce::Range<double> range, double interval, int parameterId,
                                         std::function<std::optional<double>()> shownValue,
                                         std::function<void (double)> store, const juce::String& label,
                                         juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                         int textBoxWidth = 50);

    /** The same with a slider of the model's own (a note-name slider). */
    ParameterSlider& addSlider (std::unique_ptr<ParameterSlider> slider, int minimum, int maximum, int parameterId,
                                const juce::String& label, juce::Rectangle<int> labelBounds,
                                juce::Rectangle<int> bounds, int textBoxWidth = 50);

    juce::ToggleButton& addToggle (const char* name, const juce::String& buttonText, int parameterId,
                                   const juce::String& label, juce::Rectangle<int> labelBounds,
                                   juce::Rectangle<int> bounds);

    juce::TextEditor& addNameEditor (const char* name, const juce::String& label, juce::Rectangle<int> labelBounds,
                                     juce::Rectangle<int> bounds);

    /** The label of the row that holds `control` gets a style of its own. */
    void setLabelStyle (const juce::Component& control, LabelStyle style);

    /** A label of its own style beside the rows' labels. */
    void addLabel (const juce::String& text, juce::Rectangle<int> bounds, LabelStyle style);

    /** A line of that colour filling `bounds` (one pixel high or wide). */
    void addLine (juce::Rectangle<int> bounds, juce::Colour colour);

    /** Replaces the enable rule of the row that holds `control`. */
    void setEnableRule (const juce::Component& control, std::function<bool()> rule);

    /** The label of the row that holds `control` is painted at its own height
        (a long label in a narrow box), in its style otherwise. */
    void setLabelHeight (const juce::Component& control, float height);

    /** The slider's value text shows only while every target agrees. */
    void showValueTextOnlyWhenSame (const ParameterSlider& slider);

    /** The combo box selects nothing while the targets disagree (rather
        than keeping what it showed). */
    void showChoiceOnlyWhenSame (const WheelSupportedComboBox& box);

private:
    Row& addRow (RowKind kind, std::unique_ptr<juce::Component> control, int parameterId, const juce::String& label,
                 juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds);
    Row* findRow (const juce::Component& control);
    void loadRow (const Row& row);
    void renameTargets (juce::TextEditor& editor);

    std::vector<Row> rows;
    std::vector<Label> labels;
    std::vector<Line> lines;
    juce::OwnedArray<juce::Component> controls;
    std::vector<std::pair<const juce::Component*, std::function<std::optional<double>()>>> convertedSliders;
    LabelStyle labelStyle;

    JUCE_DECLARE_NON_COPYABLE (LabelledRowsEditPage)
};
