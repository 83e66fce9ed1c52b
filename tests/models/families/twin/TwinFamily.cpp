/*
 * Builds the family's shared scene accessor and GUI controller, both bound to the first member
 * whichever member uses them.
 */
#include "TwinFamily.h"

#include "core/data/ParameterTable.h"
#include "models/kit/StandardData.h"

namespace twin_family
{
    namespace
    {
        const ParameterTableEntry knobRows[] {
            { 0, 0, 0, 0xff, 0, 127, 0, 1, "Value" },
            { 1, 1, 0, 0xff, 0, 127, 0, 1, "Value" },
        };
        const ParameterTableEntry padRows[] {
            { 2, 0, 0, 0xff, 0, 127, 0, 1, "Value" },
            { 3, 1, 4, 0x03, 0, 3, 0, 3, "Mode" },
        };
    }

    // Built on firstTraits and firstImage, so blocks carry the first member's id and resets take
    // its values on either member; the layouts place knobs at 4k and pads at 8 + 4k.
    TwinSceneDataAccessor::TwinSceneDataAccessor (const StringTable* strings)
        : TableSceneDataAccessor (firstTraits,
                                  std::make_unique<StandardParameterTable> (std::vector<ControllerTypeLayout> {
                                      { knobRows, 2, 0, 4 },
                                      { padRows, 2, 8, 4 },
                                  }),
                                  std::make_unique<ImageSceneData> (firstImage), strings)
    {
    }

    TwinGuiController::TwinGuiController (const StringTable*)
    {
        // Knobs register as edit type 1 of controller type 0, pads as edit type 2 of controller
        // type 1.
        for (int k = 0; k < 2; ++k)
            addController (std::make_unique<ParameterInformation> (1, 0, k));
        for (int k = 0; k < 2; ++k)
            addController (std::make_unique<ParameterInformation> (2, 1, k));
    }
}
