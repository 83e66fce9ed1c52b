#include "platform/InstalledFonts.h"
#include "platform/OutsideText.h"
#include "platform/language/EnvironmentGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace
{
    /** Whether FreeType finds a glyph for the character in the face. */
    bool faceHasGlyph (const platform::InstalledFace& face, char32_t character)
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType (&library) != 0)
            return false;
        FT_Face opened = nullptr;
        bool has = false;
        if (FT_New_Face (library, face.file.c_str(), face.index, &opened) == 0)
        {
            has = FT_Get_Char_Index (opened, character) != 0;
            FT_Done_Face (opened);
        }
        FT_Done_FreeType (library);
        return has;
    }
}

TEST (InstalledFonts, FindsAFaceThatHasTheCharacterOrNoneWhenNoInstalledFaceHasIt)
{
    const struct
    {
        char32_t character;
        bool someFaceHasIt;
    } cases[] = {
        { U'A', true },
        { 0x9ad9, true }, // a kanji outside JIS X 0208, Debian's Noto CJK has it
        { 0x7b80, true }, // simplified Chinese
        { 0x20bb7, true }, // beyond the BMP
        { 0xd55c, true }, // Hangul
        { 0x50000, false }, // unassigned
    };

    for (const auto* language : { "en", "ja" })
        for (const auto& c : cases)
        {
            const auto face = platform::findInstalledFaceFor (c.character, language);
            const auto what = std::string (language) + " U+" + std::to_string ((unsigned) c.character);
            ASSERT_EQ (face.has_value(), c.someFaceHasIt) << what;
            if (face)
            {
                EXPECT_TRUE (faceHasGlyph (*face, c.character)) << what << ": " << face->file << " #" << face->index;
                EXPECT_EQ (platform::findInstalledFaceFor (c.character, language), face) << what << ": the same again";
            }
        }
}

// A font may lie in a folder named by bytes that are no UTF-8. The face is
// passed over: its file could not be named as text to open it. fontconfig
// reads its configuration at the first lookup, which this suite makes when
// it runs alone (as each suite does); in a run of the whole program it sees
// the system's fonts and checks only that no face it gives lies in such a
// folder.
TEST (InstalledFontsInFoldersNamedByBytes, AFaceWhosePathIsNoTextIsPassedOver)
{
    const auto scratch = test_support::uniqueTempChild ("fonts-by-bytes");
    const std::filesystem::path root (scratch.getFullPathName().toStdString());
    const auto latin1 = root / "fonts" / "caf\xe9";
    std::filesystem::create_directories (latin1);
    std::filesystem::copy_file ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", latin1 / "face.ttf");
    std::ofstream (root / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (root / "fonts").string()
                                        << "</dir><cachedir>" << (root / "cache").string() << "</cachedir></fontconfig>\n";

    EnvironmentGuard environment;
    environment.set ("FONTCONFIG_FILE", (root / "fonts.conf").c_str());
    const auto face = platform::findInstalledFaceFor (U'A', "en");
    if (face)
    {
        EXPECT_TRUE (platform::isWellFormedText (face->file.data(), face->file.size())) << face->file;
    }
    test_support::removeTree (scratch);
}
