// The Q2070's own rules over its scene: the factory image, where each
// controller's rows lie, the DAW functions' code bytes (written by setValue
// and by the re-derivation, never by raw writes), what enables what, which
// parameter each box type shows, the blocks, and the texts. Every byte
// expected here is typed out from the device's layout.

#include "FactoryImages.h"
#include "ModelFacts.h"
#include "ModelTestFixtures.h"

#include "models/q2070/Q2070SceneData.h"
#include "models/q2070/Q2070SceneDataAccessor.h"
#include "models/q2070/Q2070SceneParameterTable.h"

#include <gtest/gtest.h>

namespace q2070_model_test
{
    namespace
    {
        using model_fixture::pairsOf;

        constexpr int common = 0, groupCommon = 1, knob = 2, slider = 3, solo = 4, mute = 5, rec = 6, transportCommon = 7,
                      transport = 8;

        class Q2070ModelTest : public model_fixture::AccessorFixture<Q2070SceneDataAccessor, Q2070SceneData>
        {
        protected:
            Q2070ModelTest() : AccessorFixture ("Q2070ParameterStrings") {}

            bool enabled (int type, int index, int id) const { return accessor->isParameterEnabled (&scene, type, index, id); }
            juce::uint8 byteAt (int offset) const { return scene.getData()[offset]; }
            std::vector<juce::uint8> bytes() const { return { scene.getData(), scene.getData() + scene.getSize() }; }
            void setAt (int type, int index, int id, int v) { accessor->setValue (&scene, type, index, id, v); }
        };
    }

    TEST_F (Q2070ModelTest, TheFactorySceneIsTheDevicesDefaultImage)
    {
        ASSERT_EQ (scene.getSize(), model_fixture::factsOf ("Q2070").sceneSize);

        // The first group: channel "Global", slider CC 0 and knob CC 16, both
        // enabled over 0-127.
        const std::vector<juce::uint8> head { 0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x00, 0x00,
                                              0x7f, 0x00, 0x01, 0x00, 0x10, 0x00, 0x7f, 0x00 };
        EXPECT_EQ (std::vector<juce::uint8> (scene.getData(), scene.getData() + 16), head);

        // The last group's buttons (from 220): solo CC 39, mute CC 55, rec CC 71.
        const std::vector<juce::uint8> lastButtons { 1, 0, 39, 0, 127, 0, 1, 0, 55, 0, 127, 0, 1, 0, 71, 0, 127, 0 };
        EXPECT_EQ (std::vector<juce::uint8> (scene.getData() + 233, scene.getData() + 251), lastButtons);

        // The transport: channel "Global", "Track Rew" CC 58 ... "REC" CC 45, every
        // DAW function "Default", every code 7F, the reserved tail 0.
        EXPECT_EQ (byteAt (251), 16);
        const std::vector<juce::uint8> trackRew { 1, 0, 58, 0, 127, 0 };
        EXPECT_EQ (std::vector<juce::uint8> (scene.getData() + 252, scene.getData() + 258), trackRew);
        const int transportNumbers[] { 58, 59, 46, 60, 61, 62, 43, 44, 42, 41, 45 };
        for (int b = 0; b < 11; ++b)
        {
            EXPECT_EQ (byteAt (252 + 6 * b + 2), transportNumbers[b]) << b;
            EXPECT_EQ (byteAt (252 + 6 * b + 5), 0) << b;
        }
        for (int at = 318; at <= 322; ++at)
            EXPECT_EQ (byteAt (at), 0x7f) << at;
        for (int at = 323; at < scene.getSize(); ++at)
            EXPECT_EQ (byteAt (at), 0) << at;
    }

    TEST_F (Q2070ModelTest, RowsLieAtTheirControllersBytes)
    {
        const auto& table = accessor->getTable();
        EXPECT_EQ (table.getNumControllerTypes(), 10);

        // Controller and parameter counts per type; type 9 is one controller without parameters.
        const int controllers[] { 1, 8, 8, 8, 8, 8, 8, 1, 11, 1 };
        const int parameters[] { 3, 1, 4, 4, 5, 5, 5, 1, 6, 0 };
        for (int type = 0; type < 10; ++type)
        {
            EXPECT_EQ (table.getNumControllers (type), controllers[type]) << type;
            EXPECT_EQ (table.getNumParameters (type), parameters[type]) << type;
        }
        EXPECT_EQ (table.getNumControllers (10), 0);

        model_fixture::expectRows (table, {
                                              // clang-format off
            { common, 0, 0, 0, 0, 15, 0, "Value" },
            { common, 1, 1, 1, 0, 5, 0, "Value" },
            { common, 2, 2, 2, 0, 127, 0, "Value" },
            { groupCommon, 0, 3, 3, 0, 16, 0, "MidiCh" },
            { slider, 0, 4, 4, 0, 1, 0, "AssignType" },
            { slider, 3, 8, 7, 0, 127, 0, "Value" },
            { knob, 0, 10, 8, 0, 1, 0, "AssignType" },
            { knob, 1, 12, 9, 0, 127, 0, "Value" },
            { solo, 0, 16, 12, 0, 2, 0, "AssignType" },
            { solo, 1, 17, 13, 0, 1, 0, "SwType" },
            { mute, 2, 24, 19, 0, 127, 0, "Value" },
            { rec, 4, 32, 26, 0, 127, 0, "Value" },
            { transportCommon, 0, 251, 27, 0, 16, 0, "MidiCh" },
            { transport, 0, 252, 28, 0, 2, 0, "TransportAssign" },
            { transport, 5, 257, 33, 0, 127, 0, "Value" },
                                              // clang-format on
                                          });

        // Other controllers: group g from 3 + 31 g, transport button b from 252 + 6 b.
        const struct
        {
            int type, index, id, byte;
        } offsets[] {
            { knob, 7, 1, 3 + 217 + 9 },
            { slider, 7, 2, 3 + 217 + 4 },
            { rec, 7, 0, 3 + 217 + 25 },
            { groupCommon, 5, 0, 3 + 155 },
            { transport, 10, 5, 317 },
            { transport, 3, 5, 275 },
            { common, 5, 2, 2 }, // the common controller's index is not looked at
        };
        for (const auto& o : offsets)
        {
            ParameterTableEntry row;
            ASSERT_TRUE (table.findEntry (row, o.type, o.index, o.id)) << o.type << "/" << o.index << "/" << o.id;
            EXPECT_EQ (row.byteOffset, o.byte) << o.type << "/" << o.index << "/" << o.id;
        }

        const struct
        {
            int type, index, id;
        } missing[] { { transportCommon, 1, 0 }, { 9, 0, 0 }, { knob, 8, 0 }, { transport, 11, 0 }, { transport, 0, 6 }, { knob, -1, 0 }, { common, 0, 3 }, { common, 0, -1 }, { 10, 0, 0 } };
        for (const auto& m : missing)
        {
            ParameterTableEntry row;
            row.byteOffset = -7;
            EXPECT_FALSE (table.findEntry (row, m.type, m.index, m.id)) << m.type << "/" << m.index << "/" << m.id;
            EXPECT_EQ (row.byteOffset, -7) << "left untouched";
        }
    }

    TEST_F (Q2070ModelTest, SettingADawFunctionWritesItsCodeByteToo)
    {
        const auto factory = bytes();
        const auto changedBytes = [&] {
            std::vector<int> changed;
            const auto now = bytes();
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] != factory[i])
                    changed.push_back ((int) i);
            return changed;
        };

        // "Set" (button 3) to "Send" (item 2): item at 275, code 29 at 320.
        setAt (transport, 3, 5, 2);
        EXPECT_EQ (byteAt (275), 2);
        EXPECT_EQ (byteAt (320), 0x29);
        EXPECT_EQ (changedBytes(), (std::vector<int> { 275, 320 }));

        // "STOP" (button 8) carries no DAW function: only its item byte changes.
        scene.initialise();
        setAt (transport, 8, 5, 4);
        EXPECT_EQ (changedBytes(), (std::vector<int> { 305 }));
        EXPECT_EQ (byteAt (305), 4);

        // A raw write (as pasting and resetting do) leaves the code byte alone.
        scene.initialise();
        accessor->setRawValue (&scene, transport, 0, 5, 8);
        EXPECT_EQ (changedBytes(), (std::vector<int> { 257 }));
        EXPECT_EQ (byteAt (318), 0x7f);

        // Each function's code, on each of the five buttons' code bytes.
        const int codes[] { 0x7f, 0xff, 0x29, 0x2a, 0x2e, 0x2f, 0x30, 0x31, 0x32 };
        const struct
        {
            int button, codeByte;
        } dawButtons[] { { 0, 318 }, { 1, 319 }, { 3, 320 }, { 4, 321 }, { 5, 322 } };
        for (const auto& [button, codeByte] : dawButtons)
            for (int item = 0; item < 9; ++item)
            {
                setAt (transport, button, 5, item);
                EXPECT_EQ (byteAt (codeByte), codes[item]) << "button " << button << " item " << item;
                EXPECT_EQ (byteAt (252 + 6 * button + 5), item) << "button " << button;
            }

        // An item past the function table has no code: the code byte stays as it
        // was (the table has nine entries) while the item byte takes the value.
        scene.initialise();
        setAt (transport, 4, 5, 2);
        setAt (transport, 4, 5, 9);
        EXPECT_EQ (byteAt (281), 9);
        EXPECT_EQ (byteAt (321), 0x29);
        setAt (transport, 4, 5, 127);
        EXPECT_EQ (byteAt (321), 0x29);
        setAt (transport, 4, 5, -1);
        EXPECT_EQ (byteAt (321), 0x29);

        // Without a scene nothing happens.
        accessor->setValue (nullptr, transport, 0, 5, 3);
    }

    TEST_F (Q2070ModelTest, ReDerivingTheCodesFollowsTheItemsAndLeavesUnknownItemsAlone)
    {
        // Items 3, 0, 8, 1, 5 on "Track Rew", "Track FF", "Set", "Marker Rew",
        // "Marker FF", with code bytes that disagree.
        const int items[][2] { { 257, 3 }, { 263, 0 }, { 275, 8 }, { 281, 1 }, { 287, 5 } };
        for (const auto& [at, item] : items)
            scene.getData()[at] = (juce::uint8) item;
        for (int at = 318; at <= 322; ++at)
            scene.getData()[at] = 0x11;
        scene.getData()[305] = 7; // "STOP": no code byte of its own

        q2070::reapplyDawFunctions (scene);
        EXPECT_EQ (std::vector<juce::uint8> (scene.getData() + 318, scene.getData() + 323),
                   (std::vector<juce::uint8> { 0x2a, 0x7f, 0x32, 0xff, 0x2f }));
        EXPECT_EQ (byteAt (305), 7);
        for (int at = 323; at < scene.getSize(); ++at)
            EXPECT_EQ (byteAt (at), 0) << at;

        // An item past the table (from a file or the device) keeps its code byte.
        scene.getData()[263] = 9;
        scene.getData()[319] = 0x55;
        scene.getData()[287] = 0xc8;
        scene.getData()[322] = 0x66;
        q2070::reapplyDawFunctions (scene);
        EXPECT_EQ (byteAt (319), 0x55);
        EXPECT_EQ (byteAt (322), 0x66);
        EXPECT_EQ (byteAt (318), 0x2a);
    }

    TEST_F (Q2070ModelTest, EnableRulesFollowTheEnableAndTheAssignType)
    {
        // A knob or slider: all but the enable only while enabled.
        for (const int type : { knob, slider })
        {
            accessor->setValue (&scene, type, 2, 0, 0);
            EXPECT_TRUE (enabled (type, 2, 0));
            for (int id = 1; id <= 3; ++id)
                EXPECT_FALSE (enabled (type, 2, id)) << type << "/" << id;
            EXPECT_TRUE (enabled (type, 3, 1)) << "another group keeps its own";
            accessor->setValue (&scene, type, 2, 0, 1);
            for (int id = 0; id <= 3; ++id)
                EXPECT_TRUE (enabled (type, 2, id)) << type << "/" << id;
        }

        // A button: by assign type, the off value only for control changes; the
        // assign type and the DAW function always.
        const struct
        {
            int assign;
            bool behaviour, number, off, on;
        } rules[] {
            { 0, false, false, false, false },
            { 1, true, true, true, true },
            { 2, true, true, false, true },
        };
        for (const int type : { solo, mute, rec, transport })
            for (const auto& r : rules)
            {
                SCOPED_TRACE (::testing::Message() << "type " << type << " assign " << r.assign);
                accessor->setValue (&scene, type, 1, 0, r.assign);
                EXPECT_TRUE (enabled (type, 1, 0));
                EXPECT_EQ (enabled (type, 1, 1), r.behaviour);
                EXPECT_EQ (enabled (type, 1, 2), r.number);
                EXPECT_EQ (enabled (type, 1, 3), r.off);
                EXPECT_EQ (enabled (type, 1, 4), r.on);
                if (type == transport)
                {
                    EXPECT_TRUE (enabled (type, 1, 5));
                }
            }

        EXPECT_TRUE (enabled (common, 0, 1));
        EXPECT_TRUE (enabled (groupCommon, 0, 0));
    }

    TEST_F (Q2070ModelTest, EachBoxTypeShowsItsParameter)
    {
        // By parameter type: channel, assign, behaviour, number, lower, upper, off, on (-1: none).
        const struct
        {
            int type;
            int shown[8];
        } expected[] {
            { common, { 0, 1, -1, -1, -1, -1, -1, -1 } },
            { groupCommon, { 0, -1, -1, -1, -1, -1, -1, -1 } },
            { transportCommon, { 0, -1, -1, -1, -1, -1, -1, -1 } },
            { knob, { -1, 0, -1, 1, 2, 3, -1, -1 } },
            { slider, { -1, 0, -1, 1, 2, 3, -1, -1 } },
            { solo, { -1, 0, 1, 2, -1, -1, 3, 4 } },
            { rec, { -1, 0, 1, 2, -1, -1, 3, 4 } },
            { transport, { -1, 0, 1, 2, -1, -1, 3, 4 } },
            { 9, { -1, -1, -1, -1, -1, -1, -1, -1 } },
        };
        for (const auto& e : expected)
            for (int parameterType = -1; parameterType <= 8; ++parameterType)
            {
                int id = -5;
                const bool found = accessor->findParameterOfType (id, &scene, e.type, 0, parameterType);
                const int want = parameterType >= 0 && parameterType < 8 ? e.shown[parameterType] : -1;
                EXPECT_EQ (found, want >= 0) << e.type << "/" << parameterType;
                EXPECT_EQ (found ? id : -1, want) << e.type << "/" << parameterType;
            }
    }

    TEST_F (Q2070ModelTest, BlocksCarryEveryParameterOfTheControllerAndComeOnlyFromTheModel)
    {
        accessor->setValue (&scene, transport, 4, 5, 6);
        const auto block = accessor->getParameterBlock (&scene, ParameterInformation (6, transport, 4));
        EXPECT_EQ (block.modelId, model_traits::q2070.modelId);
        EXPECT_EQ (pairsOf (block), (std::vector<std::pair<int, int>> { { 0, 1 }, { 1, 0 }, { 2, 61 }, { 3, 0 }, { 4, 127 }, { 5, 6 } }));

        // Pasted onto button 0: its six bytes, not its code byte.
        Q2070SceneData target;
        accessor->setParameterBlock (&target, ParameterInformation (6, transport, 0), block);
        EXPECT_EQ (target.getData()[257], 6);
        EXPECT_EQ (target.getData()[254], 61);
        EXPECT_EQ (target.getData()[318], 0x7f);

        // Another model's block changes nothing.
        auto foreign = block;
        foreign.modelId = model_traits::q2080.modelId;
        Q2070SceneData untouched;
        accessor->setParameterBlock (&untouched, ParameterInformation (6, transport, 0), foreign);
        EXPECT_EQ (std::vector<juce::uint8> (untouched.getData(), untouched.getData() + untouched.getSize()), model_fixture::factoryScene ("Q2070"));

        // A group's knob: four pairs; reset from the factory scene.
        EXPECT_EQ (blockOf (3, knob).size(), 4u);
        accessor->setValue (&scene, knob, 0, 1, 99);
        accessor->initialiseParameterBlock (&scene, ParameterInformation (3, knob, 0));
        EXPECT_EQ (value (knob, 1), 16);
    }

    TEST_F (Q2070ModelTest, NamesAndValueTexts)
    {
        EXPECT_EQ (accessor->getControllerName (&scene, transport), "Transport");
        EXPECT_EQ (accessor->getControllerName (&scene, groupCommon), "Group Common");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, transport, 9), "PLAY");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, transport, 0), "Track Rew");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, groupCommon, 7), "8");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, rec, 0), "1");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, common, 0), juce::String());
        EXPECT_EQ (accessor->getControllerNumberText (&scene, transportCommon, 0), juce::String());

        EXPECT_EQ (accessor->getValueText (&scene, solo, 0, 0, 2), "Note");
        EXPECT_EQ (accessor->getValueText (&scene, transport, 0, 0, 1), juce::String()) << "no list \"TransportAssign\"";
        EXPECT_EQ (accessor->getValueText (&scene, groupCommon, 0, 0, 16), "Global");
        EXPECT_EQ (accessor->getValueText (&scene, mute, 0, 1, 1), "Toggle");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, knob, 3, 1), "19");

        EXPECT_EQ (accessor->getParameterName (&scene, common, 0, 0), "Scene MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&scene, solo, 0, 3), juce::String()) << "the names have no item 15";
        EXPECT_EQ (accessor->getParameterName (&scene, transportCommon, 0, 0), juce::String());
        EXPECT_EQ (accessor->getName (scene), juce::String());
    }
}
