#pragma once

#include "gui/edit/GlobalParameterEditComponent.h"
#include "gui/edit/ParameterEditComponent.h"
#include "gui/widgets/ParameterSlider.h"
#include "gui/widgets/WheelSupportedComboBox.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

/** How a labelled-rows page paints its labels. */
struct RowLabelStyle
{
    float height = 15.0f;
    bool regularTypefaceStyle = false; ///< the font's "Regular" style rather than the default
    juce::Justification justification = juce::Justification::centredRight;
    bool bold = false;
    const char* typefaceName = nullptr; ///< null: the default typeface
    juce::Colour colour { 0xffffffff }; ///< white unless a label stands out (a warning)

    juce::Font makeFont() const;
};

/** The kinds of row a labelled-rows page holds. */
enum class RowKind {
    comboBox,
    slider,
    toggle,
    name, ///< the scene's name on a scene page, the device's name on a global page
    nameBytes ///< a name kept as one parameter per byte (a wireless device name in a scene)
};

/** One row: a painted label and the control it names. */
struct LabelledRow
{
    RowKind kind;
    juce::String label;
    juce::Rectangle<int> labelBounds;
    juce::Component* control = nullptr;
    juce::Rectangle<int> controlBounds;
    int parameterId = -1; ///< -1 for a name row; the first byte's parameter for a name kept by bytes
    std::function<bool()> enableRule; ///< null: the default rule
    bool valueOnlyWhenSame = false; ///< a slider hides its text, a combo box selects nothing
    std::optional<RowLabelStyle> labelStyle; ///< nothing: the page's style
    int length = 0; ///< the bytes of a name kept by bytes
};

/**
    The page most models build their pages from: rows of a painted label and
    one control, each control bound to one parameter. Built on either base of
    the edit pages:

    - LabelledRowsEditPage (a ParameterEditComponent): the controllers
      selected on the panel; a control shows the first target's value when
      all targets agree and keeps its state otherwise; a user change writes
      the value to every target as one undo transaction.
    - LabelledGlobalRowsPage (a GlobalParameterEditComponent): one group of
      the global data; a change is written at once (no undo), marks the
      global data modified and posts message 1, on which every page of the
      window shows the data again.

    Row kinds:
    - Combo boxes: item n stands for value n; a choice writes its position;
      a value without an item shows nothing. A box of the model's own kind
      can stand for a value kept in two bytes (addTwoByteComboBox).
    - Sliders: increment/decrement buttons, step 1, an editable text box on
      the left; a change writes the value as an integer.
    - Converted sliders: a slider whose value the page works out from the
      parameters and writes back to them itself: a value kept in two bytes
      (addTwoByteSlider), one shown at an offset from what is stored
      (addOffsetSlider), or any other rule (addConvertedSlider).
    - Toggles: a button whose state is the value 0 or 1.
    - The name editor: on a scene page the current scene's name, every change
      renaming the targets' scene as one undo step ("SetSceneName"); on a
      global page the device's name kept in the global data, every change
      one undo step ("SetDeviceName"), the one undoable global edit. Both
      through the model's accessor, which pads the name and refuses what is
      not ASCII.
    - The name kept by bytes (scene pages): a name the model keeps as one
      parameter per character, zero-padded, its last byte always 0; every
      change writes all of its bytes as one undo step.

    After every change a name editor shows what is kept, at once: characters
    past the field's room and a name that is refused go from it again.
    Blanks typed at the end stay as far as the field holds them (stored at
    once where the name is kept by bytes, with the next character
    otherwise), so that a name of several words can be typed. A change that
    stores nothing new and a name that is refused make no undo step and mark
    nothing modified. Its undo and redo keys are the document's
    (DocumentTextEditor).

    Loading sends no change notifications. After every load each row is
    enabled by its rule: by default while every target reports the parameter
    enabled. A row whose control is hidden paints no label. Labels and items
    are shown as given, or through the framework's translation where the page
    translates its texts (setTextsTranslated); pages with labels of several
    styles add them apart from the rows, with the lines that divide the page.
    Message thread only.
*/
template <typename PageBase>
class LabelledRowsPage : public PageBase
{
public:
    static_assert (std::is_same_v<PageBase, ParameterEditComponent> || std::is_same_v<PageBase, GlobalParameterEditComponent>);
    static constexpr bool editsScenes = std::is_same_v<PageBase, ParameterEditComponent>;

    using LabelStyle = RowLabelStyle;
    using Row = LabelledRow;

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

    /** One parameter's value, for a change of several at once. */
    struct ParameterValue
    {
        int parameterId;
        int value;
    };

    /** A value kept in two bytes of `scale` units per shown unit (a tempo of
        0.1 BPM), each byte a parameter. */
    struct TwoByteValue
    {
        int lowId, highId;
        double scale = 1.0;
        bool highWrittenFirst = false; ///< the order of the two writes
    };

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshFromData (const Message4Param&) override { load(); }

    /** Re-reads every control from the data, enable states included. */
    void load();

    const std::vector<Row>& getRows() const noexcept { return rows; }
    const std::vector<Label>& getLabels() const noexcept { return labels; }

    /** The default enable rule: every target reports the parameter enabled
        (true while there is nothing to ask). */
    bool isEnabledForEveryTarget (int parameterId) const;

    /** The transaction a name change makes. */
    static constexpr const char* renameTransactionName = editsScenes ? "SetSceneName" : "SetDeviceName";

protected:
    explicit LabelledRowsPage (const juce::Array<ParameterInformation*>& targets, LabelStyle style = {}) requires (editsScenes);
    explicit LabelledRowsPage (ParameterInformation* target, LabelStyle style = {}) requires (! editsScenes);

    /** Labels, painted labels and items added from now on go through the
        framework's translation. */
    void setTextsTranslated (bool shouldTranslate) noexcept { textsTranslated = shouldTranslate; }

    WheelSupportedComboBox& addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                         const juce::String& label, juce::Rectangle<int> labelBounds,
                                         juce::Rectangle<int> bounds);

    ParameterSlider& addSlider (const char* name, int minimum, int maximum, int parameterId,
                                const juce::String& label, juce::Rectangle<int> labelBounds,
                                juce::Rectangle<int> bounds, int textBoxWidth = 50);

    /** A slider that shows something other than one parameter's value: a
        value kept in several parameters, or stored in other units than the
        page shows. `shownValue` gives what to show from the parameters
        (nothing leaves the slider as it is, as while targets disagree);
        `store` writes a value the user set, through setParameter or
        setParameters. `parameterId` is the parameter the row stands for where
        there is one (its default enable rule), -1 where it stands for
        several. */
    ParameterSlider& addConvertedSlider (const char* name, juce::Range<double> range, double interval, int parameterId,
                                         std::function<std::optional<double>()> shownValue,
                                         std::function<void (double)> store, const juce::String& label,
                                         juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                         int textBoxWidth = 50);

    /** A slider of a value kept in two bytes (low byte, high byte): shows
        (high x 256 + low) / scale, and writes the value x scale, rounded to
        a whole number, back as its two bytes. */
    ParameterSlider& addTwoByteSlider (const char* name, juce::Range<double> range, double interval, TwoByteValue value,
                                       const juce::String& label, juce::Rectangle<int> labelBounds,
                                       juce::Rectangle<int> bounds, int textBoxWidth = 50);

    /** A combo box of the page's own kind (one that brings its items, such
        as a chooser of a long list) standing for a value kept in two bytes
        (low byte, high byte): item n stands for high x 256 + low, a choice
        writes its position back as the two bytes, and a value without an item
        shows nothing (and is written only when the user chooses). The
        box's own items are kept; `value.scale` is not used. */
    WheelSupportedComboBox& addTwoByteComboBox (std::unique_ptr<WheelSupportedComboBox> box, TwoByteValue value,
                                                const juce::String& label, juce::Rectangle<int> labelBounds,
                                                juce::Rectangle<int> bounds);

    /** A slider that shows the stored value plus `offset` (a brightness
        stored from 0 and shown from 1) and stores what it shows less
        `offset`. */
    ParameterSlider& addOffsetSlider (const char* name, int minimumShown, int maximumShown, int offset, int parameterId,
                                      const juce::String& label, juce::Rectangle<int> labelBounds,
                                      juce::Rectangle<int> bounds, int textBoxWidth = 50);

    /** The same with a slider of the model's own (a note-name slider). */
    ParameterSlider& addSlider (std::unique_ptr<ParameterSlider> slider, int minimum, int maximum, int parameterId,
                                const juce::String& label, juce::Rectangle<int> labelBounds,
                                juce::Rectangle<int> bounds, int textBoxWidth = 50);

    juce::ToggleButton& addToggle (const char* name, const juce::String& buttonText, int parameterId,
                                   const juce::String& label, juce::Rectangle<int> labelBounds,
                                   juce::Rectangle<int> bounds);

    /** The scene's name (scene pages) or the device's (global pages). */
    juce::TextEditor& addNameEditor (const char* name, const juce::String& label, juce::Rectangle<int> labelBounds,
                                     juce::Rectangle<int> bounds);

    /** A name kept as `length` parameters of one byte each, from
        `firstParameterId` on (scene pages): it reads up to the first zero
        byte, is written zero-padded with its last byte 0 (so it holds at
        most length - 1 characters), and is refused whole when it is not
        ASCII. */
    juce::TextEditor& addNameBytesEditor (const char* name, int firstParameterId, int length, const juce::String& label,
                                          juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds) requires (editsScenes);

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

    /** Several parameters at once: on a scene page one undo transaction over
        every target; on a global page one direct write after another. */
    void setParameterValues (std::span<const ParameterValue> values);

private:
    Row& addRow (RowKind kind, std::unique_ptr<juce::Component> control, int parameterId, const juce::String& label,
                 juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds);
    Row* findRow (const juce::Component& control);
    void setUpComboBox (WheelSupportedComboBox& box);
    std::optional<int> twoByteValueShown (TwoByteValue value) const;
    void storeTwoByteValue (TwoByteValue value, int units);
    juce::String text (const juce::String& given) const { return textsTranslated ? TRANS (given) : given; }
    void loadRow (const Row& row);
    void loadName (juce::TextEditor& editor);
    void loadNameBytes (const Row& row);
    void rename (juce::TextEditor& editor);
    void writeNameBytes (const Row& row);

    std::vector<Row> rows;
    std::vector<Label> labels;
    std::vector<Line> lines;
    juce::OwnedArray<juce::Component> controls;
    std::vector<std::pair<const juce::Component*, std::function<std::optional<double>()>>> convertedValues;
    LabelStyle labelStyle;
    bool textsTranslated = false;

    JUCE_DECLARE_NON_COPYABLE (LabelledRowsPage)
};

extern template class LabelledRowsPage<ParameterEditComponent>;
extern template class LabelledRowsPage<GlobalParameterEditComponent>;

/** The labelled rows of a page of the controllers selected on the panel. */
using LabelledRowsEditPage = LabelledRowsPage<ParameterEditComponent>;

/** The labelled rows of a page of a global-data window. */
using LabelledGlobalRowsPage = LabelledRowsPage<GlobalParameterEditComponent>;
