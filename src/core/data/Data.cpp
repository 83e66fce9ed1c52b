/*
 * Implements the byte-copy rule shared by scene and global data, and the owning element list of
 * DataSet with its scene-typed view SceneSet. Bytes move only between blocks of identical positive
 * size. SceneSet copies pair by pair over the indices both sets have.
 */
#include "core/data/Data.h"

#include <cstring>

namespace
{
    void copyIfSameSize (Data& target, const Data& source)
    {
        if (&target == &source)
            return;

        const int size = target.getSize();
        // A zero or negative size, or any size mismatch, copies nothing: a 512-byte scene offered
        // to a 256-byte block leaves that block untouched.
        if (size <= 0 || source.getSize() != size)
            return;

        auto* to = target.getData();
        const auto* from = source.getData();
        if (to != nullptr && from != nullptr)
            std::memmove (to, from, (size_t) size);
    }
}

void SceneData::copyFrom (const Data& other)
{
    copyIfSameSize (*this, other);
}

void GlobalData::copyFrom (const Data& other)
{
    copyIfSameSize (*this, other);
}

DataSet::~DataSet()
{
    // Elements go from the first to the last, as callers expect.
    for (auto& element : elements)
        element.reset();
}

void DataSet::initialise()
{
    for (auto& element : elements)
        element->initialise();
}

void DataSet::addElement (std::unique_ptr<Data> element)
{
    if (element != nullptr)
        elements.push_back (std::move (element));
}

Data* DataSet::getElement (int index) const noexcept
{
    if (index < 0 || index >= size())
        return nullptr;

    return elements[(size_t) index].get();
}

void SceneSet::copyFrom (const SceneSet& other)
{
    if (&other == this)
        return;

    // Only indices present in both sets are visited: sets of 64 and 32 scenes copy scenes 0 to 31.
    const int count = juce::jmin (size(), other.size());
    for (int i = 0; i < count; ++i)
    {
        auto* target = getSceneData (i);
        const auto* source = other.getSceneData (i);
        if (target != nullptr && source != nullptr)
            target->copyFrom (*source);
    }
}

void SceneSet::addScene (std::unique_ptr<SceneData> scene)
{
    addElement (std::move (scene));
}

SceneData* SceneSet::getSceneData (int index) const noexcept
{
    // Only scenes are ever added to a scene set.
    return static_cast<SceneData*> (getElement (index));
}
