/*
 * Builds a whole fake model from the role headers alone and checks the behaviour the roles give by
 * default. FakeSceneAccessor owns a FakeTable and a ParameterTableAccess bound to it, and forwards
 * every value, range and block call to that access. It adds only a block order for each edit type
 * and a FakeScene that serves as the defaults. The first test reads and writes values in a
 * FakeScene through that path, copies a pad block from pad 1 to pad 0 and resets it from the
 * defaults. The second exercises the base-class defaults of the other fakes: name handling,
 * images, controller lookup, selection and a framed scene dump.
 */
#include "core/data/DataCenter.h"
#include "core/data/ParameterTable.h"
#include "core/roles/ConnectionManager.h"
#include "core/roles/FileAccessor.h"
#include "core/roles/GlobalDataAccessor.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/GuiController.h"
#include "core/roles/ModelInformation.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/roles/SysExGenerator.h"

#include <gtest/gtest.h>

#include <array>

// A tiny model written the way a real one is: every role implemented once,
// the table-driven slots forwarded to the common engine. It shows that one
// set of headers is enough to build a model, and checks the base behaviour
// the roles promise.
namespace
{
    // Passed to ParameterTableAccess and returned by getModelId, so blocks read through the
    // accessor carry this id, as the first test checks.
    constexpr int fakeModelId = 12;
    // Eight bytes: a four-character name in bytes 0-3, then the bytes the rows read. Per the
    // tests, byte 4 (64) and byte 5 (0x21) feed the common values, and bytes 6 and 7 hold pad 0
    // and pad 1.
    const std::array<juce::uint8, 8> defaultScene { 'N', 'a', 'm', 'e', 64, 0x21, 1, 2 };

    class FakeScene : public DefaultImageData<SceneData>
    {
    public:
        // Each FakeScene starts from the defaultScene bytes, with the size taken from the array so
        // the two cannot disagree.
        FakeScene() : DefaultImageData (defaultScene.data(), (int) defaultScene.size()) {}
    };

    const ParameterTableEntry fakeCommonRows[] = {
        { 0, 4, 0, 0xFF, -12, 12, 64, 1, "Value" },
        { 1, 5, 4, 3, 0, 3, 0, 3, "Mode" },
    };
    const ParameterTableEntry padRows[] = {
        { 2, 0, 0, 0xFF, 0, 127, 0, 1, "Value" },
    };

    class FakeTable : public StandardParameterTable
    {
    public:
        // Two groups, the common rows and the pad rows. The tests show the value of pad 0 at byte
        // 6 and of pad 1 at byte 7.
        FakeTable() : StandardParameterTable ({ { fakeCommonRows, 1, 0, 0 }, { padRows, 2, 6, 1 } }) {}
    };

    class FakeSceneAccessor : public SceneDataAccessor
    {
    public:
        juce::String getName (const Data& data) const override
        {
            // Reads the first four bytes as characters and drops trailing blanks, so the "AB  "
            // that setName stores comes back as "AB".
            return juce::String (reinterpret_cast<const char*> (data.getData()), 4).trimEnd();
        }

        void setName (Data& data, const juce::String& name) const override
        {
            // All four name bytes are written, with blanks past the end of the new name, so no
            // letters of a longer old name survive. Characters past the fourth are dropped.
            for (int i = 0; i < 4; ++i)
                data.getData()[i] = (juce::uint8) (i < name.length() ? name[i] : ' ');
        }

        // Controller type 0 is the common controller and type 1 the pads. Only pads get numbers,
        // shown one-based, so index 0 reads "1".
        juce::String getControllerName (const Data*, int type) const override { return type == 0 ? "Common" : "Pad"; }
        juce::String getControllerNumberText (const Data*, int type, int index) const override { return type == 1 ? juce::String (index + 1) : juce::String(); }

        ParameterBlockData getParameterBlock (const Data* data, const ParameterInformation& target) const override
        {
            // The block order decides which parameters of the target go into the block. Edit type
            // 1 gives the two common parameters in the order 1, 0, and edit type 2 gives the
            // single pad value. Any other type gives an empty order, and so a block with no pairs.
            return access.getParameterBlock (data, target, blockOrder (target.editType));
        }

        void setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const override
        {
            // Pasting needs no order because the block carries its own pairs. A block taken from
            // pad 1 and written to pad 0 lands at byte 6.
            access.setParameterBlock (data, target, block);
        }

        void initialiseParameterBlock (Data* data, const ParameterInformation& target) const override
        {
            // Takes the target's parameters from the defaults scene in the same order. This is how
            // pad 0 goes back to defaultScene[6], which is 1, in the first test.
            access.initialiseParameterBlock (data, target, defaults, blockOrder (target.editType));
        }

        juce::String getParameterName (const Data*, int, int, int) const override { return {}; }
        // Value and raw value are the same here, so setValue writes exactly the number it is
        // given.
        int getValue (const Data* d, int t, int i, int p) const override { return getRawValue (d, t, i, p); }
        void setValue (Data* d, int t, int i, int p, int v) const override { setRawValue (d, t, i, p, v); }
        int getRawValue (const Data* d, int t, int i, int p) const override { return access.getRawValue (d, t, i, p); }
        void setRawValue (Data* d, int t, int i, int p, int v) const override { access.setRawValue (d, t, i, p, v); }
        int getMinValue (const Data*, int t, int i, int p) const override { return access.getMinValue (t, i, p); }
        int getMaxValue (const Data*, int t, int i, int p) const override { return access.getMaxValue (t, i, p); }
        bool isParameterEnabled (const Data*, int, int, int) const override { return true; }
        // Negative values have no text. Every other value is shown as its plain number.
        juce::String getValueText (const Data*, int, int, int, int v) const override { return v >= 0 ? juce::String (v) : juce::String(); }
        juce::String getCurrentValueText (const Data* d, int t, int i, int p) const override { return getValueText (d, t, i, p, getValue (d, t, i, p)); }

        bool findParameterOfType (int& parameterId, const Data*, int type, int, int parameterType) const override
        {
            // Only a pad (controller type 1) asked for parameter type 0 matches, and the match is
            // parameter 0. Every other request returns false and leaves parameterId untouched.
            if (type != 1 || parameterType != 0)
                return false;
            parameterId = 0;
            return true;
        }

    private:
        // The arrays are function-local statics, so the returned span still points at live storage
        // after the function returns. Plain locals would leave it dangling.
        static std::span<const int> blockOrder (int editType)
        {
            static const std::array<int, 2> common { 1, 0 };
            static const std::array<int, 1> pad { 0 };
            if (editType == 1)
                return common;
            if (editType == 2)
                return pad;
            return {};
        }

        // table is declared before access, and members are built in declaration order, so access
        // is bound to a table that is already constructed. Swapping the two lines would hand it an
        // unbuilt one.
        FakeTable table;
        ParameterTableAccess access { table, fakeModelId };
        FakeScene defaults;
    };

    class FakeGlobalAccessor : public GlobalParameterDataAccessor
    {
    public:
        // Implements only the abstract slots, so the test sees the base class's own name handling.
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

    class FakeGuiController : public GuiController
    {
    public:
        FakeGuiController()
        {
            // Controllers are added through a raw pointer, two unique_ptrs and a null pointer. The
            // test expects three, so the null one is not counted and the valid indices are 0 to 2.
            addController (new ParameterInformation (1, 0, 0));
            addController (std::make_unique<ParameterInformation> (2, 1, 0));
            addController (std::make_unique<ParameterInformation> (2, 1, 1));
            addController (static_cast<ParameterInformation*> (nullptr));
        }

        ParameterEditComponent* createEditComponent (int, const juce::Array<ParameterInformation*>&) override { return nullptr; }
        GlobalEditComponent* createGlobalEditComponent() override { return nullptr; }
        int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>&, ParameterDisplayComponentHolder*) override { return 0; }
        int getNumParameterTypes() override { return 1; }
        juce::String getParameterTypeName (int) override { return "Value"; }
        int getNumEditTypes() override { return 3; }
        juce::String getEditTypeName (int) override { return {}; }
        int getDefaultParameterType() override { return 0; }
    };

    class FakeModelInformation : public ModelInformation
    {
    public:
        int getModelId() const override { return fakeModelId; }
        juce::String getDeviceName() const override { return "Fake"; }
        int getNumScenes() const override { return 1; }
        bool hasGlobalData() const override { return false; }
        juce::String getSceneDataExtension() const override { return {}; }
        juce::String getSceneDataDescription() const override { return {}; }
        juce::String getSceneSetExtension() const override { return ".fake_data"; }
        juce::String getSceneSetDescription() const override { return {}; }
        juce::String getGlobalDataExtension() const override { return {}; }
        juce::String getGlobalDataDescription() const override { return {}; }
    };

    class FakeFileAccessor : public FileAccessor
    {
    public:
        void readSceneData (SceneData&, juce::InputStream&) override {}
        void writeSceneData (const SceneData&, juce::OutputStream&) override {}
        void readSceneSet (SceneSet&, juce::InputStream&) override {}
        void writeSceneSet (const SceneSet&, juce::OutputStream&) override {}
        void readGlobalData (GlobalData&, juce::InputStream&) override {}
        void writeGlobalData (const GlobalData&, juce::OutputStream&) override {}
        bool isSceneDataFile (juce::InputStream&) override { return false; }
        bool isSceneSetFile (juce::InputStream&) override { return false; }
        bool isGlobalDataFile (juce::InputStream&) override { return false; }
    };

    class FakeConnectionManager : public ConnectionManager
    {
    public:
        ConnectionCommandBase* createReceiveSceneDataCommand (CVWBMidi*, DeviceEnvironment*, int) override { return nullptr; }
        ConnectionCommandBase* createWriteSceneDataCommand (CVWBMidi*, SceneData*, int) override { return nullptr; }
        ConnectionCommandBase* createReceiveSceneSetCommand (CVWBMidi*, DeviceEnvironment*) override { return nullptr; }
        ConnectionCommandBase* createWriteSceneSetCommand (CVWBMidi*, SceneSet*) override { return nullptr; }
        ConnectionCommandBase* createReceiveGlobalDataCommand (CVWBMidi*, DeviceEnvironment*) override { return nullptr; }
        ConnectionCommandBase* createWriteGlobalDataCommand (CVWBMidi*, GlobalData*) override { return nullptr; }
    };

    class FakeSysExGenerator : public SysExGenerator
    {
    public:
        void createSceneDump (juce::MemoryBlock& out, const SceneData& data, int) override
        {
            // 0xF0 and 0xF7 are the MIDI system exclusive start and end bytes. The dump is the
            // scene data framed by them, two bytes longer than the data.
            const juce::uint8 start = 0xF0, end = 0xF7;
            out.append (&start, 1);
            out.append (data.getData(), (size_t) data.getSize());
            out.append (&end, 1);
        }

        void createGlobalDump (juce::MemoryBlock&, const GlobalData&, int) override {}
    };

    class FakeGlobalDataAccessor : public GlobalDataAccessor
    {
    public:
        juce::String getParameterName (const Data*, int) const override { return {}; }
        int getValue (const Data*, int) const override { return 0; }
        void setValue (Data*, int, int) const override {}
        int getRawValue (const Data*, int) const override { return 0; }
        void setRawValue (Data*, int, int) const override {}
        int getMinValue (const Data*, int) const override { return 0; }
        int getMaxValue (const Data*, int) const override { return 0; }
        bool isParameterEnabled (const Data*, int) const override { return true; }
        juce::String getValueText (const Data*, int) const override { return {}; }
    };
}

TEST (RoleInterfacesTest, AModelBuiltOnTheEngineCopiesAndPastesControllers)
{
    FakeSceneAccessor accessor;
    FakeScene scene;

    EXPECT_EQ (accessor.getValue (&scene, 0, 0, 0), 0); // 64 - 64
    // 0x21 is 0010 0001 in binary. Shifting it right by four leaves 0010, which is 2.
    EXPECT_EQ (accessor.getValue (&scene, 0, 0, 1), 2); // bits 4-5 of 0x21
    // Controller type 1, index 1 is pad 1, whose value sits at byte 7.
    accessor.setValue (&scene, 1, 1, 0, 99);
    EXPECT_EQ (scene.getData()[7], 99);

    const ParameterInformation pad0 (2, 1, 0), pad1 (2, 1, 1), common (1, 0, 0);
    // Copies pad 1 and pastes it onto pad 0, so the 99 just written shows up at byte 6.
    const auto block = accessor.getParameterBlock (&scene, pad1);
    EXPECT_EQ (block.modelId, fakeModelId);
    accessor.setParameterBlock (&scene, pad0, block);
    EXPECT_EQ (scene.getData()[6], 99);

    // Resetting pad 0 takes byte 6 from the defaults scene, where it is 1, which undoes the paste.
    accessor.initialiseParameterBlock (&scene, pad0);
    EXPECT_EQ (scene.getData()[6], 1);

    // An edit type without a block order gives a block without pairs.
    EXPECT_EQ (accessor.getParameterBlock (&scene, ParameterInformation (3, 0, 0)).size(), 0);
    // The common order has two entries, so the block holds two pairs.
    EXPECT_EQ (accessor.getParameterBlock (&scene, common).size(), 2);

    // "AB" is stored as "AB  " in the four name bytes, and getName trims it back.
    accessor.setName (scene, "AB");
    EXPECT_EQ (accessor.getName (scene), "AB");
}

TEST (RoleInterfacesTest, BaseBehaviourOfTheRoles)
{
    FakeGlobalAccessor global;
    FakeScene scene;
    // The base GlobalParameterDataAccessor name methods change nothing and return empty text, so
    // byte 0 keeps the 'N' of the defaults.
    global.setName (scene, "XYZ");
    EXPECT_EQ (scene.getData()[0], 'N');
    EXPECT_TRUE (global.getName (scene).isEmpty());

    FakeModelInformation model;
    // The images of ModelInformation and GuiController are invalid unless a model overrides them.
    EXPECT_FALSE (model.getSmallImage().isValid());
    EXPECT_FALSE (model.getListIcon().isValid());

    FakeGuiController gui;
    // Four adds but three controllers, because the null pointer is not stored. Indices past the
    // end or below zero give nullptr.
    EXPECT_EQ (gui.getNumControllers(), 3);
    EXPECT_EQ (gui.getController (1)->controllerType, 1);
    EXPECT_EQ (gui.getController (3), nullptr);
    EXPECT_EQ (gui.getController (-1), nullptr);
    EXPECT_FALSE (gui.getPanelImage().isValid());
    // Every controller counts as visible unless a model overrides this.
    EXPECT_TRUE (gui.isControllerVisible (*gui.getController (0)));

    auto* selection = gui.getSelection();
    // Selecting the same index twice leaves it selected, and clear drops it again.
    selection->select (2);
    selection->select (2);
    EXPECT_TRUE (selection->isSelected (2));
    EXPECT_FALSE (selection->isSelected (0));
    selection->clear();
    EXPECT_FALSE (selection->isSelected (2));

    FakeSysExGenerator generator;
    juce::MemoryBlock dump;
    generator.createSceneDump (dump, scene, 0);
    // Eight scene bytes plus the start and end bytes gives 10.
    EXPECT_EQ (dump.getSize(), defaultScene.size() + 2);
    FakeFileAccessor files;
    FakeConnectionManager connections;
    FakeGlobalDataAccessor flatGlobal;
    // The remaining fakes only need to compile and answer; they return nothing, zero or false.
    EXPECT_EQ (connections.createReceiveGlobalDataCommand (nullptr, nullptr), nullptr);
    EXPECT_EQ (flatGlobal.getValue (&scene, 0), 0);
    juce::MemoryInputStream empty (nullptr, 0, false);
    EXPECT_FALSE (files.isSceneSetFile (empty));
}
