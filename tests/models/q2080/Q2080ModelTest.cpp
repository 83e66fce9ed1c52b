// The Q2080's own rules over its scene: the factory values, the transpose's
// bias, what enables what, which parameter each box type shows, the blocks
// by edit type (the sustain button's is the joystick button's) and the gaps
// in its texts.

#include "ModelTestFixtures.h"

#include "models/q2080/Q2080SceneData.h"
#include "models/q2080/Q2080SceneDataAccessor.h"

#include <gtest/gtest.h>

namespace q2080_model_test
{
    namespace
    {
        using model_fixture::pairsOf;

        constexpr int common = 0, keyboard = 1, upper = 2, lower = 3, joystickButton = 4, sustainButton = 5, arpeggiator = 6;

        class Q2080ModelTest : public model_fixture::AccessorFixture<Q2080SceneDataAccessor, Q2080SceneData>
        {
        protected:
            Q2080ModelTest() : AccessorFixture ("Q2080ParameterStrings") {}

            bool enabled (int type, int id) const { return accessor->isParameterEnabled (&scene, type, 0, id); }
            juce::uint8 byteAt (int offset) const { return scene.getData()[offset]; }
        };
    }

    TEST_F (Q2080ModelTest, TheFactorySceneReadsAsItsSettings)
    {
        const struct
        {
            int type, id, expected;
        } reads[] {
            { common, 0, 0 },
            { keyboard, 0, 0 },
            { keyboard, 1, 3 },
            { keyboard, 2, 100 },
            { upper, 0, 1 },
            { upper, 1, 1 },
            { upper, 2, 0 },
            { upper, 3, 127 },
            { lower, 1, 2 },
            { joystickButton, 1, 67 },
            { sustainButton, 1, 64 },
            { sustainButton, 4, 127 },
            { arpeggiator, 0, 2 },
            { arpeggiator, 2, 1 },
            // The swing's byte as it is (64 is swing 0), the tempo's two bytes.
            { arpeggiator, 3, 64 },
            { arpeggiator, 6, 0xb0 },
            { arpeggiator, 7, 0x04 },
            // No such parameter or type.
            { common, 1, 0 },
            { arpeggiator, 8, 0 },
            { 7, 0, 0 },
        };
        for (const auto& r : reads)
            EXPECT_EQ (value (r.type, r.id), r.expected) << r.type << "/" << r.id;

        // Every controller type has one controller, and the index is not looked at.
        EXPECT_EQ (accessor->getValue (&scene, sustainButton, 3, 1), 64);
        EXPECT_EQ (accessor->getControllerNumberText (&scene, sustainButton, 0), juce::String());
    }

    TEST_F (Q2080ModelTest, TransposeIsStoredWithItsBiasAndNeverClamped)
    {
        for (const auto& [transpose, stored] : { std::pair { -12, 0x34 }, { 12, 0x4c }, { 0, 0x40 }, { 100, 164 } })
        {
            set (keyboard, 0, transpose);
            EXPECT_EQ (byteAt (8), stored) << transpose;
            EXPECT_EQ (value (keyboard, 0), transpose);
        }
        EXPECT_EQ (accessor->getMinValue (&scene, keyboard, 0, 0), -12);
        EXPECT_EQ (accessor->getMaxValue (&scene, keyboard, 0, 0), 12);

        // Neighbouring bytes stay, the filler too.
        EXPECT_EQ (byteAt (7), 0xff);
        EXPECT_EQ (byteAt (9), 3);
    }

    TEST_F (Q2080ModelTest, AConstantVelocityAndAnUnassignedControlsValuesAreDisabled)
    {
        // The constant velocity only with the "Const" curve (8).
        for (int curve = 0; curve <= 8; ++curve)
        {
            set (keyboard, 1, curve);
            EXPECT_EQ (enabled (keyboard, 2), curve == 8) << curve;
            EXPECT_TRUE (enabled (keyboard, 0));
            EXPECT_TRUE (enabled (keyboard, 1));
        }

        // After the assign, everything depends on it; the assign never.
        const struct
        {
            int type, parameters;
        } assigned[] { { upper, 4 }, { lower, 4 }, { joystickButton, 5 }, { sustainButton, 5 } };
        for (const auto& control : assigned)
        {
            for (const int assign : { 0, 1, 2 })
            {
                set (control.type, 0, assign);
                EXPECT_TRUE (enabled (control.type, 0));
                for (int id = 1; id < control.parameters; ++id)
                    EXPECT_EQ (enabled (control.type, id), assign == 1) << control.type << "/" << id << " assign " << assign;
            }
        }

        // Nothing else depends on anything.
        set (upper, 0, 0);
        for (int id = 0; id < 8; ++id)
            EXPECT_TRUE (enabled (arpeggiator, id));
        EXPECT_TRUE (enabled (common, 0));
    }

    TEST_F (Q2080ModelTest, TheBoxesShowTheButtonParametersAndTheDirectionsTheirValues)
    {
        // By parameter type 0-4 (assign, CC, behaviour, off/centre, on/end); -1: none.
        const struct
        {
            int type;
            int parameter[5];
        } maps[] {
            { common, { -1, -1, -1, -1, -1 } },
            { keyboard, { -1, -1, -1, -1, -1 } },
            { upper, { 0, 1, -1, 2, 3 } },
            { lower, { 0, 1, -1, 2, 3 } },
            { joystickButton, { 0, 1, 2, 3, 4 } },
            { sustainButton, { 0, 1, 2, 3, 4 } },
            { arpeggiator, { -1, -1, -1, -1, -1 } },
        };
        for (const auto& map : maps)
        {
            for (int parameterType = 0; parameterType < 5; ++parameterType)
            {
                int found = 99;
                const bool has = accessor->findParameterOfType (found, &scene, map.type, 0, parameterType);
                EXPECT_EQ (has, map.parameter[parameterType] >= 0) << map.type << "/" << parameterType;
                EXPECT_EQ (found, has ? map.parameter[parameterType] : 99) << "a miss leaves the id alone";
            }

            int found = 99;
            EXPECT_FALSE (accessor->findParameterOfType (found, &scene, map.type, 0, 5));
            EXPECT_FALSE (accessor->findParameterOfType (found, &scene, map.type, 0, -1));
        }
    }

    TEST_F (Q2080ModelTest, TheSustainButtonsBlockPastedOnTheJoystickButtonCopiesItsFiveBytes)
    {
        for (int i = 0; i < 5; ++i)
            scene.getData()[40 + i] = (juce::uint8) (10 + i);

        // The sustain button carries the joystick button's edit type (5).
        const ParameterInformation sustain (5, sustainButton, 0), joystick (5, joystickButton, 0);
        const auto block = accessor->getParameterBlock (&scene, sustain);
        EXPECT_EQ (block.modelId, model_traits::q2080.modelId);
        EXPECT_EQ (block.editType, 5);
        EXPECT_EQ (block.sourceControllerType, sustainButton);
        EXPECT_EQ (pairsOf (block), (std::vector<std::pair<int, int>> { { 0, 10 }, { 1, 11 }, { 2, 12 }, { 3, 13 }, { 4, 14 } }));

        auto target = Q2080SceneData();
        accessor->setParameterBlock (&target, joystick, block);
        for (int i = 0; i < 256; ++i)
        {
            const auto expected = i >= 32 && i <= 36 ? 10 + i - 32 : q2080::getDefaultSceneImage()[(size_t) i];
            EXPECT_EQ (target.getData()[i], expected) << "byte " << i;
        }

        // A block of another model changes nothing.
        auto foreign = block;
        foreign.modelId = model_traits::q2040.modelId;
        auto untouched = Q2080SceneData();
        accessor->setParameterBlock (&untouched, joystick, foreign);
        EXPECT_EQ (std::memcmp (untouched.getData(), q2080::getDefaultSceneImage().data(), 256), 0);

        // The lists go by edit type: the arpeggiator's eight; an edit type
        // without a page only the header.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (7, arpeggiator, 0)).size(), 8);
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (1, common, 0)).size(), 1);
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (0, sustainButton, 0)).size(), 0);
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (8, sustainButton, 0)).size(), 0);

        // Reset takes the factory bytes back for the target's own controller.
        accessor->initialiseParameterBlock (&target, joystick);
        EXPECT_EQ (std::memcmp (target.getData(), q2080::getDefaultSceneImage().data(), 256), 0);
    }

    TEST_F (Q2080ModelTest, TextsAndTheirGaps)
    {
        EXPECT_EQ (accessor->getControllerName (&scene, sustainButton), "Sustain Button");
        EXPECT_EQ (accessor->getParameterName (&scene, joystickButton, 0, 2), "Button Behavior");
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 1, 8), "Const");
        EXPECT_EQ (accessor->getValueText (&scene, upper, 0, 0, 1), "Enable");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, sustainButton, 0, 1), "64");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, 5), "Auto");
        EXPECT_EQ (accessor->getValueText (&scene, arpeggiator, 0, 4, 3), "Down");

        // The tempo's low byte is named "BPM " (with its blank), its high byte
        // "Arpeggiator Type"; the type itself names item 29, which is not there.
        EXPECT_EQ (accessor->getParameterName (&scene, arpeggiator, 0, 6), "BPM ");
        EXPECT_EQ (accessor->getParameterName (&scene, arpeggiator, 0, 7), "Arpeggiator Type");
        EXPECT_EQ (accessor->getParameterName (&scene, arpeggiator, 0, 4), juce::String());

        // The resolution, key sync and tempo name lists the strings do not have.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, 0), juce::String());
        EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, 2), juce::String());
        EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, 6), juce::String());
        EXPECT_EQ (strings->getNumItems ("KeySync"), 2);

        EXPECT_EQ (accessor->getName (scene), juce::String());
        accessor->setName (scene, "Name");
        EXPECT_EQ (std::memcmp (scene.getData(), q2080::getDefaultSceneImage().data(), 256), 0) << "the scene has no name";
    }
}
