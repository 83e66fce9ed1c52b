#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

/*
    What the contract suite expects of each model, typed out by hand: never
    read from the program's traits, which the suite compares with it.
*/
namespace contract
{
    using Bytes = std::vector<std::uint8_t>;

    /** The binding facts of one model, for every model the registry lists. */
    struct ModelFacts
    {
        std::string code;
        int modelId;
        int familyId;
        int numScenes;
        int sceneSize;
        int globalSize; ///< 0: no global data
        std::string sceneChunk; ///< also the inner chunk of a set file
        std::string setChunk;
        std::string globalChunk; ///< empty without global data
        bool singleSceneFiles; ///< its file accessor reads and writes single scenes
        int generation; ///< 1, 2; 0 for the step sequencer
        bool modeCheck;
        bool subIdFromDevice; ///< the open device's member code, else subId
        int subId; ///< the fixed sub id, or the commands' value without a device
        bool exportsGlobalDump;
        bool sceneChangeAfterWrite;
        std::string stringTable;
        bool minorVersionOnly;
    };

    const std::vector<ModelFacts>& allModelFacts();

    /** A page control whose range differs from its parameter's on purpose. */
    struct RangeException
    {
        int editType;
        std::string control; ///< component name
        int minimum, maximum; ///< what the control offers
    };

    /** Two parameters that share bits of the image on purpose. */
    struct SharedBits
    {
        int typeA, idA, typeB, idB;
    };

    /** A row whose texts the model's string table lacks on purpose: its id
        lies past "ParameterNames", or its value list does not exist. */
    struct TextlessRow
    {
        int controllerType, parameterId;
        bool unnamed, withoutValueTexts;
    };

    /** A row whose range is the one its page shows, not one its byte can
        hold: the page converts (a value stored at half scale around 64). */
    struct PageUnitRow
    {
        int controllerType, parameterId;
    };

    /** What the suite checks beyond the facts, for every model whose support
        is built. */
    struct BuiltModel
    {
        std::string code;
        Bytes sceneDumpHead; ///< with channel 0 and, where the device gives it, member code 0
        std::size_t sceneDumpSize;
        Bytes globalDumpHead; ///< empty: no global dump
        std::size_t globalDumpSize;
        int panelWidth, panelHeight;
        std::vector<RangeException> rangeExceptions;
        std::vector<SharedBits> sharedBits;
        std::vector<TextlessRow> textlessRows {};
        std::vector<PageUnitRow> pageUnitRows {};
        std::vector<int> editTypesWithoutControllers {}; ///< named, with a page, but no controller opens it
        int globalParameters = 0; ///< parameters of a global block read by id alone (the simple global accessor); 0: none
        int unnamedGlobalControllerTypes = 0; ///< the last controller types, those of the global data, have no names
        int boxesBelowPicture = 0; ///< pixels the lowest boxes reach below the picture, into the panel's margin
    };

    /** Null for a model the suite has no entry for. */
    const BuiltModel* findBuiltModel (const std::string& code);

    const ModelFacts* findFacts (const std::string& code);

    inline std::ostream& operator<< (std::ostream& out, const ModelFacts& facts) { return out << facts.code; }
}
