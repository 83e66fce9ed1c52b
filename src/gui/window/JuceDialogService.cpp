/*
 * Runs the editor's message boxes, file choosers and own modal dialogs synchronously, and each
 * call returns only once its dialog has closed. Every call holds a DialogInLoop for its whole run.
 * That notes the focused window before the dialog opens and gives the focus back as it closes. It
 * also keeps the shared count that getNumRunning reports.
 */
#include "gui/window/DialogService.h"

#include "gui/window/FileDialogFolders.h"
#include "gui/window/FocusReturn.h"

#include "gui/window/NativeTitleDialogWindow.h"
#include "gui/window/TempDialogWithNoCloseButton.h"

namespace
{
    // Calls that are inside a dialog right now; a dialog opened from within another adds one more,
    // so two nested boxes give 2.
    int dialogsInLoops = 0;

    /** Counts one dialog's call while it runs, and gives the focus back as
        it ends (before the count goes down: the dialog has not finished
        returning until then). */
    struct DialogInLoop
    {
        DialogInLoop() { ++dialogsInLoops; }

        ~DialogInLoop()
        {
            focusReturn.giveBack();
            --dialogsInLoops;
        }

        DialogInLoop (const DialogInLoop&) = delete;
        DialogInLoop& operator= (const DialogInLoop&) = delete;

    private:
        // Members are built before the constructor body runs, so the focus is noted before the
        // count goes up and before the dialog opens.
        FocusReturn focusReturn;
    };

    juce::MessageBoxIconType toFrameworkIcon (DialogService::Icon icon)
    {
        switch (icon)
        {
            case DialogService::Icon::question: return juce::MessageBoxIconType::QuestionIcon;
            case DialogService::Icon::warning: return juce::MessageBoxIconType::WarningIcon;
            // The framework has no error icon of its own, so errors show the warning one.
            case DialogService::Icon::error: return juce::MessageBoxIconType::WarningIcon;
            case DialogService::Icon::info: return juce::MessageBoxIconType::InfoIcon;
            // None, and any value the switch does not name, end up as NoIcon below.
            case DialogService::Icon::none: break;
        }
        return juce::MessageBoxIconType::NoIcon;
    }
}

bool JuceDialogService::showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                        bool withCancel)
{
    const DialogInLoop counted;
    if (! withCancel)
    {
        juce::AlertWindow::showMessageBox (toFrameworkIcon (icon), title, message);
        // A box with OK alone gives no answer to read, so closing it counts as accepted.
        return true;
    }

    return juce::AlertWindow::showOkCancelBox (toFrameworkIcon (icon), title, message);
}

DialogService::Answer JuceDialogService::showYesNoCancel (Icon icon, const juce::String& title,
                                                          const juce::String& message)
{
    const DialogInLoop counted;
    // The framework box answers 1 for its first button, 2 for the second and
    // 0 for the third or for escape.
    const int result = juce::AlertWindow::showYesNoCancelBox (toFrameworkIcon (icon), title, message,
                                                              TRANS ("Yes"), TRANS ("No"), TRANS ("Cancel"));
    // For example, escape gives 0 and so Cancel, as does any result other than 1 or 2.
    switch (result)
    {
        case 1: return Answer::yes;
        case 2: return Answer::no;
        default: return Answer::cancel;
    }
}

// The framework's chooser given no folder starts in the process's working
// folder, which means nothing to the user.
juce::File JuceDialogService::chooseFileToOpen (const juce::String& title, const juce::String& patterns)
{
    return chooseFileToOpenIn (title, patterns, FileDialogFolders::getDocumentsFolder());
}

juce::File JuceDialogService::chooseFileToSave (const juce::String& title, const juce::String& patterns)
{
    return chooseFileToSaveIn (title, patterns, FileDialogFolders::getDocumentsFolder());
}

juce::File JuceDialogService::chooseFileToOpenIn (const juce::String& title, const juce::String& patterns,
                                                  const juce::File& startFolder)
{
    const DialogInLoop counted;
    // The last argument asks for the system's own chooser where there is one; a cancelled chooser
    // yields the null file, which callers take as no choice.
    juce::FileChooser chooser (title, startFolder, patterns, true);
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File JuceDialogService::chooseFileToSaveIn (const juce::String& title, const juce::String& patterns,
                                                  const juce::File& startFolder)
{
    const DialogInLoop counted;
    juce::FileChooser chooser (title, startFolder, patterns, true);
    // True makes the chooser ask before it overwrites a file that exists.
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
}

int JuceDialogService::runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                                    juce::Component* parent)
{
    const DialogInLoop counted;
    return TempDialogWithNoCloseButton::runModal (title, std::move (content), parent);
}

int JuceDialogService::runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                             juce::Component* parent, const NativeDialogStyle& style)
{
    const DialogInLoop counted;
    // Only a raw pointer goes in: the content stays owned here for the whole modal run.
    const int result = NativeTitleDialogWindow::showModalDialog (title, content.get(), parent, style.background,
                                                                 style.escapeCloses, style.resizable,
                                                                 style.cornerResizer);
    // The content goes only after the dialog has returned, and before the focus is given back as
    // counted ends.
    content.reset();
    return result;
}

// Nonzero while any call of this service is still inside its dialog.
int JuceDialogService::getNumRunning() noexcept { return dialogsInLoops; }
