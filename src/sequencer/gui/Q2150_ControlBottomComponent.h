#pragma once

#include "sequencer/edit/Q2150_ControlEditor.h"
#include "sequencer/gui/Q2150LookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Q2150_SlotButton;

/**
    The lower panel of the CONTROL page: MIDI channel, MIDI TX and assign type
    of the selected items, the fields of their assign type below, and the
    BANK buttons while only knobs are selected. It keeps no values: each
    refresh reads the values the selected items share from the control
    editor and shows them without notifying the widgets, so a refresh never
    writes; a change by the user goes to the control editor's setter of that
    field. Message thread only.
*/
class Q2150_ControlBottomComponent : public juce::Component,
                                     public juce::ChangeListener,
                                     public juce::ComboBox::Listener,
                                     public juce::Slider::Listener
{
public:
    Q2150_ControlBottomComponent();
    ~Q2150_ControlBottomComponent() override;

    /** Builds the panel again from the control editor's selection. */
    void refresh();

    void paint (juce::Graphics&) override;
    void resized() override {}

    void changeListenerCallback (juce::ChangeBroadcaster*) override { refresh(); }
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;

    static constexpr juce::uint32 backgroundColour = 0xff2d2d2d;
    static constexpr juce::uint32 captionColour = 0xffdce442;
    static constexpr juce::uint32 bankTextColour = 0xff646464;

    /** Lists carry value + 100 as their item ids. */
    static constexpr int idOffset = 100;

    /** The widgets that show the fields of an assign type. */
    enum class FieldWidget {
        valueList,
        slider1,
        slider2,
        slider3,
        slider4,
        noteList,
        leftKnob,
        rightKnob
    };

    /** One field of an assign type: where it is shown, under which caption,
        which (group, index) it reads and which setter a change calls. */
    struct FieldLayout
    {
        FieldWidget widget;
        const char* caption;
        int group, index;
        plavion_editor::q2150::control::Q2150_ControlEditor::Field field;
        juce::StringArray choices; // the value list's entries
        int minimum = 0; // knobs only
    };

    /** The fields of an assign type for knobs (selection kind 1) or tracks
        and pads (kind 2); empty for a type without fields. */
    static const std::vector<FieldLayout>& getFieldLayouts (int selectionKind, int assignType);

    Q2150LookAndFeel panelLookAndFeel;

    // The widgets, public for the page's tests; the panel alone changes them.
    std::unique_ptr<juce::ComboBox> valueCombo;
    std::unique_ptr<juce::Label> midiChannelLabel, midiTxLabel, assignTypeLabel;
    std::unique_ptr<juce::ComboBox> midiChannelCombo, midiTxCombo, assignTypeCombo;
    std::unique_ptr<juce::Slider> fieldSlider1, fieldSlider2, fieldSlider3;
    std::unique_ptr<juce::Label> fieldLabel1, fieldLabel2, fieldLabel3, fieldLabel4;
    std::unique_ptr<juce::Slider> fieldSlider4;
    std::unique_ptr<juce::Slider> leftKnob, rightKnob;
    std::unique_ptr<juce::Label> leftKnobLabel, rightKnobLabel;
    std::unique_ptr<Q2150_SlotButton> bankButton1, bankButton2, bankButton3, bankButton4;
    std::unique_ptr<juce::ComboBox> noteCombo;

private:
    /** The widgets drawn with panelLookAndFeel; the others inherit their parents'. */
    std::array<juce::Component*, 6> getPanelLookAndFeelUsers() const;
    int getSelectionKind() const;
    int getCommonAssignType() const;
    void applyFieldLayouts (int kind, int assignType);
    void hideFieldWidgets();
    juce::Component& widgetFor (FieldWidget);
    juce::Label& labelFor (FieldWidget);
    void bankClicked (int bank);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ControlBottomComponent)
};
