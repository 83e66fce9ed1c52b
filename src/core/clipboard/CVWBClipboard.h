#pragma once

#include "core/CVWBSingleton.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace platform
{
    class ClipboardStore;
}

/**
    The system clipboard with the editor's private formats: copied scenes and
    controllers travel under a format whose name says the model, so that
    another running editor can paste them and a copy made in another program
    replaces them.

    Putting data empties the clipboard first, so it holds one format of ours
    at a time. The name "TEXT" stands for plain Unicode text.

    Message thread only (the format map is not locked); the store underneath
    is safe from any thread.
*/
class CVWBClipboard : public CVWBSingleton<CVWBClipboard>
{
public:
    /** The number of the standard Unicode-text format. */
    static constexpr unsigned int unicodeTextFormat = 13;

    /** Over the system's clipboard: the X11 CLIPBOARD selection when a display
        is reachable, a store of this process otherwise. */
    CVWBClipboard();

    /** Over the given store (tests choose theirs). */
    explicit CVWBClipboard (std::unique_ptr<platform::ClipboardStore> storeToUse);

    ~CVWBClipboard();

    /** The format number of a name: 13 for "TEXT", else the number the system
        gives that name (the same in every process on the display), remembered
        after the first call. 0 when the system gives none. */
    unsigned int GetFormat (const juce::String& name);

    /** True when the clipboard holds data of that format. */
    bool IsFormatAvailable (const juce::String& name);

    /** Empties the clipboard and puts the bytes under that format. */
    bool SetData (const juce::String& name, const juce::MemoryBlock& data);

    /** The bytes of that format; false, with `out` empty, when there are none. */
    bool GetData (const juce::String& name, juce::MemoryBlock& out);

    /** True when the clipboard is the system's, shared with other programs. */
    bool IsSystemClipboard() const noexcept;

private:
    std::unique_ptr<platform::ClipboardStore> store;
    std::map<juce::String, unsigned int> formats;

    JUCE_DECLARE_NON_COPYABLE (CVWBClipboard)
};
