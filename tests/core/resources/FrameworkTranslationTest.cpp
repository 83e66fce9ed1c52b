/*
 * Checks the embedded English and Japanese translation text files and the tables built from them.
 * readTranslationFile parses a resource into its three-line header and its key/text pairs. One
 * test compares the headers and demands the same keys in the same order in both files; another
 * sorts every English key into one of four lists, each with its expected text. The fixture tests
 * build tables by language code and install one for the current locale, and TearDown clears the
 * installed mappings so that juce::translate in later tests sees none.
 */
#include "core/resources/FrameworkTranslation.h"
#include "core/resources/ResourceIndex.h"

#include "platform/language/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // One `"key" = "text"` line with its quotes and separator removed.
    struct Pair
    {
        juce::String key, text;
    };

    struct TranslationFile
    {
        // The first three lines, each followed by "\n", so the empty third line makes it end in
        // "\n\n".
        juce::String header;
        std::vector<Pair> pairs;

        // Keeps file order and duplicates, so callers can compare order and spot repeated keys.
        juce::StringArray keys() const
        {
            juce::StringArray k;
            for (auto& p : pairs)
                k.add (p.key);
            return k;
        }

        // A linear scan that returns the first pair with exactly this key, or nullptr.
        const Pair* find (const juce::String& key) const
        {
            for (auto& p : pairs)
                if (p.key == key)
                    return &p;
            return nullptr;
        }
    };

    // Reads the file the way its format is written down: two header lines, an
    // empty line, then `"key" = "text"` lines and blank lines. The texts use
    // no escapes.
    TranslationFile readTranslationFile (const char* resource)
    {
        TranslationFile file;
        const auto entry = ResourceIndex::find (resource);
        // Uses EXPECT rather than ASSERT because ASSERT needs a void function; a missing resource
        // gives an empty file, so the callers' own checks then fail.
        EXPECT_TRUE (entry.exists());
        if (! entry.exists())
            return file;

        juce::StringArray lines;
        lines.addLines (juce::String::fromUTF8 (entry.data, entry.size));
        EXPECT_GE (lines.size(), 3);
        file.header = lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n";

        for (int i = 3; i < lines.size(); ++i)
        {
            const auto& line = lines[i];
            if (line.isEmpty())
                continue;

            // The separator `" = "` is five characters long. For example, in `"ok" = "OK"` it sits
            // at index 3, so the key is characters 1 to 2, "ok", and the text runs from index 8 to
            // just before the closing quote, "OK".
            const auto separator = line.indexOf ("\" = \"");
            EXPECT_TRUE (line.startsWithChar ('"') && line.endsWithChar ('"') && separator > 0) << line;
            // Since the format allows no escapes, a backslash would be read literally, so any
            // backslash is flagged.
            EXPECT_FALSE (line.containsChar ('\\')) << line;
            file.pairs.push_back ({ line.substring (1, separator), line.substring (separator + 5, line.length() - 1) });
        }

        return file;
    }

    // Keys whose English text differs from the key.
    const std::pair<const char*, const char*> englishExceptions[] = {
        { "preferences", "Preferences" },
        { "warning", "Warning" },
        { "window_title_error", "Error" },
        { "midi_no_input_device_specified", "No Input Device Specified." },
        { "midi_no_output_device_specified", "No Output Device Specified." },
        { "midi_open_failed", "Open Error." },
        { "midi_timeout", "Communication timed out." },
        { "midi_unknown_error", "Unknown Error." },
        { "file_discard_check_message", "Do you want to save the changes?" },
        { "warning_on_device_write", "This operation will rewrite data on the device. Are you sure?" },
        { "error_memory", "Cannot execute due to the shortage of system memory." },
        { "file_error_open", "File open failed." },
        { "file_error_file_contents", "File contents are invalid." },
        { "file_error_write", "File write failed." },
        { "multiple_items_selected", "(Multiple items selected)" },
        { "file_discard_check_title", "Confirm" },
        // The step sequencer's menus and file dialogs.
        { "q2150_menu_title_file", "File" },
        { "q2150_menu_title_edit", "Edit" },
        { "q2150_menu_title_communication", "Communication" },
        { "q2150_menu_title_help", "Help" },
        { "q2150_menu_file_select_device", "Select Device..." },
        { "q2150_menu_file_new", "New" },
        { "q2150_menu_file_open", "Open..." },
        { "q2150_menu_file_save", "Save" },
        { "q2150_menu_file_save_as", "Save As..." },
        { "q2150_menu_file_load_project_file", "Load Project File..." },
        { "q2150_menu_file_save_current_project", "Save Current Project..." },
        { "q2150_menu_file_load_scale_file", "Load Scale File..." },
        { "q2150_menu_file_save_current_scale", "Save Current Scale..." },
        { "q2150_menu_file_load_control_mapping_file", "Load Control Mapping File..." },
        { "q2150_menu_file_save_current_control_mapping", "Save Current Control Mapping..." },
        { "q2150_menu_file_quit", "Quit" },
        { "q2150_menu_edit_undo", "Undo" },
        { "q2150_menu_edit_redo", "Redo" },
        { "q2150_menu_edit_cut", "Cut" },
        { "q2150_menu_edit_copy", "Copy" },
        { "q2150_menu_edit_paste", "Paste" },
        { "q2150_menu_edit_clear", "Clear" },
        { "q2150_menu_edit_reset_all_projects", "Reset All Projects" },
        { "q2150_menu_edit_reset_current_project", "Reset Current Project" },
        { "q2150_menu_edit_reset_all_scales", "Reset All Scales" },
        { "q2150_menu_edit_reset_current_scale", "Reset Current Scale" },
        { "q2150_menu_edit_reset_all_control_mappings", "Reset All Control Mappings" },
        { "q2150_menu_edit_reset_current_control_mapping", "Reset Current Control Mapping" },
        { "q2150_menu_edit_preferences", "Preferences..." },
        { "q2150_menu_communication_receive_all", "Receive All" },
        { "q2150_menu_communication_write_all", "Write All" },
        { "q2150_menu_communication_receive_all_projects", "Receive All Projects" },
        { "q2150_menu_communication_write_all_projects", "Write All Projects" },
        { "q2150_menu_communication_receive_current_project", "Receive Current Project" },
        { "q2150_menu_communication_write_current_project", "Write Current Project" },
        { "q2150_menu_communication_receive_all_scales", "Receive All Scales" },
        { "q2150_menu_communication_write_all_scales", "Write All Scales" },
        { "q2150_menu_communication_receive_current_scale", "Receive Current Scale" },
        { "q2150_menu_communication_write_current_scale", "Write Current Scale" },
        { "q2150_menu_communication_receive_all_control_mappings", "Receive All Control Mappings" },
        { "q2150_menu_communication_write_all_control_mappings", "Write All Control Mappings" },
        { "q2150_menu_communication_receive_current_control_mapping", "Receive Current Control Mapping" },
        { "q2150_menu_communication_write_current_control_mapping", "Write Current Control Mapping" },
        { "q2150_menu_communication_receive_globals", "Receive Globals" },
        { "q2150_menu_communication_write_globals", "Write Globals" },
        { "q2150_menu_help_about", "About..." },
        { "q2150_file_open_project_file_dialog_title", "Load Project File" },
        { "q2150_file_save_project_file_dialog_title", "Save Project" },
        { "q2150_file_open_scale_file_dialog_title", "Load Scale File" },
        { "q2150_file_save_scale_file_dialog_title", "Save Scale" },
        { "q2150_file_open_control_mapping_file_dialog_title", "Load Control Mapping File" },
        { "q2150_file_save_control_mapping_file_dialog_title", "Save Current Control Mapping" },
    };

    // The framework's own menu texts: English, but not their keys.
    const char* const frameworkMenuKeys[] = {
        "Mac_Menu_Services",
        "Mac_Menu_Hide",
        "Mac_Menu_Hide_Others",
        "Mac_Menu_Show_All",
        "Mac_Menu_Quit",
    };

    // Labels of the pages and dialogs: the English text is the key.
    const char* const labelKeys[] = {
        "(no recently seleced files)",
        "Choose a new file",
        "Other",
        "MIDI Port settings",
        "Manual",
        "Yes",
        "No",
        "Cancel",
        "ok",
        "OK",
        "Untitled",
        "(no choices)",
        "MIDI IN",
        "MIDI OUT",
        "Auto receive",
        "Show warning message before writing",
        "Disable",
        "Enable",
        "Momentary",
        "Toggle",
        "Key Enable",
        "Key Behavior",
        "CC Number",
        "Off Value",
        "On Value",
        "1",
        "2",
        "3",
        "4",
        "5",
        "6",
        "7",
        "8",
        "9",
        "10",
        "11",
        "12",
        "13",
        "14",
        "15",
        "16",
        "Global MIDI Channel",
        "CC Mode MIDI Channel",
        "Pitch Bend Speed",
        "Scene Name",
        "No Assign",
        "Control Change",
        "Pitch Bend",
        "Normal",
        "Reverse",
        "Assign Type",
        "Polarity",
        "Global",
        "Note",
        "MIDI Channel",
        "Button Behavior",
        "Next",
        "Touch Pad Calibration",
        "Auto",
        "Internal",
        "External-USB",
        "Alkaline",
        "Ni-MH",
        "MIDI Clock Source",
        "Battery Type",
        "Wireless Device Name",
        "BPM",
        "Light",
        "Mid-Light",
        "Mid-Heavy",
        "Heavy",
        "Const",
        "Immediate",
        "Fast",
        "Slow",
        "Velocity Curve",
        "Keyboard",
        "Velocity Const Value",
        "Trigger Pad",
        "Note On Velocity",
        "Touch Scale",
        "Sensitivity",
        "Touch Pad Pitch/Mod",
        "Return Speed",
        "Chord Octave Offset",
        "Chord Pad",
        "Easy Scale",
        "30 min",
        "1 hour",
        "2 hours",
        "4 hours",
        "USB",
        "Auto LED Off",
        "LED Brightness",
        "LED Illumination",
        "Battery",
        "Auto Power Off",
        "LED Eco Mode",
        "Control Change Number",
        "Center Value",
        "Top Value",
        "Transpose",
        "Const Velocity Value",
        "Curve 1",
        "Curve 2",
        "Curve 3",
        "Curve 4",
        "Curve 5",
        "Curve 6",
        "Curve 7",
        "Curve 8",
        "Bottom Value",
        "Arpeggiator Type",
        "Joystick",
        "Trigger",
        "Up",
        "Down",
        "Resolution",
        "Octave Range",
        "Octave1",
        "Octave2",
        "Octave3",
        "Octave4",
        "Key Sync",
        "Off",
        "On",
        "Swing",
        "MIDI Clock",
        "External",
        "Control Mode",
        "LED Mode",
        "Transport Button",
        "Knob/Slider Enable",
        "Left/Lower Value",
        "Right/Upper Value",
        "CC/Note Number",
        "DAW Function",
        "Default",
        "Send",
        "Pan",
        "Prev Bank",
        "Next Bank",
        "Prev Channel",
        "Next Channel",
        "Flip",
        "Gate Arp Enable",
        "Pad Behavior",
        "Note/CC/Prog",
        "Number",
        "Program Change",
        "Common",
        "X-Y Pad",
        "User Scale",
        "X Assign Type",
        "X CC Number",
        "X Polarity ",
        "Y Assign Type",
        "Y CC Number",
        "Y Polarity ",
        "Touch Enable",
        "Y-axis CC Enable",
        "Y-axis CC Number",
        "Y-axis Polarity",
        "Gate Speed",
        "Length",
        "Note Offset",
        "Scale  in C",
        "Control Page",
        "Global Page",
        "read",
        "Project Page",
        "Scale Page",
        "PROJECT",
        "SCALE",
        "CONTROL",
        "GLOBAL",
        "BROWSE",
    };

    // The framework's own file dialog and message boxes ask for these.
    const char* const frameworkDialogKeys[] = {
        "file:",
        "Open",
        "Save",
        "Choose",
        "New Folder",
        "Go up to parent directory",
        "Home folder",
        "Desktop",
        "File already exists",
        "There's already a file called: FLNM",
        "Are you sure you want to overwrite it?",
        "Overwrite",
        "Please enter the name for the folder",
        "Create Folder",
        "Couldn't create the folder!",
    };

    // TearDown clears the current mappings so a translation installed by one test does not change
    // juce::translate in later tests.
    class Translations : public ::testing::Test
    {
    protected:
        void TearDown() override { juce::LocalisedStrings::setCurrentMappings (nullptr); }
    };
}

TEST (FrameworkTranslationFiles, HeadersAndMatchingKeys)
{
    const auto english = readTranslationFile ("enUS_txt");
    const auto japanese = readTranslationFile ("jaJP_txt");

    EXPECT_EQ (english.header, "language: English\ncountries: us\n\n");
    EXPECT_EQ (japanese.header, "language: Japanese\ncountries: ja\n\n");

    const auto keys = english.keys();
    // StringArray equality compares element by element, so the Japanese file must list the same
    // keys in the same order as the English one.
    EXPECT_EQ (japanese.keys(), keys);

    auto unique = keys;
    // false makes case count, so "ok" and "OK" stay distinct; a smaller size after removal means
    // some key is repeated.
    unique.removeDuplicates (false);
    EXPECT_EQ (unique.size(), keys.size());

    // Every Japanese text must be filled in, even where the English text equals its key.
    for (auto& pair : japanese.pairs)
        EXPECT_TRUE (pair.text.isNotEmpty()) << pair.key;
}

TEST (FrameworkTranslationFiles, EnglishTexts)
{
    const auto english = readTranslationFile ("enUS_txt");
    // Collects every key listed below; the last loop then fails for any key in the file that no
    // list accounts for.
    juce::StringArray covered;

    for (auto& [key, text] : englishExceptions)
    {
        auto* pair = english.find (key);
        // ASSERT stops the test at the first listed key missing from the file, before the null
        // pair is used.
        ASSERT_NE (pair, nullptr) << key;
        EXPECT_EQ (pair->text, juce::String (text)) << key;
        covered.add (key);
    }

    for (auto* key : frameworkMenuKeys)
    {
        auto* pair = english.find (key);
        ASSERT_NE (pair, nullptr) << key;
        // Menu texts only have to be filled and differ from their keys; their exact English
        // wording is not fixed here.
        EXPECT_TRUE (pair->text.isNotEmpty() && pair->text != key) << key;
        covered.add (key);
    }

    for (auto* key : frameworkDialogKeys)
    {
        auto* pair = english.find (key);
        ASSERT_NE (pair, nullptr) << key;
        // Dialog and label keys must translate to themselves in English.
        EXPECT_EQ (pair->text, juce::String (key));
        covered.add (key);
    }

    for (auto* key : labelKeys)
    {
        auto* pair = english.find (key);
        ASSERT_NE (pair, nullptr) << key;
        EXPECT_EQ (pair->text, juce::String (key));
        covered.add (key);
    }

    // Nothing in the file that is not accounted for above.
    for (auto& pair : english.pairs)
        EXPECT_TRUE (covered.contains (pair.key)) << pair.key;
}

TEST_F (Translations, TablePerLanguage)
{
    auto japanese = createFrameworkTranslation ("ja");
    auto german = createFrameworkTranslation ("de");
    ASSERT_NE (japanese, nullptr);
    ASSERT_NE (german, nullptr);

    EXPECT_EQ (japanese->translate ("Cancel"), juce::String::fromUTF8 ("キャンセル"));
    EXPECT_EQ (japanese->translate ("warning"), juce::String::fromUTF8 ("警告"));
    // German has no file of its own among those read above, yet its table gives the English texts:
    // "warning" becomes "Warning" rather than staying as its key.
    EXPECT_EQ (german->translate ("Cancel"), "Cancel");
    EXPECT_EQ (german->translate ("warning"), "Warning");
    EXPECT_EQ (german->translate ("q2150_menu_file_save_as"), "Save As...");
    EXPECT_TRUE (japanese->translate ("There's already a file called: FLNM").contains ("FLNM"))
        << "the framework puts the file's name in its place";

    // A key the table lacks translates to itself; keys are case-sensitive.
    EXPECT_EQ (japanese->translate ("NOT INITIALIZED"), "NOT INITIALIZED");
    EXPECT_EQ (japanese->translate ("TITLE"), "TITLE");
    // "cancel" differs from "Cancel" only in case and is left untranslated.
    EXPECT_EQ (japanese->translate ("cancel"), "cancel");
    EXPECT_EQ (german->translate ("No such text"), "No such text");
}

TEST_F (Translations, InstalledForTheUserLanguage)
{
    // The guard lets the test set the locale that the installed translation is chosen from.
    EnvironmentGuard env;

    // A Japanese locale installs the Japanese table, seen here through juce::translate.
    env.setLocale ("ja_JP.UTF-8");
    ASSERT_TRUE (installFrameworkTranslation());
    EXPECT_EQ (juce::translate ("Cancel"), juce::String::fromUTF8 ("キャンセル"));
    EXPECT_EQ (juce::translate ("q2150_menu_title_file"), juce::String::fromUTF8 ("ファイル"));
    EXPECT_EQ (juce::translate ("Missing text"), "Missing text");

    env.setLocale ("C");
    ASSERT_TRUE (installFrameworkTranslation());
    // The "C" locale installs the English table; "window_title_error" becoming "Error" shows a
    // table is installed rather than no mappings at all.
    EXPECT_EQ (juce::translate ("Cancel"), "Cancel");
    EXPECT_EQ (juce::translate ("window_title_error"), "Error");
}
