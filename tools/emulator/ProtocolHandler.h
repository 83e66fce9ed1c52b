#pragma once

#include "DeviceMemory.h"
#include "DeviceSettings.h"
#include "MidiBytes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace emulator
{

    /** The device as a protocol handler sees it: who it claims to be (faults
    included), whether it is refusing requests, and its memory. */
    class DeviceContext
    {
    public:
        explicit DeviceContext (DeviceSettings deviceSettings);

        const DeviceSettings& getSettings() const noexcept { return settings; }
        void setSettings (DeviceSettings newSettings) { settings = std::move (newSettings); }
        DeviceMemory& getMemory() noexcept { return memory; }

        /** The family id the device puts into its replies: its model's, or the
        one the wrong-family fault gives it. */
        int getReportedFamilyId() const noexcept;

        /** True while the NAK fault makes the device refuse every request. */
        bool shouldRefuseRequests() const noexcept;

        /** The negative acknowledge of this device's controller protocol, or
        nothing for a protocol that has none. */
        std::optional<MidiMessage> makeNegativeAcknowledge() const;

        /** Something the device did that its log should say ("calibration
        step 2"), kept until taken. */
        void addNote (std::string note) { notes.push_back (std::move (note)); }
        std::vector<std::string> takeNotes() { return std::exchange (notes, {}); }

    private:
        DeviceSettings settings;
        DeviceMemory memory;
        std::vector<std::string> notes;
    };

    /** One protocol the device understands. The emulator offers every incoming
    message to its handlers in turn; the first that recognises it answers.
    Later protocols (identity, dumps, writes, mode, step sequencer) are
    further handlers. */
    class ProtocolHandler
    {
    public:
        virtual ~ProtocolHandler() = default;

        /** Returns true when the message is one of this protocol's requests, and
        appends the device's replies (possibly none) to `replies`. */
        virtual bool handle (const MidiMessage& request, DeviceContext& device,
                             std::vector<MidiMessage>& replies) = 0;
    };

    /** The family field of the controllers' manufacturer frames: one byte below
    0x80, otherwise 00 followed by the high and low 7-bit parts. */
    void appendFamilyField (MidiMessage& frame, int familyId);

} // namespace emulator
