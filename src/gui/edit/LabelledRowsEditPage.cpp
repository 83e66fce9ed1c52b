/*
 * Builds edit pages as rows of a label plus a control, on either base: ParameterEditComponent,
 * where editsScenes holds and changes go through the undo manager to every target of the current
 * scene, or GlobalParameterEditComponent, where changes go straight into the global data. The
 * add... methods create a control and hook its change callback to a write. load reads every row
 * back from the data with no notifications, then sets which controls are enabled. Converted rows
 * keep their own read function in convertedValues, and load uses it in place of the plain
 * parameter. Name rows try the typed name on a copy of the block before anything is stored.
 */
#include "gui/edit/LabelledRowsEditPage.h"

#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/undo/UndoActions.h"
#include "gui/widgets/DocumentTextEditor.h"
#include "platform/OutsideText.h"

namespace
{
    /** A copy of a block's bytes, to try a name on before it is stored. */
    class BlockCopy : public Data
    {
    public:
        // Copies the bytes once, so setName on the copy never touches the document's block.
        explicit BlockCopy (const Data& original)
            : bytes (original.getData(), original.getData() + original.getSize())
        {
        }

        int getSize() const override { return (int) bytes.size(); }
        juce::uint8* getData() override { return bytes.data(); }
        const juce::uint8* getData() const override { return bytes.data(); }
        void initialise() override {}

    private:
        std::vector<juce::uint8> bytes;
    };

    /** The name a change of the editor stores, through the accessor that
        keeps it in `block`; nothing when the name read back would not
        change (a name the model refuses, or one that stores what is there
        already). */
    template <typename Accessor>
    std::optional<juce::String> nameToStore (const Accessor& accessor, const Data& block, const juce::String& name)
    {
        // The trial works on a copy. The editor's text is only stored when the model would read
        // back something different from what it reads back now.
        BlockCopy trial (block);
        accessor.setName (trial, name);
        if (accessor.getName (trial) != accessor.getName (block))
            return name;
        return std::nullopt;
    }

    /** What a name editor shows of the name kept in `block`: the name as it
        reads back, and the blanks typed after it as far as the field holds
        them. Those store nothing yet (the name reads back without them), but
        the next character that follows stores them with it, so that a name
        of several words can be typed; a blank past the field's end would
        store nothing ever, and goes. */
    template <typename Accessor>
    juce::String nameToShow (const Accessor& accessor, const Data& block, const juce::String& typed)
    {
        // Example: stored "Ab", typed "Ab  ": blanks is 2, the text starts with the stored name
        // and the rest is only spaces, so the room is worked out below.
        const auto stored = accessor.getName (block);
        const auto blanks = typed.length() - stored.length();
        // Any other edit, such as letters past the name, shows the stored name, which undoes a
        // refused keystroke.
        if (blanks <= 0 || ! typed.startsWith (stored) || ! typed.substring (stored.length()).containsOnly (" "))
            return stored;

        // The room after the name, tried with as many letters on a copy.
        BlockCopy trial (block);
        accessor.setName (trial, stored + juce::String::repeatedString ("x", blanks));
        // Example continued: if the trial "Abxx" reads back as "Abx", the room is jlimit(0, 2, 1)
        // = 1, so the editor shows "Ab " and the second blank goes.
        const auto room = juce::jlimit (0, blanks, accessor.getName (trial).length() - stored.length());
        return stored + juce::String::repeatedString (" ", room);
    }

    /** The environment's global accessor and global data; both null where
        either is missing. */
    std::pair<GlobalParameterDataAccessor*, GlobalData*> currentGlobalName()
    {
        auto* environment = getCurrentDeviceEnvironment();
        auto* accessor = environment != nullptr ? environment->getGlobalParameterDataAccessor() : nullptr;
        auto* global = environment != nullptr ? environment->getGlobalData() : nullptr;
        // Both come back null together, so a caller that finds the accessor non-null can also use
        // the global data.
        if (accessor == nullptr || global == nullptr)
            return { nullptr, nullptr };
        return { accessor, global };
    }

    /** Item `value` of the box; nothing for a value without an item (an
        untouched byte, a value from a file). */
    void showChoice (juce::ComboBox& box, int value)
    {
        // Items are added with IDs from 1, so item index i stands for stored value i. Selecting ID
        // 0 clears the box.
        if (value >= 0 && value < box.getNumItems())
            box.setSelectedItemIndex (value, juce::dontSendNotification);
        else
            box.setSelectedId (0, juce::dontSendNotification);
    }

    /** The bytes of a name kept by bytes: its UTF-8 bytes up to `length`,
        zero-padded, the last one 0. Nothing when one is not ASCII. */
    std::optional<std::vector<int>> nameBytes (const juce::String& name, int length)
    {
        // Example: "Hi" with length 8 gives 72, 105 and then six zeros. The loop stops at length -
        // 1, so the last byte is always 0.
        std::vector<int> bytes ((size_t) length, 0);
        const auto utf8 = name.toRawUTF8();
        for (int i = 0; i < length - 1 && utf8[i] != 0; ++i)
        {
            const auto byte = (unsigned char) utf8[i];
            // One byte of 0x80 or more rejects the whole name, not just that character.
            if (byte >= 0x80)
                return std::nullopt;
            bytes[(size_t) i] = byte;
        }
        return bytes;
    }
}

// Scene pages can edit several targets at once, so they take a list.
template <typename PageBase>
LabelledRowsPage<PageBase>::LabelledRowsPage (const juce::Array<ParameterInformation*>& targetsToEdit, LabelStyle style) requires (editsScenes)
    : PageBase (targetsToEdit), labelStyle (style)
{
}

// Global pages edit one group, so they take a single target.
template <typename PageBase>
LabelledRowsPage<PageBase>::LabelledRowsPage (ParameterInformation* targetToEdit, LabelStyle style) requires (! editsScenes)
    : PageBase (targetToEdit), labelStyle (style)
{
}

template <typename PageBase>
LabelledRow& LabelledRowsPage<PageBase>::addRow (RowKind kind, std::unique_ptr<juce::Component> control, int parameterId,
                                                 const juce::String& label, juce::Rectangle<int> labelBounds,
                                                 juce::Rectangle<int> bounds)
{
    // The page owns the control from here on. Rows and callbacks only hold raw pointers to it.
    auto* added = controls.add (control.release());
    this->addAndMakeVisible (added);
    // Fields after the control pointer start empty: no enable rule, value always shown, the page's
    // label style, length 0. The label is translated once, here.
    rows.push_back ({ kind, text (label), labelBounds, added, bounds, parameterId, nullptr, false, std::nullopt, 0 });
    return rows.back();
}

template <typename PageBase>
WheelSupportedComboBox& LabelledRowsPage<PageBase>::addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                                                 const juce::String& label, juce::Rectangle<int> labelBounds,
                                                                 juce::Rectangle<int> bounds)
{
    // The cast holds because this call just made the control a WheelSupportedComboBox.
    auto& box = *static_cast<WheelSupportedComboBox*> (
        addRow (RowKind::comboBox, std::make_unique<WheelSupportedComboBox> (name), parameterId, label, labelBounds, bounds).control);
    setUpComboBox (box);

    juce::StringArray shown;
    for (const auto& item : items)
        shown.add (text (item));
    box.addItemList (shown, 1);

    // The box and the row live as long as the page, so capturing both is sound. An index of -1
    // (nothing selected) writes nothing.
    box.onChange = [this, &box, parameterId] {
        if (const auto position = box.getSelectedItemIndex(); position >= 0)
            this->setParameter (parameterId, position);
    };
    return box;
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::setUpComboBox (WheelSupportedComboBox& box)
{
    // Every combo box on a page gets the same set-up. With nothing selected it shows no text,
    // which is what load leaves when the targets disagree.
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setTextWhenNothingSelected ({});
    box.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
}

template <typename PageBase>
WheelSupportedComboBox& LabelledRowsPage<PageBase>::addTwoByteComboBox (std::unique_ptr<WheelSupportedComboBox> boxToOwn,
                                                                        TwoByteValue value, const juce::String& label,
                                                                        juce::Rectangle<int> labelBounds,
                                                                        juce::Rectangle<int> bounds)
{
    // The row has no parameter id (-1), so load does not read it directly, and only an enable rule
    // can disable it.
    auto& box = *static_cast<WheelSupportedComboBox*> (addRow (RowKind::comboBox, std::move (boxToOwn), -1, label, labelBounds, bounds).control);
    setUpComboBox (box);
    box.onChange = [this, &box, value] {
        if (const auto position = box.getSelectedItemIndex(); position >= 0)
            storeTwoByteValue (value, position);
    };
    // Registering here makes loadRow show the combined two-byte value, rounded to an item index,
    // in place of a single parameter.
    convertedValues.emplace_back (&box, [this, value]() -> std::optional<double> {
        if (const auto shown = twoByteValueShown (value))
            return (double) *shown;
        return std::nullopt;
    });
    return box;
}

template <typename PageBase>
std::optional<int> LabelledRowsPage<PageBase>::twoByteValueShown (TwoByteValue value) const
{
    // If either byte differs between targets, nothing is shown, and the control keeps what it
    // showed before.
    if (! this->isParameterSame (value.lowId) || ! this->isParameterSame (value.highId))
        return std::nullopt;
    // Example: high 3 and low 16 give 3 * 256 + 16 = 784.
    return this->getParameter (value.highId) * 256 + this->getParameter (value.lowId);
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::storeTwoByteValue (TwoByteValue value, int units)
{
    // Example: 784 splits into low 784 & 0xff = 16 and high 784 >> 8 = 3.
    const ParameterValue low { value.lowId, units & 0xff }, high { value.highId, units >> 8 };
    // Some models need the high byte written before the low one. setParameterValues applies the
    // values in this order.
    const ParameterValue inOrder[] { value.highWrittenFirst ? high : low, value.highWrittenFirst ? low : high };
    setParameterValues (inOrder);
}

template <typename PageBase>
ParameterSlider& LabelledRowsPage<PageBase>::addSlider (const char* name, int minimum, int maximum, int parameterId,
                                                        const juce::String& label, juce::Rectangle<int> labelBounds,
                                                        juce::Rectangle<int> bounds, int textBoxWidth)
{
    return addSlider (std::make_unique<ParameterSlider> (name), minimum, maximum, parameterId, label, labelBounds, bounds, textBoxWidth);
}

template <typename PageBase>
ParameterSlider& LabelledRowsPage<PageBase>::addSlider (std::unique_ptr<ParameterSlider> sliderToOwn, int minimum, int maximum,
                                                        int parameterId, const juce::String& label,
                                                        juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                        int textBoxWidth)
{
    auto& slider = *static_cast<ParameterSlider*> (
        addRow (RowKind::slider, std::move (sliderToOwn), parameterId, label, labelBounds, bounds).control);
    // Steps of 1, so the slider only ever gives whole values.
    slider.setRange (minimum, maximum, 1.0);
    slider.setSliderStyle (juce::Slider::IncDecButtons);
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, textBoxWidth, 20);
    // The slider's value goes straight to the parameter, with no conversion.
    slider.onValueChange = [this, &slider, parameterId] {
        this->setParameter (parameterId, (int) slider.getValue());
    };
    return slider;
}

template <typename PageBase>
ParameterSlider& LabelledRowsPage<PageBase>::addConvertedSlider (const char* name, juce::Range<double> range, double interval,
                                                                 int parameterId, std::function<std::optional<double>()> shownValue,
                                                                 std::function<void (double)> store, const juce::String& label,
                                                                 juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                                 int textBoxWidth)
{
    // The range 0..1 and the plain write set up by addSlider are replaced at once below. The
    // parameter id is kept so that enabling still follows the parameter.
    auto& slider = addSlider (name, 0, 1, parameterId, label, labelBounds, bounds, textBoxWidth);
    slider.setRange (range, interval);
    slider.onValueChange = [&slider, store = std::move (store)] { store (slider.getValue()); };
    // From here on loadRow shows shownValue() for this slider instead of the raw parameter.
    convertedValues.emplace_back (&slider, std::move (shownValue));
    return slider;
}

template <typename PageBase>
ParameterSlider& LabelledRowsPage<PageBase>::addTwoByteSlider (const char* name, juce::Range<double> range, double interval,
                                                               TwoByteValue value, const juce::String& label,
                                                               juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                               int textBoxWidth)
{
    // The id -1 means the row is never enabled or disabled by a parameter, only by a rule.
    return addConvertedSlider (
        name, range, interval, -1,
        [this, value]() -> std::optional<double> {
            // The shown value is the stored units divided by scale, and the store below multiplies
            // by scale again.
            if (const auto units = twoByteValueShown (value))
                return *units / value.scale;
            return std::nullopt;
        },
        [this, value] (double shown) {
        // Rounded rather than cut: a step such as 0.1 is no exact binary number.
        storeTwoByteValue (value, juce::roundToInt (shown * value.scale));
        },
        label, labelBounds, bounds, textBoxWidth);
}

template <typename PageBase>
ParameterSlider& LabelledRowsPage<PageBase>::addOffsetSlider (const char* name, int minimumShown, int maximumShown, int offset,
                                                              int parameterId, const juce::String& label,
                                                              juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds,
                                                              int textBoxWidth)
{
    // Example: offset 1 shows a stored 0 as 1, and a shown 16 stores 15.
    return addConvertedSlider (
        name, { (double) minimumShown, (double) maximumShown }, 1.0, parameterId,
        [this, parameterId, offset]() -> std::optional<double> {
            // If the targets disagree, nothing is shown, so the slider keeps its last value.
            if (! this->isParameterSame (parameterId))
                return std::nullopt;
            return this->getParameter (parameterId) + offset;
        },
        [this, parameterId, offset] (double shown) { this->setParameter (parameterId, (int) shown - offset); },
        label, labelBounds, bounds, textBoxWidth);
}

template <typename PageBase>
juce::ToggleButton& LabelledRowsPage<PageBase>::addToggle (const char* name, const juce::String& buttonText, int parameterId,
                                                           const juce::String& label, juce::Rectangle<int> labelBounds,
                                                           juce::Rectangle<int> bounds)
{
    // The button's caption is the translated buttonText. Its component name is set separately
    // below.
    auto& button = *static_cast<juce::ToggleButton*> (
        addRow (RowKind::toggle, std::make_unique<juce::ToggleButton> (text (buttonText)), parameterId, label, labelBounds, bounds).control);
    button.setName (name);
    button.onClick = [this, &button, parameterId] {
        // The toggle stores 1 when on and 0 when off. load treats any non-zero value as on.
        this->setParameter (parameterId, button.getToggleState() ? 1 : 0);
    };
    return button;
}

namespace
{
    // Name editors are one line and editable, with a caret and the context menu.
    juce::TextEditor& setUpNameEditor (juce::TextEditor& editor)
    {
        editor.setMultiLine (false);
        editor.setReadOnly (false);
        editor.setCaretVisible (true);
        editor.setPopupMenuEnabled (true);
        return editor;
    }
}

template <typename PageBase>
juce::TextEditor& LabelledRowsPage<PageBase>::addNameEditor (const char* name, const juce::String& label,
                                                             juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds)
{
    // The id is -1 because the name is read and written through the accessor's name calls, not a
    // parameter. load therefore never disables this row by parameter.
    auto& editor = setUpNameEditor (*static_cast<juce::TextEditor*> (
        addRow (RowKind::name, std::make_unique<DocumentTextEditor> (name), -1, label, labelBounds, bounds).control));
    // Each keystroke tries a rename, and rename puts the text back to what was stored.
    editor.onTextChange = [this, &editor] { rename (editor); };
    editor.onReturnKey = [this, &editor] { rename (editor); };
    return editor;
}

template <typename PageBase>
juce::TextEditor& LabelledRowsPage<PageBase>::addNameBytesEditor (const char* name, int firstParameterId, int length,
                                                                  const juce::String& label, juce::Rectangle<int> labelBounds,
                                                                  juce::Rectangle<int> bounds) requires (editsScenes)
{
    // The name's bytes are the parameters from firstParameterId up to firstParameterId + length -
    // 1.
    auto& row = addRow (RowKind::nameBytes, std::make_unique<DocumentTextEditor> (name), firstParameterId, label, labelBounds, bounds);
    row.length = length;
    auto& editor = setUpNameEditor (*static_cast<juce::TextEditor*> (row.control));
    // The callbacks keep the row's index, not a reference. A later addRow can grow the vector and
    // move its rows.
    const auto rowIndex = rows.size() - 1;
    editor.onTextChange = [this, rowIndex] { writeNameBytes (rows[rowIndex]); };
    editor.onReturnKey = [this, rowIndex] { writeNameBytes (rows[rowIndex]); };
    return editor;
}

template <typename PageBase>
LabelledRow* LabelledRowsPage<PageBase>::findRow (const juce::Component& control)
{
    // This is a linear search by control pointer. A control that belongs to no row gives null, and
    // the setters below then do nothing.
    for (auto& row : rows)
        if (row.control == &control)
            return &row;
    return nullptr;
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::setLabelStyle (const juce::Component& control, LabelStyle style)
{
    if (auto* row = findRow (control))
        row->labelStyle = style;
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::addLabel (const juce::String& labelText, juce::Rectangle<int> bounds, LabelStyle style)
{
    // Free labels are only painted. They have no control and are never hidden.
    labels.push_back ({ text (labelText), bounds, style });
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::addLine (juce::Rectangle<int> bounds, juce::Colour colour)
{
    // Lines are painted as filled rectangles under everything else.
    lines.push_back ({ bounds, colour });
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::setEnableRule (const juce::Component& control, std::function<bool()> rule)
{
    // A rule takes the place of the parameter's own enable check in load.
    if (auto* row = findRow (control))
        row->enableRule = std::move (rule);
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::setLabelHeight (const juce::Component& control, float height)
{
    if (auto* row = findRow (control))
    {
        // Starts from the row's own style, or the page's default if it has none, and changes only
        // the height.
        auto style = row->labelStyle.value_or (labelStyle);
        style.height = height;
        row->labelStyle = style;
    }
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::showValueTextOnlyWhenSame (const ParameterSlider& slider)
{
    // When the targets disagree, the slider's value text is hidden rather than left showing one
    // target's value.
    if (auto* row = findRow (slider))
        row->valueOnlyWhenSame = true;
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::showChoiceOnlyWhenSame (const WheelSupportedComboBox& box)
{
    // When the targets disagree, the box is cleared rather than left on a stale item.
    if (auto* row = findRow (box))
        row->valueOnlyWhenSame = true;
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::setParameterValues (std::span<const ParameterValue> values)
{
    // Scene pages: one undo transaction holds every value for every target, so a single undo
    // reverts them all.
    if constexpr (editsScenes)
    {
        auto* environment = getCurrentDeviceEnvironment();
        auto* undoManager = getCurrentUndoManager();
        if (environment == nullptr || undoManager == nullptr)
            return;

        const auto scene = environment->getCurrentScene();
        // A missing environment or undo manager above means nothing is written at all.
        undoManager->beginNewTransaction (ParameterEditComponent::transactionName);
        // Values are applied in the order given for each target, which keeps the byte order that
        // storeTwoByteValue chose.
        for (const auto& change : values)
            for (auto* target : this->targets)
                if (target != nullptr)
                    undoManager->perform (new SetParameterAction (scene, target->controllerType, target->controllerIndex,
                                                                  change.parameterId, change.value),
                                          ParameterEditComponent::transactionName);
    }
    else
    {
        // Global pages: each value is written straight away with no undo, and each write posts its
        // own message 1.
        for (const auto& change : values)
            this->setParameter (change.parameterId, change.value);
    }
}

template <typename PageBase>
bool LabelledRowsPage<PageBase>::isEnabledForEveryTarget (int parameterId) const
{
    auto* environment = getCurrentDeviceEnvironment();

    if constexpr (editsScenes)
    {
        auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
        auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
        // Without an accessor or scene the answer is true, so controls stay enabled.
        if (accessor == nullptr || scene == nullptr)
            return true;

        // One target that has the parameter disabled is enough to disable the control for all of
        // them.
        for (auto* target : this->targets)
            if (target != nullptr && ! accessor->isParameterEnabled (scene, target->controllerType, target->controllerIndex, parameterId))
                return false;
        return true;
    }
    else
    {
        // Global pages treat a missing accessor, global data or group the same way, as enabled.
        const auto [accessor, global] = currentGlobalName();
        auto* group = this->getTarget();
        return accessor == nullptr || group == nullptr
            || accessor->isParameterEnabled (global, group->controllerType, group->controllerIndex, parameterId);
    }
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::rename (juce::TextEditor& editor)
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();
    // An undo manager is needed on both kinds of page, because renames are always undoable.
    if (environment == nullptr || undoManager == nullptr)
        return;

    if constexpr (editsScenes)
    {
        auto* accessor = environment->getSceneDataAccessor();
        auto* scene = environment->getCurrentSceneData();
        if (accessor == nullptr || scene == nullptr)
            return;

        // A name the model refuses, or one that changes nothing, makes no undo step.
        if (const auto name = nameToStore (*accessor, *scene, editor.getText()))
        {
            // Every target gets the same name in the same scene, inside one transaction.
            const auto sceneIndex = environment->getCurrentScene();
            undoManager->beginNewTransaction (renameTransactionName);
            for (auto* target : this->targets)
                if (target != nullptr)
                    undoManager->perform (new SetSceneNameAction (sceneIndex, *name, *target), renameTransactionName);
        }
    }
    else
    {
        const auto [accessor, global] = currentGlobalName();
        auto* group = this->getTarget();
        if (accessor == nullptr || group == nullptr)
            return;

        if (const auto name = nameToStore (*accessor, *global, editor.getText()))
        {
            // A global rename is one SetDeviceNameAction on the page's group, so it can be undone
            // even though other global edits cannot.
            undoManager->beginNewTransaction (renameTransactionName);
            undoManager->perform (new SetDeviceNameAction (*name, *group), renameTransactionName);
        }
    }

    // What was stored, at once: a keystroke that stores nothing makes no
    // step, so no refresh of the data would follow it.
    loadName (editor);
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::writeNameBytes (const Row& row)
{
    if constexpr (editsScenes)
    {
        // A name that is not ASCII is kept out whole; characters past the
        // field's room are not written.
        if (const auto bytes = nameBytes (static_cast<juce::TextEditor*> (row.control)->getText(), row.length))
        {
            std::vector<ParameterValue> changes;
            // Stays false when every byte already matches in every target, so an unchanged
            // keystroke adds no undo step.
            bool changesAByte = false;
            for (int i = 0; i < row.length; ++i)
            {
                const int id = row.parameterId + i;
                changes.push_back ({ id, (*bytes)[(size_t) i] });
                // A byte that differs between targets counts as a change, so writing makes the
                // targets agree.
                changesAByte = changesAByte || ! this->isParameterSame (id) || this->getParameter (id) != (*bytes)[(size_t) i];
            }

            if (changesAByte)
                setParameterValues (changes);
        }

        // What was stored, at once, whether the keystroke wrote or not.
        loadNameBytes (row);
    }
    else
    {
        // Global pages cannot add name-byte rows, because addNameBytesEditor needs editsScenes.
        juce::ignoreUnused (row);
    }
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::loadName (juce::TextEditor& editor)
{
    juce::String shown;
    if constexpr (editsScenes)
    {
        auto* environment = getCurrentDeviceEnvironment();
        auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
        auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
        if (accessor == nullptr || scene == nullptr)
            return;
        shown = nameToShow (*accessor, *scene, editor.getText());
    }
    else
    {
        const auto [accessor, global] = currentGlobalName();
        // A non-null accessor means the global data is there too, as currentGlobalName sets both
        // or neither.
        if (accessor == nullptr)
            return;
        shown = nameToShow (*accessor, *global, editor.getText());
    }

    // Compares before setting, so the caret is not moved while the text is already right.
    if (shown != editor.getText())
        editor.setText (shown, juce::dontSendNotification);
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::loadNameBytes (const Row& row)
{
    // The bytes up to the first zero byte, blanks included. A file or a
    // dump may bring bytes the device never keeps: they read as any name
    // from outside does.
    std::string bytes;
    // Stops at length - 1, which matches nameBytes keeping the last byte 0. Each value is masked
    // to one byte.
    for (int i = 0; i < row.length - 1; ++i)
    {
        const int byte = this->getParameter (row.parameterId + i) & 0xff;
        if (byte == 0)
            break;
        bytes += (char) byte;
    }
    // Bytes from outside are read through the platform's conversion, never taken as UTF-8
    // directly.
    const auto name = platform::textFromOutsideBytes (bytes);

    auto& editor = *static_cast<juce::TextEditor*> (row.control);
    // The text is only replaced when it differs, with no notification, so loading never writes the
    // name back.
    if (name != editor.getText())
        editor.setText (name, juce::dontSendNotification);
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::loadRow (const Row& row)
{
    // Name rows read through the accessor's name calls, not through a parameter id.
    if (row.kind == RowKind::name)
    {
        loadName (*static_cast<juce::TextEditor*> (row.control));
        return;
    }

    if (row.kind == RowKind::nameBytes)
    {
        loadNameBytes (row);
        return;
    }

    // A converted control (offset, two-byte or any addConvertedSlider) is read only through its
    // own function. When that gives nothing, the control keeps its last value.
    for (const auto& [control, shownValue] : convertedValues)
    {
        if (control != row.control)
            continue;
        if (const auto value = shownValue())
        {
            if (row.kind == RowKind::comboBox)
                showChoice (*static_cast<juce::ComboBox*> (row.control), juce::roundToInt (*value));
            else
                static_cast<juce::Slider*> (row.control)->setValue (*value, juce::dontSendNotification);
        }
        return;
    }

    // Rows that reach this point read one parameter directly.
    const bool same = this->isParameterSame (row.parameterId);

    // Only rows marked by showValueTextOnlyWhenSame or showChoiceOnlyWhenSame change how they look
    // when the targets disagree.
    if (row.valueOnlyWhenSame)
    {
        if (row.kind == RowKind::slider)
            static_cast<ParameterSlider*> (row.control)->setValueTextVisible (same);
        else if (row.kind == RowKind::comboBox && ! same)
            static_cast<juce::ComboBox*> (row.control)->setSelectedId (0, juce::dontSendNotification);
    }

    // If the targets disagree, every other control keeps whatever it showed before.
    if (! same)
        return;

    // Values are set without notifications, so loading never writes back or makes an undo step.
    const auto value = this->getParameter (row.parameterId);
    switch (row.kind)
    {
        case RowKind::comboBox:
            showChoice (*static_cast<juce::ComboBox*> (row.control), value);
            break;
        case RowKind::slider:
            static_cast<juce::Slider*> (row.control)->setValue (value, juce::dontSendNotification);
            break;
        // Any non-zero value shows the toggle as on.
        case RowKind::toggle:
            static_cast<juce::Button*> (row.control)->setToggleState (value != 0, juce::dontSendNotification);
            break;
        case RowKind::name:
        case RowKind::nameBytes:
            break;
    }
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::load()
{
    // Every row is read first, so an enable rule sees the values as they are now.
    for (const auto& row : rows)
        loadRow (row);

    for (const auto& row : rows)
    {
        // A rule comes before the parameter check. Rows with no id (-1) and name-byte rows keep
        // their enabled state unless a rule is set.
        if (row.enableRule != nullptr)
            row.control->setEnabled (row.enableRule());
        else if (row.parameterId >= 0 && row.kind != RowKind::nameBytes)
            row.control->setEnabled (isEnabledForEveryTarget (row.parameterId));
    }
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::resized()
{
    // Only the controls are placed here. Labels and lines are drawn at fixed bounds in paint.
    for (const auto& row : rows)
        row.control->setBounds (row.controlBounds);
}

juce::Font RowLabelStyle::makeFont() const
{
    const auto styleFlags = bold ? juce::Font::bold : juce::Font::plain;
    // A null typeface name uses the default typeface at this height.
    auto font = typefaceName != nullptr ? juce::Font (typefaceName, height, styleFlags) : juce::Font (height, styleFlags);
    // Asks for the "Regular" style by name when the flag is set.
    return regularTypefaceStyle ? font.withTypefaceStyle ("Regular") : font;
}

template <typename PageBase>
void LabelledRowsPage<PageBase>::paint (juce::Graphics& g)
{
    // Lines are drawn first, so the labels appear on top of them.
    for (const auto& line : lines)
    {
        g.setColour (line.colour);
        g.fillRect (line.bounds);
    }

    for (const auto& row : rows)
    {
        // A page hides the rows that mean nothing in the current state; their labels go with them.
        if (! row.control->isVisible())
            continue;

        // A row without its own style uses the page's style from the constructor.
        const auto& style = row.labelStyle.has_value() ? *row.labelStyle : labelStyle;
        g.setColour (style.colour);
        g.setFont (style.makeFont());
        g.drawText (row.label, row.labelBounds, style.justification, true);
    }

    // Free labels are drawn last and always, whatever the controls show.
    for (const auto& label : labels)
    {
        g.setColour (label.style.colour);
        g.setFont (label.style.makeFont());
        g.drawText (label.text, label.bounds, label.style.justification, true);
    }
}

// The template is defined in this file, so only these two bases can be used with it.
template class LabelledRowsPage<ParameterEditComponent>;
template class LabelledRowsPage<GlobalParameterEditComponent>;
