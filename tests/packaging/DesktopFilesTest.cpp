/*
 * Checks the built desktop entry and MIME package against the model registry. The entry's MimeType
 * list must match the registry's file formats one to one, and each type name must carry the model
 * code and file kind. The step sequencer's menu files get types that the entry leaves out. Each
 * test acquires the registry and reads the MIME package in SetUp, then releases the registry in
 * TearDown. Small helpers here parse the XML package and the key=value entry, and they look up
 * icon files by size and context in the built icon theme.
 */
#include "DesktopNames.h"
#include "core/registry/ModelTraits.h"
#include "core/registry/SupportedModels.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Where the build put the desktop files and where the icons are
// (plavion_built_paths).
namespace built_paths
{
    extern const char* const desktopEntry;
    extern const char* const mimePackage;
    extern const char* const iconThemeDirectory;
}

namespace
{
    struct MimeType
    {
        juce::StringArray globs;
        juce::String englishComment, japaneseComment, icon;
    };

    // Maps each mime-type's type attribute to its globs, icon and comments. A comment marked
    // xml:lang "ja" becomes the Japanese one and any other becomes the English one, and a later
    // comment of the same kind overwrites an earlier one. If the file cannot be parsed, a failure
    // is recorded and an empty map is returned.
    std::map<juce::String, MimeType> readMimePackage()
    {
        std::map<juce::String, MimeType> types;
        const auto root = juce::XmlDocument::parse (juce::File (built_paths::mimePackage));
        if (root == nullptr)
        {
            ADD_FAILURE() << "cannot read " << built_paths::mimePackage;
            return types;
        }

        for (const auto* element : root->getChildWithTagNameIterator ("mime-type"))
        {
            auto& type = types[element->getStringAttribute ("type")];
            for (const auto* child : element->getChildIterator())
            {
                if (child->hasTagName ("glob"))
                    type.globs.add (child->getStringAttribute ("pattern"));
                else if (child->hasTagName ("icon"))
                    type.icon = child->getStringAttribute ("name");
                else if (child->hasTagName ("comment"))
                    (child->getStringAttribute ("xml:lang") == "ja" ? type.japaneseComment : type.englishComment) =
                        child->getAllSubText();
            }
        }
        return types;
    }

    /** Key=value lines of the desktop entry's one group. */
    std::map<juce::String, juce::String> readDesktopEntry()
    {
        // Lines starting with '#' are skipped, and so is the group header, since it has no '='.
        // The split is at the first '=', so a value may itself contain '=', and a repeated key
        // keeps its last value.
        std::map<juce::String, juce::String> keys;
        juce::StringArray lines;
        juce::File (built_paths::desktopEntry).readLines (lines);
        for (const auto& line : lines)
            if (! line.startsWithChar ('#') && line.containsChar ('='))
                keys[line.upToFirstOccurrenceOf ("=", false, false)] = line.fromFirstOccurrenceOf ("=", false, false);
        return keys;
    }

    juce::StringArray entryMimeTypes()
    {
        juce::StringArray types;
        // The list is ';'-separated and usually ends in ';', so "a;b;" gives an empty last token
        // that is then removed.
        types.addTokens (readDesktopEntry()["MimeType"], ";", "");
        types.removeEmptyStrings();
        return types;
    }

    juce::File iconFile (int size, const char* context, const juce::String& name)
    {
        // For example, size 48 in context "apps" gives <theme>/48x48/apps/<name>.png.
        return juce::File (built_paths::iconThemeDirectory)
            .getChildFile (juce::String (size) + "x" + juce::String (size))
            .getChildFile (context)
            .getChildFile (name + ".png");
    }

    class DesktopFilesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Each acquire here is paired with the release in TearDown.
            registry = SupportedModels::acquire();
            ASSERT_NE (registry, nullptr);
            formats = registry->createSupportedFileFormats();
            ASSERT_NE (formats, nullptr);
            mimeTypes = readMimePackage();
        }
        void TearDown() override { SupportedModels::release(); }

        SupportedModels* registry = nullptr;
        std::unique_ptr<SupportedFileFormats> formats;
        std::map<juce::String, MimeType> mimeTypes;
    };

    // The entry claims a type exactly when the editor opens its files: each
    // claimed type's extension is one the registry knows, of the model and the
    // kind the type is named after, and there are as many as the registry has.
    TEST_F (DesktopFilesTest, TheEntryClaimsEveryExtensionOfTheRegistryWithItsModelAndKind)
    {
        const auto claimed = entryMimeTypes();
        EXPECT_EQ (claimed.size(), formats->size());
        // The same count as the registry alone could hide a duplicate, so the set size must equal
        // the list size.
        EXPECT_EQ (std::set<juce::String> (claimed.begin(), claimed.end()).size(), (size_t) claimed.size());

        const juce::String prefix ("application/x-telm-");
        for (const auto& typeName : claimed)
        {
            SCOPED_TRACE (typeName.toStdString());
            const auto type = mimeTypes.find (typeName);
            ASSERT_NE (type, mimeTypes.end()) << "claimed but not in the MIME package";
            ASSERT_EQ (type->second.globs.size(), 1);
            ASSERT_TRUE (type->second.globs[0].startsWith ("*."));
            // substring (1) keeps the dot, so "*.brasko_data" gives ".brasko_data", the form the
            // registry's queries take here.
            const auto extension = type->second.globs[0].substring (1);

            ASSERT_TRUE (typeName.startsWith (prefix));
            const auto codeAndKind = typeName.substring (prefix.length());
            // For "application/x-telm-q2010-scene-set", codeAndKind is "q2010-scene-set": the
            // model code is "Q2010" after uppercasing and the kind is "scene-set".
            const auto* model = findModelTraitsByCode (codeAndKind.upToFirstOccurrenceOf ("-", false, false).toUpperCase().toStdString());
            ASSERT_NE (model, nullptr);
            EXPECT_EQ (formats->getModelId (extension), model->modelId);

            const auto kind = codeAndKind.fromFirstOccurrenceOf ("-", false, false);
            EXPECT_EQ (formats->isSceneSetFile (extension), kind == "scene-set");
            EXPECT_EQ (formats->isSceneDataFile (extension), kind == "scene-data");
            EXPECT_EQ (formats->isGlobalDataFile (extension), kind == "global-data");
            // A "device" type is matched by the step sequencer's extension and by none of the
            // three data kinds.
            if (kind == "device")
            {
                EXPECT_EQ (extension, SupportedModels::stepSequencerExtension);
            }
        }
    }

    // The step sequencer's project, scale and control-mapping files are read
    // through its own menus only: the desktop knows them, the entry does not
    // offer the editor for them.
    TEST_F (DesktopFilesTest, StepSequencerMenuFilesHaveTypesTheEntryDoesNotClaim)
    {
        const auto claimed = entryMimeTypes();
        for (const auto* glob : { "*.ostrproj", "*.ostrscale", "*.ostrctrl" })
        {
            SCOPED_TRACE (glob);
            const auto type = std::find_if (mimeTypes.begin(), mimeTypes.end(),
                                            [glob] (const auto& t) { return t.second.globs.contains (glob); });
            ASSERT_NE (type, mimeTypes.end());
            EXPECT_FALSE (claimed.contains (type->first));
            EXPECT_FALSE (formats->isSupported (juce::String (glob).substring (1)));
        }
        // The package holds exactly the registry's types plus these three.
        EXPECT_EQ (mimeTypes.size(), (size_t) formats->size() + 3);
    }

    TEST_F (DesktopFilesTest, EveryTypeHasCommentsInEnglishAndJapaneseAndADocumentIconOfEverySize)
    {
        for (const auto& [typeName, type] : mimeTypes)
        {
            SCOPED_TRACE (typeName.toStdString());
            EXPECT_TRUE (type.englishComment.isNotEmpty());
            // A Japanese comment that is empty or identical to the English one counts as missing.
            EXPECT_FALSE (type.japaneseComment.isEmpty() || type.japaneseComment == type.englishComment);
            ASSERT_TRUE (type.icon.isNotEmpty());
            for (const auto size : desktop_names::iconSizes)
                EXPECT_TRUE (iconFile (size, "mimetypes", type.icon).existsAsFile()) << size;
        }

        // operator[] inserts an empty entry for a missing type, so a missing type fails on the
        // comparisons below instead of crashing.
        const auto& brasko = mimeTypes["application/x-telm-q2010-scene-set"];
        EXPECT_EQ (brasko.englishComment, "Brasko scene set file");
        EXPECT_EQ (brasko.japaneseComment, juce::String::fromUTF8 ("Brasko シーン・セット・ファイル"));
        EXPECT_EQ (brasko.globs, juce::StringArray ("*.brasko_data"));

        // The English table ends this device name in a blank.
        EXPECT_EQ (mimeTypes["application/x-telm-q2060-global-data"].englishComment, "Tolvin2 global data file");
    }

    TEST_F (DesktopFilesTest, TheEntryShowsTheApplicationIconOfEverySize)
    {
        auto keys = readDesktopEntry();
        // The same Icon name must exist as a file in the apps context at every size.
        EXPECT_EQ (keys["Icon"], desktop_names::applicationIcon);
        for (const auto size : desktop_names::iconSizes)
            EXPECT_TRUE (iconFile (size, "apps", keys["Icon"]).existsAsFile()) << size;
    }
} // namespace
