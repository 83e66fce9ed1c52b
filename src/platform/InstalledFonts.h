#pragma once

#include <optional>
#include <string>

namespace platform
{
    /** One face of an installed font file (a collection holds several). */
    struct InstalledFace
    {
        std::string file;
        int index = 0;

        bool operator== (const InstalledFace& other) const { return file == other.file && index == other.index; }
    };

    /**
        The installed face that fontconfig ranks first, for a sans-serif text
        in the given language ("ja", "en", ...), among the faces that have a
        glyph for the character; none when no installed face has one.

        Only scalable TrueType and OpenType faces count, in a file whose path
        is UTF-8: the caller opens the file itself, by its name as text. The ranking is worked out once per language and
        kept; a lookup then goes through the ranked faces' character sets.
        Any thread.
    */
    std::optional<InstalledFace> findInstalledFaceFor (char32_t character, const std::string& language);
}
