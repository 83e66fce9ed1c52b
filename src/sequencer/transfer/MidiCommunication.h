#pragma once

#include "core/registry/ModelTraits.h"
#include "midi/CVWBMidiMessage.h"

class CVWBMidi;

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/*
    The wire layer of the step sequencer's transfers: its own port object
    (apart from the controllers' master one), opened by device name, the
    device's fifteen outgoing messages, and the handler slots through which
    received messages reach the device communicator.

    Every message in both directions begins with F0 42 30 (no MIDI
    channel) and the device's family as 00 hh ll, then the function byte,
    the block's slot number where the function has one, the 7-bit packed
    block where it carries one, and F7.
*/
namespace plavion_editor::q2150::midi_communication
{
    using Byte = std::uint8_t;
    using Message = std::vector<Byte>;

    constexpr int familyId = model_traits::q2150.familyId;
    constexpr Byte frameHead[] = { 0xF0, 0x42, 0x30, 0x00, (Byte) ((familyId >> 8) & 0x7F), (Byte) (familyId & 0x7F) };
    constexpr int frameHeadSize = 6;
    constexpr int functionOffset = 6;
    constexpr int indexOffset = 7;

    /** Function bytes of the requests, dumps and deletes, and the device's reply codes. */
    namespace function
    {
        constexpr Byte requestGlobal = 0x0E;
        constexpr Byte requestControlMapping = 0x15;
        constexpr Byte requestScale = 0x17;
        constexpr Byte requestMelodyPattern = 0x18;
        constexpr Byte requestRhythmPattern = 0x19;
        constexpr Byte requestProject = 0x1D;
        constexpr Byte controlMappingDump = 0x45;
        constexpr Byte scaleDump = 0x47;
        constexpr Byte melodyPatternDump = 0x48;
        constexpr Byte rhythmPatternDump = 0x49;
        constexpr Byte projectDump = 0x4D;
        constexpr Byte deleteProject = 0x4E;
        constexpr Byte deleteScale = 0x4F;
        constexpr Byte globalDump = 0x50;
        constexpr Byte finalize = 0x70;

        constexpr Byte acknowledge = 0x23;
        constexpr Byte error = 0x24;
        constexpr Byte patternAbsent = 0x26;
        constexpr Byte noData = 0x30;
    }

    /** A short reply (acknowledge, error, pattern absent, no data): the head,
        the code and F7. */
    constexpr int shortReplyLength = 8;

    //==============================================================================
    /** The index byte of a melody pattern: track in the high nibble. */
    constexpr Byte melodyIndex (int track, int pattern) noexcept
    {
        return static_cast<Byte> (((track << 4) | (pattern & 0x0F)) & 0xFF);
    }

    /** Total length of a dump carrying a block of blockSize bytes: head,
        function, index (when the dump has one), packed block, F7. */
    int dumpMessageLength (int blockSize, bool hasIndex) noexcept;

    /** The block length a dump reply of replyLength bytes stands for,
        ((L - 8) x 7 / 8) - 1 with an index byte and ((L - 7) x 7 / 8) - 1
        without. Exact for the dump lengths of the protocol; a reply of
        another length gives a size that fits no record (-1 for a short
        reply), so a reply is taken as a dump only when its whole length is
        dumpMessageLength of the record. */
    int replyBlockLength (int replyLength, bool hasIndex) noexcept;

    /** True when the message begins with the protocol's head and ends with F7. */
    bool hasFrameHead (const Byte* bytes, int length) noexcept;

    //==============================================================================
    // The fifteen messages, built (for tests and the senders below).
    Message makeProjectRequest (int project);
    Message makeMelodyPatternRequest (int track, int pattern);
    Message makeRhythmPatternRequest (int pattern);
    Message makeControlMappingRequest (int mapping);
    Message makeScaleRequest (int scale);
    Message makeGlobalRequest();
    Message makeFinalize();
    Message makeProjectDump (int project, const Byte* block512);
    Message makeMelodyPatternDump (int track, int pattern, const Byte* pattern3104);
    Message makeRhythmPatternDump (int pattern, const Byte* pattern6176);
    Message makeControlMappingDump (int mapping, const Byte* deviceMapping2048);
    Message makeScaleDump (int scale, const Byte* scale36);
    Message makeGlobalDump (const Byte* deviceGlobalBlock512);
    Message makeDeleteProject (int project);
    Message makeDeleteScale (int scale);

    //==============================================================================
    // Handler slots. A handler may install the next step's handler while it
    // runs, so the slots hold plain functions that stay valid whatever the
    // slot holds afterwards.
    using ShortMessageHandler = void (*) (const CVWBMidiMessage&);
    using SysExHandler = void (*) (const CVWBMidiMessage&);
    using SysExDataHandler = void (*) (int length, const juce::uint8* bytes);
    using SendCompleteHandler = void (*) (int length);
    using PortStatusHandler = void (*) (int, int);

    /** Makes the port object on first use (it is kept for the run), starts
        its thread, closes both ports, puts the listener on the port object
        and empties the slots. Message thread. */
    void initialise();

    /** Empties the slots, takes the listener off the port object (waiting
        for a notification being handled on the port thread), closes both
        ports and ends the port thread; the port object stays for the next
        initialise. Message thread, never a handler. */
    void shutdown();

    /** The port object, null before the first initialise. */
    const CVWBMidi* getPortObject();

    /** Results of openPorts. */
    enum OpenResult {
        opened = 0,
        noInputName = 1,
        noOutputName = 2,
        openFailed = 3
    };

    /** Opens the input, then the output, by device name: the preferred
        names with the manual port setting on, else the current device's
        port names. A failed output open closes the input again. */
    int openPorts();

    /** Closes the input, then the output. Not while holding a lock that a
        handler takes: closing waits for the port thread. */
    void closePorts();

    bool arePortsOpen();

    /** Sends a message built above, once; the send's result is not used (a
        reply that never comes is the watchdog's business). */
    void send (const Message& message);

    /** SysEx bytes the port object has handed on so far: while the count
        grows, a reply is on its way. */
    std::uint64_t getInputActivity();

    /** Empties the five slots. */
    void clearReplyHandlers();

    /** Puts the handler into the complete-SysEx slot (null empties it). */
    void setSysExHandler (SysExHandler handler);
    SysExHandler getSysExHandler();
}
