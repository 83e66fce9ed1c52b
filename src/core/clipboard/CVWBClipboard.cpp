/*
 * Maps the editor's clipboard format names onto a ClipboardStore. Every put, get and query passes
 * its name through systemName, so "TEXT" reaches the store as the store's plain-text target and
 * other names pass unchanged. GetFormat caches the numbers the store registers for the other
 * names.
 */
#include "core/clipboard/CVWBClipboard.h"

#include "platform/clipboard/ClipboardStore.h"

namespace
{
    const juce::String textFormatName ("TEXT");

    // Our plain-text name is the system's text target on the wire.
    juce::String systemName (const juce::String& name)
    {
        return name == textFormatName ? juce::String (platform::ClipboardStore::plainTextTarget) : name;
    }
}

CVWBClipboard::CVWBClipboard()
    : CVWBClipboard (platform::createSystemClipboard())
{
}

// A null store is replaced by the one createProcessClipboard gives.
CVWBClipboard::CVWBClipboard (std::unique_ptr<platform::ClipboardStore> storeToUse)
    : store (storeToUse != nullptr ? std::move (storeToUse) : platform::createProcessClipboard())
{
}

CVWBClipboard::~CVWBClipboard() = default;

unsigned int CVWBClipboard::GetFormat (const juce::String& name)
{
    if (name == textFormatName)
        return unicodeTextFormat;

    if (auto it = formats.find (name); it != formats.end())
        return it->second;

    // A failed registration (0) is not cached, so a later call for the same name asks the store
    // again.
    const auto number = store->registerFormat (name);
    if (number != 0)
        formats.emplace (name, number);
    return number;
}

bool CVWBClipboard::IsFormatAvailable (const juce::String& name)
{
    return store->contains (systemName (name));
}

bool CVWBClipboard::SetData (const juce::String& name, const juce::MemoryBlock& data)
{
    return store->put (systemName (name), data);
}

bool CVWBClipboard::GetData (const juce::String& name, juce::MemoryBlock& out)
{
    return store->get (systemName (name), out);
}

bool CVWBClipboard::IsSystemClipboard() const noexcept
{
    return store->isShared();
}
