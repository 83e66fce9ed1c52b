/*
 * Keeps the persistent editor settings in memory and moves them to and from an XML file. The
 * constructor resolves the file and calls load(), which resets every field through restoreFrom
 * before taking the elements the document holds. createXml turns the fields back into a document,
 * and save() writes it. Before writing, save() first keeps aside a file that load() found
 * unreadable, using the problem text the two share. The destructor calls save().
 */
#include "core/preferences/PreferencesData.h"

#include "core/preferences/SettingsFile.h"
#include "platform/AtomicSave.h"
#include "platform/ConfigFolder.h"

#include <optional>

namespace
{
    const char* const rootTag = "PlavionEditorPreferences";
    const char* const valueAttribute = "Value";

    // The file holds booleans as "true"/"false"; reading also accepts what
    // other writers used ("1", "yes", ...).
    juce::String toText (bool value)
    {
        return value ? "true" : "false";
    }

    bool readBool (const juce::String& text)
    {
        // The first character after leading spaces decides: " yes" and "True" give true; "false",
        // "on" and an empty text give false.
        const auto first = text.trimStart()[0];
        return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
    }

    // The element's "Value"; nothing when the element or the attribute is
    // missing, so the setting keeps its default.
    std::optional<juce::String> findValue (const juce::XmlElement& root, const char* tag)
    {
        // An element whose Value is empty still returns a text, so it overrides the default with
        // an empty name or a false flag.
        if (auto* element = root.getChildByName (tag))
            if (element->hasAttribute (valueAttribute))
                return element->getStringAttribute (valueAttribute);

        return std::nullopt;
    }
}

PreferencesData::PreferencesData()
    : PreferencesData (getPreferencesFile())
{
}

PreferencesData::PreferencesData (const juce::File& fileToUse)
    : file (fileToUse)
{
    load();
}

PreferencesData::~PreferencesData()
{
    save();
}

juce::File PreferencesData::getPreferencesFile()
{
    const auto folder = platform::getSettingsFolder();
    if (folder == juce::File())
        return {};

    // When creating the folder fails the path is still returned; save() tries to create the folder
    // again and returns false if it cannot.
    if (! folder.isDirectory())
        folder.createDirectory();

    return folder.getChildFile ("PreferencesData.xml");
}

void PreferencesData::load()
{
    // No settings folder the program can reach: the defaults, kept nowhere.
    if (file == juce::File())
    {
        restoreFrom (nullptr);
        return;
    }

    // This is where a run starts with its settings: what a save killed
    // part-way left in their folder goes now.
    platform::removeStaleTemporaryFiles (file.getParentDirectory());

    // Anything but a regular file with the preferences (a named pipe, a
    // folder, another document) gives the defaults; what is there is kept
    // before the next save writes over it.
    auto reading = settings_file::read (file, rootTag);
    // Kept until save(), which moves the unreadable file aside before writing over it; an empty
    // text means there is nothing to keep.
    unreadableProblem = reading.problem;
    restoreFrom (reading.root.get());
}

void PreferencesData::load (const void* fileContents, size_t numBytes)
{
    restoreFrom (settings_file::parse (fileContents, numBytes).get());
}

void PreferencesData::restoreFrom (const juce::XmlElement* document)
{
    // Defaults first, the same as the member initialisers, so a second load() keeps no values from
    // a document that lacked them.
    enableAutoReceive = true;
    midiPortManualSetting = false;
    warningBeforeWriting = true;
    midiInPortName = {};
    midiOutPortName = {};
    lastBrowserContent = 2;
    lastFileBrowserFolder = {};
    fileBrowserHistories.clear();

    if (document == nullptr || ! document->hasTagName (rootTag))
        return;

    const auto& root = *document;

    if (auto v = findValue (root, "EnableAutoReceive"))
        enableAutoReceive = readBool (*v);
    if (auto v = findValue (root, "WarningBeforeWriting"))
        warningBeforeWriting = readBool (*v);
    if (auto v = findValue (root, "MidiPortManualSetting"))
        midiPortManualSetting = readBool (*v);
    if (auto v = findValue (root, "MidiInPortName"))
        midiInPortName = *v;
    if (auto v = findValue (root, "MidiOutPortName"))
        midiOutPortName = *v;
    // A value that is not a number gives 0.
    if (auto v = findValue (root, "LastBrowserContent"))
        lastBrowserContent = v->getIntValue();
    if (auto v = findValue (root, "LastFileBrowserFolder"))
        lastFileBrowserFolder = *v;

    if (auto* histories = root.getChildByName ("FileBrowserHistories"))
    {
        for (auto* item : histories->getChildWithTagNameIterator ("Item"))
        {
            const auto folder = item->getStringAttribute (valueAttribute);

            // Items with a missing or empty Value are dropped; duplicates stay, in file order.
            if (folder.isNotEmpty())
                fileBrowserHistories.add (folder);
        }
    }
}

std::unique_ptr<juce::XmlElement> PreferencesData::createXml() const
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);

    auto add = [&root] (const char* tag, const juce::String& value) {
        root->createNewChildElement (tag)->setAttribute (valueAttribute, value);
    };

    // Every setting is written, empty names included, so loading this document restores each
    // scalar setting as it was.
    add ("EnableAutoReceive", toText (enableAutoReceive));
    add ("WarningBeforeWriting", toText (warningBeforeWriting));
    add ("MidiPortManualSetting", toText (midiPortManualSetting));
    add ("MidiInPortName", midiInPortName);
    add ("MidiOutPortName", midiOutPortName);
    add ("LastBrowserContent", juce::String (lastBrowserContent));
    add ("LastFileBrowserFolder", lastFileBrowserFolder);

    auto* histories = root->createNewChildElement ("FileBrowserHistories");

    for (auto& folder : fileBrowserHistories)
        histories->createNewChildElement ("Item")->setAttribute (valueAttribute, folder);

    return root;
}

bool PreferencesData::save() const
{
    if (file == juce::File())
        return false;

    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
        return false;

    // A file load() could not read is moved aside before anything replaces it; if that fails
    // nothing is written, and the problem stays for the next save.
    if (unreadableProblem.isNotEmpty())
    {
        if (! settings_file::keepUnreadable (file, unreadableProblem))
            return false;

        // Cleared only once keeping succeeded, so later saves in the same run write straight over
        // the new file; mutable because save() is const.
        unreadableProblem = {};
    }

    juce::MemoryOutputStream text;
    createXml()->writeTo (text);

    return platform::saveSettingsFile (file, text.getData(), text.getDataSize());
}
