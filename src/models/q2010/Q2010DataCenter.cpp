/*
 * The Q2010 document starts with a one-scene set; each scene or set created on request is a fresh
 * Q2010 object.
 */
#include "models/q2010/Q2010DataCenter.h"

#include "models/q2010/Q2010SceneData.h"

Q2010DataCenter::Q2010DataCenter()
{
    sceneSet = std::make_unique<Q2010SceneSet>();
}

std::unique_ptr<SceneData> Q2010DataCenter::createSceneData() const
{
    return std::make_unique<Q2010SceneData>();
}

std::unique_ptr<SceneSet> Q2010DataCenter::createSceneSet() const
{
    return std::make_unique<Q2010SceneSet>();
}
