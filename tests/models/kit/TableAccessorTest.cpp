// The kit's table-driven accessor on a small table of its own: what every
// model gets without writing it (values, ranges, texts, numbering, default
// blocks, the name field, the wheel map), for scenes and global data alike.

#include "models/kit/TableAccessor.h"
#include "BlockPairs.h"

#include "core/data/Data.h"
#include "core/resources/StringTable.h"
#include "models/kit/StandardData.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using model_fixture::pairsOf;

namespace
{
    // Type 0: a name of 4 characters at 0 and a choice at 4; type 1: three
    // pads of two parameters at 8 + 2i, the second a bit field.
    const ParameterTableEntry commonRows[] {
        { 0, 4, 0, 0xff, 0, 2, 0, 3, "Mode" },
    };
    const ParameterTableEntry padRows[] {
        { 1, 0, 0, 0xff, 0, 127, 0, 1, "Value" },
        { 2, 1, 4, 0x03, 0, 3, 0, 3, "Mode" },
    };

    const std::array<juce::uint8, 16> image { 'N', 'a', 'm', 'e', 1, 0, 0, 0, 10, 0x10, 20, 0x20, 30, 0x30, 0, 0 };

    std::unique_ptr<SceneParameterTable> makeTable()
    {
        return std::make_unique<StandardParameterTable> (std::vector<ControllerTypeLayout> {
            { commonRows, 1, 0, 0 },
            { padRows, 3, 8, 2 },
        });
    }

    constexpr NameField fourCharacters { 0, 4 };

    template <typename Accessor>
    std::unique_ptr<Accessor> makeAccessor (TableAccessorRules rules = { {}, {}, fourCharacters })
    {
        return std::make_unique<Accessor> (model_traits::q2010, makeTable(), std::make_unique<ImageSceneData> (image), nullptr, rules);
    }

}

TEST (TableAccessor, NumbersControllersOfATypeWithSeveral)
{
    const auto accessor = makeAccessor<TableSceneDataAccessor>();
    EXPECT_EQ (accessor->getControllerNumberText (nullptr, 0, 0), "");
    EXPECT_EQ (accessor->getControllerNumberText (nullptr, 1, 0), "1");
    EXPECT_EQ (accessor->getControllerNumberText (nullptr, 1, 2), "3");
    EXPECT_EQ (accessor->getControllerNumberText (nullptr, 7, 0), "");
}

TEST (TableAccessor, ValuesComeFromTheirBitsAndEverythingIsEnabled)
{
    const auto accessor = makeAccessor<TableSceneDataAccessor>();
    ImageSceneData scene (image);

    EXPECT_EQ (accessor->getValue (&scene, 1, 2, 0), 30);
    EXPECT_EQ (accessor->getValue (&scene, 1, 2, 1), 3); // 0x30 >> 4
    accessor->setValue (&scene, 1, 0, 1, 2);
    EXPECT_EQ (scene.getData()[9], 0x20);
    EXPECT_EQ (accessor->getMaxValue (&scene, 1, 0, 1), 3);
    EXPECT_EQ (accessor->getMinValue (&scene, 1, 3, 0), 0) << "no such pad";
    EXPECT_TRUE (accessor->isParameterEnabled (&scene, 1, 0, 1));
    EXPECT_EQ (accessor->getValueText (&scene, 1, 0, 0, 5), "") << "no string table, no texts";
}

TEST (TableAccessor, BlocksKeepEveryParameterOfTheTypeUnlessOrdersAreGiven)
{
    ImageSceneData scene (image);
    const auto everything = makeAccessor<TableSceneDataAccessor>();

    const auto padBlock = everything->getParameterBlock (&scene, ParameterInformation (2, 1, 1));
    EXPECT_EQ (padBlock.modelId, model_traits::q2010.modelId);
    EXPECT_EQ (pairsOf (padBlock), (std::vector<std::pair<int, int>> { { 0, 20 }, { 1, 2 } }));
    EXPECT_EQ (everything->getParameterBlock (&scene, ParameterInformation (0, 1, 1)).size(), 0) << "edit type 0 is no page";

    // With orders, only the listed edit types have blocks, in their order.
    static constexpr int padOrder[] { 1, 0 };
    static constexpr BlockOrder orders[] { { 2, padOrder } };
    const auto ordered = makeAccessor<TableSceneDataAccessor> ({ orders, {}, {} });
    EXPECT_EQ (pairsOf (ordered->getParameterBlock (&scene, ParameterInformation (2, 1, 1))),
               (std::vector<std::pair<int, int>> { { 1, 2 }, { 0, 20 } }));
    EXPECT_EQ (ordered->getParameterBlock (&scene, ParameterInformation (1, 0, 0)).size(), 0);

    // Reset from the accessor's own defaults, only that controller.
    scene.getData()[10] = 99;
    scene.getData()[12] = 98;
    ordered->initialiseParameterBlock (&scene, ParameterInformation (2, 1, 1));
    EXPECT_EQ (scene.getData()[10], 20);
    EXPECT_EQ (scene.getData()[12], 98);
}

TEST (TableAccessor, TheNameFieldHoldsAsciiPaddedWithBlanks)
{
    const auto accessor = makeAccessor<TableSceneDataAccessor>();
    ImageSceneData scene (image);
    EXPECT_EQ (accessor->getName (scene), "Name");

    accessor->setName (scene, "Drumkit");
    EXPECT_EQ (accessor->getName (scene), "Drum");
    EXPECT_EQ (scene.getData()[4], 1) << "the field ends at its width";

    accessor->setName (scene, "Ab");
    EXPECT_EQ (juce::String ((const char*) scene.getData(), 4), "Ab  ");
    EXPECT_EQ (accessor->getName (scene), "Ab");

    accessor->setName (scene, juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ (accessor->getName (scene), "Ab") << "a name that is not ASCII is refused";

    // A character cut at the field's end does not count against the name.
    accessor->setName (scene, juce::String::fromUTF8 ("abc\xc3\xa9"));
    EXPECT_EQ (accessor->getName (scene), "abc");

    // A model that cuts at the byte refuses that name: its fourth byte is not ASCII.
    constexpr NameField cutAtByte { 0, 4, false };
    const auto byBytes = makeAccessor<TableSceneDataAccessor> ({ {}, {}, cutAtByte });
    byBytes->setName (scene, juce::String::fromUTF8 ("xyz\xc3\xa9"));
    EXPECT_EQ (byBytes->getName (scene), "abc");
    byBytes->setName (scene, "wxyzw");
    EXPECT_EQ (byBytes->getName (scene), "wxyz");

    const auto nameless = makeAccessor<TableSceneDataAccessor> ({});
    nameless->setName (scene, "Zz");
    EXPECT_EQ (nameless->getName (scene), "");
    EXPECT_EQ (accessor->getName (scene), "wxyz");
}

TEST (TableAccessor, NameBytesBeyondAsciiReadAsOutsideText)
{
    // The device keeps 7-bit characters, one a byte. What a file or a dump
    // brings beyond them reads as any name from outside: a UTF-8 letter as
    // itself, every other stretch as a mark. The name still ends at its
    // first zero byte and loses its trailing blanks.
    constexpr NameField twelve { 0, 12 };
    const auto scene = makeAccessor<TableSceneDataAccessor> ({ {}, {}, twelve });
    const auto global = makeAccessor<TableGlobalParameterDataAccessor> ({ {}, {}, twelve });
    for (const auto& c : test_support::outsideBytesCases())
    {
        ASSERT_LE (c.bytes.size(), 12u) << c.what;
        ImageSceneData sceneData (image);
        ImageGlobalData globalData (image);
        for (Data* data : { static_cast<Data*> (&sceneData), static_cast<Data*> (&globalData) })
        {
            std::fill_n (data->getData(), 12, ' ');
            std::copy (c.bytes.begin(), c.bytes.end(), data->getData());
        }
        EXPECT_EQ (scene->getName (sceneData), test_support::textOf (c.shownToZero)) << c.what;
        EXPECT_EQ (global->getName (globalData), test_support::textOf (c.shownToZero)) << c.what;
    }
}

TEST (TableAccessor, TheWheelStepsWhatTheMapNames)
{
    static constexpr int padWheel[] { 0, -1, 1 };
    static constexpr WheelMap wheel[] { { 1, padWheel } };
    const auto accessor = makeAccessor<TableSceneDataAccessor> ({ {}, wheel, {} });

    int id = 7;
    EXPECT_TRUE (accessor->findParameterOfType (id, nullptr, 1, 0, 2));
    EXPECT_EQ (id, 1);
    id = 7;
    EXPECT_FALSE (accessor->findParameterOfType (id, nullptr, 1, 0, 1));
    EXPECT_FALSE (accessor->findParameterOfType (id, nullptr, 1, 0, 3));
    EXPECT_FALSE (accessor->findParameterOfType (id, nullptr, 0, 0, 0));
    EXPECT_EQ (id, 7);
}

TEST (TableAccessor, ARuleMakesParametersHangOnTheirControllersSwitch)
{
    // A pad's number counts only while its mode (bits 4-5 of its second byte) is 2.
    static constexpr EnableRule rules[] { { 1, 0, 0, 1, 2 } };
    const auto accessor = makeAccessor<TableSceneDataAccessor> ({ {}, {}, {}, rules });
    ImageSceneData scene (image);

    // Pad modes 1, 2, 3 from the image: only pad 1's number counts.
    EXPECT_FALSE (accessor->isParameterEnabled (&scene, 1, 0, 0));
    EXPECT_TRUE (accessor->isParameterEnabled (&scene, 1, 1, 0));
    EXPECT_FALSE (accessor->isParameterEnabled (&scene, 1, 2, 0));

    // The switch itself, other types and parameters outside the rule always count.
    EXPECT_TRUE (accessor->isParameterEnabled (&scene, 1, 0, 1));
    EXPECT_TRUE (accessor->isParameterEnabled (&scene, 0, 0, 0));

    accessor->setValue (&scene, 1, 0, 1, 2);
    EXPECT_TRUE (accessor->isParameterEnabled (&scene, 1, 0, 0));
}

TEST (TableAccessor, TheGlobalRoleAnswersTheSameWay)
{
    const auto global = makeAccessor<TableGlobalParameterDataAccessor>();
    ImageGlobalData data (image);
    EXPECT_EQ (global->getValue (&data, 1, 1, 0), 20);
    EXPECT_EQ (global->getName (data), "Name");
    EXPECT_EQ (global->getControllerNumberText (&data, 1, 0), "1");
}

namespace
{
    /** A model whose shown value is the stored one plus one. */
    class OffsetAccessor : public TableSceneDataAccessor
    {
    public:
        OffsetAccessor() : TableSceneDataAccessor (model_traits::q2010, makeTable(), std::make_unique<ImageSceneData> (image), nullptr) {}

        int getValue (const Data* data, int type, int index, int id) const override
        {
            return TableSceneDataAccessor::getValue (data, type, index, id) + 1;
        }

        juce::String getValueText (const Data*, int, int, int, int value) const override { return juce::String (value); }
    };
}

TEST (TableAccessor, TheCurrentTextIsThatOfTheShownValue)
{
    OffsetAccessor accessor;
    ImageSceneData scene (image);
    EXPECT_EQ (accessor.getCurrentValueText (&scene, 1, 0, 0), "11");
    EXPECT_EQ (accessor.getRawValue (&scene, 1, 0, 0), 10);
}
