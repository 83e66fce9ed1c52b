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
        bool offPastTheRow = false; ///< its top value stands for "off", which the byte keeps outside the row's range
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

    /** A choice row whose list names fewer values than the row allows on
        purpose: the pages and boxes give the texts of its values. */
    struct ShortListRow
    {
        int controllerType, parameterId;
    };

    /** A name field of the model's pages and the name it edits. */
    struct NameFieldOnPage
    {
        int editType; ///< the scene page that shows it; 0: the global window
        std::string control; ///< component name
        int offset; ///< the name's first byte: in the scene, or in the global data for the global window
        int room; ///< the characters the name keeps at most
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
        std::vector<ShortListRow> shortListRows {};
        bool noParameterNames = false; ///< "ParameterNames" is empty: no row has a name
        std::vector<int> rowlessControllerTypes {}; ///< report controllers and parameters, but every lookup fails
        std::vector<int> editTypesWithoutControllers {}; ///< named, with a page, but no controller opens it
        std::vector<int> editTypesWithoutPages {}; ///< named, but neither a controller nor a page (global tabs, gaps)
        std::vector<int> controllerTypesOutsideTheScene {}; ///< a value kept outside the scene: no rows, no block
        int globalParameters = 0; ///< parameters of a global block read by id alone (the simple global accessor); 0: none
        int unnamedGlobalControllerTypes = 0; ///< the last controller types, those of the global data, have no names
        int boxesBelowPicture = 0; ///< pixels the lowest boxes reach below the picture, into the panel's margin
        std::vector<NameFieldOnPage> nameFields {}; ///< every name field of its pages and global window
    };

    /** Null for a model the suite has no entry for. */
    const BuiltModel* findBuiltModel (const std::string& code);

    inline const ModelFacts* findFacts (const std::string& code) { return model_fixture::findModelFacts (code); }
}
