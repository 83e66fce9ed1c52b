/*
 * Builds and checks the 256-byte header that starts every step-sequencer file. make fills the
 * header with 0xff, writes the kind's type text into bytes 0-31, eight fixed bytes into 32-39 and
 * the SHA-256 digest of the body into 40-71, so bytes 72-255 stay 0xff. digestMatches hashes the
 * body again and compares only the digest bytes.
 */
#include "sequencer/files/FileHeader.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

namespace plavion_editor::q2150::data::file
{
    namespace
    {
        // Left-aligned and padded with spaces; byte 31 is 0 (the project's
        // text is one space shorter, so its bytes 30 and 31 are both 0).
        const char* typeText (FileKind kind)
        {
            switch (kind)
            {
                case FileKind::wholeDevice: return "OSTR ALL                       ";
                case FileKind::project: return "OSTR Project File             ";
                case FileKind::scale: return "OSTR Scale File                ";
                case FileKind::controlMapping: return "OSTR Control Mapping File      ";
            }
            return "";
        }

        juce::MemoryBlock digestOf (const void* body, size_t bodySize)
        {
            return juce::SHA256 (body, bodySize).getRawData();
        }
    }

    FileHeader::Bytes FileHeader::make (FileKind kind, const void* body, size_t bodySize)
    {
        Bytes header;
        // Filled first so every byte that nothing below overwrites, 72 to 255, ends as 0xff.
        header.fill (0xff);

        // The text is copied without its terminator, so this zeroing gives the bytes past the text
        // their 0.
        std::memset (header.data(), 0, typeTextSize);
        const auto* text = typeText (kind);
        std::memcpy (header.data(), text, std::strlen (text));

        const std::uint8_t fixedBytes[8] = { 0x01, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00 };
        // These sit between the type text and the digest, at bytes 32 to 39.
        std::memcpy (header.data() + 32, fixedBytes, sizeof (fixedBytes));

        const auto digest = digestOf (body, bodySize);
        std::memcpy (header.data() + digestOffset, digest.getData(), digestSize);
        return header;
    }

    bool FileHeader::digestMatches (const std::uint8_t* header, const void* body, size_t bodySize)
    {
        const auto digest = digestOf (body, bodySize);
        const auto* calculated = static_cast<const std::uint8_t*> (digest.getData());

        // Stops at the first differing byte; DBG logs it only in debug builds.
        for (int i = 0; i < digestSize; ++i)
        {
            if (header[digestOffset + i] != calculated[i])
            {
                DBG ("error header = " << (int) header[digestOffset + i] << ", calculated = " << (int) calculated[i]);
                return false;
            }
        }
        return true;
    }
}
