#include "platform/ConfigFolder.h"

#include "platform/AtomicSave.h"
#include "platform/FileNames.h"
#include "platform/OutsideText.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform
{
    juce::File settingsFolderFor (const char* xdgConfigHome, const juce::File& homeFolder)
    {
        // A path that is no text cannot be named to the framework; like a
        // relative one, it is not used.
        if (xdgConfigHome != nullptr && *xdgConfigHome == '/' && isWellFormedText (xdgConfigHome, std::strlen (xdgConfigHome)))
            return juce::File (textFromOutsideString (xdgConfigHome)).getChildFile ("Telm").getChildFile ("TelmPlavionEditor");

        // Nor can a home folder named in bytes that are not text: its path
        // names nothing on disk, or another folder named with the marks
        // themselves, which settings made there would land in.
        if (pathHasNameNotText (homeFolder))
            return {};

        return homeFolder.getChildFile (".config").getChildFile ("Telm").getChildFile ("TelmPlavionEditor");
    }

    juce::File getSettingsFolder()
    {
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        const auto folder = settingsFolderFor (std::getenv ("XDG_CONFIG_HOME"), home);
        if (folder == juce::File())
        {
            static std::once_flag said;
            std::call_once (said, [&home] {
                juce::Logger::writeToLog ("Settings: the home folder " + home.getFullPathName()
                                          + " cannot be reached by its name (it holds bytes that are not text, shown as "
                                          + juce::String::charToString (replacementCharacter)
                                          + ") and XDG_CONFIG_HOME names no folder: settings are not kept.");
            });
        }
        return folder;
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
