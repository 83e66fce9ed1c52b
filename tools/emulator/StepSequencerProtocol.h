#pragma once

#include "ProtocolHandler.h"

namespace emulator
{

    /** The step sequencer's side of its SysEx protocol. Every frame begins with
    F0 42 30 00 01 60 and carries the function byte next; frames with another
    head are not for the device and stay unrecognised.

    Requests and what the device does (memory blocks of StepSequencerMemory.h):
    - 1D project n: the project dump (4D, with n) when slot n holds a project,
      else no data (30); it becomes the project the pattern requests ask about;
    - 18 melody pattern (track << 4 | pattern), 19 rhythm pattern n: the dump
      (48, 49, with the request's index) when the project has that pattern,
      pattern absent (26) when not, no data (30) when the project asked about
      is empty, error (24) outside a project's transfer (before a project was
      asked about or written, and after the finalize);
    - 15 mapping n, 17 scale n, 0E global: the dumps 45, 47 (no data when the
      scale is unused) and 50;
    - 70 finalize: ends the project being transferred; acknowledge (23);
    - 4D project dump: a new project in slot n (its old patterns are gone),
      which the pattern dumps 48 and 49 that follow fill; 45, 47, 50 store a
      mapping, a scale, the global block; 4E and 4F delete a project or a
      scale; each acknowledged;
    - a request of the wrong length, for a slot the device does not have or
      with a block of the wrong size: error (24).

    Faults: nak answers every request with the error reply, no-data with no
    data; wrong-head makes the replies begin with another family's head;
    foreign-sysex puts a SysEx of another maker on the port before each
    reply. Silence, wrong lengths, garbage and disconnects are the general
    reply faults. */
    class StepSequencerProtocol final : public ProtocolHandler
    {
    public:
        bool handle (const MidiMessage& request, DeviceContext& device, std::vector<MidiMessage>& replies) override;

    private:
        MidiMessage answer (const MidiMessage& request, DeviceMemory& memory);

        int projectInTransfer = -1;
    };

} // namespace emulator
