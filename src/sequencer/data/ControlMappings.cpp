/*
 * Sets up new control mappings and copies them between the editor form and the device form. Both
 * forms hold one block per item. The copy is described by runs of bytes: the three common bytes,
 * then one run for knobs or two for tracks and pads. forEachRun feeds these to a memcpy in either
 * direction. The editor record also keeps an item buffer in its own bytes, which getItem refreshes
 * from an item's part and returns, while setItem writes only the part back.
 */
#include "sequencer/data/ControlMappings.h"

#include <cstring>

namespace plavion_editor::q2150::data
{
    // clang-format off
    //                                             channel tx type | CC: option number min max | PC: loop min max
    //                                             LSB: loop min max | MSB: loop min max | AT: min max | NRPN: option LSB MSB
    const Byte defaultKnobPart[ControlMappingRecord::knobPartSize] = { 0, 0, 0,   0, 0, 0, 127,   0, 0, 127,
                                                                       0, 0, 127,   0, 0, 127,   0, 127,   0, 0, 128 };

    //                                                 channel tx type | CC: mode number on off | note: mode note velocity
    //                                                 PC: number LSB MSB | NRPN: option value bank-LSB bank-MSB
    const Byte defaultTrackPadPart[ControlMappingRecord::trackPadPartSize] = { 0, 0, 0,   0, 0, 127, 0,   0, 60, 64,
                                                                               0, 0, 127,   0, 0, 0, 127 };
    // clang-format on

    namespace
    {
        // These four bytes start every new mapping. Copying from the device takes the same count
        // of leading bytes from the device form.
        const Byte mappingTag[4] = { 'C', 'T', 'R', 'L' };

        // Runs of bytes that are the same field in both forms.
        struct Run
        {
            // editorByte is an offset within one item's part in the editor form, and deviceByte is
            // an offset within one item's entry in the device form.
            int editorByte, deviceByte, length;
        };

        // Knob parts map one to one: editor bytes 3-20 are device bytes 3-20, ending at the last
        // byte of the 21-byte knob part.
        constexpr Run knobRuns[] = { { 3, 3, 18 } };
        // Track/pad parts: editor bytes 3-9 match device bytes 3-9, and editor bytes 10-16 match
        // device bytes 11-17. Device byte 10 is therefore never carried in either direction.
        constexpr Run trackPadRuns[] = { { 3, 3, 7 }, { 10, 11, 7 } };

        // The common bytes: channel, TX and assign type, reversed on the device.
        constexpr Run commonRuns[] = {
            { ControlMappingRecord::channelByte, DeviceControlMapping::channelByte, 1 },
            { ControlMappingRecord::txByte, DeviceControlMapping::txByte, 1 },
            { ControlMappingRecord::assignTypeByte, DeviceControlMapping::assignTypeByte, 1 },
        };

        // The common runs go first for every item, then the kind-specific runs. Only isKnob
        // decides, so every non-knob index is copied with the track/pad runs.
        template <typename Move>
        void forEachRun (int item, Move&& move)
        {
            for (const auto& run : commonRuns)
                move (run);

            if (items::isKnob (item))
            {
                for (const auto& run : knobRuns)
                    move (run);
            }
            else
            {
                for (const auto& run : trackPadRuns)
                    move (run);
            }
        }
    }

    void initControlMapping (ControlMappingRecord& mapping) noexcept
    {
        std::memcpy (mapping.bytes, mappingTag, sizeof (mappingTag));

        // Every item gets the default part of its kind, so a fresh mapping's knobs and tracks/pads
        // differ only by which default array they copy.
        for (int item = 0; item < items::numItems; ++item)
        {
            if (items::isKnob (item))
                std::memcpy (mapping.part (item), defaultKnobPart, sizeof (defaultKnobPart));
            else
                std::memcpy (mapping.part (item), defaultTrackPadPart, sizeof (defaultTrackPadPart));
        }

        // The item buffer starts as index 0 with both default parts. getItem later reads this
        // buffer as the base it overwrites.
        ControlItem buffer {};
        buffer.setIndex (0);
        std::memcpy (buffer.bytes + ControlItem::knobPartOffset, defaultKnobPart, sizeof (defaultKnobPart));
        std::memcpy (buffer.bytes + ControlItem::trackPadPartOffset, defaultTrackPadPart, sizeof (defaultTrackPadPart));
        std::memcpy (mapping.bytes + ControlMappingRecord::itemBufferOffset, buffer.bytes, sizeof (buffer.bytes));
    }

    void convertControlMappingFromDevice (const DeviceControlMapping& device, ControlMappingRecord& editor) noexcept
    {
        // The tag is copied straight from the device bytes, sizeof (mappingTag), that is four
        // bytes. The converter to the device leaves the device tag alone.
        std::memcpy (editor.bytes, device.bytes, sizeof (mappingTag));

        for (int item = 0; item < items::numItems; ++item)
        {
            auto* part = editor.part (item);
            const auto* entry = device.entry (item);
            forEachRun (item, [&] (const Run& run) { std::memcpy (part + run.editorByte, entry + run.deviceByte, (size_t) run.length); });
        }
    }

    void convertControlMappingToDevice (const ControlMappingRecord& editor, DeviceControlMapping& device) noexcept
    {
        for (int item = 0; item < items::numItems; ++item)
        {
            const auto* part = editor.part (item);
            auto* entry = device.entry (item);
            forEachRun (item, [&] (const Run& run) { std::memcpy (entry + run.deviceByte, part + run.editorByte, (size_t) run.length); });
        }
    }
}

namespace plavion_editor::q2150
{
    // The item is built on the previous buffer content, so bytes outside this item's own part,
    // such as the other kind's part, keep whatever the last call left. Writing the buffer back
    // means a read also changes the record.
    ControlItem ControlMappingRecord::getItem (int n) noexcept
    {
        ControlItem buffer;
        std::memcpy (buffer.bytes, bytes + itemBufferOffset, ControlItem::size);
        buffer.setIndex (n);

        // An index that is neither knob nor track/pad keeps the old buffer's part bytes under the
        // new index.
        if (items::isKnob (n))
            std::memcpy (buffer.knobPart(), part (n), knobPartSize);
        else if (items::isTrackOrPad (n))
            std::memcpy (buffer.trackPadPart(), part (n), trackPadPartSize);

        std::memcpy (bytes + itemBufferOffset, buffer.bytes, ControlItem::size);
        return buffer;
    }

    void ControlMappingRecord::setItem (const ControlItem& item) noexcept
    {
        const auto n = item.getIndex();

        // Only the item's part is written; the record's item buffer is left as it was. An index of
        // neither kind changes nothing.
        if (items::isKnob (n))
            std::memcpy (part (n), item.knobPart(), knobPartSize);
        else if (items::isTrackOrPad (n))
            std::memcpy (part (n), item.trackPadPart(), trackPadPartSize);
    }
}
