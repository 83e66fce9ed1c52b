#pragma once

#include "ModelFacts.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

/*
    What the contract suite expects of each built model beyond its facts
    (ModelFacts.h), typed out by hand: never read from the program.
*/
namespace contract
{
    using Bytes = std::vector<std::uint8_t>;

    using model_fixture::allModelFacts;
    using model_fixture::ModelFacts;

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
        int panelWidth = 0, panelHeight = 0;
        std::vector<RangeException> rangeExceptions {};
        std::vector<SharedBits> sharedBits {};
        std::vector<TextlessRow> textlessRows {};
        std::vector<PageUnitRow> pageUnitRows {};
        std::vector<int> editTypesWithoutControllers {}; ///< named, with a page, but no controller opens it
        int globalParameters = 0; ///< parameters of a global block read by id alone (the simple global accessor); 0: none
        int unnamedGlobalControllerTypes = 0; ///< the last controller types, those of the global data, have no names
        int boxesBelowPicture = 0; ///< pixels the lowest boxes reach below the picture, into the panel's margin
    };

    /** Null for a model the suite has no entry for. */
    const BuiltModel* findBuiltModel (const std::string& code);

    inline const ModelFacts* findFacts (const std::string& code) { return model_fixture::findModelFacts (code); }
}
