#pragma once

#include "midi/ReplyCounters.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/*
    Every transfer between the step-sequencer editor and the device: the 64
    projects (each with its project block, 48 melody and 16 rhythm patterns),
    the 6 user scales, the 16 control mappings and the global parameters, one
    item or all items of a kind, and the Receive All / Write All chains that
    run the four kinds one after the other.

    A transfer starts on the message thread, then advances one request at a
    time: each reply handler (on the port thread) checks the reply's head,
    code and length, stores what arrived and sends the next message, until a
    handler or the reply watchdog ends it with one completion code. A reply
    that does not begin with the protocol's head is not for us and is
    ignored; a reply that does but is short, of the wrong length or for
    another slot ends the transfer with failedReply; an error reply (and the
    device's no-data answer to a write) with errorReply; ten seconds without
    a reply with timedOut.

    The transport may lose a request or a reply (JACK drops the MIDI of the
    cycles a late client misses). A request whose reply does not come within
    a short silence goes out again where that is harmless, at most a few
    times; a delete or a finalize only when a probe, a harmless read, shows
    the device did not act, and a probe showing it did stands for the lost
    acknowledgement. Replies come back in the order the requests went out,
    one per copy the device got: a dump taken, the same dump again is a
    reply to another copy and is dropped; a short reply names nothing, so
    until every copy has been answered or the last one has had its silence,
    whatever else arrives is a reply to an earlier copy: it is dropped, and
    the next request waits. On a transport that loses nothing none of this
    sends a byte more.

    The completion callback runs on the port thread or on the watchdog's
    thread, exactly once per transfer, and should only post to the message
    thread. There the owner calls handleTransferEnded, then
    handleTransferFinished, refreshes what shows the data, and calls
    continueChain. Until handleTransferFinished, the transfer counts as
    pending: the port thread may still be writing the data container, so
    edits, file commands and further transfers must wait (isTransferPending);
    the progress window stays up and modal until then, and every transfer
    operation refuses to start.

    Threads: the operations, the chain, the warning and the completion
    handling on the message thread; reply handlers on the port thread; the
    time-out on the watchdog's thread. The handlers, the time-out and the
    start of a transfer are serialised by one lock; the data container is
    written without one while the transfer is pending.
*/
namespace plavion_editor::q2150::device_communicator
{
    /** Completion codes. There is no code 3. */
    enum Completion {
        success = 0,
        failedReply = 1,
        errorReply = 2,
        timedOut = 4
    };

    /** Results of the transfer operations besides the port-open results of
        midi_communication::openPorts (1 no input name, 2 no output name,
        3 a port failed to open). */
    enum StartResult {
        started = 0, ///< also: nothing to do, or the write warning was refused
        transferPending = -1 ///< the previous transfer's completion has not been handled yet
    };

    /** Kinds of the running or last transfer. */
    enum class State {
        none = 0,
        receiveProjects = 1,
        writeProjects = 2,
        receiveControlMappings = 3,
        writeControlMappings = 4,
        receiveScales = 5,
        writeScales = 6,
        receiveGlobals = 7,
        writeGlobals = 8
    };

    /** A modal progress window of one transfer, made by the user interface.
        It reads getProgress() on a thread of its own until it is deleted. */
    class ProgressWindow
    {
    public:
        virtual ~ProgressWindow() = default;
    };

    /** What the communicator shows, supplied by the GUI layer (this
        library has none). Message thread. */
    class UserInterface
    {
    public:
        virtual ~UserInterface() = default;

        /** The OK/Cancel box before writing; true for OK. */
        virtual bool confirmDeviceWrite() = 0;

        /** Opens the progress window of a transfer with that title. */
        virtual std::unique_ptr<ProgressWindow> openProgressWindow (const juce::String& title) = 0;

        /** A modal error box (title "Error") with one button. */
        virtual void showError (const juce::String& text) = 0;
    };

    /** How far the running transfer has come: done out of total items, or
        total 0 while a single item or the global data is on its way. */
    struct Progress
    {
        int done = 0;
        int total = 0;
    };

    //==============================================================================
    /** Creates the port object's thread and listener and starts the reply
        watchdog. Message thread. */
    void initialise();

    /** Empties the handlers and takes the listener off the port (waiting for
        a reply being handled), stops the watchdog (waiting for a time-out
        being handled), closes the ports, drops the progress window and the
        completion callback. Message thread. */
    void shutdown();

    /** Called once at the end of each transfer, on the port or watchdog thread. */
    void setFinishedCallback (std::function<void (int code)> callback);

    /** Installs the boxes and windows the communicator shows (null: none;
        a write then counts as refused while the warning is on). */
    void setUserInterface (std::shared_ptr<UserInterface> userInterface);

    void closePorts();

    //==============================================================================
    // The transfer operations (message thread). Each returns 0 when the
    // transfer started or nothing was to be done, else a port-open result
    // (1-3; its text has been shown) or transferPending.
    int receiveAll();
    int writeAll();
    int receiveAllProjects();
    int writeAllProjects();
    int receiveProject (int project);
    int writeProject (int project);
    int receiveAllScales();
    int writeAllScales();
    int receiveScale (int scale);
    int writeScale (int scale);
    int receiveAllControlMappings();
    int writeAllControlMappings();
    int receiveControlMapping (int mapping);
    int writeControlMapping (int mapping);
    int receiveGlobals();
    int writeGlobals();

    /** Starts the next phase of a running Receive All / Write All chain;
        0, or the port-open result when that phase cannot open the ports
        (the chain then ends). */
    int continueChain();

    void cancelChain();
    bool isChainActive();

    /** The write warning: true when the preference is off or the user chose OK. */
    bool confirmDeviceWrite();

    //==============================================================================
    // Completion handling (message thread), in this order.

    /** Empties the reply handlers and closes the ports; a failed transfer
        also cancels the chain and then shows "Communication timed out." for
        timedOut, "Unknown Error." otherwise. */
    void handleTransferEnded (int code);

    /** Closes the progress window; the transfer is no longer pending. */
    void handleTransferFinished();

    /** True from the start of a transfer until its completion was handled. */
    bool isTransferPending();

    //==============================================================================
    /** Kind of the running or last transfer. */
    State getState();

    /** For the progress window's thread. */
    Progress getProgress();

    /** The port-open result's text ("No Input Device Specified." ...). */
    juce::String getOpenErrorText (int openResult);

    /** How long the watchdog waits for a reply: 10 seconds. */
    constexpr int replyTimeoutMilliseconds = 10000;

    /** How long a reply may keep us waiting, with no SysEx coming in,
        before the request counts as lost on the way. JACK drops the MIDI of
        the cycles a late client misses (a loaded machine), in either
        direction. A round trip over JACK takes two periods (10.7 ms at 256
        frames and 48 kHz) and took up to 400 ms with every core busy, while
        a server that waits for late clients gives a cycle up after 500 ms;
        three quarters of a second is far above all of that and far below
        the time-out. */
    constexpr int replySilenceMilliseconds = 750;

    /** How often a request goes out again after such a silence: one that
        is harmless twice (a read, the same dump again) as it is; a delete
        or a finalize never without the device's word that it did not act
        (a harmless read of what it changes, the probe). Each silence is
        twice the one before (the copies go out 0.75, 2.25 and 5.25 s after
        the first), so that they outlast a stall of the machine; the
        time-out still counts from the first copy. */
    constexpr int maxResends = 3;

    /** Tests shorten the reply time-out by this factor (1 restores it). */
    void setTimeScaleForTesting (double scale);

    /** Tests change the silence and the number of re-sends (0 and -1 restore them). */
    void setResendingForTesting (int silenceMilliseconds, int resends);

    /** What the communicator did with the replies it waited for, over every transfer. */
    platform::DebugCounters<ReplyCounter>& getReplyCounters();
}
