#pragma once

#include "gui/window/DialogService.h"

namespace app_test
{
    /** Answers every box at once, each question with "No" (a document is
        dropped unsaved), and cancels every file dialog: a test of the running
        core never waits on a real box. */
    struct AnsweringDialogs : DialogService
    {
        bool showMessageBox (Icon, const juce::String&, const juce::String&, bool) override { return true; }
        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override { return Answer::no; }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*,
                                  const NativeDialogStyle&) override { return 0; }
    };
}
