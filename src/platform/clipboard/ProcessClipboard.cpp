/*
 * Implements an in-process ClipboardStore that keeps one named entry and a table of names to
 * numbers, behind a single mutex. createSystemClipboard prefers the X11 clipboard and falls back
 * to this one when no display can be opened.
 */
#include "platform/clipboard/ClipboardStore.h"

#include <map>
#include <mutex>

namespace platform
{
    namespace
    {
        class ProcessClipboard final : public ClipboardStore
        {
        public:
            juce::uint32 registerFormat (const juce::String& name) override
            {
                const std::lock_guard<std::mutex> lock (mutex);
                // try_emplace inserts only for a new name, so a repeated name keeps its first
                // number, and the counter advances only on insertion. For example, "a" gets
                // 0xC000, "b" gets 0xC001, and "a" again gets 0xC000.
                auto [it, inserted] = numbers.try_emplace (name, nextNumber);
                if (inserted)
                    ++nextNumber;
                return it->second;
            }

            bool put (const juce::String& name, const juce::MemoryBlock& data) override
            {
                const std::lock_guard<std::mutex> lock (mutex);
                // Name and data are replaced together, so there is one entry at a time; a put
                // under another name drops the old entry.
                entryName = name;
                entryData = data;
                hasEntry = true;
                return true;
            }

            bool get (const juce::String& name, juce::MemoryBlock& out) override
            {
                const std::lock_guard<std::mutex> lock (mutex);
                // out is emptied first, so a miss leaves it empty, as the interface promises.
                out.reset();
                if (! hasEntry || entryName != name)
                    return false;
                out = entryData;
                return true;
            }

            bool contains (const juce::String& name) override
            {
                const std::lock_guard<std::mutex> lock (mutex);
                return hasEntry && entryName == name;
            }

            bool isShared() const noexcept override { return false; }

        private:
            std::mutex mutex;
            std::map<juce::String, juce::uint32> numbers;
            // Registered numbers start where the system's private ones do
            // elsewhere, clear of the standard formats.
            juce::uint32 nextNumber = 0xC000;
            // hasEntry tells an empty clipboard apart from an entry put under an empty name with
            // no data.
            bool hasEntry = false;
            juce::String entryName;
            juce::MemoryBlock entryData;
        };
    }

    std::unique_ptr<ClipboardStore> createProcessClipboard()
    {
        return std::make_unique<ProcessClipboard>();
    }

    std::unique_ptr<ClipboardStore> createSystemClipboard()
    {
        // createX11Clipboard returns null when no display can be reached, and that selects the
        // process clipboard.
        if (auto x11 = createX11Clipboard())
            return x11;
        return createProcessClipboard();
    }
}
