#pragma once

#include "core/roles/SceneParameterTable.h"

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

/**
    What the contract suite checks a model against, beyond what its
    ModelInformation says: the sizes of its byte images, the chunk ids of its
    files and the SysEx family it is sent as, all from the model's own
    description. A model joins the suite with one entry in RegisteredModels.cpp.
*/
struct ModelContract
{
    const char* code; ///< "Q2010" ...
    int modelId;
    int sceneSize; ///< bytes of one scene image
    int globalSize; ///< bytes of the global data; 0 without
    const char* sceneChunkId; ///< also the inner chunk of a set file
    const char* setChunkId;
    const char* globalChunkId; ///< null without global data
    bool readsSingleSceneFiles; ///< the accessor reads and writes scene-data files
    int familyId; ///< SysEx family of its dumps
    int protocolGeneration; ///< 1 or 2
    std::function<std::unique_ptr<SceneParameterTable>()> makeTable;
};

/** Every model that has its support in the program. */
const std::vector<ModelContract>& registeredModels();

inline std::ostream& operator<< (std::ostream& out, const ModelContract& model)
{
    return out << model.code;
}
