#pragma once

#include "core/data/DataCenter.h"

/** The Q2010 document: one scene, no global data. */
class Q2010DataCenter : public DataCenter
{
public:
    Q2010DataCenter();

    std::unique_ptr<SceneData> createSceneData() const override;
    std::unique_ptr<SceneSet> createSceneSet() const override;
};
