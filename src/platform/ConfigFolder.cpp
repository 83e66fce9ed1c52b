#include "platform/ConfigFolder.h"

#include "platform/AtomicSave.h"
#include "platform/OutsideText.h"

#include <cstdlib>
#include <cstring>

namespace platform
{
    juce::File settingsFolderFor (const char* xdgConfigHome, const juce::File& homeFolder)
    {
        auto base = homeFolder.getChildFile (".config");

        // A path that is no text cannot be named to the framework; like a
        // relative one, it is not used.
        if (xdgConfigHome != nullptr && *xdgConfigHome == '/' && isWellFormedText (xdgConfigHome, std::strlen (xdgConfigHome)))
            base = juce::File (textFromOutsideString (xdgConfigHome));

        return base.getChildFile ("Telm").getChildFile ("TelmPlavionEditor");
    }

    juce::File getSettingsFolder()
    {
        return settingsFolderFor (std::getenv ("XDG_CONFIG_HOME"),
                                  juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    }

    bool saveSettingsFile (const juce::File& file, const void* data, size_t numBytes)
    {
        SaveOptions options;
        options.replaceFifoOrSocket = true;
        const auto result = saveFileAtomically (file, data, numBytes, options);
        if (! result.wasOk())
            juce::Logger::writeToLog (result.errorText);
        return result.wasOk();
    }
}
