// plavion-make-desktop-files --strings EN_XML JA_XML --entry-template IN
//                            --entry OUT.desktop --mime OUT.xml
//
// Writes the shared-mime-info package that gives each of the editor's file
// kinds a MIME type, and the desktop entry whose MimeType line lists the types
// the editor opens. The extensions come from the model registry's traits and
// the device names from the localisation tables, so neither is written twice.

#include "FileTypes.h"

#include <juce_core/juce_core.h>

#include <iostream>
#include <map>

namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "plavion-make-desktop-files: " << message << std::endl;
        return 1;
    }

    struct Options
    {
        juce::File englishStrings, japaneseStrings, entryTemplate, entry, mimePackage;
    };

    bool parse (const juce::StringArray& args, Options& options)
    {
        const auto file = [] (const juce::String& path) {
            return juce::File::getCurrentWorkingDirectory().getChildFile (path);
        };

        for (int i = 0; i < args.size(); ++i)
        {
            const auto remaining = args.size() - i - 1;
            if (args[i] == "--strings" && remaining >= 2)
            {
                options.englishStrings = file (args[++i]);
                options.japaneseStrings = file (args[++i]);
            }
            else if (args[i] == "--entry-template" && remaining >= 1)
                options.entryTemplate = file (args[++i]);
            else if (args[i] == "--entry" && remaining >= 1)
                options.entry = file (args[++i]);
            else if (args[i] == "--mime" && remaining >= 1)
                options.mimePackage = file (args[++i]);
            else
                return false;
        }

        return options.englishStrings != juce::File() && options.entryTemplate != juce::File()
            && options.entry != juce::File() && options.mimePackage != juce::File();
    }

    /** Device names by model code, from one localisation table. The English
        table ends some names in a blank that is no use in a comment. */
    std::map<juce::String, juce::String> readDeviceNames (const juce::File& table, juce::String& error)
    {
        std::map<juce::String, juce::String> names;
        const auto root = juce::XmlDocument::parse (table);
        if (root == nullptr)
        {
            error = "cannot read the localisation table " + table.getFullPathName();
            return names;
        }

        const juce::String prefix ("DeviceName_");
        for (const auto* item : root->getChildIterator())
            if (item->getTagName().startsWith (prefix))
                names[item->getTagName().substring (prefix.length())] = item->getStringAttribute ("Text").trim();
        return names;
    }

    /** Device names are free text; the XML keeps every other character as
        it is, so the package reads as UTF-8. */
    juce::String escape (const juce::String& text)
    {
        return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;").replace ("\"", "&quot;");
    }

    bool writeIfDifferent (const juce::File& file, const juce::String& text)
    {
        if (file.existsAsFile() && file.loadFileAsString() == text)
            return true;
        return file.getParentDirectory().createDirectory() && file.replaceWithText (text, false, false, nullptr);
    }
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    Options options;
    if (! parse (args, options))
        return fail ("usage: plavion-make-desktop-files --strings EN_XML JA_XML --entry-template IN "
                     "--entry OUT.desktop --mime OUT.xml");

    juce::String error;
    const auto english = readDeviceNames (options.englishStrings, error);
    const auto japanese = error.isEmpty() ? readDeviceNames (options.japaneseStrings, error)
                                          : std::map<juce::String, juce::String>();
    if (error.isNotEmpty())
        return fail (error);

    juce::String mimeInfo;
    mimeInfo << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<!-- Written by plavion-make-desktop-files from the model registry. -->\n"
             << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    juce::StringArray openedTypes;

    for (const auto& type : desktop_files::collectFileTypes())
    {
        const juce::String code (type.model->code);
        const auto englishName = english.find (code);
        const auto japaneseName = japanese.find (code);
        if (englishName == english.end() || japaneseName == japanese.end()
            || englishName->second.isEmpty() || japaneseName->second.isEmpty())
            return fail ("no device name of " + code + " in the localisation tables");

        // The editor takes a file from outside only with the extension in its own
        // (lower) case, so the desktop must not offer it other spellings.
        mimeInfo << "  <mime-type type=\"" << type.mimeType << "\">\n"
                 << "    <comment>" << escape (englishName->second + " " + desktop_files::englishKindWords (type.kind))
                 << "</comment>\n"
                 << "    <comment xml:lang=\"ja\">"
                 << escape (japaneseName->second + " " + juce::String::fromUTF8 (desktop_files::japaneseKindWords (type.kind)))
                 << "</comment>\n"
                 << "    <icon name=\"" << desktop_files::iconName (type.kind) << "\"/>\n"
                 << "    <glob pattern=\"*" << escape (type.extension) << "\" case-sensitive=\"true\"/>\n"
                 << "  </mime-type>\n";

        if (type.opensWhenHandedOver)
            openedTypes.add (type.mimeType);
    }
    mimeInfo << "</mime-info>\n";

    if (! writeIfDifferent (options.mimePackage, mimeInfo))
        return fail ("cannot write " + options.mimePackage.getFullPathName());

    const juce::String placeholder ("@MIME_TYPES@");
    const auto entryTemplate = options.entryTemplate.loadFileAsString();
    if (! entryTemplate.contains (placeholder))
        return fail (options.entryTemplate.getFullPathName() + " has no " + placeholder);
    if (! writeIfDifferent (options.entry, entryTemplate.replace (placeholder, openedTypes.joinIntoString (";") + ";")))
        return fail ("cannot write " + options.entry.getFullPathName());

    return 0;
}
