#include "platform/InstalledFonts.h"

#include "platform/OutsideText.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace platform
{
    namespace
    {
        struct FontSetDeleter
        {
            void operator() (FcFontSet* set) const { FcFontSetDestroy (set); }
        };

        using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

        struct PatternDeleter
        {
            void operator() (FcPattern* pattern) const { FcPatternDestroy (pattern); }
        };

        /** The installed faces in fontconfig's order for a sans-serif text in
            the language. Trimmed: a face that adds no character to those
            before it is left out, which never drops the first face having
            a given character. */
        FontSet rankFaces (FcConfig* config, const std::string& language)
        {
            std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate());
            if (pattern == nullptr)
                return nullptr;
            FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> ("sans-serif"));
            if (! language.empty())
                FcPatternAddString (pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*> (language.c_str()));
            FcConfigSubstitute (config, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute (pattern.get());

            FcResult result = FcResultNoMatch;
            return FontSet (FcFontSort (config, pattern.get(), FcTrue, nullptr, &result));
        }

        /** A configuration of our own, not the library's shared one, so it
            can go at exit (what fontconfig allocates for its configuration
            stays otherwise, which the leak checker reports) without pulling
            it from under another user of the library in the process. */
        struct Fonts
        {
            ~Fonts()
            {
                ranked.clear();
                if (config != nullptr)
                    FcConfigDestroy (config);
            }

            std::mutex mutex;
            FcConfig* config = FcInitLoadConfigAndFonts();
            std::map<std::string, FontSet> ranked;
        };

        /** A face the caller can open and read: scalable, in a TrueType or
            OpenType file. */
        bool isReadableFace (FcPattern* face)
        {
            FcBool scalable = FcFalse;
            if (FcPatternGetBool (face, FC_SCALABLE, 0, &scalable) != FcResultMatch || ! scalable)
                return false;
            FcChar8* format = nullptr;
            if (FcPatternGetString (face, FC_FONTFORMAT, 0, &format) != FcResultMatch)
                return false;
            const std::string_view f (reinterpret_cast<const char*> (format));
            return f == "TrueType" || f == "CFF";
        }
    }

    std::optional<InstalledFace> findInstalledFaceFor (char32_t character, const std::string& language)
    {
        static Fonts fonts;

        const std::lock_guard lock (fonts.mutex);
        if (fonts.config == nullptr)
            return std::nullopt;
        auto known = fonts.ranked.find (language);
        if (known == fonts.ranked.end())
            known = fonts.ranked.emplace (language, rankFaces (fonts.config, language)).first;

        const auto* faces = known->second.get();
        if (faces == nullptr)
            return std::nullopt;

        for (int i = 0; i < faces->nfont; ++i)
        {
            auto* face = faces->fonts[i];
            FcCharSet* characters = nullptr;
            if (FcPatternGetCharSet (face, FC_CHARSET, 0, &characters) != FcResultMatch
                || ! FcCharSetHasChar (characters, (FcChar32) character) || ! isReadableFace (face))
                continue;

            // The caller names the file to the framework as text: a file
            // whose path is no UTF-8 (a folder named in Latin-1) cannot be.
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString (face, FC_FILE, 0, &file) != FcResultMatch
                || ! isWellFormedText (file, std::strlen (reinterpret_cast<const char*> (file))))
                continue;
            if (FcPatternGetInteger (face, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            return InstalledFace { reinterpret_cast<const char*> (file), index };
        }
        return std::nullopt;
    }
}
