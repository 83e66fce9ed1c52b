#pragma once

#include "models/kit/ModelAssembly.h"

#include <span>

/** Every model whose support is built into the program, one entry each. */
std::span<const ModelSupport> getBuiltModelSupports() noexcept;

/** The entry of the model with that id; null when its support is not built. */
const ModelSupport* findBuiltModelSupport (int modelId) noexcept;

/** The model folders (q2010 ...) this program was built with, so a check can
    tell a model library that is missing from the table. */
juce::StringArray getBuiltModelFolders();
