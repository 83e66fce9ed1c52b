// The file dialog over a folder of names that are not text: each is listed
// under its name with the bad bytes marked, the marks drawn visibly, and the
// one chosen comes back under that name, never another.

#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "gui/window/DialogService.h"
#include "platform/language/EnvironmentGuard.h"
#include "support/OutsideBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace
{
    template <typename ComponentType>
    ComponentType* findIn (juce::Component& c, std::function<bool (ComponentType&)> matches = {})
    {
        if (auto* found = dynamic_cast<ComponentType*> (&c); found != nullptr && (! matches || matches (*found)))
            return found;
        for (auto* child : c.getChildren())
            if (auto* found = findIn<ComponentType> (*child, matches))
                return found;
        return nullptr;
    }

    /** Runs `act` on the dialog once `ready` holds for it, while the dialog
        runs its loop. */
    class OnceReady : private juce::Timer
    {
    public:
        OnceReady (std::function<bool (juce::FileChooserDialogBox&)> readyWhen, std::function<void (juce::FileChooserDialogBox&)> then)
            : ready (std::move (readyWhen)), act (std::move (then))
        {
            startTimer (20);
        }

        ~OnceReady() override { stopTimer(); }

        bool hasActed() const noexcept { return acted; }

    private:
        void timerCallback() override
        {
            auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
            if (acted || dialog == nullptr || ! dialog->isShowing() || ! ready (*dialog))
                return;
            acted = true;
            stopTimer();
            act (*dialog);
        }

        std::function<bool (juce::FileChooserDialogBox&)> ready;
        std::function<void (juce::FileChooserDialogBox&)> act;
        bool acted = false;
    };

    struct FileDialogNames : ::testing::Test
    {
        void SetUp() override
        {
            locale.setLocale ("en_US.UTF-8");
            juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
            juce::Typeface::clearTypefaceCache();
            ASSERT_TRUE (folder.createDirectory().wasOk());
        }

        void TearDown() override
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            test_support::removeTree (folder);
        }

        EnvironmentGuard locale;
        ParameterLookAndFeel lookAndFeel;
        JuceDialogService dialogs;
        juce::File folder = test_support::uniqueTempChild ("file-dialog-names");
    };
}

TEST_F (FileDialogNames, EachNameIsListedMarkedAndTheOneChosenComesBackUnderIt)
{
    // With zenity or kdialog installed the system draws the file dialogs.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    std::map<juce::String, const test_support::OutsideBytesCase*> expected;
    for (const auto& c : test_support::outsideBytesCases())
    {
        if (c.bytes.find ('\0') != std::string::npos)
            continue; // a file name cannot hold a zero byte
        const auto raw = folder.getFullPathName().toStdString() + "/" + c.bytes + ".ostr";
        const auto made = folder.getChildFile ("made");
        ASSERT_TRUE (made.replaceWithText ("x") && ::rename (made.getFullPathName().toRawUTF8(), raw.c_str()) == 0) << c.what;
        expected[test_support::textOf (c.shown) + ".ostr"] = &c;
    }
    const auto chosen = test_support::textOf (U"\ufffdabc.ostr"); // the lone continuation byte

    std::map<juce::String, std::unique_ptr<drawn_faces::SourceRecorder>> rows;
    juce::Image scratch (juce::Image::ARGB, 800, 40, true);

    OnceReady script (
        [&] (juce::FileChooserDialogBox& dialog) {
        auto* list = findIn<juce::FileListComponent> (dialog);
        return list != nullptr && ! list->directoryContentsList.isStillLoading();
        },
        [&] (juce::FileChooserDialogBox& dialog) {
        auto* list = findIn<juce::FileListComponent> (dialog);
        for (int row = 0; row < list->directoryContentsList.getNumFiles(); ++row)
        {
            list->scrollToEnsureRowIsOnscreen (row);
            auto* item = list->getComponentForRowNumber (row);
            if (item == nullptr)
                continue;
            auto drawn = std::make_unique<drawn_faces::SourceRecorder> (scratch);
            {
                juce::Graphics g (*drawn);
                item->paintEntireComponent (g, true);
            }
            const auto name = list->directoryContentsList.getFile (row).getFileName();
            rows[name] = std::move (drawn);
            if (name == chosen)
                list->selectRow (row);
        }

        // As the user does: the row selected, then the dialog's button,
        // which takes the file its list shows.
        auto* open = findIn<juce::TextButton> (dialog, [] (juce::TextButton& b) { return b.getButtonText() == TRANS ("Open"); });
        EXPECT_TRUE (open != nullptr && open->isEnabled()) << "the file listed can be chosen";
        if (open != nullptr && open->isEnabled())
            open->triggerClick();
        else
            dialog.exitModalState (0);
    });

    const auto result = dialogs.chooseFileToOpenIn ("Open", "*.ostr", folder);
    ASSERT_TRUE (script.hasActed());
    EXPECT_EQ (rows.size(), expected.size());

    for (const auto& [name, c] : expected)
    {
        SCOPED_TRACE (c->what);
        const auto row = rows.find (name);
        ASSERT_NE (row, rows.end()) << "listed under another name: " << name;
        EXPECT_TRUE (row->second->text().startsWith (name.removeCharacters (" "))) << row->second->text();
        drawn_faces::expectEachGlyphFromAFaceThatHasIt (*row->second, name, "file dialog row");
    }

    EXPECT_EQ (result, folder.getChildFile (chosen));
}

// A name typed or pasted into the dialog's file box whose text holds a mark
// (pasted bytes that were not text) names no file there: Return hands it back
// all the same, for the program to say why it cannot open it, where the
// dialog kept its Open button greyed and did nothing.
TEST_F (FileDialogNames, ANameWithAMarkTypedIntoTheFileBoxComesBackOnReturn)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own file dialog is used here";

    const auto typed = test_support::textOf (U"a\ufffd\ufffdb.brasko_data");
    OnceReady script ([] (juce::FileChooserDialogBox& dialog) { return findIn<juce::TextEditor> (dialog) != nullptr; },
                      [&] (juce::FileChooserDialogBox& dialog) {
        auto* box = findIn<juce::TextEditor> (dialog);
        box->setText (typed, true);
        box->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Return posts its command, whose handling posts the
        // Open button's click: two trips through the queue
        // later the dialog has answered, or it is closed as its
        // Cancel button does.
        juce::MessageManager::callAsync ([dialogLeft = juce::Component::SafePointer<juce::Component> (&dialog)] {
            juce::MessageManager::callAsync ([dialogLeft] {
                if (dialogLeft != nullptr && dialogLeft->isCurrentlyModal())
                    dialogLeft->exitModalState (0);
            });
        });
    });

    const auto result = dialogs.chooseFileToOpenIn ("Open", "*.brasko_data", folder);
    ASSERT_TRUE (script.hasActed());
    EXPECT_EQ (result.getFullPathName(), folder.getChildFile (typed).getFullPathName());
}
