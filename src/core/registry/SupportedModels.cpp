/*
 * Builds one ModelInformation per entry of model_traits::all and answers id queries by a linear
 * search over them. A new file-format table is built on every call to createSupportedFileFormats,
 * and the file filter calls it once per file it checks. The free functions reach the registry
 * through peek and return empty or -1 when it is absent.
 */
#include "core/registry/SupportedModels.h"

#include "core/registry/ModelInformationTable.h"

SupportedModels::SupportedModels()
{
    // Traits for which createModelInformation returns null are skipped, so the registry may hold
    // fewer than numModels models and some ids may find nothing.
    for (const auto* traits : model_traits::all)
        if (auto information = createModelInformation (*traits))
            models.push_back (std::move (information));
}

SupportedModels::~SupportedModels() = default;

ModelInformation* SupportedModels::getModelInformation (int modelId) const
{
    for (const auto& model : models)
        if (model->getModelId() == modelId)
            return model.get();

    return nullptr;
}

std::unique_ptr<SupportedModelsIterator> SupportedModels::createIterator() const
{
    return std::make_unique<SupportedModelsIterator> (*this);
}

std::unique_ptr<SupportedFileFormats> SupportedModels::createSupportedFileFormats() const
{
    auto formats = std::make_unique<SupportedFileFormats>();

    for (const auto& model : models)
    {
        // The outer loop order decides extensions that models share, because addExtension keeps
        // whichever model registered first.
        formats->addExtension (model->getSceneDataExtension(), model.get());
        formats->addExtension (model->getSceneSetExtension(), model.get());
        formats->addExtension (model->getGlobalDataExtension(), model.get());
    }

    // Added after every model, so a model that already names this extension keeps it. If no model
    // has q2150's id, the null model makes addExtension do nothing.
    formats->addExtension (stepSequencerExtension, getModelInformation (model_traits::q2150.modelId));
    return formats;
}

juce::String SupportedModels::getSceneSetFilePattern() const
{
    juce::StringArray patterns;

    // Ids without a model and models without a scene-set extension add nothing; ".a" and ".b"
    // would give "*.a;*.b".
    for (auto iterator = createIterator(); iterator->hasNext();)
        if (const auto* model = iterator->next())
            if (const auto extension = model->getSceneSetExtension(); extension.isNotEmpty())
                patterns.add ("*" + extension);

    return patterns.joinIntoString (";");
}

//==============================================================================
ModelInformation* SupportedModelsIterator::next()
{
    if (! hasNext())
        return nullptr;

    // The post-increment makes the first call ask for id 0 and the last for numModels - 1.
    return registry.getModelInformation (count++);
}

//==============================================================================
int familyIdToModelId (int familyId, int memberCode)
{
    juce::ignoreUnused (memberCode);

    // Only the family selects the model; an unknown family gives -1.
    const auto* traits = findModelTraitsByFamily (familyId);
    return traits != nullptr ? traits->modelId : -1;
}

juce::String getLocalizedDeviceName (int modelId)
{
    const auto* registry = SupportedModels::peek();
    if (registry == nullptr)
        return {};

    const auto* model = registry->getModelInformation (modelId);
    return model != nullptr ? model->getDeviceName() : juce::String();
}

//==============================================================================
SupportedFileFilter::SupportedFileFilter (std::function<std::optional<int>()> openModelIdToUse)
    : juce::FileFilter ({}),
      openModelId (std::move (openModelIdToUse))
{
}

bool SupportedFileFilter::isFileSuitable (const juce::File& file) const
{
    const auto* registry = SupportedModels::peek();
    if (registry == nullptr || openModelId == nullptr)
        return false;

    const auto currentModel = openModelId();
    if (! currentModel.has_value())
        return false;

    const auto formats = registry->createSupportedFileFormats();
    const auto extension = file.getFileExtension();

    if (! formats->isSupported (extension))
        return false;

    // A scene-set file passes for any model, and any other registered extension passes only when
    // its owning model is the one open.
    return formats->isSceneSetFile (extension) || formats->getModelId (extension) == *currentModel;
}
