#pragma once

// Pages of the kit's wireless model, made of the kit's rows as a model of the
// latest family makes its pages, and a way to let the editor's own messages
// arrive.

#include "../WirelessKitModel.h"

#include "gui/edit/LabelledRowsEditPage.h"
#include "support/MessageLoop.h"

namespace wireless_model
{
    /** Delivers what the message loop holds now and what that posts in turn
        (a text change, the write it makes, the data-changed message after). */
    inline void deliverPosted()
    {
        for (int round = 0; round < 3; ++round)
        {
            bool reached = false;
            juce::MessageManager::callAsync ([&reached] { reached = true; });
            test_support::pumpUntil ([&reached] { return reached; });
        }
    }

    /** A global page: the channel, the clock source (three of its four
        values offered), the tempo in BPM, the sensitivity shown from 1, the
        octave offset and the device name. Texts as they stand. */
    class GlobalPage : public LabelledGlobalRowsPage
    {
    public:
        explicit GlobalPage (ParameterInformation* targetToEdit) : LabelledGlobalRowsPage (targetToEdit)
        {
            addComboBox ("MIDIChannel", { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16" },
                         channel, "Global MIDI Channel", { 15, 35, 150, 24 }, { 184, 35, 128, 24 });
            addComboBox ("ClockSource", { "Auto", "Internal", "External-USB" }, clockSource, "MIDI Clock Source",
                         { 15, 65, 150, 24 }, { 184, 65, 128, 24 });
            tempo = &addTwoByteSlider ("Tempo", { 20.0, 300.0 }, 0.1, { tempoLow, tempoHigh, 10.0 }, "BPM", { 15, 95, 150, 24 },
                                       { 184, 95, 100, 24 });
            sensitivitySlider = &addOffsetSlider ("padSensitivity", 1, 3, 1, sensitivity, "Sensitivity", { 15, 125, 150, 24 },
                                                  { 184, 125, 88, 24 });
            octaveSlider = &addSlider ("Octave", -2, 2, octave, "Chord Pad", { 15, 155, 150, 24 }, { 184, 155, 88, 24 });
            deviceName = &addNameEditor ("DeviceName", "Wireless Device Name", { 15, 185, 150, 24 }, { 184, 185, 150, 24 });
            load();
            setSize (540, 300);
        }

        ParameterSlider* tempo = nullptr;
        ParameterSlider* sensitivitySlider = nullptr;
        ParameterSlider* octaveSlider = nullptr;
        juce::TextEditor* deviceName = nullptr;
    };

    /** A scene page of the wireless controller: its device name kept by bytes. */
    class WirelessPage : public LabelledRowsEditPage
    {
    public:
        explicit WirelessPage (const juce::Array<ParameterInformation*>& targetsToEdit) : LabelledRowsEditPage (targetsToEdit)
        {
            deviceName = &addNameBytesEditor ("Advertisement Name", firstNameCharacter, deviceNameLength, "Device Name",
                                              { 16, 104, 160, 24 }, { 180, 104, 152, 24 });
            load();
            setSize (400, 200);
        }

        juce::TextEditor* deviceName = nullptr;
    };
}
