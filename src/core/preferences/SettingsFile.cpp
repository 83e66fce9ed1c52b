/*
 * Turns a settings file on disk into an XML root and describes any file it cannot use. read()
 * fetches the bytes through platform::readRegularFile, bounded by safe_xml::maxDocumentBytes.
 * parse() either hands those bytes to safe_xml as they are, or first converts UTF-8 bytes that are
 * not well-formed text with platform::textFromOutsideBytes. The Reading that read() returns
 * carries a root or a problem text, which keepUnreadable() logs when the file is later moved
 * aside.
 */
#include "core/preferences/SettingsFile.h"

#include "core/xml/SafeXml.h"
#include "platform/KeepBeside.h"
#include "platform/OutsideText.h"
#include "platform/RegularFile.h"

#include <cctype>
#include <string>
#include <string_view>

namespace settings_file
{
    namespace
    {
        bool startsWith (std::string_view text, std::string_view start)
        {
            return text.substr (0, start.size()) == start;
        }

        // Taking a document in another encoding for UTF-8 would turn each
        // of its letters past ASCII into a mark (or, in UTF-16, every other
        // byte), so those are left to the parser as they are.
        bool isUtf8Document (std::string_view text)
        {
            // A leading UTF-8 byte-order mark is skipped; a UTF-16 mark, or a zero byte in either
            // of the first two bytes, means a two-byte encoding.
            if (startsWith (text, "\xef\xbb\xbf"))
                text.remove_prefix (3);
            else if (startsWith (text, "\xfe\xff") || startsWith (text, "\xff\xfe")
                     || (text.size() >= 2 && (text[0] == 0 || text[1] == 0)))
                return false;

            if (! startsWith (text, "<?xml"))
                return true;

            const auto declaration = text.substr (0, text.find ("?>"));
            const auto name = declaration.find ("encoding");
            const auto open = declaration.find_first_of ("\"'", name);
            // A declaration with no encoding, or no quote after the word, is taken as UTF-8.
            if (name == std::string_view::npos || open == std::string_view::npos)
                return true;

            const auto close = declaration.find (declaration[open], open + 1);
            const auto encoding = declaration.substr (open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
            // Only a five-letter name can be "utf-8": encoding='UTF-8' passes after lowering,
            // while "latin1" and "UTF-16" fail on length.
            if (encoding.size() != 5)
                return false;

            std::string lower (encoding);
            for (auto& c : lower)
                c = (char) std::tolower ((unsigned char) c);
            return lower == "utf-8";
        }
    }

    std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes)
    {
        // Bytes go to the parser unchanged when they are missing, over the size limit, already
        // well-formed text or in another encoding; only UTF-8 bytes that are not well-formed text
        // are converted first.
        if (data == nullptr || numBytes > safe_xml::maxDocumentBytes || platform::isWellFormedText (data, numBytes)
            || ! isUtf8Document ({ static_cast<const char*> (data), numBytes }))
            return safe_xml::parse (data, numBytes);

        const auto text = platform::textFromOutsideBytes (data, numBytes);
        return safe_xml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    Reading read (const juce::File& file, const char* rootTag)
    {
        Reading reading;

        juce::MemoryBlock bytes;
        juce::String why;
        const auto problem = platform::readRegularFile (file, bytes, safe_xml::maxDocumentBytes, &why);

        // A missing file is no problem: the defaults apply and save() has nothing to keep aside.
        if (problem == platform::FileProblem::missing)
            return reading;

        if (problem != platform::FileProblem::none)
        {
            reading.problem = why;
            return reading;
        }

        auto root = parse (bytes.getData(), bytes.getSize());
        const auto path = "\"" + file.getFullPathName() + "\"";

        // With the preferences tag, a document rooted in <Foo> gives the quoted path followed by
        // "holds <Foo>, not <PlavionEditorPreferences>."
        if (root == nullptr)
            reading.problem = path + " cannot be read as XML.";
        else if (! root->hasTagName (rootTag))
            reading.problem = path + " holds <" + root->getTagName() + ">, not <" + rootTag + ">.";
        else
            reading.root = std::move (root);

        return reading;
    }

    bool keepUnreadable (const juce::File& file, const juce::String& problem)
    {
        const auto result = platform::keepBeside (file, "unreadable");

        switch (result.outcome)
        {
            // Nothing to keep, so writing may go ahead.
            case platform::KeepResult::Outcome::nothingToKeep: return true;

            case platform::KeepResult::Outcome::kept:
                juce::Logger::writeToLog (problem + " It is kept as \"" + result.keptFile.getFullPathName()
                                          + "\", and the settings are written in its place.");
                return true;

            case platform::KeepResult::Outcome::failed:
                // False stops the caller from writing over a file it could not move.
                juce::Logger::writeToLog (problem + " " + result.errorText + " It is not written over.");
                return false;
        }

        // Reached only for an outcome outside the three handled.
        return false;
    }
}
