/*
 * Checks that each built controller model agrees with its hand-typed facts and the suite's
 * per-model exceptions, across its registry record, environment roles, parameter table, string
 * table, file formats and SysEx dumps. Two unparameterised suites first compare the traits table
 * with the fact list, and the built model folders with the support table. ModelContractTest then
 * runs once per built model support. ModelFixture supplies the environment, document, table and
 * accessor, and `built` holds that model's BuiltModel exceptions. File tests build the expected
 * bytes with model_fixture's chunk writers and check round trips; every refusal is checked by its
 * exception key and by the target's bytes staying as they were.
 */
#include "ContractChecks.h"
#include "ContractFixture.h"
#include "support/FileBytes.h"

#include "BlockPairs.h"
#include "ChunkedFile.h"
#include "FactoryImages.h"
#include "FileErrorKey.h"
#include "SevenBitPacking.h"

#include "core/data/DataCenter.h"
#include "core/files/DataFiles.h"
#include "core/files/FileException.h"
#include "core/resources/StringTable.h"
#include "core/roles/FileAccessor.h"
#include "core/roles/GlobalDataAccessor.h"
#include "core/roles/GuiController.h"
#include "core/roles/SysExGenerator.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

using namespace contract;

using model_fixture::errorKeyOf;

namespace
{
    constexpr int headerSize = 32;

    // Turns a null C string into an empty std::string, so a traits field left null compares equal
    // to an empty expected fact instead of crashing the comparison.
    std::string text (const char* s) { return s != nullptr ? s : ""; }

    using test_support::bytesOf;

    // Maps the generation to the plain number the fact list uses: none 0, first 1, second 2.
    int generationNumber (ProtocolGeneration generation)
    {
        switch (generation)
        {
            case ProtocolGeneration::none: return 0;
            case ProtocolGeneration::first: return 1;
            case ProtocolGeneration::second: return 2;
        }
        // Reached only for a value outside the three enumerators; -1 matches no expected
        // generation, so such a value fails the comparison.
        return -1;
    }

    /** A global data block for the models that have none: the accessor and
        the generator must leave it and their output alone. */
    class StrayGlobalData : public GlobalData
    {
    public:
        int getSize() const override { return (int) bytes.size(); }
        juce::uint8* getData() override { return bytes.data(); }
        const juce::uint8* getData() const override { return bytes.data(); }
        // A reset fills every byte with 0x5a. Only byte 0 already holds that value, so a reset
        // shows up in a byte comparison as clearly as a write does.
        void initialise() override { bytes.fill (0x5a); }

        // Sixteen distinct starting bytes: tests compare them before and after a read, write or
        // dump to prove the model touched nothing.
        std::array<juce::uint8, 16> bytes { { 0x5a, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } };
    };

    class ModelContractTest : public ModelFixture
    {
    protected:
        /** A controller type the model reports, though none of its lookups finds a row. */
        bool isRowless (int type) const
        {
            // `built` is this model's BuiltModel entry; a type listed here has controllers and
            // parameters counted but is meant to have no table rows.
            const auto& types = built->rowlessControllerTypes;
            return std::find (types.begin(), types.end(), type) != types.end();
        }
    };
}

//==============================================================================
TEST (ModelTraitsTable, EveryRecordIsTheModelsHandTypedFacts)
{
    // The counts must match before the per-record loop, or records missing from one side would go
    // unnoticed.
    ASSERT_EQ (model_traits::all.size(), allModelFacts().size()) << "models in model_traits::all and tests/models/fixture/ModelFacts.cpp";

    for (const auto& expected : allModelFacts())
    {
        SCOPED_TRACE (expected.code);
        // The code lookup is the anchor. The id and family lookups must return the very same
        // record pointer, so no two records share an id or family.
        const auto* traits = findModelTraitsByCode (expected.code);
        ASSERT_NE (traits, nullptr);
        EXPECT_EQ (findModelTraits (expected.modelId), traits);
        EXPECT_EQ (findModelTraitsByFamily (expected.familyId), traits);

        EXPECT_EQ (traits->modelId, expected.modelId);
        EXPECT_EQ (traits->familyId, expected.familyId);
        EXPECT_EQ (traits->numScenes, expected.numScenes);
        EXPECT_EQ (traits->sceneSize, expected.sceneSize);
        EXPECT_EQ (traits->globalSize, expected.globalSize);
        // Pairs each of the three file kinds in the traits with the same kind in the facts, so one
        // loop checks extension, description key and chunk id for all three.
        for (const auto& [kind, facts] : { std::pair { &traits->sceneData, &expected.sceneData },
                                           std::pair { &traits->sceneSet, &expected.sceneSet },
                                           std::pair { &traits->globalData, &expected.globalData } })
        {
            EXPECT_EQ (text (kind->extension), facts->extension);
            EXPECT_EQ (text (kind->descriptionKey), facts->descriptionKey);
            EXPECT_EQ (text (kind->chunkId), facts->chunk);
        }
        EXPECT_EQ (text (traits->images.smallImage), expected.smallImage);
        EXPECT_EQ (text (traits->images.listIcon), expected.listIcon);
        EXPECT_EQ (traits->readsSingleSceneFiles, expected.singleSceneFiles);
        EXPECT_EQ (generationNumber (traits->generation), expected.generation);
        EXPECT_EQ (text (traits->stringTable), expected.stringTable);
        // The traits hold an enum while the facts hold a flag; only minorOnly counts as true.
        EXPECT_EQ (traits->versionDisplay == VersionDisplay::minorOnly, expected.minorVersionOnly);

        // Non-controllers carry registry facts only; the block, sub-id and dump fields below are
        // compared for controllers alone.
        if (! traits->isController())
            continue;

        EXPECT_EQ (traits->getSceneBlockModelId(), expected.blockModelId);
        EXPECT_EQ (traits->modeCheck, expected.modeCheck);
        EXPECT_EQ (traits->subId.kind == SubIdSource::Kind::memberCode, expected.subIdFromDevice);
        EXPECT_EQ (traits->subId.value, expected.subId);
        // A global dump is expected only when the model both has global data and exports it; each
        // side is reduced to that one flag.
        EXPECT_EQ (traits->hasGlobalData() && traits->exportsGlobalDump, expected.globalSize > 0 && expected.exportsGlobalDump);
        EXPECT_EQ (traits->sceneChangeAfterWrite, expected.sceneChangeAfterWrite);
    }
}

// A model whose library is built cannot stay out of the support table, and a
// model in the table cannot stay out of the suite.
TEST (ModelSupportTable, EveryBuiltModelIsInTheTableAndTheSuite)
{
    const auto supports = getBuiltModelSupports();
    const auto folders = getBuiltModelFolders();
    // Equal counts, together with the two loops below that map each side into the other, make
    // folders and supports one-to-one.
    EXPECT_EQ ((size_t) folders.size(), supports.size());

    for (const auto& folder : folders)
    {
        // Folders are named by the lowercase model code, so it is upper-cased to find the traits.
        const auto* traits = findModelTraitsByCode (folder.toUpperCase().toStdString());
        EXPECT_TRUE (traits != nullptr && findBuiltModelSupport (traits->modelId) != nullptr)
            << "src/models/" << folder << " is built but not in the support table";
    }

    for (const auto& support : supports)
    {
        SCOPED_TRACE (support.traits->code);
        EXPECT_TRUE (support.traits->isController());
        EXPECT_NE (support.assemble, nullptr);
        EXPECT_NE (findBuiltModel (support.traits->code), nullptr) << "no expectations in tests/models/contract/ModelExpectations.cpp";
        // The reverse direction: a support's code, lowercased, must name a built folder.
        EXPECT_TRUE (folders.contains (juce::String (support.traits->code).toLowerCase()));
    }

    // Every controller the registry knows is built; the step sequencer's
    // environment holds no controller's objects, and an id no model has
    // builds none.
    ASSERT_NE (CVWBResource::acquire(), nullptr);
    // For every registry model: it is a controller exactly when it has a support, the builder
    // always returns an environment, and only a controller's environment has a data center.
    for (const auto* traits : model_traits::all)
    {
        EXPECT_EQ (findBuiltModelSupport (traits->modelId) != nullptr, traits->isController())
            << traits->code << ": a controller without its support in src/models/ModelSupports.cpp";
        // Only the model id matters here; every other DeviceId argument is zero, false or empty.
        const auto environment = DeviceEnvironmentBuilder::build (DeviceId (traits->modelId, false, 0, {}, 0, {}, 0, 0, 0));
        ASSERT_NE (environment, nullptr) << traits->code;
        EXPECT_EQ (environment->getDataCenter() != nullptr, traits->isController()) << traits->code;
    }
    // The number of registry records is used as a model id that no record has, and the builder
    // must return null for it.
    const int noModel = (int) model_traits::all.size();
    EXPECT_EQ (DeviceEnvironmentBuilder::build (DeviceId (noModel, false, 0, {}, 0, {}, 0, 0, 0)), nullptr);
    // Pairs the acquire before the loop.
    CVWBResource::release();
}

TEST (ModelSupportTable, EveryBuiltModelHasTestsOfItsOwn)
{
    expectTestsOfEveryBuiltModel ("tests", "");
}

//==============================================================================
TEST_P (ModelContractTest, TheBuilderFillsEveryRoleTheModelHas)
{
    EXPECT_EQ (environment->getDeviceId().getModelId(), traits().modelId);
    EXPECT_NE (environment->getSceneDataAccessor(), nullptr);
    EXPECT_NE (environment->getFileAccessor(), nullptr);
    EXPECT_NE (environment->getGuiController(), nullptr);
    EXPECT_NE (environment->getConnectionManager(), nullptr);
    EXPECT_NE (environment->getSysExGenerator(), nullptr);
    ASSERT_NE (environment->getStringTable(), nullptr);
    EXPECT_TRUE (environment->getStringTable()->isLoaded());

    // Counts the two kinds of global accessor, so the expectation below asks for exactly one kind
    // on a model with global data.
    const int globalAccessors = (environment->getGlobalDataAccessor() != nullptr ? 1 : 0)
        + (environment->getGlobalParameterDataAccessor() != nullptr ? 1 : 0);
    EXPECT_EQ (globalAccessors, information->hasGlobalData() ? 1 : 0)
        << "exactly one global interpreter for a model with global data, none without";
}

TEST_P (ModelContractTest, TheRegistryDescribesTheModelAndOwnsItsExtensions)
{
    EXPECT_EQ (information->getModelId(), traits().modelId);
    EXPECT_TRUE (information->getDeviceName().isNotEmpty());
    // Rejects the key-shaped text "DeviceName_<code>" as the device name.
    EXPECT_NE (information->getDeviceName(), juce::String ("DeviceName_") + traits().code) << "name not localised";
    EXPECT_TRUE (information->getSmallImage().isValid());
    EXPECT_TRUE (information->getListIcon().isValid());
    EXPECT_TRUE (information->getSceneSetDescription().isNotEmpty());
    EXPECT_EQ (information->getNumScenes(), facts->numScenes);
    EXPECT_EQ (information->hasGlobalData(), facts->globalSize > 0);

    // Every extension the model names opens with this model, as that kind.
    const auto formats = SupportedModels::peek()->createSupportedFileFormats();
    const auto sceneSet = information->getSceneSetExtension();
    // The extension must carry its dot, since the format table is asked about it as given.
    ASSERT_TRUE (sceneSet.startsWith (".")) << sceneSet;
    EXPECT_EQ (formats->getModelId (sceneSet), traits().modelId);
    EXPECT_TRUE (formats->isSceneSetFile (sceneSet));

    // A scene-data extension is optional; a model that names one must also read single-scene
    // files, and the extension must map back to this model.
    if (const auto sceneData = information->getSceneDataExtension(); sceneData.isNotEmpty())
    {
        EXPECT_TRUE (facts->singleSceneFiles) << "an extension the model cannot read";
        EXPECT_EQ (formats->getModelId (sceneData), traits().modelId);
        EXPECT_TRUE (formats->isSceneDataFile (sceneData));
    }

    const auto global = information->getGlobalDataExtension();
    // A global extension exists exactly when the model has global data.
    EXPECT_EQ (global.isNotEmpty(), information->hasGlobalData());
    if (global.isNotEmpty())
    {
        EXPECT_EQ (formats->getModelId (global), traits().modelId);
        EXPECT_TRUE (formats->isGlobalDataFile (global));
    }
}

TEST_P (ModelContractTest, NewDocumentsHoldTheFactoryImages)
{
    const auto& factoryScene = model_fixture::factoryScene (facts->code);
    // An empty factory image, meaning none was written for this code, fails here on size rather
    // than further down on bytes.
    ASSERT_EQ ((int) factoryScene.size(), facts->sceneSize) << "no factory scene in tests/models/fixture/FactoryImages.cpp";

    auto* set = document().getSceneSet();
    ASSERT_NE (set, nullptr);
    ASSERT_EQ (set->size(), facts->numScenes);
    EXPECT_EQ (document().getGlobalData() != nullptr, facts->globalSize > 0);

    // A fresh scene must already hold the factory image, and a fresh set must have the model's
    // scene count.
    const auto fresh = document().createSceneData();
    ASSERT_NE (fresh, nullptr);
    EXPECT_EQ (bytesOf (*fresh), factoryScene);
    EXPECT_EQ (document().createSceneSet()->size(), facts->numScenes);

    for (int i = 0; i < set->size(); ++i)
    {
        auto* scene = set->getSceneData (i);
        ASSERT_NE (scene, nullptr);
        EXPECT_EQ (bytesOf (*scene), factoryScene) << "scene " << i;

        // ... and comes back to it after being overwritten.
        fillWithPattern (*scene, i);
        // initialise must restore the factory image after fillWithPattern has overwritten every
        // byte, not only after construction.
        scene->initialise();
        EXPECT_EQ (bytesOf (*scene), factoryScene) << "scene " << i;
    }

    // The global block gets the same reset check with seed 3, against its own factory image.
    if (auto* global = document().getGlobalData())
    {
        const auto& factoryGlobal = model_fixture::factoryGlobal (facts->code);
        EXPECT_EQ (bytesOf (*global), factoryGlobal);
        fillWithPattern (*global, 3);
        global->initialise();
        EXPECT_EQ (bytesOf (*global), factoryGlobal);
    }
}

TEST_P (ModelContractTest, EveryTableRowLiesInsideItsControllersField)
{
    const auto& rows = table();
    ASSERT_GT (rows.getNumControllerTypes(), 0);

    for (int type = 0; type < rows.getNumControllerTypes(); ++type)
    {
        const int controllers = rows.getNumControllers (type);
        const int parameters = rows.getNumParameters (type);

        // A rowless type must find no row at controller 0 for any id up to its parameter count;
        // the range checks below are skipped for it.
        if (isRowless (type))
        {
            for (int id = 0; id < parameters; ++id)
            {
                ParameterTableEntry none;
                EXPECT_FALSE (rows.findEntry (none, type, 0, id)) << "type " << type << " was to have no rows";
            }
            continue;
        }

        for (int index = 0; index < controllers; ++index)
        {
            for (int id = 0; id < parameters; ++id)
            {
                ParameterTableEntry row;
                // Every (index, id) inside the counts must have a row; ASSERT stops at the first
                // gap, because later checks would read an empty row.
                ASSERT_TRUE (rows.findEntry (row, type, index, id)) << type << "/" << index << "/" << id;

                const auto where = ::testing::Message() << "type " << type << " index " << index << " id " << id;
                EXPECT_GE (row.byteOffset, 0) << where;
                EXPECT_LT (row.byteOffset, facts->sceneSize) << where;
                EXPECT_GE (row.bitShift, 0) << where;
                EXPECT_LE (row.bitShift, 7) << where;
                EXPECT_GT (row.mask, 0) << where;
                // The field must fit in its byte. Mask 0x0f with shift 4 gives 0xf0 and passes;
                // the same mask with shift 5 gives 0x1e0 and fails.
                EXPECT_LE (row.mask << row.bitShift, 0xff) << where << ": the field leaves its byte";
                EXPECT_LE (row.minValue, row.maxValue) << where;

                // pageUnitRows lists rows whose range is in the page's units rather than the
                // stored value's.
                const bool inPageUnits = std::any_of (built->pageUnitRows.begin(), built->pageUnitRows.end(),
                                                      [type, id] (const PageUnitRow& r) { return r.controllerType == type && r.parameterId == id; });
                // The stored range is min + bias .. max + bias, and it must lie within 0 .. mask.
                // EXPECT_NE on two flags acts as exclusive or, so a listed row must fail this fit.
                // For example, min -100 with bias 0 cannot be stored, which is acceptable only for
                // a listed row.
                EXPECT_NE (row.minValue + row.bias >= 0 && row.maxValue + row.bias <= row.mask, inPageUnits)
                    << where << (inPageUnits ? ": the range was to be the page's" : ": the range cannot be stored");
            }

            ParameterTableEntry none;
            // One id past the count must find nothing, so the table holds no rows beyond what it
            // reports.
            EXPECT_FALSE (rows.findEntry (none, type, index, parameters)) << "type " << type;
        }
    }
}

TEST_P (ModelContractTest, NoTwoParametersShareABitUnlessListed)
{
    const auto& rows = table();
    // Matches the two (type, id) pairs in either order. The controller index plays no part, so a
    // listed pair exempts every controller of those types.
    const auto listed = [this] (int typeA, int idA, int typeB, int idB) {
        for (const auto& shared : built->sharedBits)
            if ((shared.typeA == typeA && shared.idA == idA && shared.typeB == typeB && shared.idB == idB)
                || (shared.typeA == typeB && shared.idA == idB && shared.typeB == typeA && shared.idB == idA))
                return true;
        return false;
    };

    struct Owner
    {
        int type, index, id;
    };
    // Maps each (byte, bit) to the first parameter found using it; later users of that bit are
    // conflicts.
    std::map<std::pair<int, int>, Owner> owners; // (byte, bit) -> parameter

    for (int type = 0; type < rows.getNumControllerTypes(); ++type)
        for (int index = 0; index < rows.getNumControllers (type); ++index)
            for (int id = 0; id < rows.getNumParameters (type); ++id)
            {
                ParameterTableEntry row;
                if (! rows.findEntry (row, type, index, id))
                    continue;

                for (int bit = 0; bit < 8; ++bit)
                {
                    // mask << bitShift gives the bits the field occupies: mask 3 with shift 2 is
                    // 0x0c, so bits 2 and 3.
                    if ((((row.mask << row.bitShift) >> bit) & 1) == 0)
                        continue;

                    // try_emplace keeps the first owner; `added` is false when the bit was already
                    // taken.
                    const auto [at, added] = owners.try_emplace ({ row.byteOffset, bit }, Owner { type, index, id });
                    // Two controllers of the same type and id also conflict here, unless the pair
                    // (type, id) with itself is listed.
                    if (! added && ! listed (at->second.type, at->second.id, type, id))
                        ADD_FAILURE() << "byte " << row.byteOffset << " bit " << bit << ": type " << type << " index " << index
                                      << " id " << id << " and type " << at->second.type << " index " << at->second.index
                                      << " id " << at->second.id;
                }
            }
}

TEST_P (ModelContractTest, EveryListARowNamesIsInTheStringTable)
{
    const auto& rows = table();
    auto* strings = environment->getStringTable();
    ASSERT_NE (strings, nullptr);
    ASSERT_TRUE (strings->isLoaded());

    // A controller type without parameters (a gap, or a model's spare type)
    // needs no name, nor do the global data's types past the names, which no
    // controller list shows.
    for (int type = 0; type < rows.getNumControllerTypes() - built->unnamedGlobalControllerTypes; ++type)
    {
        if (rows.getNumParameters (type) > 0 && ! isRowless (type))
        {
            EXPECT_TRUE (strings->getText ("ControllerNames", type).isNotEmpty()) << "controller type " << type;
        }
    }
    // More than one item is needed, since item 0 is not a page.
    EXPECT_GT (strings->getNumItems ("EditTypes"), 1) << "item 0 is no page; a model edits on at least one";

    for (int type = 0; type < rows.getNumControllerTypes(); ++type)
    {
        for (int id = 0; id < rows.getNumParameters (type); ++id)
        {
            ParameterTableEntry row;
            // Only controller 0's row is examined for each (type, id); types without controllers
            // or without that row are skipped.
            if (rows.getNumControllers (type) == 0 || ! rows.findEntry (row, type, 0, id))
                continue;

            const auto where = ::testing::Message() << "type " << type << " id " << id;
            const auto textless = std::find_if (built->textlessRows.begin(), built->textlessRows.end(),
                                                [type, id] (const TextlessRow& r) { return r.controllerType == type && r.parameterId == id; });
            // A row is meant to be unnamed when the model has no parameter names at all, or when
            // its textless entry says so.
            const bool unnamed = built->noParameterNames || (textless != built->textlessRows.end() && textless->unnamed);
            const bool withoutValueTexts = textless != built->textlessRows.end() && textless->withoutValueTexts;

            // The name is looked up by the row's own id, not the loop id. The exclusive-or demands
            // a name exactly when the row is not meant to be unnamed.
            EXPECT_NE (strings->getText ("ParameterNames", row.id).isNotEmpty(), unnamed) << where;

            if (row.valueListName.isEmpty())
                continue;

            const int items = strings->getNumItems (row.valueListName);
            if (withoutValueTexts)
            {
                // A row listed without value texts must name a missing list, and the accessor must
                // then give an empty text, here with a null block at the row's minimum.
                EXPECT_EQ (items, 0) << where << ": \"" << row.valueListName << "\" was to be missing";
                EXPECT_EQ (accessor().getValueText (nullptr, type, 0, id, row.minValue), juce::String()) << where;
                continue;
            }
            EXPECT_GT (items, 0) << where << ": no list \"" << row.valueListName << "\"";

            // A choice names each of its values.
            constexpr int choice = 3;
            const bool listedShort = std::any_of (built->shortListRows.begin(), built->shortListRows.end(),
                                                  [type, id] (const ShortListRow& r) { return r.controllerType == type && r.parameterId == id; });
            // A choice with a non-negative minimum needs more than maxValue items, so that every
            // value from 0 to max has a text. A row with max 3 needs 4 items, and a shorter list
            // passes only if the row is listed short; a listed row must really be short.
            if (row.kind == choice && row.minValue >= 0)
            {
                EXPECT_NE (items > row.maxValue, listedShort)
                    << where << ": \"" << row.valueListName << (listedShort ? "\" was to be short" : "\" is short");
            }
        }
    }
}

TEST_P (ModelContractTest, EveryControllerCopiesPastesAndResetsItsBlock)
{
    // The types outside the scene are passed on so that they are spared the block checks.
    checkEveryControllersBlock (*environment, traits(), built->controllerTypesOutsideTheScene);
}

TEST_P (ModelContractTest, SceneSetFilesAreTheChunksOfTheLayout)
{
    auto& set = *document().getSceneSet();
    std::vector<Bytes> scenes;
    for (int i = 0; i < set.size(); ++i)
    {
        // Seeding each scene with its index makes the scenes differ, so a swapped or repeated
        // scene in the file shows up.
        fillWithPattern (*set.getSceneData (i), i);
        scenes.push_back (bytesOf (*set.getSceneData (i)));
    }

    juce::MemoryOutputStream out;
    environment->getFileAccessor()->writeSceneSet (set, out);
    EXPECT_EQ (out.getDataSize(), facts->sceneSet.fileSize);
    // The whole file must equal the fixture's chunk layout of the set chunk around each scene's
    // chunk, byte for byte.
    EXPECT_EQ (bytesOf (out), model_fixture::sceneSetFile (facts->sceneSet.chunk, facts->sceneData.chunk, scenes));

    const auto readBack = document().createSceneSet();
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
    environment->getFileAccessor()->readSceneSet (*readBack, in);
    for (int i = 0; i < set.size(); ++i)
        EXPECT_EQ (bytesOf (*readBack->getSceneData (i)), scenes[(size_t) i]) << "scene " << i;

    // A set file of another model is refused and changes nothing.
    const auto other = model_fixture::sceneSetFile ("0000ScnS", facts->sceneData.chunk, scenes);
    const auto before = bytesOf (*document().getSceneData (0));
    juce::MemoryInputStream otherIn (other.data(), other.size(), false);
    juce::String key;
    try
    {
        environment->getFileAccessor()->readSceneSet (set, otherIn);
    }
    catch (const FileException& e)
    {
        key = e.getMessageKey();
    }
    EXPECT_EQ (key, "Exception_File_InvalidHeader");
    // A refused read must leave the scene as it was, so the check is made on scene 0.
    EXPECT_EQ (bytesOf (*document().getSceneData (0)), before);
}

TEST_P (ModelContractTest, SingleSceneFilesAreOneChunkOrLeftAlone)
{
    auto& files = *environment->getFileAccessor();
    auto scene = document().createSceneData();
    fillWithPattern (*scene, 7);

    juce::MemoryOutputStream out;
    files.writeSceneData (*scene, out);
    EXPECT_EQ (out.getDataSize(), facts->sceneData.fileSize);

    auto readBack = document().createSceneData();
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);

    // A model without single-scene files must write nothing. It must also ignore a well-formed
    // file without throwing, since this read is not guarded, and leave the target unchanged.
    if (! facts->singleSceneFiles)
    {
        EXPECT_EQ (out.getDataSize(), 0u) << "a file kind the model lacks writes nothing";

        const auto file = model_fixture::sceneDataFile (facts->sceneData.chunk, bytesOf (*scene));
        juce::MemoryInputStream offered (file.data(), file.size(), false);
        const auto before = bytesOf (*readBack);
        files.readSceneData (*readBack, offered);
        EXPECT_EQ (bytesOf (*readBack), before);
        return;
    }

    EXPECT_EQ (bytesOf (out), model_fixture::sceneDataFile (facts->sceneData.chunk, bytesOf (*scene)));
    // The round trip must reproduce the patterned scene exactly.
    files.readSceneData (*readBack, in);
    EXPECT_EQ (bytesOf (*readBack), bytesOf (*scene));
}

TEST_P (ModelContractTest, GlobalDataFilesAreOneChunkOrLeftAlone)
{
    auto& files = *environment->getFileAccessor();
    auto* global = document().getGlobalData();

    if (global == nullptr)
    {
        // A model without global data still gets the calls, on a stray block whose bytes must
        // survive both the write and the read.
        StrayGlobalData stray;
        juce::MemoryOutputStream out;
        files.writeGlobalData (stray, out);
        EXPECT_EQ (out.getDataSize(), 0u) << "a file kind the model lacks writes nothing";

        const auto before = bytesOf (stray);
        // The chunk id is the set chunk's first four characters followed by "GlbD", holding 16
        // bytes of 1: the stray block's size, with values it does not start with.
        const auto file = model_fixture::globalDataFile (facts->sceneSet.chunk.substr (0, 4) + "GlbD", Bytes (16, 1));
        juce::MemoryInputStream in (file.data(), file.size(), false);
        files.readGlobalData (stray, in);
        EXPECT_EQ (bytesOf (stray), before);
        return;
    }

    fillWithPattern (*global, 5);
    const auto written = bytesOf (*global);

    juce::MemoryOutputStream out;
    files.writeGlobalData (*global, out);
    EXPECT_EQ (out.getDataSize(), facts->globalData.fileSize);
    EXPECT_EQ (bytesOf (out), model_fixture::globalDataFile (facts->globalData.chunk, written));

    // Resetting before the read makes the check below prove that the read restored the pattern.
    global->initialise();
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
    files.readGlobalData (*global, in);
    EXPECT_EQ (bytesOf (*global), written);
}

namespace
{
    Bytes withoutLastByte (Bytes bytes)
    {
        // Callers pass only non-empty files.
        bytes.pop_back();
        return bytes;
    }
}

TEST_P (ModelContractTest, AFileOfAnotherKindOrCutShortChangesNothing)
{
    auto& files = *environment->getFileAccessor();
    const auto patterned = [this] (int seed) {
        auto scene = document().createSceneData();
        fillWithPattern (*scene, seed);
        return bytesOf (*scene);
    };

    // A scene set: refused by its id or by the missing last byte, and opened
    // through the file layer the document keeps every scene.
    std::vector<Bytes> scenes;
    // Seeds 20 and up make the scenes differ from the document's, so a successful open is visible.
    for (int i = 0; i < facts->numScenes; ++i)
        scenes.push_back (patterned (20 + i));
    const auto setFile = model_fixture::sceneSetFile (facts->sceneSet.chunk, facts->sceneData.chunk, scenes);

    const auto before = [this] {
        std::vector<Bytes> all;
        for (int i = 0; i < document().getSceneSet()->size(); ++i)
            all.push_back (bytesOf (*document().getSceneData (i)));
        return all;
    };
    const auto original = before();

    // DataFiles reads from a file, so each variant is written to this one temporary file before
    // opening.
    juce::TemporaryFile temporary;
    const auto openSet = [&] (const Bytes& file) {
        EXPECT_TRUE (temporary.getFile().replaceWithData (file.data(), file.size()));
        // errorKeyOf gives the thrown key; an empty string means the open succeeded, as the last
        // call below expects.
        return errorKeyOf ([&] { DataFiles::readSceneSetFile (temporary.getFile(), files, document()); });
    };
    // A set one byte short is refused as a read error, and every document scene stays as it was.
    EXPECT_EQ (openSet (withoutLastByte (setFile)), "Exception_File_ReadError");
    EXPECT_EQ (before(), original);
    EXPECT_EQ (openSet (model_fixture::sceneSetFile ("0000ScnS", facts->sceneData.chunk, scenes)), "Exception_File_InvalidHeader");
    EXPECT_EQ (before(), original);
    EXPECT_EQ (openSet (model_fixture::sceneSetFile (facts->sceneSet.chunk, "0000ScnD", scenes)), "Exception_File_InvalidHeader");
    EXPECT_EQ (before(), original);
    // The valid file must open cleanly and replace every scene; ASSERT stops the test if it does
    // not.
    ASSERT_EQ (openSet (setFile), juce::String());
    EXPECT_EQ (before(), scenes);

    // A single scene and the global block.
    struct Kind
    {
        const char* what;
        Data* target;
        std::string chunk;
        bool global;
    };

    auto scene = document().createSceneData();
    std::vector<Kind> kinds;
    // Only the file kinds the model reads are tried: single scenes when it has them, and global
    // data when the document has a block.
    if (facts->singleSceneFiles)
        kinds.push_back ({ "scene data", scene.get(), facts->sceneData.chunk, false });
    if (auto* global = document().getGlobalData())
        kinds.push_back ({ "global data", global, facts->globalData.chunk, true });

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.what);
        const auto kept = bytesOf (*kind.target);
        Bytes image ((size_t) kind.target->getSize());
        // Each byte is the low 8 bits of i*7+3: 3, 10, 17 and so on, with index 37 giving 262,
        // stored as 6. That makes the image unlike the kept bytes.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = (std::uint8_t) (i * 7 + 3);

        const auto make = [&] (const std::string& chunk) {
            return kind.global ? model_fixture::globalDataFile (chunk, image) : model_fixture::sceneDataFile (chunk, image);
        };
        const auto read = [&] (const Bytes& file) {
            juce::MemoryInputStream in (file.data(), file.size(), false);
            return errorKeyOf ([&] {
                if (kind.global)
                    files.readGlobalData (*static_cast<GlobalData*> (kind.target), in);
                else
                    files.readSceneData (*static_cast<SceneData*> (kind.target), in);
            });
        };

        // The data end one byte early (the global padding is cut first).
        auto cut = make (kind.chunk);
        // 32 is the header size, so the file keeps the header and all but the last data byte. Any
        // padding after the global data goes first.
        cut.resize (32 + image.size() - 1);
        EXPECT_EQ (read (cut), "Exception_File_ReadError");
        EXPECT_EQ (bytesOf (*kind.target), kept);
        // The right image under another kind's chunk (a scene chunk for global data, the set chunk
        // for a scene) must be refused as an invalid header.
        EXPECT_EQ (read (make (kind.global ? facts->sceneData.chunk : facts->sceneSet.chunk)), "Exception_File_InvalidHeader");
        EXPECT_EQ (bytesOf (*kind.target), kept);
        EXPECT_EQ (read (make (kind.chunk)), juce::String());
        // Only the well-formed file changes the target, and then to exactly the image.
        EXPECT_EQ (bytesOf (*kind.target), image);
    }
}

TEST_P (ModelContractTest, ASimpleGlobalBlockIsReadAndWrittenByIdWithinItsRows)
{
    auto* globalAccessor = environment->getGlobalDataAccessor();
    // A model whose expectations list no global parameters must have no simple global accessor;
    // the test is then skipped.
    if (built->globalParameters == 0)
    {
        EXPECT_EQ (globalAccessor, nullptr) << "the suite expects no global block read by id alone";
        GTEST_SKIP() << "no global block read by id alone";
    }

    ASSERT_NE (globalAccessor, nullptr);
    auto* global = document().getGlobalData();
    ASSERT_NE (global, nullptr);
    const auto factory = bytesOf (*global);

    for (int id = 0; id < built->globalParameters; ++id)
    {
        SCOPED_TRACE (id);
        EXPECT_TRUE (globalAccessor->getParameterName (global, id).isNotEmpty());
        const int minimum = globalAccessor->getMinValue (global, id);
        const int maximum = globalAccessor->getMaxValue (global, id);
        EXPECT_LT (minimum, maximum);

        // Both ends of the range must read back exactly as written.
        for (const int value : { minimum, maximum })
        {
            globalAccessor->setValue (global, id, value);
            EXPECT_EQ (globalAccessor->getValue (global, id), value);
        }

        // One parameter's writes change its own byte only.
        int changed = 0;
        // Counts bytes that differ from the factory after the writes; one parameter may change at
        // most one byte.
        for (int i = 0; i < global->getSize(); ++i)
            changed += global->getData()[i] != factory[(size_t) i] ? 1 : 0;
        EXPECT_LE (changed, 1);
        // Resetting between ids keeps each count to the one parameter just written.
        global->initialise();
    }

    // Past the last parameter, and without a block, there is nothing.
    const int past = built->globalParameters;
    // An id one past the last must neither write nor read: the block stays factory and every
    // getter gives 0 or an empty text.
    globalAccessor->setValue (global, past, 99);
    EXPECT_EQ (bytesOf (*global), factory);
    EXPECT_EQ (globalAccessor->getValue (global, past), 0);
    EXPECT_EQ (globalAccessor->getParameterName (global, past), juce::String());
    EXPECT_EQ (globalAccessor->getValueText (global, past), juce::String());
    EXPECT_EQ (globalAccessor->getMaxValue (global, -1), 0);
    // A null block also gives neutral results, and setValue on it must not crash.
    EXPECT_EQ (globalAccessor->getValue (nullptr, 0), 0);
    EXPECT_EQ (globalAccessor->getMaxValue (nullptr, 0), 0);
    EXPECT_EQ (globalAccessor->getParameterName (nullptr, 0), juce::String());
    globalAccessor->setValue (nullptr, 0, 1);
}

TEST_P (ModelContractTest, DumpsAreTheirHeadAndTheImagePacked)
{
    auto* generator = environment->getSysExGenerator();
    ASSERT_NE (generator, nullptr);

    // The head, the image packed seven bytes to eight by the device
    // emulator's own packing (not the editor's), and F7.
    const auto dumpOf = [] (const model_fixture::DumpFacts& dump, const Data& image) {
        auto bytes = dump.head;
        // The packing comes from the device emulator, so the editor's packing is checked against
        // an independent one.
        const auto packed = emulator::packSevenBit (bytesOf (image));
        bytes.insert (bytes.end(), packed.begin(), packed.end());
        bytes.push_back (0xf7);
        return bytes;
    };

    auto scene = document().createSceneData();
    fillWithPattern (*scene, 9);

    juce::MemoryBlock dump;
    // Channel 0 at the dump's slot; the whole dump must be the head, the packed scene and F7.
    generator->createSceneDump (dump, *scene, 0);
    EXPECT_EQ (dump.getSize(), facts->sceneDump.size);
    EXPECT_EQ (bytesOf (dump), dumpOf (facts->sceneDump, *scene));

    // Only the channel's low four bits go into the status byte.
    generator->createSceneDump (dump, *scene, 0x13);
    ASSERT_GT (dump.getSize(), 3u);
    EXPECT_EQ ((std::uint8_t) dump[2], 0x43);

    // Prefilled with five bytes, so an empty result proves the generator cleared the block rather
    // than left it alone.
    juce::MemoryBlock globalDump ("stale", 5);
    if (auto* global = document().getGlobalData())
    {
        fillWithPattern (*global, 4);
        generator->createGlobalDump (globalDump, *global, 0);
    }
    else
    {
        StrayGlobalData stray;
        generator->createGlobalDump (globalDump, stray, 0);
    }

    // A model whose facts give no global dump head must produce an empty dump, whether from its
    // block or from the stray one.
    if (facts->globalDump.head.empty())
    {
        EXPECT_TRUE (globalDump.isEmpty()) << "the model exports no global dump";
        return;
    }

    EXPECT_EQ (globalDump.getSize(), facts->globalDump.size);
    EXPECT_EQ (bytesOf (globalDump), dumpOf (facts->globalDump, *document().getGlobalData()));

    // Channel 0x23 also keeps only 3, so the global dump's byte 2 is 0x43 as well.
    generator->createGlobalDump (globalDump, *document().getGlobalData(), 0x23);
    ASSERT_GT (globalDump.getSize(), 3u);
    EXPECT_EQ ((std::uint8_t) globalDump[2], 0x43);
}

TEST_P (ModelContractTest, ADeviceSubIdComesFromTheOpenDevice)
{
    if (! facts->subIdFromDevice)
        GTEST_SKIP() << "a fixed sub id";

    // Byte 6 of a first-generation dump is the low byte of the member code.
    const auto scene = document().createSceneData();
    // Member code 0x0123, so byte 6 of the dump must be its low byte, 0x23.
    DeviceEnvironment device (DeviceId (traits().modelId, true, 0, "In", 0, "Out", 1, 0, 0x0123));
    // The generator takes the sub id from the current device environment, so a local device is
    // installed for this call.
    setCurrentDeviceEnvironment (&device);
    juce::MemoryBlock dump;
    environment->getSysExGenerator()->createSceneDump (dump, *scene, 0);
    ASSERT_GT (dump.getSize(), 7u);
    EXPECT_EQ ((juce::uint8) dump[6], 0x23);

    // Without an open device there is nothing to send it to.
    setCurrentDeviceEnvironment (nullptr);
    environment->getSysExGenerator()->createSceneDump (dump, *scene, 0);
    EXPECT_TRUE (dump.isEmpty());
}

// One run of every ModelContractTest case per built model support, each named by nameOf.
INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelContractTest, builtModelSupports(), nameOf);
