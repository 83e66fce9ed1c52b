/*
 * Builds the edit pages for each kind of controller. Each page is made of labelled rows of combo
 * boxes and sliders at fixed coordinates, and each row is tied to a parameter id. The
 * mode-dependent pages re-read their rows on every data message and hide the CC-mode rows unless
 * the current scene's control mode is CC. The button pages also clear any choice the targets
 * disagree on and switch the number slider into note mode. The transport page adds the
 * DAW-function box, which shows only in the DAW modes other than Pro Tools and only for a button
 * that has a code byte.
 */
#include "models/q2070/gui/Q2070EditComponents.h"

#include "core/data/Data.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/SceneDataAccessor.h"
#include "models/q2070/Q2070Layout.h"
#include "models/shared/NoteCcSlider.h"

namespace
{
    using namespace q2070;

    // Appends "Global" after the channel items; the group and transport channel rows allow one
    // value more than the scene channel's.
    juce::StringArray channelsWithGlobal()
    {
        auto items = midiChannelItems();
        items.add (TRANS ("Global"));
        return items;
    }

    /** A label's place beside its control's row. */
    juce::Rectangle<int> labelAt (int y, int width = 128) { return { 10, y, width, 24 }; }

    // This is the x of every control; labels run from 10 to 138, just before it.
    constexpr int controlX = 155;
}

//==============================================================================
Q2070CommonEditComponent::Q2070CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : LabelledRowsEditPage (targetsToEdit)
{
    // The control-mode items stay untranslated and follow the same order as the mode names of the
    // panel readouts.
    addComboBox ("MidiChannel", midiChannelItems(), midiChannel, TRANS ("Global MIDI Channel"), labelAt (25), { controlX, 25, 96, 24 });
    addComboBox ("ControlMode", { "CC", "Cubase", "Digital Performer", "Live", "Pro Tools", "SONAR" }, controlMode,
                 TRANS ("Control Mode"), labelAt (70), { controlX, 70, 116, 24 });
    addComboBox ("LEDMode", translatedItems ({ "Internal", "External" }), ledMode, TRANS ("LED Mode"), labelAt (115), { controlX, 115, 96, 24 });

    // The combo boxes are filled from the targets before the page is sized.
    load();
    setSize (400, 200);
}

//==============================================================================
int Q2070ModeDependentPage::currentControlMode()
{
    // This reads the current environment's scene rather than the page's targets, so every open
    // page follows that scene's mode.
    auto* environment = getCurrentDeviceEnvironment();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
    // With no environment, accessor or scene, it falls back to CC mode, which shows all rows.
    if (accessor == nullptr || scene == nullptr)
        return ccMode;

    return accessor->getValue (scene, common, 0, controlMode);
}

void Q2070ModeDependentPage::refresh()
{
    // Values are re-read first, then visibility follows the mode read fresh on each data message,
    // so a mode change made on the common page reaches this page at the next message.
    load();

    const bool inCcMode = currentControlMode() == ccMode;
    for (auto* row : ccModeRows)
        row->setVisible (inCcMode);
    repaint();
}

//==============================================================================
Q2070BlockCommonEditComponent::Q2070BlockCommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2070ModeDependentPage (targetsToEdit)
{
    // This is the page's only row, so in a DAW mode the page shows nothing.
    ccModeRows.add (&addComboBox ("MidiChannel", channelsWithGlobal(), channel, TRANS ("MIDI Channel"), labelAt (25),
                                  { controlX, 25, 128, 24 }));
    refresh();
    setSize (400, 200);
}

//==============================================================================
Q2070TransportCommonEditComponent::Q2070TransportCommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2070ModeDependentPage (targetsToEdit)
{
    // The label sits at y 40 rather than the box's 33, because paint draws its first line at y 25
    // above it.
    channel = &addComboBox ("MidiChannel", channelsWithGlobal(), q2070::channel, TRANS ("MIDI Channel"), labelAt (40, 110),
                            { controlX, 33, 96, 24 });
    ccModeRows.add (channel);
    refresh();
    setSize (400, 200);
}

void Q2070TransportCommonEditComponent::paint (juce::Graphics& g)
{
    // The base paint runs first, then the extra label line is drawn over it.
    Q2070ModeDependentPage::paint (g);

    // The channel's label takes two lines.
    if (channel->isVisible())
    {
        // The extra line is drawn only while the channel row shows, so both label lines vanish
        // together in the DAW modes.
        g.setColour (juce::Colours::white);
        g.setFont (LabelStyle().makeFont());
        g.drawText (TRANS ("Transport Button"), labelAt (25, 110), juce::Justification::centredRight, true);
    }
}

//==============================================================================
Q2070KnobSliderEditComponent::Q2070KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2070ModeDependentPage (targetsToEdit)
{
    // Every row on this page is CC-only, the enable included.
    ccModeRows.add (&addComboBox ("Assign Type", translatedItems ({ "Disable", "Enable" }), enable, TRANS ("Knob/Slider Enable"),
                                  labelAt (25), { controlX, 25, 96, 24 }));

    // The int casts give the three tuples one type, so the initializer list can deduce a single
    // element type for the structured bindings.
    for (auto [name, id, label, y] : { std::tuple { "CcNumber", (int) ccNumber, "CC Number", 70 },
                                       std::tuple { "LowerValue", (int) lowerValue, "Left/Lower Value", 105 },
                                       std::tuple { "UpperValue", (int) upperValue, "Right/Upper Value", 140 } })
    {
        auto& slider = addSlider (name, 0, 127, id, TRANS (label), labelAt (y), { controlX, y, 96, 24 });
        // Each slider is editable only while the enable is switched on for the targets.
        enableWhileSwitchedOn ({ &slider }, enable);
        showValueTextOnlyWhenSame (slider);
        ccModeRows.add (&slider);
    }

    refresh();
    setSize (400, 200);
}

//==============================================================================
Q2070ButtonEditComponent::Q2070ButtonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit, const char* numberName)
    : Q2070ModeDependentPage (targetsToEdit)
{
    // The item order gives 0 no assign, 1 control change and 2 note, the values the rules below
    // test.
    auto& assign = addComboBox ("AssignType", translatedItems ({ "No Assign", "Control Change", "Note" }), assignType, TRANS ("Assign Type"),
                                labelAt (25), { controlX, 25, 126, 24 });
    auto& switchType = addComboBox ("SwitchType", translatedItems ({ "Momentary", "Toggle" }), behaviour, TRANS ("Button Behavior"),
                                    labelAt (70), { controlX, 70, 96, 24 });

    // The slider is created here so a plain pointer to it can be kept for note-mode switching;
    // ownership passes into the page through addSlider.
    auto slider = std::make_unique<Q2070NoteCcSlider> (numberName);
    numberSlider = slider.get();
    auto& numberRow = addSlider (std::move (slider), 0, 127, number, TRANS ("CC/Note Number"), labelAt (105), { controlX, 105, 96, 24 });
    auto& off = addSlider ("OffValue", 0, 127, offValue, TRANS ("Off Value"), labelAt (140), { controlX, 140, 96, 24 });
    auto& on = addSlider ("OnValue", 0, 127, onValue, TRANS ("On Value"), labelAt (175), { controlX, 175, 96, 24 });

    enableWhileSwitchedOn ({ &switchType, &numberRow, &on }, assignType);
    // The off value gets its own rule instead of the switched-on rule, so a note assignment
    // disables it while the number and on value stay editable.
    setEnableRule (off, [this] { return agreedAssignType() == controlChange; });

    for (auto* row : std::initializer_list<juce::Component*> { &assign, &switchType, &numberRow, &off, &on })
        ccModeRows.add (row);
    for (auto* shown : { &numberRow, &off, &on })
        showValueTextOnlyWhenSame (*shown);
    // The component ids carry the parameter ids, so refresh can ask, box by box, whether the
    // targets agree.
    for (auto [row, id] : { std::pair<juce::Component*, int> { &assign, assignType }, { &switchType, behaviour }, { &numberRow, number }, { &off, offValue }, { &on, onValue } })
        row->setComponentID (juce::String (id));

    // Only combo boxes are collected; the sliders handle disagreement through
    // showValueTextOnlyWhenSame.
    choices.addArray ({ &assign, &switchType });
}

int Q2070ButtonEditComponent::agreedAssignType() const
{
    // Targets that disagree count as no assign, which disables every row that depends on the
    // assign type.
    return isParameterSame (assignType) ? getParameter (assignType) : noAssign;
}

void Q2070ButtonEditComponent::refresh()
{
    Q2070ModeDependentPage::refresh();

    // Selected id 0 shows no item; this comes after the base refresh, because loading would
    // otherwise put an item back.
    for (auto* choice : choices)
        if (! isParameterSame (choice->getComponentID().getIntValue()))
            choice->setSelectedId (0, juce::dontSendNotification);

    // Note mode applies only when every target is assigned to note.
    numberSlider->setNoteMode (agreedAssignType() == note);
}

Q2070SwitchEditComponent::Q2070SwitchEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2070ButtonEditComponent (targetsToEdit, "Number")
{
    // The button constructor leaves refresh and sizing to the subclasses, so the transport page
    // can add its box before the first refresh.
    refresh();
    setSize (400, 200);
}

//==============================================================================
Q2070TransportEditComponent::Q2070TransportEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2070ButtonEditComponent (targetsToEdit, "ccNumber")
{
    // The box takes the assign type's row position at y 25.
    dawFunctionBox = &addComboBox ("DAW Function",
                                   translatedItems ({ "Default", "No Assign", "Send", "Pan", "Prev Bank", "Next Bank", "Prev Channel",
                                                      "Next Channel", "Flip" }),
                                   dawFunction, TRANS ("DAW Function"), labelAt (25), { controlX, 25, 126, 24 });
    // The parameter id becomes the component id, so the base refresh clears this box when the
    // targets disagree.
    dawFunctionBox->setComponentID (juce::String ((int) dawFunction));
    choices.add (dawFunctionBox);

    refresh();
    setSize (400, 260);
}

void Q2070TransportEditComponent::refresh()
{
    Q2070ButtonEditComponent::refresh();

    // Only the first target's index is checked for a code byte.
    const auto* first = targets.isEmpty() ? nullptr : targets.getFirst();
    const bool carriesOne = first != nullptr && dawCodeByteOf (first->controllerIndex).has_value();
    const int mode = currentControlMode();
    // This matches isVisibleInMode, which leaves no transport box visible in Pro Tools mode.
    dawFunctionBox->setVisible (carriesOne && isDawMode (mode) && mode != proTools);
}
