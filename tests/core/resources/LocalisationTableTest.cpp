/*
 * Checks the bundled English and Japanese localisation tables and the lookups built on them. Raw
 * XML resources are parsed straight from ResourceIndex so that their key order can be compared
 * against tableKeys. CVWBResource objects are then used to check exact texts, how the locale picks
 * a table, missing keys and fonts. Some are made directly for a language code, and others are
 * acquired under a LANG value set through EnvironmentGuard. getLocalizedString and
 * getLocalizedFont are called inside withResourceUnderLocale, because the last test shows that
 * with no acquired object the key itself comes back instead of a text.
 */
#include "core/resources/CVWBResource.h"
#include "core/resources/ResourceIndex.h"

#include "platform/language/EnvironmentGuard.h"

#include <gtest/gtest.h>

namespace
{
    // The localisation keys, in table order.
    const char* const tableKeys[] = {
        "Common_Language",
        "Common_ApplicationName",
        "Common_ErrorDialogTitle",
        "Common_OK",
        "Common_Cancel",
        "Common_Yes",
        "Common_No",
        "Common_InternalError",
        "Common_UntitledFileName",
        "Common_WindowTitleModified",
        "Font_TargetList",
        "Font_TargetSelectItem",
        "Menu_Category_File",
        "Menu_Category_Edit",
        "Menu_Category_Communication",
        "Menu_Category_Help",
        "Menu_File_New",
        "Menu_File_Open",
        "Menu_File_Save",
        "Menu_File_SaveAs",
        "Menu_File_LoadSceneData",
        "Menu_File_SaveSceneData",
        "Menu_File_SaveSceneDumpSysEx",
        "Menu_File_SaveGlobalDumpSysEx",
        "Menu_Edit_Undo",
        "Menu_Edit_Redo",
        "Menu_Edit_Cut",
        "Menu_Edit_Copy",
        "Menu_Edit_Paste",
        "Menu_Edit_Clear",
        "Menu_Communication_ReceiveSceneSet",
        "Menu_Communication_WriteSceneSet",
        "Menu_Communication_ReceiveSceneData",
        "Menu_Communication_WriteSceneData",
        "Menu_Communication_ReceiveGlobalData",
        "Menu_Communication_WriteGlobalData",
        "Menu_Preferences",
        "Menu_DeviceSelect",
        "Menu_ShowAboutPage",
        "Menu_Quit",
        "Startup_FailedToStartApplication",
        "Startup_FailedToLaunchCoreMidiServer",
        "File_Dialog_OpenSceneSet_Title",
        "File_Dialog_SaveSceneSet_Title",
        "File_Dialog_OpenSceneData_Title",
        "File_Dialog_SaveSceneData_Title",
        "File_Dialog_OpenGlobalData_Title",
        "File_Dialog_SaveGlobalData_Title",
        "File_Dialog_SaveSceneDumpSysEx_Title",
        "File_Dialog_SaveGlobalDumpSysEx_Title",
        "File_Dialog_Size_Byte",
        "File_Dialog_Size_Bytes",
        "File_Dialog_Size_KB",
        "File_Dialog_Size_MB",
        "File_Dialog_Size_GB",
        "File_Dialog_Date_Format",
        "Exception_File_Unknown",
        "Exception_File_ReadError",
        "Exception_File_WriteError",
        "Exception_File_InvalidHeader",
        "Exception_File_DataSizeError",
        "Exception_File_UnexpectedEoF",
        "Exception_File_FailedToOpen",
        "Exception_File_NameNotText",
        "Connection_Dialog_Title",
        "Connection_Success_ReceiveSceneData",
        "Connection_Success_WriteSceneData",
        "Connection_Success_ReceiveSceneSet",
        "Connection_Success_WriteSceneSet",
        "Connection_Success_ReceiveGlobalData",
        "Connection_Success_WriteGlobalData",
        "Connection_Processing_ReceiveSceneData",
        "Connection_Processing_WriteSceneData",
        "Connection_Processing_ReceiveSceneSet",
        "Connection_Processing_WriteSceneSet",
        "Connection_Processing_ReceiveGlobalData",
        "Connection_Processing_WriteGlobalData",
        "Connection_Processing_ModeCheck",
        "Connection_Error_FailedToOpenPort",
        "Connection_Error_Timeout",
        "Connection_Error_UnsupportedDevice",
        "Connection_Error_ReceiveNak",
        "Connection_Error_ReceiveWriteError",
        "Connection_Error_ReceiveWriteError2Detail",
        "Connection_Error_MessageBroken",
        "Connection_Error_SendFailed",
        "Connection_Error_Mode",
        "Connection_Error_ModeDetail",
        "Connection_Error_CalibrationRunning",
        "FileDescription_Q2010SceneData",
        "FileDescription_Q2020SceneData",
        "FileDescription_Q2020SceneSet",
        "FileDescription_Q2020GlobalData",
        "FileDescription_Q2030SceneData",
        "FileDescription_Q2030SceneSet",
        "FileDescription_Q2040SceneData",
        "FileDescription_Q2050SceneData",
        "FileDescription_Q2060SceneData",
        "FileDescription_Q2060SceneSet",
        "FileDescription_Q2060GlobalData",
        "FileDescription_Q2070SceneData",
        "FileDescription_Q2080SceneData",
        "FileDescription_Q2090SceneData",
        "FileDescription_Q2090SceneSet",
        "FileDescription_Q2090GlobalData",
        "FileDescription_Q2100SceneData",
        "FileDescription_Q2100SceneSet",
        "FileDescription_Q2100GlobalData",
        "FileDescription_Q2110SceneData",
        "FileDescription_Q2110SceneSet",
        "FileDescription_Q2110GlobalData",
        "FileDescription_Q2120SceneData",
        "FileDescription_Q2120SceneSet",
        "FileDescription_Q2120GlobalData",
        "FileDescription_Q2130SceneData",
        "FileDescription_Q2140SceneData",
        "FileDescription_Q2151ProjectData",
        "DeviceName_Q2010",
        "DeviceName_Q2020",
        "DeviceName_Q2030",
        "DeviceName_Q2040",
        "DeviceName_Q2050",
        "DeviceName_Q2060",
        "DeviceName_Q2070",
        "DeviceName_Q2080",
        "DeviceName_Q2090",
        "DeviceName_Q2100",
        "DeviceName_Q2110",
        "DeviceName_Q2120",
        "DeviceName_Q2130",
        "DeviceName_Q2140",
        "DeviceName_Q2150",
        "DeviceSelect_ShowOnlyConnected",
        "DeviceSelect_SelectTargetDevice",
        "DeviceSelect_ListNotConnected",
        "DeviceSelect_ListMidiInHeader",
        "DeviceSelect_ListMidiOutHeader",
        "DeviceSelect_ListVersionHeader",
        "DeviceSelect_InfoMidiInHeader",
        "DeviceSelect_InfoMidiOutHeader",
        "DeviceSelect_InfoVersionHeader",
        "DeviceSelect_InfoNotConnected",
        "DeviceSelect_ManualSetting",
        "FileDiscardCheck_Title",
        "FileDiscardCheck_Message",
        "FileDiscardCheck_GlobalMessage",
        "PreferencesDialog_Title",
        "PreferencesDialog_GroupMidiPort",
        "PreferencesDialog_GroupOther",
        "PreferencesDialog_MidiPortManualSetting",
        "PreferencesDialog_MidiInPort",
        "PreferencesDialog_MidiOutPort",
        "PreferencesDialog_AutoReceive",
        "PreferencesDialog_WarningBeforeWriting",
        "WriteWarningDialog_Title",
        "WriteWarningDialog_DontConfirmNext",
        "WriteWarningDialog_Line1Pre",
        "WriteWarningDialog_Line1After",
        "WriteWarningDialog_Line2",
        "AboutDialog_VersionPrefix",
        "SceneSelect_GlobalButton",
        "Q2110_Calib_Title",
        "Q2110_Calib_Desc1_1",
        "Q2110_Calib_Desc1_2",
        "Q2110_Calib_Desc2_1",
        "Q2110_Calib_Desd2_2",
        "Q2110_Calib_Desc2_2",
        "Q2110_Calib_Desc3_1",
        "Q2110_Calib_Desc3_2",
        "Q2110_Calib_Desc4_1",
        "Q2110_Calib_Desc4_2",
        "Q2110_Calib_Desc5_1",
        "Q2110_Calib_Desc5_2",
        "Q2110_Calib_DeviceGone",
        "Q2110_Calib_CancelToEnd",
    };

    // Collects the tag name of each direct child of the table, in document order, so the result is
    // the table's keys in file order; deeper elements are not visited.
    juce::StringArray keysOf (const juce::XmlElement& table)
    {
        juce::StringArray keys;
        for (auto* entry : table.getChildIterator())
            keys.add (entry->getTagName());
        return keys;
    }

    // Looks a resource up by its index name and parses its bytes as XML, giving nullptr both for
    // an unknown name and for bytes that do not parse, so callers cannot tell the two cases apart.
    std::unique_ptr<juce::XmlElement> parseResource (const char* name)
    {
        const auto entry = ResourceIndex::find (name);
        if (! entry.exists())
            return nullptr;
        // The byte count bounds the UTF-8 decode, so the resource data need not end in a zero
        // byte.
        return juce::XmlDocument::parse (juce::String::fromUTF8 (entry.data, entry.size));
    }

    // Runs the body with a resource object made by the default constructor
    // under the given LANG, as Host makes it.
    template <typename Body>
    void withResourceUnderLocale (const char* lang, Body&& body)
    {
        EnvironmentGuard env;
        // setLocale is also given nullptr, by the unset case in UserLanguageChoosesTheTable.
        env.setLocale (lang);
        // An ASSERT failure returns from this helper only, so the body never runs without an
        // object and the calling test goes on with its next case.
        ASSERT_NE (CVWBResource::acquire(), nullptr);
        body();
        // Release has to follow the body, because MissingKeysAndMissingObject checks right after
        // the helper returns that peek() is null again.
        CVWBResource::release();
    }
}

// Reads both string tables as raw XML, without CVWBResource, so the check covers the files
// themselves rather than any lookup.
TEST (LocalisationTable, BothLanguagesHaveTheSameKeysInTheSameOrder)
{
    juce::StringArray expected;
    for (auto* key : tableKeys)
        expected.add (key);
    // Pins the length of tableKeys, so an entry added to or dropped from the list is caught and
    // not only a mismatch with the files.
    ASSERT_EQ (expected.size(), 175);

    auto english = parseResource ("LocalizableStrings_xml");
    auto japanese = parseResource ("LocalizableStrings_xml2");
    ASSERT_NE (english, nullptr);
    ASSERT_NE (japanese, nullptr);

    // Both files need the same root tag and a Language attribute that tells them apart. A failure
    // here also stops the text checks, because HasFailure below counts every earlier failure in
    // this test.
    EXPECT_TRUE (english->hasTagName ("Strings"));
    EXPECT_TRUE (japanese->hasTagName ("Strings"));
    EXPECT_EQ (english->getStringAttribute ("Language"), "en");
    EXPECT_EQ (japanese->getStringAttribute ("Language"), "ja");

    // One key a line, so that a failure shows the keys that differ.
    const auto lines = [] (const juce::StringArray& keys) { return keys.joinIntoString ("\n").toStdString(); };
    EXPECT_EQ (lines (keysOf (*english)), lines (expected)) << "the English file against tableKeys";
    EXPECT_EQ (lines (keysOf (*japanese)), lines (expected)) << "the Japanese file against tableKeys";
    if (HasFailure())
        return; // the entries below would not be the keys listed, or not be there

    // Every entry carries its text, and Japanese leaves nothing out that
    // English says.
    for (int i = 0; i < expected.size(); ++i)
    {
        // Names the key in any failure message, since the index alone would not say which entry
        // broke.
        SCOPED_TRACE (expected[i]);
        // Index i lines up with expected[i] in both files only because the key lists matched
        // above.
        auto* en = english->getChildElement (i);
        auto* ja = japanese->getChildElement (i);
        EXPECT_TRUE (en->hasAttribute ("Text"));
        EXPECT_TRUE (ja->hasAttribute ("Text"));
        // Japanese names the device first, so its lead-in before the name is empty.
        if (expected[i] != "WriteWarningDialog_Line1Pre")
        {
            // Only emptiness is compared, not the text itself. An entry such as
            // Q2110_Calib_Desc5_2, empty in both languages, passes, while a blank Japanese entry
            // under a filled English one fails.
            EXPECT_EQ (en->getStringAttribute ("Text").isEmpty(), ja->getStringAttribute ("Text").isEmpty());
        }
    }
}

TEST (LocalisationTable, TellingEntries)
{
    // These objects are built straight from a language code with no LANG involved, and both live
    // side by side for the whole test.
    CVWBResource en ("en");
    CVWBResource ja ("ja");
    ASSERT_TRUE (en.hasLocalisationTable());
    ASSERT_TRUE (ja.hasLocalisationTable());

    // A null japanese marks an entry whose Japanese text is not spelled out; for those the test
    // only demands that it differ from the English.
    struct Row
    {
        const char* key;
        const char* english;
        const char* japanese;
    };
    // Texts must match exactly, trailing spaces included. For example, DeviceName_Q2050 ends in a
    // space in English only, and Q2110_Calib_Desc5_2 is present but empty in both languages.
    const Row rows[] = {
        { "Common_Language", "en", "ja" },
        { "Common_ApplicationName", "Telm Plavion Editor", "Telm Plavion Editor" },
        { "Common_ErrorDialogTitle", "Error", "エラー" },
        { "Common_Cancel", "Cancel", "キャンセル" },
        { "Common_InternalError", "Internal Error...", nullptr },
        { "Common_UntitledFileName", "Untitled", nullptr },
        { "Common_WindowTitleModified", "*", "*" },
        { "Font_TargetList", "Arial", "Arial" },
        { "Font_TargetSelectItem", "Arial", "Arial" },
        { "DeviceName_Q2050", "Brasko2 ", "Brasko2" },
        { "DeviceName_Q2060", "Tolvin2 ", "Tolvin2" },
        { "DeviceName_Q2030", "Sarnek", "Sarnek" },
        { "Menu_Quit", "Quit TELM Plavion Editor", nullptr },
        { "Exception_File_InvalidHeader", "The file is not supported file.", nullptr },
        { "Connection_Error_Mode", "Telm Plavion Editor cannot communicate with the device while it is in Telm Native Mode.", nullptr },
        { "FileDescription_Q2030SceneData", "Sarnek Scene Data File", "Sarnek シーン・データ・ファイル" },
        { "FileDescription_Q2030SceneSet", "Sarnek Scene Set File", "Sarnek シーン・セット・ファイル" },
        { "FileDescription_Q2110GlobalData", "Brasko studio Global Data File", "Brasko studio グローバル・データ・ファイル" },
        { "File_Dialog_Size_Bytes", "bytes", "バイト" },
        { "File_Dialog_Date_Format", "%d %b '%y %H:%M", "%Y/%m/%d %H:%M" },
        { "Q2110_Calib_Title", "Touch Pad Calibration", "タッチ・パッド・キャリブレーション" },
        { "Q2110_Calib_Desc5_1", "Processing...", "処理中..." },
        { "Q2110_Calib_Desc5_2", "", "" },
        { "Q2110_Calib_DeviceGone", "The Brasko Studio is no longer connected.", "Brasko Studio との接続が切れました。" },
        { "Q2110_Calib_CancelToEnd", "Click the Cancel button to end the calibration.",
          "キャリブレーションを終了するには「キャンセル」ボタンをクリックしてください。" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.key);
        // fromUTF8 turns the literals into text before comparing, so the multi-byte Japanese
        // literals match the loaded strings character by character.
        EXPECT_EQ (en.GetString (row.key), juce::String::fromUTF8 (row.english));
        if (row.japanese != nullptr)
        {
            EXPECT_EQ (ja.GetString (row.key), juce::String::fromUTF8 (row.japanese));
        }
        else
        {
            // Compares the two objects' answers, so a Japanese entry that is left as a copy of the
            // English fails even though its text is not pinned.
            EXPECT_NE (ja.GetString (row.key), en.GetString (row.key));
        }
    }
}

// Each case makes a fresh object through acquire, so only LANG decides the table. Both ja_JP
// values, though in different encodings, give Japanese, while German, C, US English and an unset
// LANG all give English.
TEST (LocalisationTable, UserLanguageChoosesTheTable)
{
    struct Case
    {
        const char* lang;
        const char* cancel;
    };
    const Case cases[] = {
        { "ja_JP.UTF-8", "キャンセル" },
        { "ja_JP.eucJP", "キャンセル" },
        { "de_DE.UTF-8", "Cancel" },
        { "C", "Cancel" },
        { "en_US.UTF-8", "Cancel" },
        { nullptr, "Cancel" },
    };

    for (const auto& c : cases)
    {
        // A null char pointer cannot be traced, so the unset case gets a label by hand.
        SCOPED_TRACE (c.lang != nullptr ? c.lang : "(unset)");
        // The lambda captures c by reference and runs before the helper returns, within the same
        // loop pass, while the object made under c.lang exists.
        withResourceUnderLocale (c.lang, [&] {
            EXPECT_EQ (getLocalizedString ("Common_Cancel"), juce::String::fromUTF8 (c.cancel));
        });
    }
}

TEST (LocalisationTable, MissingKeysAndMissingObject)
{
    withResourceUnderLocale ("en_US.UTF-8", [] {
        // With an object present, an unknown key, the empty key and a key that differs only in
        // case each give an empty string, not the key.
        EXPECT_EQ (getLocalizedString ("No_Such_Key"), juce::String());
        EXPECT_EQ (getLocalizedString (""), juce::String());
        EXPECT_EQ (getLocalizedString ("common_cancel"), juce::String()); // keys are case-sensitive
    });

    // After the helper no object is left, and getLocalizedString then falls back to returning the
    // key itself, unlike the empty answers above.
    ASSERT_EQ (CVWBResource::peek(), nullptr);
    EXPECT_EQ (getLocalizedString ("Common_Cancel"), "Common_Cancel");
}

TEST (LocalisationTable, LocalizedFontsNameArial)
{
    withResourceUnderLocale ("ja_JP.UTF-8", [] {
        // The typeface name comes from the key's text, which is Arial in both tables according to
        // TellingEntries, while the height and style are taken from the arguments. The Japanese
        // locale is used so that the Japanese table is the one read.
        const auto font = getLocalizedFont ("Font_TargetList", 16.5f, juce::Font::bold);
        EXPECT_EQ (font.getTypefaceName(), "Arial");
        EXPECT_FLOAT_EQ (font.getHeight(), 16.5f);
        EXPECT_TRUE (font.isBold());
        EXPECT_EQ (getLocalizedFont ("Font_TargetSelectItem", 13.0f, juce::Font::plain).getTypefaceName(), "Arial");
    });
}
