/*
 * Builds the preferences dialog's widgets, fills them from PreferencesData and writes them back
 * when OK is pressed. Each port list is filled by fillPortList together with a StringArray of
 * names at matching indices. chosenName uses that array to turn the selected item back into a port
 * name. The manual-setting toggle enables or disables both lists. OK calls storeSettings and then
 * ends the enclosing DialogWindow with okResult, while Cancel ends it with cancelResult.
 */
#include "gui/preferences/PreferencesEditComponent.h"

#include "core/preferences/PreferencesData.h"
#include "gui/window/LocalisedText.h"
#include "midi/CVWBMidi.h"

#include <functional>

namespace
{
    const juce::Colour white { 0xffffffff };

    void setUpLabel (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, white);
    }

    void setUpPortList (juce::ComboBox& list)
    {
        list.setEditableText (false);
        list.setJustificationType (juce::Justification::centredLeft);
        // With no stored port and no match, the list shows blank rather than a prompt.
        list.setTextWhenNothingSelected ({});
        list.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    }

    /** Lists the system's ports of one direction, and the stored port when it
        is not among them. Each item's name goes into `names` at the item's
        index, and only for items that exist: a port whose name cannot be read
        gets no item (it could not be opened by name anyway), and must not
        shift the names of the ports after it. Item ids are the device index
        + 1; the absent stored port takes the id after the last device. */
    void fillPortList (juce::ComboBox& list, juce::StringArray& names, int deviceCount,
                       const std::function<juce::String (int)>& nameOf, const juce::String& storedName)
    {
        list.clear (juce::dontSendNotification);
        names.clear();

        // An index into names and into the list's items, not an item id; -1 means nothing matched.
        int selected = -1;
        for (int device = 0; device < deviceCount; ++device)
        {
            const auto name = nameOf (device);
            // Skipping before adding keeps names aligned with item indices: devices "A", "", "B"
            // give items A (id 1) and B (id 3) at indices 0 and 1, with names {A, B}.
            if (name.isEmpty())
                continue;

            // Only the first match is taken, so with two ports of the stored name the earlier one
            // is selected.
            if (selected < 0 && name == storedName)
                selected = names.size();

            names.add (name);
            list.addItem (name, device + 1);
        }

        // A stored port that is not listed is added last: with 3 devices it gets id 4, and with a
        // negative count jmax makes its id 1.
        if (selected < 0 && storedName.isNotEmpty())
        {
            selected = names.size();
            names.add (storedName);
            list.addItem (storedName + " (Not Connected)", juce::jmax (deviceCount, 0) + 1);
        }

        // -1 leaves nothing selected; comboBoxChanged does nothing, so the notification only
        // informs other listeners.
        list.setSelectedItemIndex (selected, juce::sendNotificationAsync);
    }

    /** The name behind the list's selected item; empty with none selected,
        `current` when the item has no name behind it. */
    juce::String chosenName (const juce::ComboBox& list, const juce::StringArray& names, const juce::String& current)
    {
        const int index = list.getSelectedItemIndex();
        if (index < 0)
            return {};
        // The name comes from names, not from the item text, so the " (Not Connected)" suffix is
        // never stored.
        return index < names.size() ? names[index] : current;
    }
}

PreferencesEditComponent::PreferencesEditComponent()
{
    groupMidiPort.setText (localisedTextOr ("PreferencesDialog_GroupMidiPort", "MIDI ports"));
    groupMidiPort.setColour (juce::GroupComponent::textColourId, white);
    addAndMakeVisible (groupMidiPort);

    groupOther.setText (localisedTextOr ("PreferencesDialog_GroupOther", "Misc."));
    groupOther.setColour (juce::GroupComponent::textColourId, white);
    addAndMakeVisible (groupOther);

    // The three toggles share text colour, listener and visibility setup.
    const std::pair<juce::ToggleButton*, juce::String> toggles[] = {
        { &manualSetting, localisedTextOr ("PreferencesDialog_MidiPortManualSetting", "Set MIDI ports manually") },
        { &autoReceive, localisedTextOr ("PreferencesDialog_AutoReceive", "Receive data automatically") },
        { &warningBeforeWriting, localisedTextOr ("PreferencesDialog_WarningBeforeWriting", "Warn before writing") },
    };
    for (auto& [toggle, text] : toggles)
    {
        toggle->setButtonText (text);
        toggle->setColour (juce::ToggleButton::textColourId, white);
        // All three toggles get this listener, but buttonClicked reacts only to manualSetting.
        toggle->addListener (this);
        addAndMakeVisible (*toggle);
    }

    setUpLabel (midiInLabel, localisedTextOr ("PreferencesDialog_MidiInPort", "MIDI IN"));
    addAndMakeVisible (midiInLabel);
    setUpLabel (midiOutLabel, localisedTextOr ("PreferencesDialog_MidiOutPort", "MIDI OUT"));
    addAndMakeVisible (midiOutLabel);

    for (auto* list : { &midiInDevice, &midiOutDevice })
    {
        setUpPortList (*list);
        list->addListener (this);
        addAndMakeVisible (*list);
    }

    cancelButton.setButtonText (localisedTextOr ("Common_Cancel", "Cancel"));
    cancelButton.addListener (this);
    addAndMakeVisible (cancelButton);

    okButton.setButtonText (localisedTextOr ("Common_OK", "OK"));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    // clang-format off
    groupMidiPort       .setBounds (16,   8, 448, 160);
    // Fixed positions inside the 480 × 345 component; resized is empty, so nothing moves if the
    // dialog changes size.
    groupOther          .setBounds (16, 176, 448, 112);
    manualSetting       .setBounds (40,  40, 392,  24);
    midiInLabel         .setBounds (40,  72,  80,  24);
    midiInDevice        .setBounds (128, 72, 304,  24);
    midiOutLabel        .setBounds (40, 112,  80,  24);
    midiOutDevice       .setBounds (128, 112, 304, 24);
    autoReceive         .setBounds (40, 208, 400,  24);
    warningBeforeWriting.setBounds (40, 240, 400,  24);
    cancelButton        .setBounds (288, 304, 80,  24);
    okButton            .setBounds (384, 304, 80,  24);
    // clang-format on

    fillFromPreferences();
    setSize (width, height);
}

PreferencesEditComponent::~PreferencesEditComponent()
{
    // Every listener added in the constructor is removed here.
    for (auto* button : std::initializer_list<juce::Button*> { &manualSetting, &autoReceive, &warningBeforeWriting,
                                                               &cancelButton, &okButton })
        button->removeListener (this);

    midiInDevice.removeListener (this);
    midiOutDevice.removeListener (this);
}

void PreferencesEditComponent::fillFromPreferences()
{
    // Without preferences the toggles keep their defaults and both lists stay empty.
    auto* preferences = PreferencesData::peek();
    if (preferences == nullptr)
        return;

    autoReceive.setToggleState (preferences->getEnableAutoReceive(), juce::dontSendNotification);
    warningBeforeWriting.setToggleState (preferences->getWarningBeforeWriting(), juce::dontSendNotification);
    // Toggle states are set without notification, so filling does not reach buttonClicked;
    // enablement is therefore set by hand below.
    manualSetting.setToggleState (preferences->getMidiPortManualSetting(), juce::dontSendNotification);

    fillPortList (midiInDevice, midiInNames, CVWBMidi::GetNumMidiInDevices(), &CVWBMidi::GetMidiInName,
                  preferences->getMidiInPortName());
    fillPortList (midiOutDevice, midiOutNames, CVWBMidi::GetNumMidiOutDevices(), &CVWBMidi::GetMidiOutName,
                  preferences->getMidiOutPortName());

    updatePortListEnablement();
}

void PreferencesEditComponent::updatePortListEnablement()
{
    const bool manual = manualSetting.getToggleState();
    midiInDevice.setEnabled (manual);
    midiOutDevice.setEnabled (manual);
}

void PreferencesEditComponent::storeSettings()
{
    auto* preferences = PreferencesData::peek();
    if (preferences == nullptr)
        return;

    // The stored name is the fallback when the selected index has no entry in names.
    preferences->setMidiInPortName (chosenName (midiInDevice, midiInNames, preferences->getMidiInPortName()));
    preferences->setMidiOutPortName (chosenName (midiOutDevice, midiOutNames, preferences->getMidiOutPortName()));
    // Port names are written even when manual setting is off; the lists are only disabled, not
    // ignored.
    preferences->setMidiPortManualSetting (manualSetting.getToggleState());
    preferences->setEnableAutoReceive (autoReceive.getToggleState());
    preferences->setWarningBeforeWriting (warningBeforeWriting.getToggleState());
}

void PreferencesEditComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff232323));
}

void PreferencesEditComponent::buttonClicked (juce::Button* button)
{
    if (button == &manualSetting)
    {
        updatePortListEnablement();
    }
    else if (button == &okButton)
    {
        storeSettings();
        // Settings are stored before the modal state ends, so the caller sees them once the dialog
        // returns okResult.
        closeDialog (okResult);
    }
    else if (button == &cancelButton)
    {
        closeDialog (cancelResult);
    }
}

void PreferencesEditComponent::closeDialog (int result)
{
    // Outside a DialogWindow the buttons store or do nothing else; no window is closed.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}
