#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace platform
{
    /**
        The system clipboard seen as named byte blocks: each entry is one format
        name with its bytes. Putting replaces everything that was there, so the
        clipboard holds one entry of ours at a time.

        On X11 a format name is a selection target: it is interned as an atom,
        served by us while we own the CLIPBOARD selection, and fetched from
        whichever program owns it otherwise. Every call may come from any
        thread; each one is complete when it returns.
    */
    class ClipboardStore
    {
    public:
        virtual ~ClipboardStore() = default;

        /** The standard target for plain UTF-8 text. */
        static constexpr const char* plainTextTarget = "UTF8_STRING";

        /** Reads that are larger than this are refused rather than allocated. */
        static constexpr size_t maxDataBytes = 16 * 1024 * 1024;

        /** A number for the name, the same on every call; on X11 the same in
            every process on the display. 0 when no number can be had. */
        virtual juce::uint32 registerFormat (const juce::String& name) = 0;

        /** Empties the clipboard and puts one entry; false when the clipboard
            could not be taken. */
        virtual bool put (const juce::String& name, const juce::MemoryBlock& data) = 0;

        /** The bytes of that entry; false (and out empty) when the clipboard has
            no such entry or it cannot be read in time. */
        virtual bool get (const juce::String& name, juce::MemoryBlock& out) = 0;

        /** True when get would find an entry of that name. */
        virtual bool contains (const juce::String& name) = 0;

        /** True for the system's clipboard, shared with other programs. */
        virtual bool isShared() const noexcept = 0;
    };

    /** A clipboard that lives in this process only; for machines without a
        display, and for tests. */
    std::unique_ptr<ClipboardStore> createProcessClipboard();

    /** The X11 CLIPBOARD selection on the named display (nullptr: $DISPLAY);
        null when the display cannot be opened. */
    std::unique_ptr<ClipboardStore> createX11Clipboard (const char* displayName = nullptr);

    /** The X11 clipboard when a display is reachable, else the process clipboard. */
    std::unique_ptr<ClipboardStore> createSystemClipboard();
}
