#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <memory>
#include <vector>

/**
    A fixed-size byte block holding one of the device's own images (a scene,
    the global settings) exactly as the device keeps it.

    The bytes belong to the object and are writable through getData(). Blocks
    are not thread-safe: the message thread owns them, except while a receive
    command writes into them and the message thread waits for it.
*/
class Data
{
public:
    virtual ~Data() = default;

    /** Size of the block in bytes. */
    virtual int getSize() const = 0;

    /** The first byte of the block (null for blocks without bytes of their own). */
    virtual juce::uint8* getData() = 0;
    virtual const juce::uint8* getData() const = 0;

    /** Overwrites the whole block with the model's factory-default image. */
    virtual void initialise() = 0;

protected:
    Data() = default;
    Data (const Data&) = default;
    Data& operator= (const Data&) = default;
};

/** The byte image of one scene. */
class SceneData : public Data
{
public:
    /** Copies the other block when it has exactly this block's size; blocks of
        another size leave this one untouched (no partial copy). */
    virtual void copyFrom (const Data& other);
};

/** The byte image of the device-global settings. */
class GlobalData : public Data
{
public:
    /** Same rule as SceneData::copyFrom: equal sizes only. */
    virtual void copyFrom (const Data& other);
};

/**
    Owns a model's byte image and fills it with the model's default image on
    construction and on initialise(). A model's scene or global block derives
    from this with its constant default image:

        class Q2010SceneData : public DefaultImageData<SceneData>
        {
        public:
            Q2010SceneData() : DefaultImageData (defaultImage, sizeof (defaultImage)) {}
        };

    The default image is not copied: it must outlive the block (models keep it
    in a static array).
*/
template <typename Base>
class DefaultImageData : public Base
{
public:
    DefaultImageData (const juce::uint8* defaultImageToUse, int numBytes)
        : defaultImage (defaultImageToUse),
          bytes ((size_t) juce::jmax (0, numBytes)),
          size (juce::jmax (0, numBytes))
    {
        jassert (defaultImageToUse != nullptr || numBytes <= 0);
        DefaultImageData::initialise();
    }

    int getSize() const override { return size; }
    juce::uint8* getData() override { return bytes.data(); }
    const juce::uint8* getData() const override { return bytes.data(); }

    void initialise() override
    {
        if (size > 0 && defaultImage != nullptr)
            std::copy (defaultImage, defaultImage + size, bytes.begin());
    }

private:
    const juce::uint8* defaultImage;
    std::vector<juce::uint8> bytes;
    int size;
};

/** An ordered list of blocks that the set owns. It has no bytes of its own. */
class DataSet : public Data
{
public:
    ~DataSet() override;

    int getSize() const override { return 0; }
    juce::uint8* getData() override { return nullptr; }
    const juce::uint8* getData() const override { return nullptr; }

    /** Initialises every element in list order. */
    void initialise() override;

    /** Number of elements. */
    int size() const noexcept { return (int) elements.size(); }

protected:
    DataSet() = default;

    void addElement (std::unique_ptr<Data> element);
    Data* getElement (int index) const noexcept;

private:
    std::vector<std::unique_ptr<Data>> elements;

    JUCE_DECLARE_NON_COPYABLE (DataSet)
};

/** All scenes of one device, in scene order. A model's set creates its
    default scenes in its constructor. */
class SceneSet : public DataSet
{
public:
    /** Copies scene by scene, each with the equal-size rule. Only the scenes
        both sets have are copied; a shorter other set leaves the rest alone. */
    virtual void copyFrom (const SceneSet& other);

    /** Appends a scene; the set owns it from now on. Null is ignored. */
    void addScene (std::unique_ptr<SceneData> scene);
    void addScene (SceneData* sceneToOwn) { addScene (std::unique_ptr<SceneData> (sceneToOwn)); }

    /** Scene i, or null when i is outside 0 .. size() - 1. */
    SceneData* getSceneData (int index) const noexcept;
};
