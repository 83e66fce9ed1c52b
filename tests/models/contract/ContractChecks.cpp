/*
 * Runs a model's scene parameter table through each GUI controller's block operations, by byte
 * comparison. For every controller, a patterned scene is copied into a block, the block is pasted
 * onto a factory scene, a block marked with another model id is pasted, and a patterned scene is
 * reset. The bits each controller owns are worked out from the table, so every check can require
 * that bytes outside them stay as they were. Only the table-based scene accessor is supported; any
 * other ends the check at once.
 */
#include "ContractChecks.h"

#include "BlockPairs.h"

#include "core/data/DataCenter.h"
#include "core/roles/GuiController.h"
#include "models/kit/TableAccessor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace contract
{
    namespace
    {
        // Copies the bytes so whole scenes compare in a single EXPECT_EQ.
        std::vector<juce::uint8> bytesIn (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

        /** Every byte different from its neighbours and from the defaults, high bits included. */
        void fillWithBytePattern (Data& data, int seed)
        {
            // Neighbouring bytes differ by 37 mod 256, and each seed shifts the whole pattern by
            // 101: seed 0 gives 11, 48, 85, …
            for (int i = 0; i < data.getSize(); ++i)
                data.getData()[i] = (juce::uint8) (i * 37 + seed * 101 + 11);
        }

        /** Which bits of each byte the parameters of a controller own. */
        std::vector<juce::uint8> bitsOwnedBy (const SceneParameterTable& table, int sceneSize,
                                              const ParameterInformation& controller, const ParameterBlockData& block)
        {
            // Each of the block's parameters found in the table ORs its shifted mask into its
            // byte, cut to 8 bits: mask 0x3 with shift 4 owns 0x30. Parameters missing from the
            // table own nothing.
            std::vector<juce::uint8> owned ((size_t) sceneSize, 0);
            for (int i = 0; i < block.size(); ++i)
            {
                ParameterPair pair;
                block.getPair (pair, i);
                ParameterTableEntry row;
                if (table.findEntry (row, controller.controllerType, controller.controllerIndex, pair.parameterId))
                    owned[(size_t) row.byteOffset] |= (juce::uint8) ((row.mask << row.bitShift) & 0xff);
            }
            return owned;
        }
    }

    void checkEveryControllersBlock (DeviceEnvironment& environment, const ModelTraits& traits, std::span<const int> typesOutsideTheScene)
    {
        using model_fixture::pairsOf;

        auto& document = *environment.getDataCenter();
        auto& gui = *environment.getGuiController();
        // dynamic_cast gives null for any other accessor, and the assertion then ends the check.
        const auto* accessor = dynamic_cast<const TableSceneDataAccessor*> (environment.getSceneDataAccessor());
        ASSERT_NE (accessor, nullptr) << "the scene accessor is not on the kit";

        const auto& rows = accessor->getTable();
        // An untouched factory scene, the reference for the paste and foreign checks.
        const auto defaults = document.createSceneData();
        const int sceneSize = traits.sceneSize;

        ASSERT_GT (gui.getNumControllers(), 0);
        for (int c = 0; c < gui.getNumControllers(); ++c)
        {
            const auto& controller = *gui.getController (c);
            SCOPED_TRACE (::testing::Message() << "controller " << c << " (type " << controller.controllerType << " index "
                                               << controller.controllerIndex << ")");

            // Copy: the block says where it comes from and holds what the scene holds.
            auto source = document.createSceneData();
            fillWithBytePattern (*source, c);
            const auto block = accessor->getParameterBlock (source.get(), controller);
            EXPECT_EQ (block.modelId, traits.getSceneBlockModelId());
            EXPECT_EQ (block.editType, controller.editType);
            EXPECT_EQ (block.sourceControllerType, controller.controllerType);
            EXPECT_EQ (block.sourceControllerIndex, controller.controllerIndex);
            // Controllers kept outside the scene must copy nothing, and those with editType above
            // 0 must copy something; an editType of 0 inside the scene is not checked.
            const bool outsideTheScene = std::find (typesOutsideTheScene.begin(), typesOutsideTheScene.end(), controller.controllerType)
                != typesOutsideTheScene.end();
            if (outsideTheScene)
            {
                EXPECT_EQ (block.size(), 0) << "a value kept outside the scene was copied";
            }
            else if (controller.editType > 0)
            {
                EXPECT_GT (block.size(), 0) << "a controller with a page copies nothing";
            }

            const auto owned = bitsOwnedBy (rows, sceneSize, controller, block);

            // Paste onto a factory scene: the controller's bits take the block's
            // values, nothing else changes.
            auto target = document.createSceneData();
            accessor->setParameterBlock (target.get(), controller, block);
            EXPECT_EQ (pairsOf (accessor->getParameterBlock (target.get(), controller)), pairsOf (block));
            for (int i = 0; i < sceneSize; ++i)
                EXPECT_EQ ((target->getData()[i] ^ defaults->getData()[i]) & ~owned[(size_t) i], 0) << "byte " << i;

            // A block of another model (the next id) changes nothing.
            auto foreign = block;
            // The id wraps at the number of models, so the last model's block is marked 0.
            foreign.modelId = (block.modelId + 1) % (int) model_traits::all.size();
            auto untouched = document.createSceneData();
            accessor->setParameterBlock (untouched.get(), controller, foreign);
            EXPECT_EQ (bytesIn (*untouched), bytesIn (*defaults));

            // Reset: back to the values of the accessor's own defaults (a model
            // running on another's accessor takes that model's), nothing else
            // changes.
            auto reset = document.createSceneData();
            fillWithBytePattern (*reset, c);
            accessor->initialiseParameterBlock (reset.get(), controller);
            EXPECT_EQ (pairsOf (accessor->getParameterBlock (reset.get(), controller)),
                       pairsOf (accessor->getParameterBlock (&accessor->getDefaults(), controller)));
            for (int i = 0; i < sceneSize; ++i)
                EXPECT_EQ ((reset->getData()[i] ^ source->getData()[i]) & ~owned[(size_t) i], 0) << "byte " << i;
        }
    }
}
