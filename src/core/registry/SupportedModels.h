#pragma once

#include "core/CVWBSingleton.h"
#include "core/registry/ModelTraits.h"
#include "core/registry/SupportedFileFormats.h"
#include "core/roles/ModelInformation.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SupportedModelsIterator;

/**
    The registry of every supported model (the controllers and the step
    sequencer of `model_traits::all`), one stateless ModelInformation each, created with the registry
    and kept until it goes. Nothing changes after construction, so the
    queries may come from any thread while the registry exists.
*/
class SupportedModels : public CVWBSingleton<SupportedModels>
{
public:
    static constexpr int numModels = (int) model_traits::all.size();

    /** The step sequencer's own file extension. */
    static constexpr const char* stepSequencerExtension = ".ostr";

    SupportedModels();
    ~SupportedModels();

    /** The model with that id; null for an id no model has. */
    ModelInformation* getModelInformation (int modelId) const;

    /** A cursor over the models in id order (0, 1, ...). */
    std::unique_ptr<SupportedModelsIterator> createIterator() const;

    /** Every model's scene-data, scene-set and global-data extension (and the
        step sequencer's), each with the first model that names it. */
    std::unique_ptr<SupportedFileFormats> createSupportedFileFormats() const;

    /** The Open dialog's pattern for scene-set files: "*" and the extension of
        each model that has one, in id order, joined with ";". */
    juce::String getSceneSetFilePattern() const;

private:
    std::vector<std::unique_ptr<ModelInformation>> models;

    JUCE_DECLARE_NON_COPYABLE (SupportedModels)
};

/** Visits the registry's models in id order. The registry must outlive it. */
class SupportedModelsIterator
{
public:
    explicit SupportedModelsIterator (const SupportedModels& registryToUse) noexcept : registry (registryToUse) {}

    bool hasNext() const noexcept { return count < SupportedModels::numModels; }

    /** The model of the next id; null once every id has been visited. */
    ModelInformation* next();

private:
    const SupportedModels& registry;
    int count = 0;
};

/** The model id of a device family from a search reply; -1 for a family no
    model answers to. The member code is not used. */
int familyIdToModelId (int familyId, int memberCode);

/** The model's localised name; empty when the registry or the model is missing. */
juce::String getLocalizedDeviceName (int modelId);

/**
    The file browser's filter: scene-set files of every model, and the other
    files of the open model only. Folders always pass.

    It asks `openModelId` for the id of the model open in the editor and lists
    nothing while that gives no value (no environment) or the registry is
    missing.
*/
class SupportedFileFilter : public juce::FileFilter
{
public:
    explicit SupportedFileFilter (std::function<std::optional<int>()> openModelIdToUse);

    bool isFileSuitable (const juce::File& file) const override;
    bool isDirectorySuitable (const juce::File&) const override { return true; }

private:
    std::function<std::optional<int>()> openModelId;
};
