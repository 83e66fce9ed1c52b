#include "FactoryContents.h"

#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"

#include <cstring>
#include <initializer_list>

namespace factory_data
{
    using namespace plavion_editor::q2150::data;

    namespace
    {
        // The Control Change number of each knob position, and of tracks A-D.
        constexpr Byte ccNumbers[4] = { 43, 39, 16, 17 };

        constexpr Byte controlChange = 1;
        constexpr Byte noteAssign = 2;

        void setKnob (Byte* part, int position)
        {
            // clang-format off
            const Byte bytes[ControlMappingRecord::knobPartSize] = {
                0, 0, controlChange,       // channel GLOBAL, USB + MIDI
                0, ccNumbers[position], 0, 127, // CC option, number, min, max
                0, 0, 127,                 // Program Change loop, min, max
                0, 0, 127,                 // Bank Select LSB
                0, 0, 127,                 // Bank Select MSB
                0, 127,                    // After Touch min, max
                0, 0, 127,                 // NRPN option, LSB, MSB
            };
            // clang-format on
            std::memcpy (part, bytes, sizeof (bytes));
        }

        void setTrackOrPad (Byte* part, Byte assignType, Byte ccNumber, Byte note)
        {
            // clang-format off
            const Byte bytes[ControlMappingRecord::trackPadPartSize] = {
                0, 0, assignType,      // channel GLOBAL, USB + MIDI
                1, ccNumber, 127, 0,   // CC play mode On/Off, number, on, off
                1, note, 64,           // note play mode On/Off, note, velocity
                0, 0, 127,             // Program Change number, LSB, MSB
                0, 0, 0, 127,          // NRPN option, data value, bank LSB, bank MSB
            };
            // clang-format on
            std::memcpy (part, bytes, sizeof (bytes));
        }

        void copyTag (Byte* to, const char* tag)
        {
            std::memcpy (to, tag, 4);
        }
    }

    ControlMappingRecord makeEditorMapping()
    {
        ControlMappingRecord mapping {};
        initControlMapping (mapping);

        for (int knob = 0; knob < items::numKnobs; ++knob)
            setKnob (mapping.part (knob), knob % items::knobsPerBank);

        for (int track = 0; track < items::numTracks; ++track)
            setTrackOrPad (mapping.part (items::firstTrack + track), controlChange, ccNumbers[track], (Byte) (48 + track));

        for (int pad = 0; pad < items::numPads; ++pad)
            setTrackOrPad (mapping.part (items::firstPad + pad), noteAssign, 0, (Byte) (48 + pad));

        return mapping;
    }

    DeviceControlMapping makeDeviceMapping()
    {
        DeviceControlMapping device {};
        copyTag (device.bytes, "CTRL");

        for (int item = items::firstTrack; item < items::numItems; ++item)
            device.entry (item)[10] = 0xff;

        convertControlMappingToDevice (makeEditorMapping(), device);
        return device;
    }

    GlobalParameterSet makeGlobalParameters()
    {
        GlobalParameterSet set {};
        initGlobalParameters (set);

        // Where the factory values differ from the initial ones: the track
        // sections' positions 9 and 12 count the section, and the sixteen
        // GLS sections count up from 36 and 35.
        const int trackSectionFirstIds[] = { 26, 42, 58 };
        for (int section = 0; section < 3; ++section)
        {
            setGlobalValue (set, trackSectionFirstIds[section] + 9, (unsigned) section);
            setGlobalValue (set, trackSectionFirstIds[section] + 12, (unsigned) section);
        }

        for (int k = 0; k < 16; ++k)
        {
            setGlobalValue (set, 83 + 5 * k + 2, (unsigned) (36 + k));
            setGlobalValue (set, 83 + 5 * k + 4, (unsigned) (35 + k));
        }

        // The non-parameter triples carry bounds of their own.
        for (const int id : { 31, 47, 63 })
            set.bytes[3 * id + GlobalParameterSet::maximumByte] = 129;
        for (const int id : { 34, 50, 66 })
            set.bytes[3 * id + GlobalParameterSet::maximumByte] = 255;

        return set;
    }

    DeviceGlobalBlock makeDeviceGlobalBlock()
    {
        DeviceGlobalBlock block {};
        std::memset (block.bytes, 1, sizeof (block.bytes));

        copyTag (block.bytes + 0, "GLOB");
        copyTag (block.bytes + 48, "GL A");
        copyTag (block.bytes + 80, "GL B");
        copyTag (block.bytes + 112, "GL C");
        copyTag (block.bytes + 144, "GL D");
        for (int k = 0; k < 16; ++k)
        {
            const char tag[5] = { 'G', 'L', 'S', "0123456789ABCDEF"[k], 0 };
            copyTag (block.bytes + 176 + 19 * k, tag);
        }
        copyTag (block.bytes + 480, "GLCT");

        for (const int byte : { 57, 60, 89, 92, 121, 124 })
            block.bytes[byte] = 0;

        convertGlobalToDevice (makeGlobalParameters(), block);
        return block;
    }
}
