// The framework's own file dialog and message boxes under the Japanese
// translation table: every text they show that the framework translates is
// Japanese, none is left in English.

#include "core/resources/FrameworkTranslation.h"
#include "gui/window/DialogService.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    /** Each visible text of a window that the user reads: labels, button
        texts and tooltips, combo-box items, text editors and window titles.
        Paths are no words (the folder list); text editors hold what the user
        typed, not the framework's words. */
    void collectDialogTexts (juce::Component& c, juce::StringArray& texts)
    {
        if (! c.isVisible())
            return;

        const auto add = [&texts] (const juce::String& text) {
            if (text.trim().isNotEmpty() && ! text.startsWithChar ('/'))
                texts.addIfNotAlreadyThere (text);
        };

        if (auto* label = dynamic_cast<juce::Label*> (&c))
            add (label->getText());
        if (auto* button = dynamic_cast<juce::Button*> (&c))
        {
            // A picture button shows its text only below its picture.
            const auto* picture = dynamic_cast<juce::DrawableButton*> (button);
            if (picture == nullptr || picture->getStyle() == juce::DrawableButton::ImageAboveTextLabel)
                add (button->getButtonText());
            add (button->getTooltip());
        }
        if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
            for (int i = 0; i < combo->getNumItems(); ++i)
                add (combo->getItemText (i));
        // A box's title and message are in its (transparent) label for
        // screen readers, too.
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (&c))
            add (alert->getName());

        for (auto* child : c.getChildren())
            collectDialogTexts (*child, texts);
    }

    /** A run of two or more Latin letters: an English word. "OK" is the same
        in both languages. */
    juce::StringArray englishWordsIn (const juce::String& text)
    {
        juce::StringArray words;
        juce::String word;
        const auto endWord = [&] {
            if (word.length() >= 2 && word != "OK")
                words.add (word);
            word.clear();
        };
        for (const auto character : text)
        {
            if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
                word += juce::String::charToString (character);
            else
                endWord();
        }
        endWord();
        return words;
    }

    /** One step of a modal dialog's life: once `ready` holds for the modal
        window on top, `act` runs on it. */
    struct DialogStep
    {
        std::function<bool (juce::Component&)> ready;
        std::function<void (juce::Component&)> act;
    };

    /** Plays the steps, one after the other, on whatever modal window is on
        top while the dialogs run their loops. */
    class DialogScript : private juce::Timer
    {
    public:
        explicit DialogScript (std::vector<DialogStep> stepsToPlay) : steps (std::move (stepsToPlay)) { startTimer (20); }
        ~DialogScript() override { stopTimer(); }

        bool isFinished() const noexcept { return next == steps.size(); }

    private:
        void timerCallback() override
        {
            if (next >= steps.size())
                return stopTimer();
            auto* modal = juce::Component::getCurrentlyModalComponent();
            if (modal == nullptr || ! modal->isShowing() || ! steps[next].ready (*modal))
                return;
            steps[next++].act (*modal);
        }

        std::vector<DialogStep> steps;
        size_t next = 0;
    };

    template <typename ComponentType>
    ComponentType* findChild (juce::Component& c, std::function<bool (ComponentType&)> matches = {})
    {
        if (auto* found = dynamic_cast<ComponentType*> (&c); found != nullptr && (! matches || matches (*found)))
            return found;
        for (auto* child : c.getChildren())
            if (auto* found = findChild<ComponentType> (*child, matches))
                return found;
        return nullptr;
    }

    juce::Button* buttonReading (juce::Component& window, const juce::String& text)
    {
        return findChild<juce::Button> (window, [&] (juce::Button& b) { return b.getButtonText() == text; });
    }

    struct FrameworkDialogsInJapanese : ::testing::Test
    {
        void SetUp() override
        {
            auto table = createFrameworkTranslation ("ja");
            ASSERT_NE (table, nullptr);
            juce::LocalisedStrings::setCurrentMappings (table.release());

            folder = juce::File::createTempFile ("framework-dialog-texts");
            ASSERT_TRUE (folder.createDirectory());
            existing = folder.getChildFile ("scene.brasko_data");
            ASSERT_TRUE (existing.replaceWithText ("x"));
        }

        void TearDown() override
        {
            folder.deleteRecursively();
            juce::LocalisedStrings::setCurrentMappings (nullptr);
        }

        /** Remembers the texts of the modal window, then lets the step go on. */
        DialogStep look (const char* where, std::function<bool (juce::Component&)> ready,
                         std::function<void (juce::Component&)> then)
        {
            return { std::move (ready), [this, where, then] (juce::Component& window) {
                        juce::StringArray texts;
                        collectDialogTexts (window, texts);
                        seen[where] = texts;
                        then (window);
                    } };
        }

        /** File names are the user's, not the framework's words. */
        void expectNoEnglish()
        {
            for (const auto& [where, texts] : seen)
                for (const auto& text : texts)
                    EXPECT_TRUE (englishWordsIn (text.replace (existing.getFullPathName(), {})).isEmpty())
                        << where << ": \"" << text << "\"";
        }

        juce::File folder, existing;
        JuceDialogService dialogs;
        std::map<juce::String, juce::StringArray> seen;
    };

    bool isFileDialog (juce::Component& c) { return dynamic_cast<juce::FileChooserDialogBox*> (&c) != nullptr; }
    bool isAlertBox (juce::Component& c) { return dynamic_cast<juce::AlertWindow*> (&c) != nullptr; }
    void closeWith0 (juce::Component& c) { c.exitModalState (0); }
}

TEST_F (FrameworkDialogsInJapanese, TheFileDialogsAndTheBoxesTheyOpen)
{
    // With zenity or kdialog installed the system draws the file dialogs.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    {
        DialogScript script ({ look ("open dialog", isFileDialog, closeWith0) });
        dialogs.chooseFileToOpen (juce::String::fromUTF8 ("開く"), "*.brasko_data");
        EXPECT_TRUE (script.isFinished());
    }

    // The save dialog; its new-folder box; then saving onto a file that is
    // there asks whether to overwrite it.
    {
        DialogScript script ({
            look ("save dialog", isFileDialog,
                  [] (juce::Component& dialog) {
            auto* newFolder = buttonReading (dialog, TRANS ("New Folder"));
            ASSERT_NE (newFolder, nullptr);
            newFolder->triggerClick();
            }),
            look ("new folder box", isAlertBox, closeWith0),
            { isFileDialog, [this] (juce::Component& dialog) {
                 auto* browser = findChild<juce::FileBrowserComponent> (dialog);
                 ASSERT_NE (browser, nullptr);
                 browser->setFileName (existing.getFullPathName()); // wherever the dialog starts
                 auto* save = buttonReading (dialog, TRANS ("Save"));
                 ASSERT_NE (save, nullptr);
                 save->triggerClick();
             } },
            look ("overwrite box", isAlertBox, closeWith0),
            { isFileDialog, closeWith0 },
        });
        dialogs.chooseFileToSave (juce::String::fromUTF8 ("保存"), "*.brasko_data");
        EXPECT_TRUE (script.isFinished());
    }

    expectNoEnglish();
    ASSERT_EQ (seen.size(), 4u);
    EXPECT_GE (seen["save dialog"].size(), 5) << seen["save dialog"].joinIntoString (" | ");
    EXPECT_TRUE (seen["overwrite box"].joinIntoString (" ").contains (existing.getFullPathName()))
        << "the file's name is kept in the question";
}

TEST_F (FrameworkDialogsInJapanese, TheMessageBoxes)
{
    const std::function<void()> boxes[] = {
        [this] { dialogs.showMessageBox (DialogService::Icon::warning, juce::String::fromUTF8 ("エラー"), "", false); },
        [this] { dialogs.showMessageBox (DialogService::Icon::warning, juce::String::fromUTF8 ("警告"), "", true); },
        [this] { dialogs.showYesNoCancel (DialogService::Icon::question, juce::String::fromUTF8 ("確認"), ""); },
    };
    const char* names[] = { "OK box", "OK/Cancel box", "Yes/No/Cancel box" };

    for (size_t i = 0; i < std::size (boxes); ++i)
    {
        DialogScript script ({ look (names[i], isAlertBox, closeWith0) });
        boxes[i]();
        EXPECT_TRUE (script.isFinished()) << names[i];
    }

    expectNoEnglish();
    EXPECT_EQ (seen.size(), std::size (boxes));
}
