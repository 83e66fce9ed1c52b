#pragma once

#include "core/CVWBSingleton.h"

#include <juce_core/juce_core.h>

/**
    The user's settings that outlive one run: automatic receive, manual MIDI
    ports and their names, the warning before writing, the browser area's
    content, folder and history.

    Host acquires it at start-up; the constructor reads "PreferencesData.xml"
    from the settings folder, and the destructor (the last release, at
    shutdown) writes it back. Setters change memory only.

    Threads: the message thread reads and writes; device commands read the port
    names and flags while the message thread waits in their dialog, when
    nothing writes them.
*/
class PreferencesData : public CVWBSingleton<PreferencesData>
{
public:
    /** Reads the file in the settings folder. */
    PreferencesData();

    /** Reads (and at destruction writes) the given file instead. */
    explicit PreferencesData (const juce::File& file);

    /** Writes the file. */
    ~PreferencesData();

    bool getEnableAutoReceive() const noexcept { return enableAutoReceive; }
    void setEnableAutoReceive (bool on) noexcept { enableAutoReceive = on; }
    bool getMidiPortManualSetting() const noexcept { return midiPortManualSetting; }
    void setMidiPortManualSetting (bool on) noexcept { midiPortManualSetting = on; }
    bool getWarningBeforeWriting() const noexcept { return warningBeforeWriting; }
    void setWarningBeforeWriting (bool on) noexcept { warningBeforeWriting = on; }
    const juce::String& getMidiInPortName() const noexcept { return midiInPortName; }
    void setMidiInPortName (const juce::String& name) { midiInPortName = name; }
    const juce::String& getMidiOutPortName() const noexcept { return midiOutPortName; }
    void setMidiOutPortName (const juce::String& name) { midiOutPortName = name; }
    const juce::StringArray& getFileBrowserHistories() const noexcept { return fileBrowserHistories; }
    void setFileBrowserHistories (const juce::StringArray& folders) { fileBrowserHistories = folders; }

    /** The default location: "PreferencesData.xml" in the settings folder,
        which is created (with its parents) when missing; none (a null File)
        when there is no settings folder the program can reach, and then
        nothing is read or written. */
    static juce::File getPreferencesFile();

    /** The file this object reads and writes. */
    const juce::File& getFile() const noexcept { return file; }

    /** Resets every setting to its default, then takes what the file gives;
        its bytes are outside text, so one that is not text costs only its
        letter. A file that is missing, does not parse or has another root
        gives the defaults. */
    void load();

    /** The same from the file's bytes, wherever they come from. */
    void load (const void* fileContents, size_t numBytes);

    /** Writes every setting to the file, replacing it in one step. A file
        that load() could not read is first kept beside it
        (settings_file::keepUnreadable). Returns false when it could not be
        written (the old file is then kept). */
    bool save() const;

    /** The document save() writes. */
    std::unique_ptr<juce::XmlElement> createXml() const;

    /** Read directly by the main view to choose its browser area's content. */
    int lastBrowserContent = 2;

    /** Written directly by the file browser; only ends up in the file. */
    juce::String lastFileBrowserFolder;

private:
    void restoreFrom (const juce::XmlElement* root);

    juce::File file;
    bool enableAutoReceive = true;
    bool midiPortManualSetting = false;
    bool warningBeforeWriting = true;
    juce::String midiInPortName;
    juce::String midiOutPortName;
    juce::StringArray fileBrowserHistories;

    // Why the file on disk could not be read, until it is kept at the first
    // save; the disk's state, not a setting, so saving clears it.
    mutable juce::String unreadableProblem;

    JUCE_DECLARE_NON_COPYABLE (PreferencesData)
};
