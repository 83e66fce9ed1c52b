#pragma once

#include <cstdint>

/*
    The step sequencer's records: fixed-size byte images, copied, compared and
    written whole. Their sizes and byte positions are those of the device's
    SysEx dumps and of our files, so every record is a plain byte array
    without padding, and bytes the editor does not interpret are carried as
    they came.

    Control mappings and global parameters have two forms: the editor form,
    which every edit, file and page uses, and the device form carried by the
    dumps. The converters between them are in ControlMappings.h and
    GlobalParameters.h.
*/
namespace plavion_editor::q2150
{
    using Byte = std::uint8_t;

    /** Numbering of the control items, alike in every mapping: knobs 0-15
        (bank x 4 + position), track keys 16-19 (A-D), pads 20-83 (pads 1-64). */
    namespace items
    {
        constexpr int numKnobs = 16;
        constexpr int knobsPerBank = 4;
        constexpr int numKnobBanks = 4;
        constexpr int firstTrack = 16;
        constexpr int numTracks = 4;
        constexpr int firstPad = 20;
        constexpr int numPads = 64;
        constexpr int numItems = 84;

        constexpr bool isKnob (int item) noexcept { return item >= 0 && item < numKnobs; }
        constexpr bool isTrackOrPad (int item) noexcept { return item >= numKnobs && item < numItems; }
    }

    /** One project slot: the device's project block and patterns, plus flags
        recording what the device reported (the flags never travel). */
    struct ProjectRecord
    {
        static constexpr int size = 248388;

        static constexpr int existsOffset = 0;
        static constexpr int melodyFlagsOffset = 4;
        static constexpr int numMelodyPatterns = 48; // track x 16 + pattern, tracks 0-2
        static constexpr int rhythmFlagsOffset = 52;
        static constexpr int numRhythmPatterns = 16;
        static constexpr int blockOffset = 68;
        static constexpr int blockSize = 512;
        static constexpr int melodyPatternsOffset = 580;
        static constexpr int melodyPatternSize = 3104;
        static constexpr int rhythmPatternsOffset = 149572;
        static constexpr int rhythmPatternSize = 6176;

        // Inside the project block.
        static constexpr int tagOffsetInBlock = 0;
        static constexpr int nameOffsetInBlock = 4;
        static constexpr int nameFieldSize = 16;
        static constexpr int maxNameLength = 12;

        static constexpr int melodyPatternOffset (int index) noexcept { return melodyPatternsOffset + melodyPatternSize * index; }
        static constexpr int rhythmPatternOffset (int index) noexcept { return rhythmPatternsOffset + rhythmPatternSize * index; }

        bool exists() const noexcept { return bytes[existsOffset] != 0; }

        /** Touches the one flag byte only; bytes 1-3 stay as they were. */
        void setExists (bool shouldExist) noexcept { bytes[existsOffset] = shouldExist ? 1 : 0; }

        Byte* block() noexcept { return bytes + blockOffset; }
        const Byte* block() const noexcept { return bytes + blockOffset; }

        Byte bytes[size];
    };

    /** One user scale, in the same layout on the device. */
    struct ScaleRecord
    {
        static constexpr int size = 36;
        static constexpr int nameSize = 12; // a 12-character name has no terminator
        static constexpr int numNotes = 12;

        static constexpr int enableOffset (int note) noexcept { return 12 + 2 * note; }
        static constexpr int valueOffset (int note) noexcept { return 13 + 2 * note; }

        static constexpr bool isValidNote (int note) noexcept { return note >= 0 && note < numNotes; }

        bool isNoteEnabled (int note) const noexcept { return bytes[enableOffset (note)] != 0; }

        /** The note's value, a signed byte (-50 to 49 in practice). */
        int getNoteValue (int note) const noexcept { return static_cast<std::int8_t> (bytes[valueOffset (note)]); }

        Byte bytes[size];
    };

    /** One item of a mapping as the control editor handles it. */
    struct ControlItem
    {
        static constexpr int size = 44;
        static constexpr int indexOffset = 0; // signed 32-bit little-endian
        static constexpr int knobPartOffset = 4; // meaningful for items 0-15
        static constexpr int trackPadPartOffset = 25; // meaningful for items 16-83

        int getIndex() const noexcept
        {
            const auto value = static_cast<std::uint32_t> (bytes[0]) | (static_cast<std::uint32_t> (bytes[1]) << 8)
                | (static_cast<std::uint32_t> (bytes[2]) << 16) | (static_cast<std::uint32_t> (bytes[3]) << 24);
            return static_cast<std::int32_t> (value);
        }

        void setIndex (int index) noexcept
        {
            const auto value = static_cast<std::uint32_t> (index);
            for (int i = 0; i < 4; ++i)
                bytes[indexOffset + i] = static_cast<Byte> (value >> (8 * i));
        }

        Byte* knobPart() noexcept { return bytes + knobPartOffset; }
        const Byte* knobPart() const noexcept { return bytes + knobPartOffset; }
        Byte* trackPadPart() noexcept { return bytes + trackPadPartOffset; }
        const Byte* trackPadPart() const noexcept { return bytes + trackPadPartOffset; }

        Byte bytes[size];
    };

    /** A control mapping in the editor's form. */
    struct ControlMappingRecord
    {
        static constexpr int size = 1540;
        static constexpr int knobPartSize = 21;
        static constexpr int trackPadPartSize = 17;
        static constexpr int itemBufferOffset = 1496; // one ControlItem, the last item read out

        // Bytes of both kinds of part.
        static constexpr int channelByte = 0;
        static constexpr int txByte = 1;
        static constexpr int assignTypeByte = 2;

        /** Where item n's part lies: knob k at 4 + 21k, track/pad item i at 17(i + 4). */
        static constexpr int partOffset (int item) noexcept
        {
            return items::isKnob (item) ? 4 + knobPartSize * item : trackPadPartSize * (item + 4);
        }

        static constexpr int partSize (int item) noexcept { return items::isKnob (item) ? knobPartSize : trackPadPartSize; }

        Byte* part (int item) noexcept { return bytes + partOffset (item); }
        const Byte* part (int item) const noexcept { return bytes + partOffset (item); }

        /** Reads item n out through the mapping's item buffer: n goes into the
            buffer's index, item n's part (the knob part for a knob, the
            track/pad part otherwise) into the same part of the buffer, and a
            copy of the whole buffer is returned. The buffer's other part keeps
            what it held, so it may belong to an item read earlier. An index
            outside 0-83 only sets the buffer's index. */
        ControlItem getItem (int n) noexcept;

        /** Writes the part of the item that matches the item's own index into
            that index's place; the other part is ignored, and an index
            outside 0-83 writes nothing. */
        void setItem (const ControlItem& item) noexcept;

        Byte bytes[size];
    };

    /** A control mapping as dump 0x45 carries it. */
    struct DeviceControlMapping
    {
        static constexpr int size = 2048;
        static constexpr int knobEntrySize = 30;
        static constexpr int trackPadEntrySize = 23;

        // The common bytes lie in the reverse order of the editor's form.
        static constexpr int assignTypeByte = 0;
        static constexpr int txByte = 1;
        static constexpr int channelByte = 2;

        /** Knob k at 4 + 30k, track/pad item i at 484 + 23(i - 16). */
        static constexpr int entryOffset (int item) noexcept
        {
            return items::isKnob (item) ? 4 + knobEntrySize * item : 484 + trackPadEntrySize * (item - items::numKnobs);
        }

        Byte* entry (int item) noexcept { return bytes + entryOffset (item); }
        const Byte* entry (int item) const noexcept { return bytes + entryOffset (item); }

        Byte bytes[size];
    };

    /** The global parameters in the editor's form: 168 triples (minimum,
        maximum, value), parameter id n at byte 3n. */
    struct GlobalParameterSet
    {
        static constexpr int numIds = 168;
        static constexpr int size = 3 * numIds;
        static constexpr int minimumByte = 0;
        static constexpr int maximumByte = 1;
        static constexpr int valueByte = 2;

        Byte bytes[size];
    };

    /** The global data as dump 0x50 carries it: tagged sections. */
    struct DeviceGlobalBlock
    {
        static constexpr int size = 512;

        Byte bytes[size];
    };

    constexpr int numProjects = 64;
    constexpr int numScales = 6;
    constexpr int numControlMappings = 16;

    static_assert (sizeof (ProjectRecord) == ProjectRecord::size);
    static_assert (sizeof (ScaleRecord) == ScaleRecord::size);
    static_assert (sizeof (ControlItem) == ControlItem::size);
    static_assert (sizeof (ControlMappingRecord) == ControlMappingRecord::size);
    static_assert (sizeof (DeviceControlMapping) == DeviceControlMapping::size);
    static_assert (sizeof (GlobalParameterSet) == GlobalParameterSet::size);
    static_assert (sizeof (DeviceGlobalBlock) == DeviceGlobalBlock::size);
    static_assert (ControlMappingRecord::partOffset (items::numItems - 1) + ControlMappingRecord::trackPadPartSize
                   == ControlMappingRecord::itemBufferOffset);
    static_assert (ControlMappingRecord::itemBufferOffset + ControlItem::size == ControlMappingRecord::size);
    static_assert (DeviceControlMapping::entryOffset (items::numItems - 1) + DeviceControlMapping::trackPadEntrySize
                   == DeviceControlMapping::size);
    static_assert (ProjectRecord::rhythmPatternOffset (ProjectRecord::numRhythmPatterns) == ProjectRecord::size);
}
