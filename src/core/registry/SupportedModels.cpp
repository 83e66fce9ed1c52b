#include "core/registry/SupportedModels.h"

#include "core/registry/ModelInformationTable.h"

SupportedModels::SupportedModels()
{
    // This order decides which model keeps an extension two models might name.
    models.push_back (std::make_unique<Q2010ModelInformation>());
    models.push_back (std::make_unique<Q2020ModelInformation>());
    models.push_back (std::make_unique<Q2030ModelInformation>());
    models.push_back (std::make_unique<Q2080ModelInformation>());
    models.push_back (std::make_unique<Q2040ModelInformation>());
    models.push_back (std::make_unique<Q2050ModelInformation>());
    models.push_back (std::make_unique<Q2060ModelInformation>());
    models.push_back (std::make_unique<Q2070ModelInformation>());
    models.push_back (std::make_unique<Q2090ModelInformation>());
    models.push_back (std::make_unique<Q2100ModelInformation>());
    models.push_back (std::make_unique<Q2110ModelInformation>());
    models.push_back (std::make_unique<Q2120ModelInformation>());
    models.push_back (std::make_unique<Q2130ModelInformation>());
    models.push_back (std::make_unique<Q2140ModelInformation>());
    models.push_back (std::make_unique<Q2150ModelInformation>());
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
        formats->addExtension (model->getSceneDataExtension(), model.get());
        formats->addExtension (model->getSceneSetExtension(), model.get());
        formats->addExtension (model->getGlobalDataExtension(), model.get());
    }

    formats->addExtension (stepSequencerExtension, getModelInformation (0));
    return formats;
}

juce::String SupportedModels::getSceneSetFilePattern() const
{
    juce::StringArray patterns;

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

    return registry.getModelInformation (count++);
}

//==============================================================================
int familyIdToModelId (int familyId, int memberCode)
{
    juce::ignoreUnused (memberCode);

    switch (familyId)
    {
        case 0x102: return 12;
        case 0x103: return 13;
        case 0x104: return 14;
        case 0x10A: return 11;
        case 0x10B: return 10;
        case 0x111: return 7;
        case 0x112: return 8;
        case 0x113: return 9;
        case 0x11C: return 5;
        case 0x127: return 6;
        case 0x136: return 1;
        case 0x137: return 2;
        case 0x138: return 3;
        case 0x139: return 4;
        case 0x160: return 0;
        default: return -1;
    }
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

    return formats->isSceneSetFile (extension) || formats->getModelId (extension) == *currentModel;
}
