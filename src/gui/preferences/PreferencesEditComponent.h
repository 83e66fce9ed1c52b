#pragma once

#include "gui/widgets/WheelSupportedComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the preferences dialog: whether the MIDI ports are set by
    hand and which input and output port to use then, whether data is
    received automatically after a device is chosen, and whether writing to a
    device asks first.

    The port lists hold the system's MIDI port names as the MIDI layer gives
    them, plus the stored port as "<name> (Not Connected)" when it is not
    there, so that OK keeps it. OK stores every setting in PreferencesData at
    once and ends the dialog with okResult; Cancel stores nothing and ends it
    with cancelResult. The dialog window's own close (title bar, window
    manager) ends the modal state with the framework's 0, which is
    cancelResult: only the OK button counts as OK. Writing the file is the
    caller's business.

    Uses the core's preferences and the MIDI layer only, so any editor can
    open it. Message thread only; run it modally in a juce::DialogWindow.
*/
class PreferencesEditComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::ComboBox::Listener
{
public:
    static constexpr int width = 480;
    static constexpr int height = 345;

    /** The dialog's modal results. */
    static constexpr int cancelResult = 0;
    static constexpr int okResult = 1;

    /** Builds the widgets and fills them from PreferencesData (left at their
        defaults without it). */
    PreferencesEditComponent();
    ~PreferencesEditComponent() override;

    /** The name behind each item of the lists, in item order. */
    const juce::StringArray& getMidiInNames() const noexcept { return midiInNames; }
    const juce::StringArray& getMidiOutNames() const noexcept { return midiOutNames; }

    /** Copies the widgets' state into PreferencesData (nothing without it). */
    void storeSettings();

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override {}

    // juce::Button::Listener
    void buttonClicked (juce::Button*) override;

    // juce::ComboBox::Listener: the choice is read on OK.
    void comboBoxChanged (juce::ComboBox*) override {}

private:
    void fillFromPreferences();
    void closeDialog (int result);
    void updatePortListEnablement();

    juce::StringArray midiInNames;
    juce::StringArray midiOutNames;

    juce::GroupComponent groupMidiPort { "GroupMidiPort" };
    juce::GroupComponent groupOther { "GroupOther" };
    juce::ToggleButton manualSetting { "MidiPortManualSetting" };
    juce::Label midiInLabel;
    WheelSupportedComboBox midiInDevice { "MidiInDevice" };
    juce::Label midiOutLabel;
    WheelSupportedComboBox midiOutDevice { "MidiOutDevice" };
    juce::ToggleButton autoReceive { "AutoReceive" };
    juce::ToggleButton warningBeforeWriting { "WarningBeforeWriting" };
    juce::TextButton cancelButton { "CancelButton" };
    juce::TextButton okButton { "OkButton" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesEditComponent)
};
