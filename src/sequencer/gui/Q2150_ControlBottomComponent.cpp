/*
 * Shows and edits the settings shared by the selected knobs or tracks and pads of the control
 * editor: MIDI channel, MIDI TX, assign type, and a set of fields that depends on the assign type.
 * refresh reads the editor that ApplicationHost exposes, then enables, shows and fills the rows
 * for the kind of selection. applyFieldLayouts then uses the getFieldLayouts table to put captions
 * and values into a fixed set of sliders, knobs and lists. The combo-box and slider callbacks look
 * up the same table to send edits back through the editor's setters, so each table row must name
 * the widget it fills and the field it writes. A value of -1 from the editor means the selected
 * items differ, and the matching widget is then left blank.
 */
#include "sequencer/gui/Q2150_ControlBottomComponent.h"

#include "core/util/CoreUtilities.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/gui/Q2150_Widgets.h"

using plavion_editor::q2150::ApplicationHost;
using Editor = plavion_editor::q2150::control::Q2150_ControlEditor;
using Widget = Q2150_ControlBottomComponent::FieldWidget;

namespace
{
    // The assign-type lists in their order on screen (value, text); the knob
    // list shows MSB above LSB.
    // clang-format off
    const std::pair<int, const char*> knobAssignTypes[] = {
        { 0, "No Assign" }, { 1, "Control Change" }, { 2, "Program Change" }, { 4, "Bank Select(MSB)" },
        { 3, "Bank Select(LSB)" }, { 5, "After Touch" }, { 6, "NRPN" },
    };
    // Each value here is also the index into trackPadLayouts in getFieldLayouts, so both must
    // change together.
    const std::pair<int, const char*> trackPadAssignTypes[] = {
        { 0, "No Assign" }, { 1, "Control Change" }, { 2, "Note" }, { 3, "Program Change" }, { 4, "NRPN" },
    };
    // clang-format on

    void showValue (juce::ComboBox& list, int value)
    {
        // Id 0 is the combo box's "nothing selected" state, and it shows empty text because of
        // setUpList, so -1 (mixed values) clears the list. Every real value is shifted by idOffset
        // because values start at 0, e.g. MIDI channel 1 selects id idOffset + 1.
        list.setSelectedId (value < 0 ? 0 : value + Q2150_ControlBottomComponent::idOffset, juce::dontSendNotification);
    }

    void showValue (juce::Slider& slider, int value)
    {
        // A mixed value (-1) shows as 0, because the slider has no empty state.
        slider.setValue (value < 0 ? 0.0 : (double) value, juce::dontSendNotification);
    }

    void setUpList (juce::ComboBox& list, Q2150_ControlBottomComponent& panel)
    {
        list.setEditableText (false);
        list.setJustificationType (juce::Justification::centredLeft);
        list.setTextWhenNothingSelected ({});
        // Text shown when the list has no items, e.g. assignTypeCombo after refresh cleared it for
        // a mixed or empty selection.
        list.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
        list.setScrollWheelEnabled (true);
        // The panel receives comboBoxChanged for every list built here.
        list.addListener (&panel);
    }

    void setUpLabel (juce::Label& label, const juce::String& text, juce::Justification justification)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (getDefaultTypeface().withHeight (16.0f));
        label.setJustificationType (justification);
        label.setEditable (false, false, false);
        label.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
        label.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    }

    void setUpStepSlider (juce::Slider& slider, Q2150_ControlBottomComponent& panel)
    {
        // Whole steps from 0 to 127, the range of a 7-bit MIDI data byte; sliderValueChanged
        // therefore truncates to an int without losing anything.
        slider.setRange (0.0, 127.0, 1.0);
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 28, 13);
        slider.addListener (&panel);
    }

    void setUpKnob (juce::Slider& knob, Q2150_ControlBottomComponent& panel)
    {
        knob.setRange (0.0, 127.0, 1.0);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 30, 18);
        // Angles run clockwise from the top, so the sweep goes from 1.01π (just past the bottom)
        // to 2.97π (just before the bottom from the other side). That is about 353 degrees, with a
        // small gap at the bottom, and stopping at the ends.
        knob.setRotaryParameters (1.01f * juce::MathConstants<float>::pi, 2.97f * juce::MathConstants<float>::pi, true);
        knob.addListener (&panel);
    }
} // namespace

//==============================================================================
const std::vector<Q2150_ControlBottomComponent::FieldLayout>& Q2150_ControlBottomComponent::getFieldLayouts (int selectionKind, int assignType)
{
    // These locals only feed the static tables below, which are built on the first call; later
    // calls still construct them but never read them.
    const juce::StringArray offOn { "Off", "On" }, nrpnRpn { "NRPN", "RPN" }, playModes { "Toggle", "On/Off" };

    // clang-format off
    static const std::vector<FieldLayout> knobLayouts[] = {
        {},
        { { Widget::valueList, "OPTION", 1, 0, Editor::knobCcOption, { "Absolute" } },
          { Widget::slider2, "NUMBER", 1, 1, Editor::knobCcNumber, {} },
          { Widget::leftKnob, "MIN", 1, 2, Editor::knobCcMin, {}, 0 },
          { Widget::rightKnob, "MAX", 1, 3, Editor::knobCcMax, {}, 0 } },
        { { Widget::valueList, "LOOP", 2, 0, Editor::knobProgramChangeLoop, offOn },
          { Widget::slider2, "MIN", 2, 1, Editor::knobProgramChangeMin, {} },
          { Widget::slider3, "MAX", 2, 2, Editor::knobProgramChangeMax, {} } },
        { { Widget::valueList, "LOOP", 3, 0, Editor::knobBankLsbLoop, offOn },
          { Widget::slider2, "MIN", 3, 1, Editor::knobBankLsbMin, {} },
          { Widget::slider3, "MAX", 3, 2, Editor::knobBankLsbMax, {} } },
        { { Widget::valueList, "LOOP", 4, 0, Editor::knobBankMsbLoop, offOn },
          { Widget::slider2, "MIN", 4, 1, Editor::knobBankMsbMin, {} },
          { Widget::slider3, "MAX", 4, 2, Editor::knobBankMsbMax, {} } },
        { { Widget::slider1, "MIN", 5, 0, Editor::knobAfterTouchMin, {} },
          { Widget::slider2, "MAX", 5, 1, Editor::knobAfterTouchMax, {} } },
        { { Widget::valueList, "OPTION", 6, 0, Editor::knobNrpnOption, nrpnRpn },
          { Widget::slider2, "LSB", 6, 1, Editor::knobNrpnLsb, {} },
          { Widget::slider3, "MSB", 6, 2, Editor::knobNrpnMsb, {} } },
    };
    // In each entry, the group is the assign type and the index is the field's position in it;
    // applyFieldLayouts reads the shown value through both.
    static const std::vector<FieldLayout> trackPadLayouts[] = {
        {},
        { { Widget::valueList, "PLAY MODE", 1, 0, Editor::padCcPlayMode, playModes },
          { Widget::slider2, "NUMBER", 1, 1, Editor::padCcNumber, {} },
          { Widget::leftKnob, "ON VALUE", 1, 2, Editor::padCcOnValue, {}, 0 },
          { Widget::rightKnob, "OFF VALUE", 1, 3, Editor::padCcOffValue, {}, 0 } },
        { { Widget::valueList, "PLAY MODE", 2, 0, Editor::padNotePlayMode, playModes },
          { Widget::noteList, "NOTE", 2, 1, Editor::padNoteNumber, {} },
          { Widget::leftKnob, "VELOCITY", 2, 2, Editor::padNoteVelocity, {}, 1 } },
        { { Widget::slider1, "NUMBER", 3, 0, Editor::padProgramChangeNumber, {} },
          { Widget::slider2, "LSB", 3, 1, Editor::padProgramChangeLsb, {} },
          { Widget::slider3, "MSB", 3, 2, Editor::padProgramChangeMsb, {} } },
        { { Widget::valueList, "OPTION", 4, 0, Editor::padNrpnOption, nrpnRpn },
          { Widget::slider2, "DATA VALUE", 4, 1, Editor::padNrpnDataValue, {} },
          { Widget::slider3, "BANK LSB", 4, 2, Editor::padNrpnLsb, {} },
          { Widget::slider4, "BANK MSB", 4, 3, Editor::padNrpnMsb, {} } },
    };
    // clang-format on
    static const std::vector<FieldLayout> none;

    // Anything else returns the empty table: a mixed selection, an unknown kind, or a mixed assign
    // type (-1). The callbacks then write nothing and applyFieldLayouts shows no fields.
    if (selectionKind == Editor::onlyKnobs && juce::isPositiveAndBelow (assignType, (int) std::size (knobLayouts)))
        return knobLayouts[assignType];
    if (selectionKind == Editor::onlyTracksAndPads && juce::isPositiveAndBelow (assignType, (int) std::size (trackPadLayouts)))
        return trackPadLayouts[assignType];
    return none;
}

//==============================================================================
Q2150_ControlBottomComponent::Q2150_ControlBottomComponent()
{
    const auto make = [this] (auto& member, auto&&... args) {
        // Builds whatever element type the unique_ptr holds, so the same helper makes combo boxes,
        // labels, sliders and slot buttons.
        member = std::make_unique<typename std::decay_t<decltype (member)>::element_type> (args...);
        addAndMakeVisible (*member);
    };
    const auto addList = [this, &make] (std::unique_ptr<juce::ComboBox>& member, juce::Rectangle<int> bounds) {
        make (member, "new combo box");
        setUpList (*member, *this);
        member->setBounds (bounds);
    };
    const auto addLabel = [&make] (std::unique_ptr<juce::Label>& member, const juce::String& text,
                                   juce::Justification justification, juce::Rectangle<int> bounds) {
        make (member, "label", juce::String());
        setUpLabel (*member, text, justification);
        member->setBounds (bounds);
    };
    const auto addSlider = [this, &make] (std::unique_ptr<juce::Slider>& member, bool isKnob, juce::Rectangle<int> bounds) {
        make (member, "new slider");
        if (isKnob)
            setUpKnob (*member, *this);
        else
            setUpStepSlider (*member, *this);
        member->setBounds (bounds);
    };
    const auto right = juce::Justification::centredRight;
    const auto notInitialized = TRANS ("NOT INITIALIZED");

    // Bounds are absolute, sized for the fixed 1280 by 197 panel; there is no resized() layout.
    addList (valueCombo, { 760, 31, 150, 19 });
    addLabel (midiChannelLabel, TRANS ("MIDI CHANNEL"), right, { 212, 31, 150, 16 });
    addLabel (midiTxLabel, TRANS ("MIDI TX"), right, { 212, 57, 150, 16 });
    addLabel (assignTypeLabel, TRANS ("ASSIGN TYPE"), right, { 212, 83, 150, 16 });

    addList (midiChannelCombo, { 411, 31, 150, 19 });
    // Value 0 is GLOBAL, and channels 1 to 16 keep their own numbers as values.
    midiChannelCombo->addItem ("GLOBAL", idOffset);
    for (int channel = 1; channel <= 16; ++channel)
        midiChannelCombo->addItem (juce::String (channel), idOffset + channel);

    addList (midiTxCombo, { 411, 57, 150, 19 });
    // The MIDI TX values are 0, 1 and 2, in list order.
    midiTxCombo->addItem ("USB + MIDI", idOffset);
    midiTxCombo->addItem ("USB", idOffset + 1);
    midiTxCombo->addItem ("MIDI", idOffset + 2);

    // Filled by refresh, since its items depend on whether knobs or tracks and pads are selected.
    addList (assignTypeCombo, { 411, 83, 150, 19 });

    // valueCombo and fieldSlider1 share the first row, and noteCombo and fieldSlider2 share the
    // second; no layout uses both widgets of a row.
    addSlider (fieldSlider1, false, { 761, 31, 64, 19 });
    addSlider (fieldSlider2, false, { 761, 57, 64, 19 });
    addSlider (fieldSlider3, false, { 761, 83, 64, 19 });
    addLabel (fieldLabel1, notInitialized, right, { 592, 31, 150, 13 });
    addLabel (fieldLabel2, notInitialized, right, { 592, 57, 150, 13 });
    addLabel (fieldLabel3, notInitialized, right, { 592, 83, 150, 16 });
    addLabel (fieldLabel4, notInitialized, right, { 592, 109, 150, 16 });
    addSlider (fieldSlider4, false, { 761, 109, 64, 19 });
    addSlider (leftKnob, true, { 992, 57, 40, 67 });
    addSlider (rightKnob, true, { 1128, 57, 40, 67 });
    addLabel (leftKnobLabel, notInitialized, juce::Justification::centred, { 936, 31, 150, 16 });
    addLabel (rightKnobLabel, notInitialized, juce::Justification::centred, { 1072, 31, 150, 16 });

    // Each later BANK button lies above the one before where they overlap.
    std::unique_ptr<Q2150_SlotButton>* banks[] = { &bankButton1, &bankButton2, &bankButton3, &bankButton4 };
    // Buttons are 60 wide but 50 apart, so each overlaps the next by 10 pixels. For example, bank
    // 0 spans x 27 to 87 and bank 1 spans 77 to 137. Creating them in order puts later buttons on
    // top.
    for (int bank = 0; bank < 4; ++bank)
    {
        auto& button = *banks[bank];
        make (button, "BANK " + juce::String (bank + 1));
        button->setName ("new component");
        button->textColour = juce::Colour (bankTextColour);
        button->setBounds (27 + 50 * bank, 31, 60, 15);
        // The bank index is captured by value, so each button reports its own 0-based bank.
        button->onClick = [this, bank] { bankClicked (bank); };
    }

    addList (noteCombo, { 760, 57, 150, 19 });
    // Note value n gets id idOffset + n, for all 128 MIDI notes.
    for (int note = 0; note < 128; ++note)
        noteCombo->addItem (noteNumberToName (note), idOffset + note);

    for (auto* c : getPanelLookAndFeelUsers())
        c->setLookAndFeel (&panelLookAndFeel);

    setSize (1280, 197);

    // The panel is registered only if the control editor exists at this point.
    if (auto* editor = ApplicationHost::peekControlEditor())
        editor->addChangeListener (this);
}

Q2150_ControlBottomComponent::~Q2150_ControlBottomComponent()
{
    if (auto* editor = ApplicationHost::peekControlEditor())
        editor->removeChangeListener (this);

    // Resets the look-and-feel pointers set in the constructor, so these components keep no
    // pointer to panelLookAndFeel once it is destroyed.
    for (auto* c : getPanelLookAndFeelUsers())
        c->setLookAndFeel (nullptr);
}

//==============================================================================
std::array<juce::Component*, 6> Q2150_ControlBottomComponent::getPanelLookAndFeelUsers() const
{
    return { midiChannelCombo.get(), midiTxCombo.get(), assignTypeCombo.get(), valueCombo.get(), leftKnob.get(), rightKnob.get() };
}

int Q2150_ControlBottomComponent::getSelectionKind() const
{
    const auto* editor = ApplicationHost::peekControlEditor();
    return editor != nullptr ? editor->getSelectionKind() : Editor::nothingSelected;
}

int Q2150_ControlBottomComponent::getCommonAssignType() const
{
    const auto* editor = ApplicationHost::peekControlEditor();
    // -1 here has the same meaning as a mixed value: getFieldLayouts then returns no fields.
    if (editor == nullptr)
        return -1;

    switch (editor->getSelectionKind())
    {
        // Group 0, index 2 holds the assign type, the same slot that refresh shows in
        // assignTypeCombo.
        case Editor::onlyKnobs: return editor->getCommonKnobValue (0, 2);
        case Editor::onlyTracksAndPads: return editor->getCommonPadValue (0, 2);
        default: return -1;
    }
}

juce::Component& Q2150_ControlBottomComponent::widgetFor (FieldWidget widget)
{
    switch (widget)
    {
        case Widget::valueList: return *valueCombo;
        case Widget::slider1: return *fieldSlider1;
        case Widget::slider2: return *fieldSlider2;
        case Widget::slider3: return *fieldSlider3;
        case Widget::slider4: return *fieldSlider4;
        case Widget::noteList: return *noteCombo;
        case Widget::leftKnob: return *leftKnob;
        case Widget::rightKnob: return *rightKnob;
    }
    // Reached only for a value outside the enum.
    return *valueCombo;
}

juce::Label& Q2150_ControlBottomComponent::labelFor (FieldWidget widget)
{
    switch (widget)
    {
        // These pairs share a label because they share a row (see the constructor bounds).
        case Widget::valueList:
        case Widget::slider1: return *fieldLabel1;
        case Widget::slider2:
        case Widget::noteList: return *fieldLabel2;
        case Widget::slider3: return *fieldLabel3;
        case Widget::slider4: return *fieldLabel4;
        case Widget::leftKnob: return *leftKnobLabel;
        case Widget::rightKnob: return *rightKnobLabel;
    }
    return *fieldLabel1;
}

void Q2150_ControlBottomComponent::hideFieldWidgets()
{
    // valueCombo and noteCombo are not in this list; applyFieldLayouts hides them itself.
    for (juce::Component* c : { (juce::Component*) fieldLabel1.get(), (juce::Component*) fieldLabel2.get(),
                                (juce::Component*) fieldLabel3.get(), (juce::Component*) fieldLabel4.get(),
                                (juce::Component*) fieldSlider1.get(), (juce::Component*) fieldSlider2.get(),
                                (juce::Component*) fieldSlider3.get(), (juce::Component*) fieldSlider4.get(),
                                (juce::Component*) leftKnob.get(), (juce::Component*) rightKnob.get(),
                                (juce::Component*) leftKnobLabel.get(), (juce::Component*) rightKnobLabel.get() })
        c->setVisible (false);
}

void Q2150_ControlBottomComponent::applyFieldLayouts (int kind, int assignType)
{
    // Starts from a clean panel, so the fields of the previous assign type never stay visible.
    hideFieldWidgets();
    valueCombo->setVisible (false);
    noteCombo->setVisible (false);

    const auto* editor = ApplicationHost::peekControlEditor();
    if (editor == nullptr)
        return;

    // For a mixed assign type this loop runs zero times and every field stays hidden.
    for (const auto& layout : getFieldLayouts (kind, assignType))
    {
        // Only the two pure kinds reach here from refresh, so any other kind reads pad values.
        const auto value = kind == Editor::onlyKnobs ? editor->getCommonKnobValue (layout.group, layout.index)
                                                     : editor->getCommonPadValue (layout.group, layout.index);
        auto& label = labelFor (layout.widget);
        label.setText (layout.caption, juce::dontSendNotification);
        label.setVisible (true);
        widgetFor (layout.widget).setVisible (true);

        switch (layout.widget)
        {
            case Widget::valueList:
                // The list is rebuilt for each layout, and choice i gets id idOffset + i. For
                // example, the knob NRPN OPTION list holds NRPN at idOffset and RPN at idOffset +
                // 1.
                valueCombo->clear (juce::dontSendNotification);
                for (int i = 0; i < layout.choices.size(); ++i)
                    valueCombo->addItem (layout.choices[i], idOffset + i);
                showValue (*valueCombo, value);
                break;
            case Widget::noteList:
                showValue (*noteCombo, value);
                break;
            case Widget::leftKnob:
            case Widget::rightKnob:
            {
                auto& knob = layout.widget == Widget::leftKnob ? *leftKnob : *rightKnob;
                // The lower bound comes from the layout. For example, VELOCITY starts at 1, while
                // the CC knobs start at 0.
                knob.setRange ((double) layout.minimum, 127.0, 1.0);
                showValue (knob, value);
                break;
            }
            case Widget::slider1:
            case Widget::slider2:
            case Widget::slider3:
            case Widget::slider4:
                // widgetFor returns a slider for each of these four cases, so the cast does not
                // fail.
                showValue (dynamic_cast<juce::Slider&> (widgetFor (layout.widget)), value);
                break;
        }
    }
}

void Q2150_ControlBottomComponent::refresh()
{
    const auto* editor = ApplicationHost::peekControlEditor();
    const auto kind = getSelectionKind();
    // True for any selection, including a mix of knobs with tracks or pads.
    const bool any = kind != Editor::nothingSelected;

    // Which rows the selection has at all.
    for (juce::Component* c : { (juce::Component*) midiChannelLabel.get(), (juce::Component*) midiChannelCombo.get(),
                                (juce::Component*) midiTxLabel.get(), (juce::Component*) midiTxCombo.get() })
    {
        c->setEnabled (any);
        // For other kinds the rows keep the visibility they had.
        if (kind == Editor::onlyKnobs || kind == Editor::onlyTracksAndPads)
            c->setVisible (true);
    }

    for (juce::Component* c : { (juce::Component*) assignTypeLabel.get(), (juce::Component*) assignTypeCombo.get() })
    {
        c->setEnabled (kind == Editor::onlyKnobs || kind == Editor::onlyTracksAndPads);
        // A mixed selection has no single assign-type list, so the row is hidden. With nothing
        // selected, the row keeps its visibility and is only disabled.
        if (kind == Editor::knobsAndTracksOrPads)
            c->setVisible (false);
        else if (kind != Editor::nothingSelected)
            c->setVisible (true);
    }

    for (auto* list : { valueCombo.get(), noteCombo.get() })
    {
        list->setEnabled (kind == Editor::onlyKnobs || kind == Editor::onlyTracksAndPads);
        // Clearing the id shows empty text without firing comboBoxChanged.
        if (kind == Editor::nothingSelected || kind == Editor::knobsAndTracksOrPads)
            list->setSelectedId (0, juce::dontSendNotification);
        if (kind == Editor::knobsAndTracksOrPads)
            list->setVisible (false);
    }

    if (kind == Editor::nothingSelected || kind == Editor::knobsAndTracksOrPads)
        hideFieldWidgets();

    // Knob banks only apply to knobs, so the buttons appear only for a knob-only selection.
    for (auto* bank : { bankButton1.get(), bankButton2.get(), bankButton3.get(), bankButton4.get() })
        bank->setVisible (kind == Editor::onlyKnobs);

    // The values every selected item shares.
    const auto common = [editor, kind] (int group, int index) {
        if (editor == nullptr)
            return -1;
        switch (kind)
        {
            case Editor::onlyKnobs: return editor->getCommonKnobValue (group, index);
            case Editor::onlyTracksAndPads: return editor->getCommonPadValue (group, index);
            case Editor::knobsAndTracksOrPads:
            {
                // With both knobs and tracks or pads selected, a value is shown only when both
                // sides share it. For example, channel 3 on both shows 3, but 3 against 5 shows
                // blank.
                const auto knobs = editor->getCommonKnobValue (group, index);
                return knobs == editor->getCommonPadValue (group, index) ? knobs : -1;
            }
            default: return -1;
        }
    };
    showValue (*midiChannelCombo, common (0, 0));
    showValue (*midiTxCombo, common (0, 1));

    // Rebuilt on every refresh; a mixed selection leaves it empty.
    assignTypeCombo->clear (juce::dontSendNotification);
    if (kind == Editor::onlyKnobs)
        for (const auto& [value, text] : knobAssignTypes)
            assignTypeCombo->addItem (text, idOffset + value);
    else if (kind == Editor::onlyTracksAndPads)
        for (const auto& [value, text] : trackPadAssignTypes)
            assignTypeCombo->addItem (text, idOffset + value);

    if (kind == Editor::onlyKnobs || kind == Editor::onlyTracksAndPads)
        showValue (*assignTypeCombo, common (0, 2));

    if (kind == Editor::onlyKnobs)
    {
        // Falls back to bank 0 when no host exists.
        const auto bank = ApplicationHost::peekInstance() != nullptr ? ApplicationHost::peekInstance()->getKnobBank() : 0;
        int n = 0;
        for (auto* button : { bankButton1.get(), bankButton2.get(), bankButton3.get(), bankButton4.get() })
        {
            // Exactly one button is marked, the one whose 0-based position equals the host's knob
            // bank.
            button->selected = n++ == bank;
            button->repaint();
        }
    }

    // Runs after the assign-type list is filled, and uses the shared assign type from the editor,
    // not the list's current id.
    if (kind == Editor::onlyKnobs || kind == Editor::onlyTracksAndPads)
        applyFieldLayouts (kind, getCommonAssignType());

    repaint();
}

//==============================================================================
void Q2150_ControlBottomComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));

    if (const auto* editor = ApplicationHost::peekControlEditor())
    {
        g.setColour (juce::Colour (captionColour));
        g.setFont (getLanguageTypeface().withHeight (16.0f));
        // The caption is drawn only while the control editor exists; otherwise the panel is plain
        // background.
        g.drawText (editor->getSelectionCaption(), 34, 8, 200, 15, juce::Justification::centredLeft, true);
    }
}

void Q2150_ControlBottomComponent::comboBoxChanged (juce::ComboBox* list)
{
    auto* editor = ApplicationHost::peekControlEditor();
    const auto id = list->getSelectedId();
    // Id 0 means the list shows nothing, so there is no value to write.
    if (editor == nullptr || id == 0)
        return;

    // Reverses the idOffset shift, e.g. id idOffset + 16 in the channel list sets channel 16.
    const auto value = id - idOffset;
    if (list == midiChannelCombo.get())
        editor->setMidiChannel (value);
    else if (list == midiTxCombo.get())
        editor->setMidiTx (value);
    else if (list == assignTypeCombo.get())
        editor->setAssignType (value);
    else if (list == noteCombo.get())
        editor->setPadNoteNumber (value);
    else if (list == valueCombo.get())
        for (const auto& layout : getFieldLayouts (getSelectionKind(), getCommonAssignType()))
            if (layout.widget == Widget::valueList)
                editor->setField (layout.field, value);
}

void Q2150_ControlBottomComponent::sliderValueChanged (juce::Slider* slider)
{
    auto* editor = ApplicationHost::peekControlEditor();
    if (editor == nullptr)
        return;

    // The slider is matched to a field through the current layout, so a slider moved while the
    // assign type is mixed writes nothing.
    for (const auto& layout : getFieldLayouts (getSelectionKind(), getCommonAssignType()))
        if (&widgetFor (layout.widget) == slider)
            editor->setField (layout.field, (int) slider->getValue());
}

void Q2150_ControlBottomComponent::bankClicked (int bank)
{
    if (auto* host = ApplicationHost::peekInstance())
    {
        // The bank buttons are not highlighted here; refresh marks them from the host's knob bank.
        host->setKnobBank (bank);
        host->notifyMappingDataChanged();
    }
}
