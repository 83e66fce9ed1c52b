#pragma once

// A family of two test models built the way a real family is: the second
// member runs on the first member's scene accessor and GUI controller, as
// the Q2100 runs on the Q2090's, so its scenes' blocks carry the first
// member's model id. Its own factory scene differs from the first's in pad
// 1's note, as the Q2100's pads differ from the Q2090's.
//
// Scenes of 16 bytes: two knobs (controller type 0, edit type 1: CC number
// at 4k, value at 4k + 1) and two pads (type 1, edit type 2: note at
// 8 + 4k, mode in bits 4-5 of 9 + 4k).

#include "core/registry/ModelTraits.h"
#include "models/kit/TableAccessor.h"
#include "support/PagelessGuiController.h"

#include <array>

namespace twin_family
{
    inline constexpr ModelTraits firstTraits {
        .code = "T9001", .modelId = 90, .familyId = 0x7f01, .numScenes = 2, .sceneSize = 16, .sceneData = { .chunkId = "9001ScnD" }, .sceneSet = { ".twin_first_set", nullptr, "9001ScnS" }
    };

    inline constexpr ModelTraits secondTraits {
        .code = "T9002", .modelId = 91, .familyId = 0x7f02, .numScenes = 2, .sceneSize = 16, .sceneData = { .chunkId = "9001ScnD" }, .sceneSet = { ".twin_second_set", nullptr, "9001ScnS" }, .sceneBlockModelId = firstTraits.modelId
    };

    using Image = std::array<juce::uint8, 16>;

    inline constexpr Image firstImage { 1, 10, 0, 0, 2, 20, 0, 0, 36, 0x10, 0, 0, 38, 0x20, 0, 0 };
    inline constexpr Image secondImage { 1, 10, 0, 0, 2, 20, 0, 0, 36, 0x10, 0, 0, 40, 0x20, 0, 0 };

    /** The first member's scene accessor, which both members run on. */
    class TwinSceneDataAccessor : public TableSceneDataAccessor
    {
    public:
        explicit TwinSceneDataAccessor (const StringTable* strings);
    };

    /** The first member's GUI controller, likewise: the two knobs and the two pads. */
    class TwinGuiController : public test_support::PagelessGuiController
    {
    public:
        explicit TwinGuiController (const StringTable* strings);
    };
}
