/*
 * Builds a small controller model on the data-center and accessor roles, so that environment and
 * undo tests have concrete bytes to change and inspect. Center fills its scene set with three
 * Scene images that start from defaultScene, and its global data from defaultGlobal. Accessor maps
 * each controller index and parameter id onto one byte of a scene, and Gui registers the four
 * controllers that tests hand back to Accessor as targets. readName and writeName share one
 * blank-padded name layout, used for the scene name field and for the whole global image. bytesOf
 * and controllerValues let tests compare scene bytes directly.
 */
#pragma once

// A small controller model for the environment and undo tests: three scenes
// of 12 bytes (four controllers of two parameters each, then a 4-character
// name) and 8 bytes of global data holding a device name. Controllers 0 to 2
// are knobs (edit type 1), controller 3 a button (edit type 2). It poses as
// registry model 7, whose English device name ends in a blank.

#include "core/data/DataCenter.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/SceneDataAccessor.h"
#include "support/PagelessGuiController.h"

#include <array>

class StringTable;

namespace test_model
{
    // Stamped into every block that getParameterBlock returns. setParameterBlock ignores any block
    // carrying a different id, so a block from another model changes nothing.
    constexpr int modelId = 7;
    constexpr int sceneSize = 12;
    constexpr int numScenes = 3;
    constexpr int numControllers = 4;
    // The four controllers with two parameters each fill bytes 0 to 7, so the name takes bytes 8
    // to 11 and ends exactly at sceneSize.
    constexpr int nameOffset = 8;
    constexpr int nameLength = 4;
    constexpr int globalSize = 8;
    constexpr int knob = 1;
    constexpr int button = 2;

    // Parameter bytes are set apart by controller in the tens and by parameter in the units.
    // Controller 2, parameter 1 sits at offset 2 * 2 + 1 = 5 and holds 31, so a test can tell
    // which byte moved. initialiseParameterBlock restores bytes from this same array.
    inline const juce::uint8 defaultScene[sceneSize] = { 10, 11, 20, 21, 30, 31, 40, 41, 'S', 'c', 'n', ' ' };
    // Blank-padded to the full global size. getName trims the trailing blanks when it reads this
    // back.
    inline const juce::uint8 defaultGlobal[globalSize] = { 'D', 'e', 'v', ' ', ' ', ' ', ' ', ' ' };

    class Scene : public DefaultImageData<SceneData>
    {
    public:
        // Every Scene starts from the shared defaultScene image.
        Scene() : DefaultImageData (defaultScene, sceneSize) {}
    };

    class Global : public DefaultImageData<GlobalData>
    {
    public:
        Global() : DefaultImageData (defaultGlobal, globalSize) {}
    };

    class Center : public DataCenter
    {
    public:
        // sceneSet comes from the same createSceneSet override that later callers use, so Center's
        // own set and any set created afterwards start with the same three scenes.
        Center()
        {
            sceneSet = createSceneSet();
            globalData = std::make_unique<Global>();
        }

        std::unique_ptr<SceneData> createSceneData() const override { return std::make_unique<Scene>(); }

        std::unique_ptr<SceneSet> createSceneSet() const override
        {
            auto set = std::make_unique<SceneSet>();
            for (int i = 0; i < numScenes; ++i)
                set->addScene (std::make_unique<Scene>());
            return set;
        }
    };

    /** Names are padded with blanks to their field and read back without them. */
    inline juce::String readName (const Data& data, int offset, int length)
    {
        // Takes exactly `length` bytes from the offset, with no terminator needed, then trims
        // trailing whitespace. A field holding 'A', 'b', ' ', ' ' reads back as "Ab", so a name
        // that ends in blanks cannot be told apart from a shorter one.
        return juce::String (reinterpret_cast<const char*> (data.getData()) + offset, (size_t) length).trimEnd();
    }

    inline void writeName (Data& data, int offset, int length, const juce::String& name)
    {
        // paddedRight fills short names with blanks and substring cuts long ones, so exactly
        // `length` characters are written: "A" becomes "A   " and "Lead1" becomes "Lead" in a
        // 4-byte field. The uint8 cast keeps only the low byte of each character.
        const auto padded = name.paddedRight (' ', length).substring (0, length);
        for (int i = 0; i < length; ++i)
            data.getData()[offset + i] = (juce::uint8) padded[i];
    }

    class Accessor : public SceneDataAccessor
    {
    public:
        // The StringTable argument is accepted and ignored, so the accessor can be built with or
        // without one.
        explicit Accessor (StringTable* = nullptr) {}

        juce::String getName (const Data& data) const override { return readName (data, nameOffset, nameLength); }
        void setName (Data& data, const juce::String& name) const override { writeName (data, nameOffset, nameLength, name); }

        // Copies the target's edit type, controller type and index into the block, then both
        // parameter values through getRawValue. For controller 1 of a fresh scene the block holds
        // the pairs (0, 20) and (1, 21). An index outside 0 to 3 yields two zero values instead of
        // failing.
        ParameterBlockData getParameterBlock (const Data* data, const ParameterInformation& target) const override
        {
            ParameterBlockData block;
            block.modelId = modelId;
            block.editType = target.editType;
            block.sourceControllerType = target.controllerType;
            block.sourceControllerIndex = target.controllerIndex;
            for (int id = 0; id < 2; ++id)
                block.addParameter (id, getRawValue (data, target.controllerType, target.controllerIndex, id));
            return block;
        }

        // Each pair is written onto the target controller, not onto the source recorded in the
        // block. Pasting controller 0's block onto controller 2 writes 10 and 11 to offsets 4 and
        // 5. Pairs with an id outside 0 to 1 are dropped by offsetOf.
        void setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const override
        {
            if (block.modelId != modelId)
                return;
            for (int i = 0; i < block.size(); ++i)
            {
                ParameterPair pair;
                block.getPair (pair, i);
                setRawValue (data, target.controllerType, target.controllerIndex, pair.parameterId, pair.value);
            }
        }

        void initialiseParameterBlock (Data* data, const ParameterInformation& target) const override
        {
            // Resets only the target controller's two bytes to defaultScene. The name and the
            // other controllers keep their values, and an invalid index writes nothing.
            for (int id = 0; id < 2; ++id)
                if (const int offset = offsetOf (target.controllerIndex, id); offset >= 0)
                    data->getData()[offset] = defaultScene[offset];
        }

        // Stored and shown values are the same here, so both calls pass straight to the raw
        // versions.
        int getValue (const Data* data, int type, int index, int id) const override { return getRawValue (data, type, index, id); }
        void setValue (Data* data, int type, int index, int id, int value) const override { setRawValue (data, type, index, id, value); }

        // The controller type is ignored; only index and id select the byte. Bytes read as 0 to
        // 255, and an invalid index or id reads as 0.
        int getRawValue (const Data* data, int, int index, int id) const override
        {
            const int offset = offsetOf (index, id);
            return offset >= 0 ? data->getData()[offset] : 0;
        }

        void setRawValue (Data* data, int, int index, int id, int value) const override
        {
            // The cast keeps the low 8 bits, so a value of 300 is stored as 44.
            if (const int offset = offsetOf (index, id); offset >= 0)
                data->getData()[offset] = (juce::uint8) value;
        }

        juce::String getControllerName (const Data*, int) const override { return {}; }
        juce::String getControllerNumberText (const Data*, int, int) const override { return {}; }
        juce::String getParameterName (const Data*, int, int, int) const override { return {}; }
        int getMinValue (const Data*, int, int, int) const override { return 0; }
        // Every controller reports the same range, 0 to 127. The name and text queries all return
        // empty strings.
        int getMaxValue (const Data*, int, int, int) const override { return 127; }
        bool isParameterEnabled (const Data*, int, int, int) const override { return true; }
        juce::String getValueText (const Data*, int, int, int, int) const override { return {}; }
        juce::String getCurrentValueText (const Data*, int, int, int) const override { return {}; }
        bool findParameterOfType (int&, const Data*, int, int, int) const override { return false; }

    private:
        static int offsetOf (int index, int id)
        {
            // The offset is index * 2 + id, so controller 3, parameter 1 maps to 7. Anything
            // outside four controllers or two parameters gives -1, which every caller checks. The
            // name bytes 8 to 11 are therefore out of reach of parameter calls.
            return index >= 0 && index < numControllers && id >= 0 && id < 2 ? index * 2 + id : -1;
        }
    };

    // Exposes only the device name, stored across the whole global image. Every parameter call
    // does nothing or returns zero, empty or false, and the maximum value here is 0, unlike the
    // scene accessor's 127.
    class GlobalAccessor : public GlobalParameterDataAccessor
    {
    public:
        explicit GlobalAccessor (StringTable* = nullptr) {}

        // The name field starts at offset 0 and spans all 8 global bytes.
        juce::String getName (const Data& data) const override { return readName (data, 0, globalSize); }
        void setName (Data& data, const juce::String& name) const override { writeName (data, 0, globalSize, name); }

        juce::String getControllerName (const Data*, int) const override { return {}; }
        juce::String getControllerNumberText (const Data*, int, int) const override { return {}; }
        ParameterBlockData getParameterBlock (const Data*, const ParameterInformation&) const override { return {}; }
        void setParameterBlock (Data*, const ParameterInformation&, const ParameterBlockData&) const override {}
        void initialiseParameterBlock (Data*, const ParameterInformation&) const override {}
        juce::String getParameterName (const Data*, int, int, int) const override { return {}; }
        int getValue (const Data*, int, int, int) const override { return 0; }
        void setValue (Data*, int, int, int, int) const override {}
        int getRawValue (const Data*, int, int, int) const override { return 0; }
        void setRawValue (Data*, int, int, int, int) const override {}
        int getMinValue (const Data*, int, int, int) const override { return 0; }
        int getMaxValue (const Data*, int, int, int) const override { return 0; }
        bool isParameterEnabled (const Data*, int, int, int) const override { return true; }
        juce::String getValueText (const Data*, int, int, int, int) const override { return {}; }
        juce::String getCurrentValueText (const Data*, int, int, int) const override { return {}; }
        bool findParameterOfType (int&, const Data*, int, int, int) const override { return false; }
    };

    class Gui : public test_support::PagelessGuiController
    {
    public:
        explicit Gui (StringTable* = nullptr)
        {
            // Controllers are added in index order: 0 to 2 with the knob edit type and 3 with the
            // button edit type. These are the four controllers whose byte pairs Accessor
            // addresses.
            for (int i = 0; i < numControllers; ++i)
                addController (std::make_unique<ParameterInformation> (i < 3 ? knob : button, 0, i));
        }
    };

    /** The parameter bytes of one controller of a scene. */
    /** Every byte of the scene. */
    inline juce::MemoryBlock bytesOf (const SceneData& scene)
    {
        // Copies every byte of the scene, name included, into one block, so that two scenes
        // compare with a single equality check.
        return { scene.getData(), (size_t) scene.getSize() };
    }

    inline std::array<int, 2> controllerValues (const SceneData& scene, int index)
    {
        // Reads the pair directly without offsetOf's range check, so index must lie between 0 and
        // 3. The bytes widen to int as 0 to 255.
        return { scene.getData()[index * 2], scene.getData()[index * 2 + 1] };
    }
}
