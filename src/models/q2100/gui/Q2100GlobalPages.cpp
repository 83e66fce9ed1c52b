/*
 * Lays out the Q2100's MIDI, Favorite and Sound pages on a common 580 by 400 size. Each control is
 * bound to a parameter id of its page's global group.
 */
#include "models/q2100/gui/Q2100GlobalPages.h"

#include "models/q2100/Q2100GlobalData.h"
#include "models/q2100/gui/Q2100ProgramComboBox.h"

namespace
{
    // Every page passes this size to finish.
    constexpr int pageWidth = 580, pageHeight = 400;
}

Q2100GlobalGlobalMIDIEditComponent::Q2100GlobalGlobalMIDIEditComponent (ParameterInformation* targetToEdit)
    : WexloGlobalPage (targetToEdit)
{
    using namespace q2100;
    addCaption ("Global", { 10, 12, 70, 24 });
    addCaption ("MIDI", { 10, 86, 70, 24 });

    addChoice ("MidiChannel", numbersFromOne (16), midiId::globalChannel, "Global MIDI Channel", { 30, 40, 150, 24 }, { 212, 44, 88, 24 },
               true);
    addChoice ("MidiRouting", { "Controller", "MIDI I/F" }, midiId::routing, "Routing", { 30, 118, 150, 24 }, { 212, 118, 88, 24 }, true);
    // Three items, matching midiId::numClockSources and the clock source row's range of 0-2.
    addChoice ("MidiClockSource", { "Auto", "Internal", "Ext. USB" }, midiId::clockSource, "ClockSource", { 30, 162, 150, 24 },
               { 212, 162, 88, 24 });
    // Local control is editable here, but the table leaves it out of the MIDI group's count, so
    // blocks never copy it.
    addChoice ("MidiLocalControl", { "Off", "On" }, midiId::localControl, "Local Control", { 30, 215, 150, 24 }, { 212, 218, 88, 24 });
    finish (pageWidth, pageHeight);
}

Q2100GlobalFavoriteEditComponent::Q2100GlobalFavoriteEditComponent (ParameterInformation* targetToEdit)
    : WexloGlobalPage (targetToEdit)
{
    using namespace q2100;
    addCaption ("SET A", { 10, 6, 70, 24 });
    addCaption ("SET B", { 276, 6, 70, 24 });

    // The sixth row sits a pixel lower than the rhythm of the others.
    constexpr int rowY[favouritesPerSet] { 32, 62, 92, 122, 152, 183, 212, 242 };
    // Favourites 0-7 fill SET A's column and 8-15 fill SET B's, each as F1-F8.
    for (int k = 0; k < numFavourites; ++k)
    {
        // For example, k = 10 gives i = 2 and setB true, so it appears as F3 of SET B at x 298 and
        // y 90.
        const int i = k % favouritesPerSet;
        const bool setB = k >= favouritesPerSet;
        // One combo edits both of the favourite's bytes, low then high, a program index up to
        // 65535. Labels step 30 pixels down, while boxes take their rows from rowY.
        auto& box = addTwoByteComboBox (std::make_unique<Q2100ProgramComboBox> ("new combo box"),
                                        { favouriteId::lowByte (k), favouriteId::highByte (k) }, "F" + juce::String (i + 1),
                                        { setB ? 298 : 34, 30 + 30 * i, 32, 24 }, { setB ? 350 : 86, rowY[i], 150, 24 });
        justifyLabelLeft (box);
    }
    finish (pageWidth, pageHeight);
}

Q2100GlobalSoundEditComponent::Q2100GlobalSoundEditComponent (ParameterInformation* targetToEdit)
    : WexloGlobalPage (targetToEdit)
{
    using namespace q2100;
    addCaption ("Sound", { 10, 12, 70, 24 });

    // Fourteen items, matching soundId::numTargets and the sound rows' range of 0-13.
    const juce::StringArray targets { "Off", "Pitch Bend", "Modulation", "Expression", "Cutoff", "Resonance", "Attack",
                                      "Decay", "Release", "MFx1", "MFx2", "Pan", "Porta On/Off", "Porta Time" };
    addChoice ("TouchScaleY", targets, soundId::touchScaleY, "Touch Pad Touch Scale Y", { 35, 45, 165, 24 }, { 232, 45, 120, 24 }, true);
    addChoice ("TouchControlX", targets, soundId::touchPadX, "Touch Pad Control X", { 50, 85, 150, 24 }, { 232, 85, 120, 24 }, true);
    addChoice ("TouchControlY", targets, soundId::touchPadY, "Touch Pad Control Y", { 50, 125, 150, 24 }, { 232, 125, 120, 24 }, true);
    finish (pageWidth, pageHeight);
}
