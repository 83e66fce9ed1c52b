/*
 * Checks the embedded resource index and the CVWBResource loaders built on it. ResourceIndex::find
 * turns an exact index name such as LocalizableStrings_xml into an entry with exists, data and
 * size. getAllNames lists the index, and getOriginalFileName maps an index name back to a file
 * name. CVWBResource takes a name and a type separately, and the tests expect "LocalizableStrings"
 * with "xml2" to reach the LocalizableStrings_xml2 entry. A missing or unusable resource is
 * expected to come back as -1, nullptr or a null image.
 */
#include "core/resources/ResourceIndex.h"
#include "core/resources/CVWBResource.h"

#include <gtest/gtest.h>

namespace
{
    // The resource index, name by name.
    const char* const indexNames[] = {
        "LocalizableStrings_xml",
        "LocalizableStrings_xml2",
        "enUS_txt",
        "jaJP_txt",
        "NotoSansJPRegular_otf",
        "RobotoRegular_ttf",
        "Q2010ParameterStrings_xml",
        "Q2020ParameterStrings_xml",
        "Q2030ParameterStrings_xml",
        "Q2040ParameterStrings_xml",
        "Q2050ParameterStrings_xml",
        "Q2060ParameterStrings_xml",
        "Q2070ParameterStrings_xml",
        "Q2080ParameterStrings_xml",
        "Q2090ParameterStrings_xml",
        "Q2110ParameterStrings_xml",
        "Q2120ParameterStrings_xml",
        "Q2130ParameterStrings_xml",
        "Q2140ParameterStrings_xml",
        "Q2151ParameterStrings_xml",
        "q2010ListIcon_png",
        "q2010Panel_png",
        "q2010SmallImage_png",
        "q2020ListIcon_png",
        "q2020Panel_png",
        "q2020SmallImage_png",
        "q2030ListIcon_png",
        "q2030Panel_png",
        "q2030SmallImage_png",
        "q2040ListIcon_png",
        "Q2040Panel_png",
        "Q2040SmallImage_png",
        "q2050ListIcon_png",
        "q2050Panel_png",
        "q2050SmallImage_png",
        "q2060ListIcon_png",
        "q2060Panel_png",
        "q2060SmallImage_png",
        "q2070ListIcon_png",
        "q2070Panel_png",
        "q2070SmallImage_png",
        "q2080ListIcon_png",
        "Q2080Panel_png",
        "Q2080SmallImage_png",
        "q2090ListIcon_png",
        "q2090Panel_png",
        "q2090SmallImage_png",
        "q2100ListIcon_png",
        "q2100Panel_png",
        "q2100SmallImage_png",
        "q2110ListIcon_png",
        "q2110Panel_png",
        "q2110SmallImage_png",
        "q2120ListIcon_png",
        "q2120Panel_png",
        "q2120SmallImage_png",
        "q2130ListIcon_png",
        "Q2130Panel_png",
        "Q2130SmallImage_png",
        "q2140ListIcon_png",
        "Q2140Panel_png",
        "Q2140SmallImage_png",
        "q2110CalibrationPanel_png",
        "q2110CalibrationPointTopLeft_png",
        "q2110CalibrationPointBottomRight_png",
        "q2150ListIcon_png",
        "IconApplication_png",
        "AboutScreen_png",
        "ApplicationIcon_png",
        "SplashScreen_png",
        "BundleSoftwareBanner_png",
        "BundleSoftwareBannerOver_png",
        "tab_on_png",
        "tab_off_png",
        "tab_enabled_edge_left_png",
        "tab_enabled_edge_right_png",
        "tab_disabled_edge_left_png",
        "tab_disabled_edge_right_png",
        "q2150_product_image_top_png",
        "q2150_product_image_top_project_disabled_png",
        "q2150_tab_enabled_edge_left_png",
        "q2150_tab_enabled_edge_right_png",
        "q2150_control_raw0_bin",
        "q2150_control_raw1_bin",
        "q2150_control_raw2_bin",
        "q2150_control_raw3_bin",
        "q2150_control_raw4_bin",
        "q2150_control_raw5_bin",
        "q2150_control_raw6_bin",
        "q2150_control_raw7_bin",
        "q2150_control_raw8_bin",
        "q2150_control_raw9_bin",
        "q2150_control_raw10_bin",
        "q2150_control_raw11_bin",
        "q2150_control_raw12_bin",
        "q2150_control_raw13_bin",
        "q2150_control_raw14_bin",
        "q2150_control_raw15_bin",
        "q2150_global_raw_bin",
        "q2150_factory_reset_data_ostr",
        "IconApplication_icns",
        "IconQ2010SceneData_icns",
        "IconQ2020Global_icns",
        "IconQ2020SceneData_icns",
        "IconQ2020SceneSet_icns",
        "IconQ2030SceneData_icns",
        "IconQ2030SceneSet_icns",
        "IconQ2040SceneData_icns",
        "IconQ2050SceneData_icns",
        "IconQ2060Global_icns",
        "IconQ2060SceneData_icns",
        "IconQ2060SceneSet_icns",
        "IconQ2070SceneData_icns",
        "IconQ2080SceneData_icns",
        "IconQ2090GlobalData_icns",
        "IconQ2090SceneData_icns",
        "IconQ2090SceneSet_icns",
        "IconQ2100GlobalData_icns",
        "IconQ2100SceneData_icns",
        "IconQ2100SceneSet_icns",
        "IconQ2110GlobalData_icns",
        "IconQ2110SceneData_icns",
        "IconQ2110SceneSet_icns",
        "IconQ2120GlobalData_icns",
        "IconQ2120SceneData_icns",
        "IconQ2120SceneSet_icns",
        "IconQ2130SceneData_icns",
        "IconQ2140SceneData_icns",
        "iconQ2150All_icns",
        "iconQ2150ControlMapping_icns",
        "iconQ2150Project_icns",
        "iconQ2150Scale_icns",
    };
}

TEST (ResourceIndex, HoldsEveryResourceOfTheIndex)
{
    // Pins the list length at 132, so a name added to or dropped from indexNames is noticed.
    EXPECT_EQ (std::size (indexNames), size_t (132));

    for (auto* name : indexNames)
    {
        SCOPED_TRACE (name);
        const auto entry = ResourceIndex::find (name);
        // exists is checked apart from size, because an entry can exist with zero bytes, as
        // Q2151ParameterStrings_xml does.
        EXPECT_TRUE (entry.exists());

        // Only Q2151's text lists are empty.
        if (juce::String (name) == "Q2151ParameterStrings_xml")
        {
            EXPECT_EQ (entry.size, 0);
        }
        else
        {
            EXPECT_GT (entry.size, 0);
        }
    }

    juce::StringArray expected;
    for (auto* name : indexNames)
        expected.add (name);

    // Covers the other direction: the loop above shows every listed name is found, and this one
    // shows the index reports no name outside the list.
    auto all = ResourceIndex::getAllNames();
    for (auto& name : all)
        EXPECT_TRUE (expected.contains (name)) << "resource not in the index: " << name;
}

TEST (ResourceIndex, AnswersTheOriginalFileName)
{
    EXPECT_EQ (ResourceIndex::getOriginalFileName ("LocalizableStrings_xml"), "LocalizableStrings.xml");
    // Two index names can share one original file name, so the mapping runs only from index name
    // to file name.
    EXPECT_EQ (ResourceIndex::getOriginalFileName ("LocalizableStrings_xml2"), "LocalizableStrings.xml");
    // The file name cannot be rebuilt from the index name by swapping the last underscore for a
    // dot, as this hyphenated name shows.
    EXPECT_EQ (ResourceIndex::getOriginalFileName ("IconApplication_icns"), "Icon-Application.icns");
    EXPECT_EQ (ResourceIndex::getOriginalFileName ("enUS_txt"), "enUS.txt");
    // An unknown name gives an empty string rather than a guessed file name.
    EXPECT_EQ (ResourceIndex::getOriginalFileName ("NoSuchResource_png"), juce::String());
}

TEST (ResourceIndex, UnknownNamesFindNothing)
{
    // Matching is exact. The empty name, a missing suffix, an extra digit, different letter case
    // and a trailing space each fail to find an entry.
    for (auto* name : { "", "LocalizableStrings", "LocalizableStrings_xml3", "localizablestrings_xml",
                        "q2010panel_png", "LocalizableStrings_xml " })
    {
        SCOPED_TRACE (name);
        const auto entry = ResourceIndex::find (name);
        EXPECT_FALSE (entry.exists());
        // A missing entry reports size 0 as well as exists() being false.
        EXPECT_EQ (entry.size, 0);
    }
}

TEST (ResourceIndex, DocumentIconsAreIconFamilies)
{
    const auto entry = ResourceIndex::find ("IconQ2020SceneSet_icns");
    ASSERT_TRUE (entry.exists());
    // The whole resource is eight bytes, compared byte for byte below. The explicit length keeps
    // the embedded zero bytes that a plain C string would cut short.
    ASSERT_EQ (entry.size, 8);
    EXPECT_EQ (juce::MemoryBlock (entry.data, 8), juce::MemoryBlock ("icns\0\0\0\x08", 8));
}

TEST (CVWBResourceLoading, ResourcesByNameAndType)
{
    CVWBResource resource ("en");

    int size = 0;
    juce::MemoryBlock bytes;
    // A null buffer asks for the size only, and the size is both returned and written to the
    // out-parameter.
    EXPECT_EQ (resource.GetResource ("IconQ2010SceneData", "icns", nullptr, size), 8);
    EXPECT_EQ (size, 8);
    EXPECT_EQ (resource.GetResource ("IconQ2010SceneData", "icns", &bytes, size), 8);
    EXPECT_EQ (bytes, juce::MemoryBlock ("icns\0\0\0\x08", 8));

    // A missing resource answers -1 in both places, so callers can test either the return value or
    // the out-parameter.
    EXPECT_EQ (resource.GetResource ("Missing", "png", &bytes, size), -1);
    EXPECT_EQ (size, -1);

    auto xml = resource.LoadXml ("LocalizableStrings", "xml2");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("Language"), "ja");

    // An empty resource, bytes that are not XML and an unknown name fail for different reasons,
    // yet all three give nullptr.
    EXPECT_EQ (resource.LoadXml ("Q2151ParameterStrings", "xml"), nullptr); // empty
    EXPECT_EQ (resource.LoadXml ("enUS", "txt"), nullptr); // not XML
    EXPECT_EQ (resource.LoadXml ("Missing", "xml"), nullptr);
}

TEST (CVWBResourceLoading, Images)
{
    CVWBResource resource ("en");

    EXPECT_TRUE (resource.LoadImage ("NoSuchPicture", "png").isNull());
    // An existing resource whose bytes are not a picture gives a null image, just as a missing one
    // does.
    EXPECT_TRUE (resource.LoadImage ("LocalizableStrings", "xml").isNull()); // not a picture

    const auto icon = resource.LoadImage ("q2010ListIcon", "png");
    EXPECT_TRUE (icon.isValid());
    // A valid image with a positive width shows that the PNG bytes were actually decoded, not just
    // found.
    EXPECT_GT (icon.getWidth(), 0);
}
