/*
 * Resets a device document to its factory state and guards scene lookups against a missing scene
 * set.
 */
#include "core/data/DataCenter.h"

DataCenter::~DataCenter()
{
    sceneSet.reset();
    globalData.reset();
}

SceneData* DataCenter::getSceneData (int index) const noexcept
{
    return sceneSet != nullptr ? sceneSet->getSceneData (index) : nullptr;
}

void DataCenter::reset()
{
    if (sceneSet != nullptr)
        sceneSet->initialise();

    if (globalData != nullptr)
        globalData->initialise();

    // Both flags are cleared after initialising, since the blocks now hold only default images.
    modified = false;
    globalModified = false;
    savedFile = juce::File();
}
