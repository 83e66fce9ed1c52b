// The Q2100's own rules over its bytes: its factory scene and the reset of
// a cleared controller under the Q2100, the global rows with the local
// control outside the blocks, the favourites' two bytes, and its factory
// documents as files and dumps under the Q2090's chunk ids.

#include "ChunkedFile.h"
#include "FactoryImages.h"
#include "FileErrorKey.h"
#include "ModelFacts.h"
#include "ModelTestFixtures.h"
#include "support/FileBytes.h"

#include "core/data/DataCenter.h"
#include "core/resources/StringTable.h"
#include "models/families/wexlo/Q2090FileAccessor.h"
#include "models/families/wexlo/Q2090SceneData.h"
#include "models/families/wexlo/Q2090SceneDataAccessor.h"
#include "models/families/wexlo/WexloLayout.h"
#include "models/q2100/Q2100GlobalData.h"
#include "models/q2100/Q2100SceneData.h"
#include "models/q2100/Q2100Support.h"
#include "models/q2100/gui/Q2100GuiController.h"

#include <juce_cryptography/juce_cryptography.h>

namespace q2100_model_test
{
    using namespace wexlo;
    using namespace q2100;
    using model_fixture::Bytes;
    using model_fixture::errorKeyOf;
    using model_fixture::pairsOf;
    using model_fixture::slice;
    using test_support::bytesOf;
    using Pairs = std::vector<std::pair<int, int>>;

    namespace
    {
        // Copies a Data image into a byte vector so whole images can be compared with EXPECT_EQ
        // and hashed. The using declaration keeps test_support::bytesOf available for the other
        // argument types, such as the memory output streams below.
        Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

        // The hex SHA-256 of the bytes serves as a short fingerprint of a whole image. Some tests
        // compare the full hash and others only its first sixteen characters.
        juce::String sha256 (const Bytes& bytes) { return juce::SHA256 (bytes.data(), bytes.size()).toHexString(); }

        // This fixture wraps the Q2100's global parameter accessor over a Q2100GlobalData image,
        // built with the Q2090's parameter strings. The tests use the scene, accessor, value, set
        // and blockOf members it inherits.
        class Q2100Global : public model_fixture::AccessorFixture<Q2100GlobalParameterDataAccessor, Q2100GlobalData>
        {
        protected:
            Q2100Global() : AccessorFixture ("Q2090ParameterStrings") {}

            // Returns a writable reference into the global image, so a test can plant a byte
            // before a call and then read what the accessor wrote. The offset is not range-checked
            // here.
            juce::uint8& byteAt (int offset) { return scene.getData()[offset]; }
        };

        class Q2100Binding : public model_fixture::BindingFixture
        {
        protected:
            void SetUp() override
            {
                BindingFixture::SetUp();
                // The base SetUp runs first. The environment is then assembled for a DeviceId that
                // carries the Q2100's model id, with every other field false, zero or empty.
                environment = assembleQ2100Environment (DeviceId (model_traits::q2100.modelId, false, 0, {}, 0, {}, 0, 0, 0));
            }

            // Dereferences the environment without a check, so this is only valid after SetUp has
            // run.
            DataCenter& document() { return *environment->getDataCenter(); }

            std::unique_ptr<DeviceEnvironment> environment;
        };
    }

    //==============================================================================
    TEST_F (Q2100Binding, TheEnvironmentMixesTheQ2090sSceneClassesWithTheQ2100sOwn)
    {
        // Each dynamic_cast yields null for a wrong class. The scene and file accessors are the
        // Q2090's; the data center, global parameter accessor, GUI, connection manager and sysex
        // generator are the Q2100's.
        EXPECT_NE (dynamic_cast<Q2100DataCenter*> (environment->getDataCenter()), nullptr);
        EXPECT_NE (dynamic_cast<Q2090SceneDataAccessor*> (environment->getSceneDataAccessor()), nullptr);
        EXPECT_NE (dynamic_cast<Q2100GlobalParameterDataAccessor*> (environment->getGlobalParameterDataAccessor()), nullptr);
        // There is no separate global data accessor in this environment: the global bytes are
        // reached through the global parameter accessor.
        EXPECT_EQ (environment->getGlobalDataAccessor(), nullptr);
        EXPECT_NE (dynamic_cast<Q2090FileAccessor*> (environment->getFileAccessor()), nullptr);
        EXPECT_NE (dynamic_cast<Q2100GuiController*> (environment->getGuiController()), nullptr);
        EXPECT_NE (dynamic_cast<Q2100ConnectionManager*> (environment->getConnectionManager()), nullptr);
        EXPECT_NE (dynamic_cast<Q2100SysExGenerator*> (environment->getSysExGenerator()), nullptr);
        EXPECT_EQ (environment->getStringTable()->getText ("MidiCh", 16), "Global") << "the Q2090's strings";
    }

    TEST_F (Q2100Binding, TheFactorySceneDiffersFromTheQ2090sInFourPadNumbers)
    {
        // Scene 15 stands for the factory set. It must match both the stored Q2100 image and its
        // hash.
        const auto scene = bytesOf (*document().getSceneSet()->getSceneData (15));
        EXPECT_EQ (scene, model_fixture::factoryScene ("Q2100"));
        EXPECT_EQ (sha256 (scene), "b90b1d53e1f4892d3db79545b2707cf9ceeb500cf79284fd5263c799ce15d41f");

        // Compares against a default Q2090 scene byte by byte. The loop indexes q2090 with scene's
        // offsets, so both images are assumed to have the same size. Exactly four offsets may
        // differ.
        const auto q2090 = bytesOf (Q2090SceneData());
        std::vector<std::size_t> differ;
        for (std::size_t at = 0; at < scene.size(); ++at)
            if (scene[at] != q2090[at])
                differ.push_back (at);
        EXPECT_EQ (differ, (std::vector<std::size_t> { 74, 82, 138, 146 }));

        // A scene created by the document and a default-constructed Q2100SceneData both start from
        // the same factory bytes.
        EXPECT_EQ (bytesOf (*document().createSceneData()), scene);
        EXPECT_EQ (bytesOf (Q2100SceneData()), scene);
    }

    TEST_F (Q2100Binding, AClearedOrCutPadTakesTheQ2100sNumberBackAndBlocksKeepTheQ2090sModelId)
    {
        auto& accessor = *environment->getSceneDataAccessor();
        auto& scene = *document().getSceneSet()->getSceneData (0);

        // Pads 7, 8, 15 and 16 of bank A: the bytes where the two models differ.
        struct Case
        {
            int pad, byte, number;
        };
        // Each case gives the zero-based controller index (pad minus one), the pad's byte and the
        // Q2100's factory number. Planting 99 first shows that the reset writes the byte rather
        // than leaving a matching value in place.
        for (const auto& c : { Case { 6, 74, 48 }, Case { 7, 82, 50 }, Case { 14, 138, 49 }, Case { 15, 146, 51 } })
        {
            const ParameterInformation pad (triggerPadPage, triggerPadA, c.pad);
            scene.getData()[c.byte] = 99;
            accessor.initialiseParameterBlock (&scene, pad);
            EXPECT_EQ (scene.getData()[c.byte], c.number) << "pad " << c.pad + 1;
        }

        const ParameterInformation pad7 (triggerPadPage, triggerPadA, 6), pad1 (triggerPadPage, triggerPadA, 0);
        // Copying pad 7 yields a block tagged with the Q2090's model id, not the Q2100's, even
        // though the environment is the Q2100's.
        auto block = accessor.getParameterBlock (&scene, pad7);
        EXPECT_EQ (block.modelId, model_traits::q2090.modelId);
        // Pasting pad 7's block onto pad 1 writes pad 7's number, 48, into byte 26, which holds
        // pad 1's number.
        accessor.setParameterBlock (&scene, pad1, block);
        EXPECT_EQ (scene.getData()[26], 48) << "a Q2090-id block pastes under the Q2100";

        // After retagging with the Q2100's id, the scene accessor refuses the block, so the
        // planted 37 at byte 26 survives.
        block.modelId = model_traits::q2100.modelId;
        scene.getData()[26] = 37;
        accessor.setParameterBlock (&scene, pad1, block);
        EXPECT_EQ (scene.getData()[26], 37) << "the Q2100's own id is another model's block here";
    }

    //==============================================================================
    TEST_F (Q2100Global, TheFactoryGlobalDataAndTheirRows)
    {
        // A default-constructed global image must equal the fixture's stored Q2100 factory image.
        const auto image = bytesOf (scene);
        EXPECT_EQ (image, model_fixture::factoryGlobal ("Q2100"));
        EXPECT_EQ (sha256 (image), "296a68ec8420027ca06bc7fbf5e89de69518e95967664280ea12ae0ecfee5635");

        // clang-format off
        model_fixture::expectRows (accessor->getTable(), {
            { globalMidi,     0,  0,  0, 0,  15, 0, "MidiCh" },
            { globalMidi,     1, 16,  1, 0,   1, 0, "Routing" },
            { globalMidi,     2, 17,  2, 0,   2, 0, "ClockSource" },
            { globalMidi,     3, 24,  3, 0,   1, 0, "LocalControl" },
            { globalVelocity, 0,  8,  4, 0,   8, 0, "VerocityCurve" },
            { globalVelocity, 4, 12,  8, 1, 127, 0, "Value" },
            { globalCommon,   0, 32,  9, 0,   2, 0, "OnOff" },
            { globalCommon,   3, 48, 12, 0,   1, 0, "OnOff" },
            { globalCommon,   5, 57, 14, 0,   1, 0, "OnOff" },
            { globalFavorite, 0, 64, 15, 0, 255, 0, "Value" },
            { globalFavorite, 7, 71, 22, 0, 255, 0, "Value" },
            { globalFavorite, 31, 95, 46, 0, 255, 0, "Value" },
            { globalSound,    0, 96, 47, 0,  13, 0, "Sound" },
            { globalSound,    2, 98, 49, 0,  13, 0, "Sound" },
        });
        // clang-format on

        const auto& table = accessor->getTable();
        // In the rows above, a favourite's id n sits at byte 64 + n: id 7 is at 71 and id 31 at
        // 95. The MIDI group's id 3 row, the local control at byte 24, lies past the three counted
        // MIDI parameters.
        EXPECT_EQ (table.getNumControllerTypes(), 5);
        // These are the parameter counts per group in group order. MIDI counts 3 even though it
        // has a row with id 3, so the local control is outside the group's block.
        const int counted[] { 3, 5, 6, 32, 3 };
        for (int group = 0; group < 5; ++group)
        {
            EXPECT_EQ (table.getNumParameters (group), counted[group]) << group;
            EXPECT_EQ (table.getNumControllers (group), 1) << group;
        }

        // Past each group's rows, another controller index, another group: nothing.
        struct Miss
        {
            int group, index, id;
        };
        // Each miss is the first id past its group's rows (for MIDI, past the local control row),
        // a second controller index, group 5 or group -1.
        for (const auto& m : { Miss { globalMidi, 0, 4 }, Miss { globalVelocity, 0, 5 }, Miss { globalCommon, 0, 6 }, Miss { globalFavorite, 0, 32 },
                               Miss { globalSound, 0, 3 }, Miss { globalSound, 1, 0 }, Miss { 5, 0, 0 }, Miss { -1, 0, 0 } })
        {
            // The 1234 sentinel shows that a failed findEntry leaves the entry untouched, with no
            // partial write of the offset.
            ParameterTableEntry untouched;
            untouched.byteOffset = 1234;
            EXPECT_FALSE (table.findEntry (untouched, m.group, m.index, m.id)) << m.group << "/" << m.index << "/" << m.id;
            EXPECT_EQ (untouched.byteOffset, 1234);
        }

        // The stored channel value 15 is shown one-based, as "16".
        EXPECT_EQ (accessor->getValueText (&scene, globalMidi, 0, midiId::globalChannel, 15), "16");
        // The Q2090's strings have no "LocalControl" list, so the current value has no text.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, globalMidi, 0, midiId::localControl), "") << "no list \"LocalControl\"";
        EXPECT_EQ (accessor->getCurrentValueText (&scene, globalFavorite, 0, favouriteId::lowByte (0)), "4");
        // The favourite group has a controller number text of "1", while the common group has
        // none.
        EXPECT_EQ (accessor->getControllerNumberText (&scene, globalFavorite, 0), "1");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, globalCommon, 0), "");
    }

    TEST_F (Q2100Global, LocalControlIsWrittenByItsIdAndFavouritesAreTwoUnclampedBytes)
    {
        // Writing by id reaches byte 24 even though the local control is outside the MIDI block.
        // Its factory value is 1.
        EXPECT_EQ (value (globalMidi, midiId::localControl), 1);
        set (globalMidi, midiId::localControl, 0);
        EXPECT_EQ (byteAt (24), 0);

        // Favourite 0 is [261], 4 + 256 x 1; F4 of SET A takes program 300 as 2C 01.
        EXPECT_EQ (favouriteId::programOf (value (globalFavorite, favouriteId::lowByte (0)), value (globalFavorite, favouriteId::highByte (0))), 260);
        // Favourite k's low byte sits at 64 + 2k and its high byte at 65 + 2k, so favourite 3 uses
        // bytes 70 and 71. The value 300 is not clamped to 255: only its low byte, 300 - 256 = 44
        // = 0x2c, is stored.
        set (globalFavorite, favouriteId::lowByte (3), 300);
        EXPECT_EQ (byteAt (70), 0x2c);
        // Passing 300 >> 8 = 1 completes program 300 as the pair 0x2c 0x01.
        set (globalFavorite, favouriteId::highByte (3), 300 >> 8);
        EXPECT_EQ (byteAt (71), 0x01);

        // The factory touch pad X target is 5, at byte 97. Setting 20 stores 20 even though
        // getMaxValue still reports 13, so set does not clamp to the maximum.
        EXPECT_EQ (value (globalSound, soundId::touchPadX), 5);
        set (globalSound, soundId::touchPadX, 20);
        EXPECT_EQ (byteAt (97), 20) << "a target past the list is kept as it stands";
        EXPECT_EQ (accessor->getMaxValue (&scene, globalSound, 0, soundId::touchPadX), 13);
    }

    TEST_F (Q2100Global, BlocksOfTheFiveTabsKeepTheirCountedParametersOnly)
    {
        // The MIDI block carries the Q2100's model id and pairs ids 0 to 2 with their factory
        // values of 0, leaving id 3 out.
        const auto midi = accessor->getParameterBlock (&scene, ParameterInformation (globalMidiPage, globalMidi, 0));
        EXPECT_EQ (midi.modelId, model_traits::q2100.modelId);
        EXPECT_EQ (pairsOf (midi), (Pairs { { 0, 0 }, { 1, 0 }, { 2, 0 } })) << "no local control";
        // The sound block pairs ids 0, 1 and 2 with the factory values 4, 5 and 4.
        EXPECT_EQ (blockOf (globalSoundPage, globalSound), (Pairs { { 0, 4 }, { 1, 5 }, { 2, 4 } }));
        EXPECT_EQ (blockOf (globalFavoritePage, globalFavorite).size(), 32u);
        EXPECT_EQ (blockOf (globalVelocityPage, globalVelocity).size(), 5u);
        EXPECT_EQ (blockOf (globalCommonPage, globalCommon).size(), 6u);
        // These edit types are not the sound page's, so a block asked of the sound group under
        // them is empty.
        for (const int editType : { 0, 13, 17, 20 })
            EXPECT_TRUE (blockOf (editType, globalSound).empty()) << editType;

        // A reset of the MIDI group leaves the local control as it is.
        byteAt (17) = 2;
        byteAt (24) = 0;
        accessor->initialiseParameterBlock (&scene, ParameterInformation (globalMidiPage, globalMidi, 0));
        EXPECT_EQ (byteAt (17), 0);
        EXPECT_EQ (byteAt (24), 0);

        // The favourite reset restores byte 70 to its factory 0x26, which is 38; the global window
        // test shows this value as [039].
        byteAt (70) = 0x2c;
        accessor->initialiseParameterBlock (&scene, ParameterInformation (globalFavoritePage, globalFavorite, 0));
        EXPECT_EQ (byteAt (70), 0x26);

        // Only the Q2100's own blocks paste; a block of the MIDI tab never
        // reaches the local control.
        ParameterBlockData block;
        // This block holds the pair id 0, value 9 under the Q2090's model id, and the accessor
        // refuses it, so byte 0 stays 0.
        block.modelId = model_traits::q2090.modelId;
        block.editType = globalMidiPage;
        block.addParameter (0, 9);
        accessor->setParameterBlock (&scene, ParameterInformation (globalMidiPage, globalMidi, 0), block);
        EXPECT_EQ (byteAt (0), 0);
        // The same block, retagged with the Q2100's id and given a pair for id 3, pastes: byte 0
        // becomes 9.
        block.modelId = model_traits::q2100.modelId;
        block.addParameter (3, 0);
        accessor->setParameterBlock (&scene, ParameterInformation (globalMidiPage, globalMidi, 0), block);
        EXPECT_EQ (byteAt (0), 9);
    }

    //==============================================================================
    TEST_F (Q2100Binding, TheFactoryDocumentIsWrittenAsTheQ2090sChunksAndReadBack)
    {
        auto& files = *environment->getFileAccessor();
        // The scene set and the global data are each written to their own memory stream.
        juce::MemoryOutputStream setOut, globalOut;
        files.writeSceneSet (*document().getSceneSet(), setOut);
        files.writeGlobalData (*document().getGlobalData(), globalOut);

        const auto setFile = bytesOf (setOut);
        // The scene set file is checked by its size, its first 32 bytes compared literally, and a
        // hash prefix.
        ASSERT_EQ (setFile.size(), 10784u);
        EXPECT_EQ (slice (setFile, 0, 32), (Bytes { 0x32, 0x30, 0x39, 0x30, 0x53, 0x63, 0x6e, 0x53, 0x20, 0x00, 0x00, 0x2a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x10, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff }));
        EXPECT_TRUE (sha256 (setFile).startsWith ("18e01664d2e21821"));

        const auto globalFile = bytesOf (globalOut);
        // The global file is 144 bytes: a 32-byte header, the 104-byte global image at offset 32,
        // and 8 bytes of 0xff from 136 to the end. slice takes a start offset and a length.
        ASSERT_EQ (globalFile.size(), 144u);
        EXPECT_EQ (slice (globalFile, 0, 32), (Bytes { 0x32, 0x30, 0x39, 0x30, 0x47, 0x6c, 0x62, 0x44, 0x20, 0x00, 0x68, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x68, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff }));
        EXPECT_EQ (slice (globalFile, 32, 104), model_fixture::factoryGlobal ("Q2100"));
        EXPECT_EQ (slice (globalFile, 136, 8), Bytes (8, 0xff));

        auto& global = *document().getGlobalData();
        // Byte 70 is planted before reading so the test can see the file's factory bytes overwrite
        // it.
        global.getData()[70] = 0x2c;
        juce::MemoryInputStream in (globalFile.data(), globalFile.size(), false);
        files.readGlobalData (global, in);
        EXPECT_EQ (bytesOf (global), model_fixture::factoryGlobal ("Q2100"));
    }

    TEST_F (Q2100Binding, AQ2090GlobalFileIsRefusedAndChangesNothing)
    {
        // A ".wexlo_glob" renamed: the same chunk id with the Q2090's global
        // size; and one byte too few or too many.
        auto& global = *document().getGlobalData();
        // Byte 24 is set to 0 so the image differs from the factory one, and "before" captures
        // that state.
        global.getData()[24] = 0;
        const auto before = bytesOf (global);
        const int ownSize = model_fixture::factsOf ("Q2100").globalSize;
        // Three sizes are tried: the Q2090's global size, and the Q2100's own size minus one and
        // plus one. Each file uses the same chunk id and holds only 1 bytes.
        for (const int size : { model_fixture::factsOf ("Q2090").globalSize, ownSize - 1, ownSize + 1 })
        {
            const auto file = model_fixture::globalDataFile ("2090GlbD", Bytes ((std::size_t) size, 1));
            juce::MemoryInputStream in (file.data(), file.size(), false);
            // errorKeyOf runs the read and yields the key of the error it raised. Every wrong size
            // must raise the size error and leave the global bytes exactly as before, so nothing
            // is copied before the size is checked.
            EXPECT_EQ (errorKeyOf ([&] { environment->getFileAccessor()->readGlobalData (global, in); }), "Exception_File_DataSizeError") << size;
            EXPECT_EQ (bytesOf (global), before) << size;
        }
    }

    TEST_F (Q2100Binding, TheSceneDumpCarriesItsFamilyAndNoGlobalDumpIsExported)
    {
        auto& generator = *environment->getSysExGenerator();
        juce::MemoryBlock dump;
        // This is the dump of scene 0 with 0 as the third argument.
        generator.createSceneDump (dump, *document().getSceneSet()->getSceneData (0), 0);

        const Bytes bytes (static_cast<const std::uint8_t*> (dump.getData()), static_cast<const std::uint8_t*> (dump.getData()) + dump.getSize());
        // The dump is checked by its length of 746, its first 13 bytes compared literally, and a
        // hash prefix.
        ASSERT_EQ (bytes.size(), 746u);
        EXPECT_EQ (slice (bytes, 0, 13), (Bytes { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x27, 0x00, 0x7f, 0x7f, 0x02, 0x05, 0x5d, 0x40 }));
        EXPECT_TRUE (sha256 (bytes).startsWith ("ca6e2f43f0d2a266"));

        // The block is pre-filled with 5 bytes so that the empty result shows createGlobalDump
        // clears its output rather than leaving old contents.
        juce::MemoryBlock global ("stale", 5);
        generator.createGlobalDump (global, *document().getGlobalData(), 0);
        EXPECT_TRUE (global.isEmpty());
    }
}
