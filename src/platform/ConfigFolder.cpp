#include "platform/ConfigFolder.h"

#include <cstdlib>

namespace platform
{
    juce::File settingsFolderFor (const char* xdgConfigHome, const juce::File& homeFolder)
    {
        auto base = homeFolder.getChildFile (".config");

        if (xdgConfigHome != nullptr && *xdgConfigHome == '/')
            base = juce::File (juce::String::fromUTF8 (xdgConfigHome));

        return base.getChildFile ("Telm").getChildFile ("TelmPlavionEditor");
    }

    juce::File getSettingsFolder()
    {
        return settingsFolderFor (std::getenv ("XDG_CONFIG_HOME"),
                                  juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    }
}
