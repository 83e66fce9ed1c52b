#include "platform/ConfigFolder.h"

#include <cstdio>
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

    bool replaceFileContents (const juce::File& target, const void* data, size_t numBytes)
    {
        // The temporary file lives next to the target, so the final rename
        // stays within one file system and is atomic.
        const auto temporary = target.getSiblingFile ("." + target.getFileName())
                                   .getNonexistentSibling (false);
        bool written = false;

        {
            juce::FileOutputStream out (temporary);

            if (out.openedOk())
            {
                written = out.write (data, numBytes);
                out.flush();
                written = written && out.getStatus().wasOk();
            }
        }

        if (written
            && std::rename (temporary.getFullPathName().toRawUTF8(),
                            target.getFullPathName().toRawUTF8())
                == 0)
            return true;

        temporary.deleteFile();
        return false;
    }
}
