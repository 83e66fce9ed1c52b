// Feeds arbitrary bytes to the preferences reader as the file's contents. A
// document that is not the preferences gives the defaults; whatever was read
// is written and read back unchanged; the port and folder names read are
// text, whatever bytes the file held for them.

#include "../FuzzSupport.h"
#include "core/preferences/PreferencesData.h"
#include "core/preferences/SettingsFile.h"
#include "platform/OutsideText.h"

#include <cstdint>
#include <cstring>

namespace
{
    bool sameSettings (const PreferencesData& a, const PreferencesData& b)
    {
        return a.getEnableAutoReceive() == b.getEnableAutoReceive()
            && a.getMidiPortManualSetting() == b.getMidiPortManualSetting()
            && a.getWarningBeforeWriting() == b.getWarningBeforeWriting()
            && a.getMidiInPortName() == b.getMidiInPortName()
            && a.getMidiOutPortName() == b.getMidiOutPortName()
            && a.lastBrowserContent == b.lastBrowserContent
            && a.lastFileBrowserFolder == b.lastFileBrowserFolder
            && a.getFileBrowserHistories() == b.getFileBrowserHistories();
    }

    // Objects over files in the working folder that are not there, so each
    // starts with the defaults. They are never destroyed, so they never write.
    PreferencesData& instance (const char* name)
    {
        return *new PreferencesData (juce::File::getCurrentWorkingDirectory().getChildFile (name));
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto& defaults = instance ("defaults.xml");
    static auto& read = instance ("read.xml");
    static auto& readBack = instance ("read-back.xml");

    read.load (data, size);

    const auto document = settings_file::parse (data, size);
    if (document == nullptr || ! document->hasTagName ("PlavionEditorPreferences"))
        require (sameSettings (read, defaults), "anything but the preferences gives the defaults");

    const auto isText = [] (const juce::String& name) { return platform::isWellFormedText (name.toRawUTF8(), std::strlen (name.toRawUTF8())); };
    for (auto& folder : read.getFileBrowserHistories())
    {
        require (folder.isNotEmpty(), "no empty history entry");
        require (isText (folder), "a folder of the history is text");
    }
    require (isText (read.lastFileBrowserFolder), "the browser's last folder is text");
    require (isText (read.getMidiInPortName()) && isText (read.getMidiOutPortName()), "the port names are text");

    const auto text = read.createXml()->toString();
    readBack.load (text.toRawUTF8(), text.getNumBytesAsUTF8());
    require (sameSettings (read, readBack), "what was read is written and read back unchanged");

    return 0;
}
