#include "ModelContract.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/StringTable.h"
#include "core/roles/FileAccessor.h"
#include "core/roles/SysExGenerator.h"
#include "midi/SysEx7Bit.h"
#include "midi/protocol/PlavionSysExCodec.h"
#include "models/DeviceEnvironmentBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Bytes = std::vector<juce::uint8>;

namespace
{
    constexpr int headerSize = 32;

    Bytes bytesOf (const Data& data)
    {
        return { data.getData(), data.getData() + data.getSize() };
    }

    Bytes bytesOf (const juce::MemoryOutputStream& stream)
    {
        const auto* data = static_cast<const juce::uint8*> (stream.getData());
        return { data, data + stream.getDataSize() };
    }

    /** Every byte different from its neighbours and from the defaults, high bits included. */
    void fillWithPattern (Data& data, int seed)
    {
        for (int i = 0; i < data.getSize(); ++i)
            data.getData()[i] = (juce::uint8) (i * 37 + seed * 101 + 11);
    }

    int paddedTo16 (int size) { return (size + 15) / 16 * 16; }

    juce::String chunkIdAt (const Bytes& file, size_t offset)
    {
        if (file.size() < offset + 8)
            return {};
        return juce::String (reinterpret_cast<const char*> (file.data() + offset), 8);
    }

    /** A global data block for the models that have none: the accessor and
        the generator must leave it and their output alone. */
    class StrayGlobalData : public GlobalData
    {
    public:
        int getSize() const override { return (int) bytes.size(); }
        juce::uint8* getData() override { return bytes.data(); }
        const juce::uint8* getData() const override { return bytes.data(); }
        void initialise() override { bytes.fill (0x5a); }

        std::array<juce::uint8, 16> bytes { { 0x5a, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } };
    };

    class ModelContractTest : public ::testing::TestWithParam<ModelContract>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (CVWBResource::acquire(), nullptr);
            ASSERT_NE (SupportedModels::acquire(), nullptr);
            ASSERT_NE (MessageEngine::acquire(), nullptr);

            information = SupportedModels::peek()->getModelInformation (model().modelId);
            ASSERT_NE (information, nullptr);

            environment = DeviceEnvironmentBuilder::build (DeviceId (model().modelId, false, 0, {}, 0, {}, 0, 0, 0));
            ASSERT_NE (environment, nullptr);
            ASSERT_NE (environment->getDataCenter(), nullptr);
        }

        void TearDown() override
        {
            environment.reset();
            MessageEngine::release();
            SupportedModels::release();
            CVWBResource::release();
        }

        const ModelContract& model() const { return GetParam(); }
        DataCenter& document() const { return *environment->getDataCenter(); }
        FileAccessor& files() const { return *environment->getFileAccessor(); }

        /** Parses one dump with the model's protocol generation and unpacks it. */
        Bytes parseDump (const juce::MemoryBlock& dump, int expectedType, int rawSize) const
        {
            const auto* bytes = static_cast<const std::uint8_t*> (dump.getData());
            const auto reply = model().protocolGeneration == 1
                ? plavion::sysex::gen1::parseReply (bytes, dump.getSize(), model().familyId)
                : plavion::sysex::gen2::parseReply (bytes, dump.getSize(), model().familyId);

            EXPECT_EQ (reply.type, expectedType);
            if (reply.type != expectedType || ! reply.holdsPackedData (rawSize))
            {
                ADD_FAILURE() << "the dump does not carry " << rawSize << " packed bytes";
                return {};
            }

            Bytes raw ((size_t) rawSize);
            unpackSysEx7Bit (raw.data(), reply.data, rawSize);
            return raw;
        }

        const ModelInformation* information = nullptr;
        std::unique_ptr<DeviceEnvironment> environment;
    };
}

//==============================================================================
TEST_P (ModelContractTest, TheBuilderFillsEveryRoleTheModelHas)
{
    EXPECT_EQ (environment->getDeviceId().getModelId(), model().modelId);
    EXPECT_NE (environment->getSceneDataAccessor(), nullptr);
    EXPECT_NE (environment->getFileAccessor(), nullptr);
    EXPECT_NE (environment->getGuiController(), nullptr);
    EXPECT_NE (environment->getConnectionManager(), nullptr);
    EXPECT_NE (environment->getSysExGenerator(), nullptr);
    ASSERT_NE (environment->getStringTable(), nullptr);
    EXPECT_TRUE (environment->getStringTable()->isLoaded());

    const int globalAccessors = (environment->getGlobalDataAccessor() != nullptr ? 1 : 0)
        + (environment->getGlobalParameterDataAccessor() != nullptr ? 1 : 0);
    EXPECT_EQ (globalAccessors, information->hasGlobalData() ? 1 : 0)
        << "exactly one global interpreter for a model with global data, none without";
}

TEST_P (ModelContractTest, TheRegistryDescribesTheModelAndOwnsItsExtensions)
{
    EXPECT_EQ (information->getModelId(), model().modelId);
    EXPECT_TRUE (information->getDeviceName().isNotEmpty());
    EXPECT_NE (information->getDeviceName(), juce::String ("DeviceName_") + model().code) << "name not localised";
    EXPECT_TRUE (information->getSmallImage().isValid());
    EXPECT_TRUE (information->getListIcon().isValid());
    EXPECT_TRUE (information->getSceneSetDescription().isNotEmpty());

    // Every extension the model names opens with this model, as that kind.
    const auto formats = SupportedModels::peek()->createSupportedFileFormats();
    const auto sceneSet = information->getSceneSetExtension();
    ASSERT_TRUE (sceneSet.startsWith (".")) << sceneSet;
    EXPECT_EQ (formats->getModelId (sceneSet), model().modelId);
    EXPECT_TRUE (formats->isSceneSetFile (sceneSet));

    if (const auto sceneData = information->getSceneDataExtension(); sceneData.isNotEmpty())
    {
        EXPECT_EQ (formats->getModelId (sceneData), model().modelId);
        EXPECT_TRUE (formats->isSceneDataFile (sceneData));
    }

    const auto global = information->getGlobalDataExtension();
    EXPECT_EQ (global.isNotEmpty(), information->hasGlobalData());
    if (global.isNotEmpty())
    {
        EXPECT_EQ (formats->getModelId (global), model().modelId);
        EXPECT_TRUE (formats->isGlobalDataFile (global));
    }
}

TEST_P (ModelContractTest, DefaultImagesHaveTheSizesTheModelGives)
{
    auto* set = document().getSceneSet();
    ASSERT_NE (set, nullptr);
    ASSERT_EQ (set->size(), information->getNumScenes());
    EXPECT_EQ ((document().getGlobalData() != nullptr), information->hasGlobalData());

    const auto fresh = document().createSceneData();
    ASSERT_NE (fresh, nullptr);
    ASSERT_EQ (fresh->getSize(), model().sceneSize);
    const auto defaultImage = bytesOf (*fresh);

    const auto otherSet = document().createSceneSet();
    ASSERT_NE (otherSet, nullptr);
    EXPECT_EQ (otherSet->size(), information->getNumScenes());

    for (int i = 0; i < set->size(); ++i)
    {
        auto* scene = set->getSceneData (i);
        ASSERT_NE (scene, nullptr);
        ASSERT_EQ (scene->getSize(), model().sceneSize) << "scene " << i;

        // Every scene of a new document is the factory scene, and comes back
        // to it after being overwritten.
        fillWithPattern (*scene, i);
        scene->initialise();
        EXPECT_EQ (bytesOf (*scene), defaultImage) << "scene " << i;
    }

    if (auto* global = document().getGlobalData())
    {
        EXPECT_EQ (global->getSize(), model().globalSize);
        const auto defaults = bytesOf (*global);
        fillWithPattern (*global, 3);
        global->initialise();
        EXPECT_EQ (bytesOf (*global), defaults);
    }
    else
    {
        EXPECT_EQ (model().globalSize, 0);
    }
}

TEST_P (ModelContractTest, EveryTableRowLiesInsideItsControllersField)
{
    const auto table = model().makeTable();
    ASSERT_NE (table, nullptr);
    ASSERT_GT (table->getNumControllerTypes(), 0);

    for (int type = 0; type < table->getNumControllerTypes(); ++type)
    {
        const int controllers = table->getNumControllers (type);
        const int parameters = table->getNumParameters (type);

        for (int index = 0; index < controllers; ++index)
        {
            for (int id = 0; id < parameters; ++id)
            {
                ParameterTableEntry row;
                ASSERT_TRUE (table->findEntry (row, type, index, id)) << type << "/" << index << "/" << id;

                const auto where = ::testing::Message() << "type " << type << " index " << index << " id " << id;
                EXPECT_GE (row.byteOffset, 0) << where;
                EXPECT_LT (row.byteOffset, model().sceneSize) << where;
                EXPECT_GE (row.bitShift, 0) << where;
                EXPECT_LE (row.bitShift, 7) << where;
                EXPECT_GT (row.mask, 0) << where;
                EXPECT_LE (row.mask << row.bitShift, 0xff) << where << ": the field leaves its byte";
                EXPECT_LE (row.minValue, row.maxValue) << where;
                EXPECT_GE (row.minValue + row.bias, 0) << where << ": the minimum cannot be stored";
                EXPECT_LE (row.maxValue + row.bias, row.mask) << where << ": the maximum cannot be stored";
            }

            ParameterTableEntry none;
            EXPECT_FALSE (table->findEntry (none, type, index, parameters)) << "type " << type;
        }

        ParameterTableEntry none;
        EXPECT_FALSE (table->findEntry (none, type, controllers, 0)) << "type " << type;
    }
}

TEST_P (ModelContractTest, EveryListARowNamesIsInTheStringTable)
{
    const auto table = model().makeTable();
    auto* strings = environment->getStringTable();
    ASSERT_NE (strings, nullptr);
    ASSERT_TRUE (strings->isLoaded());

    EXPECT_GE (strings->getNumItems ("ControllerNames"), table->getNumControllerTypes());
    EXPECT_GT (strings->getNumItems ("EditTypes"), 1) << "item 0 is no page; a model edits on at least one";

    for (int type = 0; type < table->getNumControllerTypes(); ++type)
    {
        for (int id = 0; id < table->getNumParameters (type); ++id)
        {
            ParameterTableEntry row;
            if (table->getNumControllers (type) == 0 || ! table->findEntry (row, type, 0, id))
                continue;

            const auto where = ::testing::Message() << "type " << type << " id " << id;
            EXPECT_TRUE (strings->getText ("ParameterNames", row.id).isNotEmpty()) << where;

            if (row.valueListName.isEmpty())
                continue;

            const int items = strings->getNumItems (row.valueListName);
            EXPECT_GT (items, 0) << where << ": no list \"" << row.valueListName << "\"";

            // A choice names each of its values.
            constexpr int choice = 3;
            if (row.kind == choice && row.minValue >= 0)
            {
                EXPECT_GT (items, row.maxValue) << where << ": \"" << row.valueListName << "\" is short";
            }
        }
    }
}

TEST_P (ModelContractTest, SceneSetFilesRoundTrip)
{
    auto& set = *document().getSceneSet();
    for (int i = 0; i < set.size(); ++i)
        fillWithPattern (*set.getSceneData (i), i);

    juce::MemoryOutputStream out;
    files().writeSceneSet (set, out);
    const auto file = bytesOf (out);

    const int n = set.size(), s = model().sceneSize;
    ASSERT_EQ ((int) file.size(), headerSize + n * (headerSize + s));
    EXPECT_EQ (chunkIdAt (file, 0), model().setChunkId);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ (chunkIdAt (file, (size_t) (headerSize + i * (headerSize + s))), model().sceneChunkId) << "scene " << i;

    const auto readBack = document().createSceneSet();
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
    files().readSceneSet (*readBack, in);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ (bytesOf (*readBack->getSceneData (i)), bytesOf (*set.getSceneData (i))) << "scene " << i;
}

TEST_P (ModelContractTest, SingleSceneFilesRoundTripOrAreLeftAlone)
{
    if (information->getSceneDataExtension().isNotEmpty())
    {
        EXPECT_TRUE (model().readsSingleSceneFiles) << "an extension the model cannot read";
    }

    auto scene = document().createSceneData();
    fillWithPattern (*scene, 7);

    juce::MemoryOutputStream out;
    files().writeSceneData (*scene, out);

    auto readBack = document().createSceneData();
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);

    if (! model().readsSingleSceneFiles)
    {
        EXPECT_EQ (out.getDataSize(), 0u) << "a file kind the model lacks writes nothing";
        const auto before = bytesOf (*readBack);
        files().readSceneData (*readBack, in);
        EXPECT_EQ (bytesOf (*readBack), before);
        return;
    }

    const auto file = bytesOf (out);
    ASSERT_EQ ((int) file.size(), headerSize + model().sceneSize);
    EXPECT_EQ (chunkIdAt (file, 0), model().sceneChunkId);
    files().readSceneData (*readBack, in);
    EXPECT_EQ (bytesOf (*readBack), bytesOf (*scene));
}

TEST_P (ModelContractTest, GlobalDataFilesRoundTripOrAreLeftAlone)
{
    auto* global = document().getGlobalData();

    if (global == nullptr)
    {
        EXPECT_EQ (model().globalChunkId, nullptr);
        StrayGlobalData stray;
        juce::MemoryOutputStream out;
        files().writeGlobalData (stray, out);
        EXPECT_EQ (out.getDataSize(), 0u) << "a file kind the model lacks writes nothing";

        const auto before = bytesOf (stray);
        juce::MemoryInputStream in ("2010GlbD", 8, false);
        files().readGlobalData (stray, in);
        EXPECT_EQ (bytesOf (stray), before);
        return;
    }

    ASSERT_NE (model().globalChunkId, nullptr);
    fillWithPattern (*global, 5);
    const auto written = bytesOf (*global);

    juce::MemoryOutputStream out;
    files().writeGlobalData (*global, out);
    const auto file = bytesOf (out);
    ASSERT_EQ ((int) file.size(), headerSize + paddedTo16 (model().globalSize));
    EXPECT_EQ (chunkIdAt (file, 0), model().globalChunkId);

    global->initialise();
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
    files().readGlobalData (*global, in);
    EXPECT_EQ (bytesOf (*global), written);
}

TEST_P (ModelContractTest, DumpsParseBackToTheImage)
{
    auto* generator = environment->getSysExGenerator();
    ASSERT_NE (generator, nullptr);

    auto scene = document().createSceneData();
    fillWithPattern (*scene, 9);

    juce::MemoryBlock dump;
    generator->createSceneDump (dump, *scene, 0);
    ASSERT_GT (dump.getSize(), 2u);
    EXPECT_EQ ((juce::uint8) dump[0], 0xf0);
    EXPECT_EQ ((juce::uint8) dump[dump.getSize() - 1], 0xf7);
    EXPECT_EQ (parseDump (dump, plavion::sysex::sceneDataDump, model().sceneSize), bytesOf (*scene));

    if (auto* global = document().getGlobalData())
    {
        fillWithPattern (*global, 4);
        juce::MemoryBlock globalDump;
        generator->createGlobalDump (globalDump, *global, 0);
        EXPECT_EQ (parseDump (globalDump, plavion::sysex::globalDataDump, model().globalSize), bytesOf (*global));
    }
    else
    {
        StrayGlobalData stray;
        juce::MemoryBlock globalDump ("x", 1);
        generator->createGlobalDump (globalDump, stray, 0);
        EXPECT_TRUE (globalDump.isEmpty()) << "no global data, no global dump";
    }
}

INSTANTIATE_TEST_SUITE_P (RegisteredModels, ModelContractTest, ::testing::ValuesIn (registeredModels()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.code); });

//==============================================================================
// A model whose support is built into the program cannot stay out of the suite.
TEST (ModelContractRegistration, EveryModelWithSupportIsRegistered)
{
    ASSERT_NE (CVWBResource::acquire(), nullptr);
    ASSERT_NE (SupportedModels::acquire(), nullptr);

    for (int modelId = 1; modelId < SupportedModels::numModels; ++modelId)
    {
        const auto environment = DeviceEnvironmentBuilder::build (DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0));
        if (environment == nullptr || environment->getDataCenter() == nullptr)
            continue;

        const auto& models = registeredModels();
        const bool registered = std::any_of (models.begin(), models.end(),
                                             [modelId] (const ModelContract& m) { return m.modelId == modelId; });
        EXPECT_TRUE (registered) << "model " << modelId << " is built but not in the contract suite";
    }

    SupportedModels::release();
    CVWBResource::release();
}
