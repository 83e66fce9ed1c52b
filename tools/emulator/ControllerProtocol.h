#pragma once

#include "ControllerFrames.h"
#include "ProtocolHandler.h"

namespace emulator
{

    /** The controller's side of its SysEx protocol, in either generation (the
    device's model decides which). Frames for another family or another
    channel are not for this device and stay unrecognised.

    Requests and what the device does (memory blocks of ControllerMemory.h):
    - 0E global dump request: the global dump (51), or NAK for a model
      without global data;
    - 10 scene dump request: the edit buffer as a scene dump (40);
    - 11 write n: the edit buffer into scene n, write complete (21); write
      error (22) for a scene the model does not have or with the write-error
      fault;
    - 12 mode request: the mode reply (42) with the settings' mode;
    - 14 scene change to n: scene n current and loaded into the edit buffer,
      ACK (23); NAK (24) for a scene the model does not have;
    - a scene dump (40): into the edit buffer, ACK; a global dump (51): into
      the global data, ACK; NAK when the data has the wrong size, the length
      field disagrees with the frame, or the model has no global data.
    - 1D 01 s, a step of the Q2110's touch-pad calibration (1 begin, 2 top-left
      corner, 3 bottom-right corner, 4 finish, 16 cancel): ACK, the step
      noted for the log and appended to the block "calibration steps"; NAK
      for any other argument. Other models do not know it.
    The NAK fault refuses every request with NAK; the calibration faults
    refuse one step with NAK, or take it without an answer and without
    noting or keeping it. */
    class ControllerProtocol final : public ProtocolHandler
    {
    public:
        bool handle (const MidiMessage& request, DeviceContext& device,
                     std::vector<MidiMessage>& replies) override;
    };

} // namespace emulator
