// Each built model's editor: its boxes on its panel picture and a page for
// every edit type, each control offering its parameter's range.

#include "ContractFixture.h"

#include "core/roles/GuiController.h"
#include "gui/edit/LabelledRowsEditPage.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"

#include <algorithm>

using namespace contract;

namespace
{
    class ModelPageContractTest : public ModelFixture
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (ImageResourceManager::acquire(), nullptr);
            ModelFixture::SetUp();
        }

        void TearDown() override
        {
            ModelFixture::TearDown();
            ImageResourceManager::release();
        }

        juce::Array<ParameterInformation*> controllersOf (int editType) const
        {
            juce::Array<ParameterInformation*> targets;
            for (int c = 0; c < gui().getNumControllers(); ++c)
                if (gui().getController (c)->editType == editType)
                    targets.add (gui().getController (c));
            return targets;
        }

        const RangeException* findException (int editType, const juce::String& control) const
        {
            for (const auto& exception : built->rangeExceptions)
                if (exception.editType == editType && control == juce::String (exception.control))
                    return &exception;
            return nullptr;
        }
    };
}

TEST_P (ModelPageContractTest, EveryPanelBoxLiesInsideThePanelPicture)
{
    const auto panel = gui().getPanelImage();
    ASSERT_TRUE (panel.isValid());
    EXPECT_EQ (panel.getWidth(), built->panelWidth);
    EXPECT_EQ (panel.getHeight(), built->panelHeight);

    ParameterDisplayComponentHolder holder (&gui());
    ASSERT_EQ (holder.getNumDisplays(), gui().getNumControllers());
    for (int i = 0; i < holder.getNumDisplays(); ++i)
    {
        const auto* display = holder.getDisplay (i);
        ASSERT_NE (display, nullptr);
        const auto bounds = display->getBounds();
        EXPECT_TRUE (panel.getBounds().withBottom (panel.getHeight() + built->boxesBelowPicture).contains (bounds))
            << "box " << i << " at " << bounds.toString();
        EXPECT_EQ (display->getIndex(), i);
    }
}

TEST_P (ModelPageContractTest, EveryEditTypeBuildsItsPageAndNoOtherDoes)
{
    const int editTypes = gui().getNumEditTypes();
    ASSERT_GT (editTypes, 1);

    const auto& withoutControllers = built->editTypesWithoutControllers;
    for (int editType = 1; editType < editTypes; ++editType)
    {
        const auto targets = controllersOf (editType);
        const bool listed = std::find (withoutControllers.begin(), withoutControllers.end(), editType) != withoutControllers.end();
        EXPECT_EQ (targets.isEmpty(), listed) << "edit type " << editType << (listed ? " was to edit no controller" : " edits no controller");
        std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
        EXPECT_NE (page, nullptr) << "edit type " << editType;
    }

    for (const int none : { 0, editTypes, -1 })
    {
        std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (none, controllersOf (1)));
        EXPECT_EQ (page, nullptr) << "edit type " << none;
    }
}

TEST_P (ModelPageContractTest, EveryPageControlOffersItsParametersRange)
{
    auto* scene = environment->getCurrentSceneData();
    ASSERT_NE (scene, nullptr);

    for (int editType = 1; editType < gui().getNumEditTypes(); ++editType)
    {
        const auto targets = controllersOf (editType);
        std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
        auto* rowsPage = dynamic_cast<LabelledRowsEditPage*> (page.get());
        if (rowsPage == nullptr)
            continue;

        for (const auto& row : rowsPage->getRows())
        {
            if (row.parameterId < 0)
                continue;

            const auto name = row.control->getName();
            SCOPED_TRACE (::testing::Message() << "edit type " << editType << ", " << name);

            // A name kept by bytes edits one character per parameter: each
            // of them a 7-bit character of the controller.
            if (row.kind == RowKind::nameBytes)
            {
                ASSERT_GT (row.length, 1);
                for (auto* target : targets)
                    for (int id = row.parameterId; id < row.parameterId + row.length; ++id)
                    {
                        ParameterTableEntry entry;
                        ASSERT_TRUE (table().findEntry (entry, target->controllerType, target->controllerIndex, id)) << "character " << id;
                        EXPECT_EQ (accessor().getMinValue (scene, target->controllerType, target->controllerIndex, id), 0);
                        EXPECT_EQ (accessor().getMaxValue (scene, target->controllerType, target->controllerIndex, id), 127);
                    }
                continue;
            }

            for (auto* target : targets)
            {
                ParameterTableEntry entry;
                ASSERT_TRUE (table().findEntry (entry, target->controllerType, target->controllerIndex, row.parameterId))
                    << "the page edits a parameter the controller lacks";

                const int minimum = accessor().getMinValue (scene, target->controllerType, target->controllerIndex, row.parameterId);
                const int maximum = accessor().getMaxValue (scene, target->controllerType, target->controllerIndex, row.parameterId);

                std::pair<int, int> offered; // lowest and highest value offered
                if (auto* slider = dynamic_cast<juce::Slider*> (row.control))
                    offered = { (int) slider->getMinimum(), (int) slider->getMaximum() };
                else if (auto* combo = dynamic_cast<juce::ComboBox*> (row.control))
                    offered = { 0, combo->getNumItems() - 1 };
                else if (dynamic_cast<juce::ToggleButton*> (row.control) != nullptr)
                    offered = { 0, 1 };

                if (const auto* exception = findException (editType, name))
                {
                    EXPECT_EQ (offered, std::make_pair (exception->minimum, exception->maximum));
                    EXPECT_GE (offered.first, minimum);
                    if (exception->offPastTheRow)
                        EXPECT_EQ (offered.second, maximum + 1) << "only the one value for off lies past the row";
                    else
                        EXPECT_LE (offered.second, maximum);
                }
                else
                {
                    EXPECT_EQ (offered, std::make_pair (minimum, maximum));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelPageContractTest, builtModelSupports(), nameOf);
