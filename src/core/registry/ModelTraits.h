#pragma once

#include <array>
#include <string_view>

/*
    The facts of every supported model, one constant record each: what the
    registry lists, how big its images are, how its files and SysEx messages
    are labelled and how its device is talked to. Everything that needs one
    of these facts reads it here, so a model's number is written once.

    The records are plain constants (no JUCE types), so any layer may include
    this header.
*/

/** The SysEx dialect a device speaks. */
enum class ProtocolGeneration {
    none, ///< the step sequencer talks its own protocol
    first, ///< frames with the sub id byte and the dump markers
    second ///< frames with a three-byte length and no sub id
};

/** Where the sub id of a model's commands and dumps comes from. */
struct SubIdSource
{
    enum class Kind {
        fixed, ///< always `value`
        memberCode ///< the member code of the open device; `value` for commands while no device is open
    };

    Kind kind = Kind::fixed;
    int value = 0;

    static constexpr SubIdSource fixedAt (int subId) noexcept { return { Kind::fixed, subId }; }
    static constexpr SubIdSource memberCodeOr (int fallback) noexcept { return { Kind::memberCode, fallback }; }
};

/** How the device select page shows a device's firmware version. */
enum class VersionDisplay {
    majorDotMinor, ///< "1.07"
    minorOnly ///< "7"
};

/** One kind of file the model keeps (single scene, scene set, global data). */
struct FileKindTraits
{
    const char* extension = nullptr; ///< with its dot; null when the registry offers no such file
    const char* descriptionKey = nullptr; ///< localisation key of the file kind's description
    const char* chunkId = nullptr; ///< the 8 characters of its chunk; null when the model has no such data
};

/** Embedded pictures, by resource name (null = none). */
struct ModelImageNames
{
    const char* smallImage = nullptr;
    const char* listIcon = nullptr;
    const char* panel = nullptr;
};

struct ModelTraits
{
    const char* code; ///< "Q2010"; the device name key is "DeviceName_" + code
    int modelId; ///< registry id, also the model id of its global data's parameter blocks
    int familyId; ///< SysEx family the scan reports and every message carries
    int numScenes; ///< scenes per scene set
    int sceneSize; ///< bytes of one scene image
    int globalSize = 0; ///< bytes of the global data; 0 = the model has none

    FileKindTraits sceneData {}; ///< its chunk id is also the inner chunk of a set file
    FileKindTraits sceneSet {};
    FileKindTraits globalData {};

    /** The file accessor reads and writes single scene-data files (even where
        the registry offers no extension for them). */
    bool readsSingleSceneFiles = false;

    ModelImageNames images {};

    /** Embedded XML of the model's text lists (without the "_xml"). */
    const char* stringTable = nullptr;

    ProtocolGeneration generation = ProtocolGeneration::first;

    /** Every command first asks the device for its mode and stops unless it is 0. */
    bool modeCheck = false;

    SubIdSource subId {};

    /** Models with global data that still export no global dump say false. */
    bool exportsGlobalDump = true;

    /** Writing one scene ends with a scene change to it. */
    bool sceneChangeAfterWrite = false;

    VersionDisplay versionDisplay = VersionDisplay::majorDotMinor;

    /** How the device's MIDI ports are named at their start (case-sensitive):
        the scan sends its search request twice, at once, to an output whose
        name begins so. Null: the model's devices get it once. */
    const char* doubledSearchPortPrefix = nullptr;

    /** The model id that the parameter blocks of its scenes' controllers
        carry (copies, pastes): -1 for its own. A model that runs on another
        model's scene accessor takes that model's id, so that blocks copy
        between the two. */
    int sceneBlockModelId = -1;

    constexpr int getSceneBlockModelId() const noexcept { return sceneBlockModelId >= 0 ? sceneBlockModelId : modelId; }
    constexpr bool hasGlobalData() const noexcept { return globalSize > 0; }
    constexpr bool isController() const noexcept { return generation != ProtocolGeneration::none; }
};

// clang-format off
namespace model_traits
{
    inline constexpr ModelTraits q2010 {
        .code = "Q2010", .modelId = 12, .familyId = 0x102, .numScenes = 1, .sceneSize = 256,
        .sceneData = { .chunkId = "2010ScnD" },
        .sceneSet = { ".brasko_data", "FileDescription_Q2010SceneData", "2010ScnS" },
        .images = { "q2010SmallImage", "q2010ListIcon", "q2010Panel" },
        .stringTable = "Q2010ParameterStrings",
        .subId = SubIdSource::fixedAt (0),
        .versionDisplay = VersionDisplay::minorOnly };

    inline constexpr ModelTraits q2020 {
        .code = "Q2020", .modelId = 13, .familyId = 0x103, .numScenes = 4, .sceneSize = 240, .globalSize = 64,
        .sceneData = { ".tolvin_data", "FileDescription_Q2020SceneData", "2020ScnD" },
        .sceneSet = { ".tolvin_set", "FileDescription_Q2020SceneSet", "2020ScnS" },
        .globalData = { ".tolvin_glob", "FileDescription_Q2020GlobalData", "2020GlbD" },
        .readsSingleSceneFiles = true,
        .images = { "q2020SmallImage", "q2020ListIcon", "q2020Panel" },
        .stringTable = "Q2020ParameterStrings",
        .subId = SubIdSource::fixedAt (0),
        .versionDisplay = VersionDisplay::minorOnly };

    inline constexpr ModelTraits q2030 {
        .code = "Q2030", .modelId = 14, .familyId = 0x104, .numScenes = 4, .sceneSize = 256,
        .sceneData = { ".srnek_data", "FileDescription_Q2030SceneData", "2030ScnD" },
        .sceneSet = { ".srnek_set", "FileDescription_Q2030SceneSet", "2030ScnS" },
        .readsSingleSceneFiles = true,
        .images = { "q2030SmallImage", "q2030ListIcon", "q2030Panel" },
        .stringTable = "Q2030ParameterStrings",
        .subId = SubIdSource::fixedAt (0),
        .versionDisplay = VersionDisplay::minorOnly };

    inline constexpr ModelTraits q2040 {
        .code = "Q2040", .modelId = 11, .familyId = 0x10A, .numScenes = 1, .sceneSize = 256,
        .sceneData = { .chunkId = "2040ScnD" },
        .sceneSet = { ".dunmar_data", "FileDescription_Q2040SceneData", "2040ScnS" },
        .images = { "Q2040SmallImage", "q2040ListIcon", "Q2040Panel" },
        .stringTable = "Q2040ParameterStrings",
        .subId = SubIdSource::memberCodeOr (1) };

    inline constexpr ModelTraits q2050 {
        .code = "Q2050", .modelId = 7, .familyId = 0x111, .numScenes = 1, .sceneSize = 64,
        .sceneData = { .chunkId = "2050ScnD" },
        .sceneSet = { ".brasko2_data", "FileDescription_Q2050SceneData", "2050ScnS" },
        .images = { "q2050SmallImage", "q2050ListIcon", "q2050Panel" },
        .stringTable = "Q2050ParameterStrings",
        .subId = SubIdSource::fixedAt (1),
        .doubledSearchPortPrefix = "Brasko2" };

    inline constexpr ModelTraits q2060 {
        .code = "Q2060", .modelId = 8, .familyId = 0x112, .numScenes = 4, .sceneSize = 97, .globalSize = 47,
        .sceneData = { ".tolvin2_data", "FileDescription_Q2060SceneData", "2060ScnD" },
        .sceneSet = { ".tolvin2_set", "FileDescription_Q2060SceneSet", "2060ScnS" },
        .globalData = { ".tolvin2_glob", "FileDescription_Q2060GlobalData", "2060GlbD" },
        .readsSingleSceneFiles = true,
        .images = { "q2060SmallImage", "q2060ListIcon", "q2060Panel" },
        .stringTable = "Q2060ParameterStrings",
        .modeCheck = true,
        .subId = SubIdSource::fixedAt (0),
        .sceneChangeAfterWrite = true,
        .doubledSearchPortPrefix = "Tolvin2" };

    inline constexpr ModelTraits q2070 {
        .code = "Q2070", .modelId = 9, .familyId = 0x113, .numScenes = 1, .sceneSize = 339,
        .sceneData = { .chunkId = "2070ScnD" },
        .sceneSet = { ".srnek2_data", "FileDescription_Q2070SceneData", "2070ScnS" },
        .readsSingleSceneFiles = true,
        .images = { "q2070SmallImage", "q2070ListIcon", "q2070Panel" },
        .stringTable = "Q2070ParameterStrings",
        .modeCheck = true,
        .subId = SubIdSource::fixedAt (0),
        .doubledSearchPortPrefix = "Sarnek2" };

    inline constexpr ModelTraits q2080 {
        .code = "Q2080", .modelId = 10, .familyId = 0x10B, .numScenes = 1, .sceneSize = 256,
        .sceneData = { .chunkId = "2080ScnD" },
        .sceneSet = { ".dunmar25_data", "FileDescription_Q2080SceneData", "2080ScnS" },
        .images = { "Q2080SmallImage", "q2080ListIcon", "Q2080Panel" },
        .stringTable = "Q2080ParameterStrings",
        .subId = SubIdSource::memberCodeOr (1) };

    inline constexpr ModelTraits q2090 {
        .code = "Q2090", .modelId = 5, .familyId = 0x11C, .numScenes = 16, .sceneSize = 640, .globalSize = 88,
        .sceneData = { ".wexlo_data", nullptr, "2090ScnD" },
        .sceneSet = { ".wexlo_set", "FileDescription_Q2090SceneData", "2090ScnS" },
        .globalData = { ".wexlo_glob", nullptr, "2090GlbD" },
        .readsSingleSceneFiles = true,
        .images = { "q2090SmallImage", "q2090ListIcon", "q2090Panel" },
        .stringTable = "Q2090ParameterStrings",
        .modeCheck = true,
        .subId = SubIdSource::fixedAt (0),
        .exportsGlobalDump = false };

    // Runs on the Q2090's text lists, files (Q2090's chunk ids) and scene accessor.
    inline constexpr ModelTraits q2100 {
        .code = "Q2100", .modelId = 6, .familyId = 0x127, .numScenes = 16, .sceneSize = 640, .globalSize = 104,
        .sceneData = { ".qn_wexlo_data", nullptr, "2090ScnD" },
        .sceneSet = { ".qn_wexlo_set", "FileDescription_Q2100SceneData", "2090ScnS" },
        .globalData = { ".qn_wexlo_glob", nullptr, "2090GlbD" },
        .readsSingleSceneFiles = true,
        .images = { "q2100SmallImage", "q2100ListIcon", "q2100Panel" },
        .stringTable = "Q2090ParameterStrings",
        .modeCheck = true,
        .subId = SubIdSource::fixedAt (0),
        .exportsGlobalDump = false,
        .sceneBlockModelId = q2090.modelId };

    inline constexpr ModelTraits q2110 {
        .code = "Q2110", .modelId = 1, .familyId = 0x136, .numScenes = 8, .sceneSize = 240, .globalSize = 128,
        .sceneData = { ".brasko_st_data", "FileDescription_Q2110SceneData", "2110ScnD" },
        .sceneSet = { ".brasko_st_set", "FileDescription_Q2110SceneSet", "2110ScnS" },
        .globalData = { ".brasko_st_glob", "FileDescription_Q2110GlobalData", "2110GlbD" },
        .readsSingleSceneFiles = true,
        .images = { "q2110SmallImage", "q2110ListIcon", "q2110Panel" },
        .stringTable = "Q2110ParameterStrings",
        .generation = ProtocolGeneration::second,
        .modeCheck = true,
        .subId = SubIdSource::fixedAt (0) };

    inline constexpr ModelTraits q2120 {
        .code = "Q2120", .modelId = 2, .familyId = 0x137, .numScenes = 5, .sceneSize = 560, .globalSize = 128,
        .sceneData = { ".srnek_st_data", "FileDescription_Q2120SceneData", "2120ScnD" },
        .sceneSet = { ".srnek_st_set", "FileDescription_Q2120SceneSet", "2120ScnS" },
        .globalData = { ".srnek_st_glob", "FileDescription_Q2120GlobalData", "2120GlbD" },
        .readsSingleSceneFiles = true,
        .images = { "q2120SmallImage", "q2120ListIcon", "q2120Panel" },
        .stringTable = "Q2120ParameterStrings",
        .generation = ProtocolGeneration::second,
        .modeCheck = true,
        .subId = SubIdSource::fixedAt (0) };

    inline constexpr ModelTraits q2130 {
        .code = "Q2130", .modelId = 3, .familyId = 0x138, .numScenes = 1, .sceneSize = 256,
        .sceneData = { .chunkId = "21300SnD" },
        .sceneSet = { ".dunmar2_data", "FileDescription_Q2130SceneData", "21300SnS" },
        .images = { "Q2130SmallImage", "q2130ListIcon", "Q2130Panel" },
        .stringTable = "Q2130ParameterStrings",
        .subId = SubIdSource::memberCodeOr (1) };

    inline constexpr ModelTraits q2140 {
        .code = "Q2140", .modelId = 4, .familyId = 0x139, .numScenes = 1, .sceneSize = 256,
        .sceneData = { .chunkId = "21400SnD" },
        .sceneSet = { ".dunmar25air_data", "FileDescription_Q2140SceneData", "21400SnS" },
        .images = { "Q2140SmallImage", "q2140ListIcon", "Q2140Panel" },
        .stringTable = "Q2140ParameterStrings",
        .subId = SubIdSource::memberCodeOr (1) };

    // The step sequencer: listed by the registry, edited by its own editor.
    inline constexpr ModelTraits q2150 {
        .code = "Q2150", .modelId = 0, .familyId = 0x160, .numScenes = 0, .sceneSize = 0,
        .images = { .listIcon = "q2150ListIcon" },
        .generation = ProtocolGeneration::none };

    /** Every model in the registry's order, which decides the model that keeps
        an extension two models might name. */
    inline constexpr std::array<const ModelTraits*, 15> all {
        &q2010, &q2020, &q2030, &q2080, &q2040, &q2050, &q2060, &q2070,
        &q2090, &q2100, &q2110, &q2120, &q2130, &q2140, &q2150
    };
} // namespace model_traits
// clang-format on

/** The record of the model with that registry id; null for any other id. */
constexpr const ModelTraits* findModelTraits (int modelId) noexcept
{
    for (const auto* traits : model_traits::all)
        if (traits->modelId == modelId)
            return traits;
    return nullptr;
}

/** The record of the model a device of that SysEx family is; null for a
    family no model answers to. */
constexpr const ModelTraits* findModelTraitsByFamily (int familyId) noexcept
{
    for (const auto* traits : model_traits::all)
        if (traits->familyId == familyId)
            return traits;
    return nullptr;
}

/** The record of the model with that code ("Q2010"); null for another code. */
constexpr const ModelTraits* findModelTraitsByCode (std::string_view code) noexcept
{
    for (const auto* traits : model_traits::all)
        if (code == traits->code)
            return traits;
    return nullptr;
}

namespace model_traits
{
    /** Ids 0 .. all.size() - 1 and families each name one model. */
    constexpr bool idsAndFamiliesAreUnique() noexcept
    {
        for (size_t i = 0; i < all.size(); ++i)
        {
            if (all[i]->modelId < 0 || all[i]->modelId >= (int) all.size())
                return false;

            for (size_t j = i + 1; j < all.size(); ++j)
                if (all[i]->modelId == all[j]->modelId || all[i]->familyId == all[j]->familyId)
                    return false;
        }
        return true;
    }

    static_assert (idsAndFamiliesAreUnique());
} // namespace model_traits
