#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plavion_editor::q2150::data::file
{
    /** The four kinds of step-sequencer file. */
    enum class FileKind {
        wholeDevice, // ".ostr", a ZIP archive of everything
        project, // ".ostrproj", one ProjectRecord
        scale, // ".ostrscale", one ScaleRecord
        controlMapping, // ".ostrctrl", one ControlMappingRecord, item buffer included
    };

    /**
        The 256 bytes every step-sequencer file begins with: the kind's type
        text, fixed bytes, and the SHA-256 digest of the body (every byte
        after the header).
    */
    struct FileHeader
    {
        static constexpr int size = 256;
        static constexpr int typeTextSize = 32;
        static constexpr int digestOffset = 40;
        static constexpr int digestSize = 32;

        using Bytes = std::array<std::uint8_t, size>;

        /** The header of a file of that kind with that body. */
        static Bytes make (FileKind kind, const void* body, size_t bodySize);

        /** True when header bytes 40-71 are the body's digest. The type text
            and the other header bytes are not looked at. */
        static bool digestMatches (const std::uint8_t* header, const void* body, size_t bodySize);
    };
}
