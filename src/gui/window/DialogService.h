#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    Every box and file dialog the core shows goes through this one interface,
    so that tests can script the answers. The program's implementation
    (JuceDialogService) uses the framework's alert windows, file choosers and
    the two modal-window runners.

    All calls block until the user answered (nested message loop) and are for
    the message thread only. None of them looks at the GUI manager's modal
    flag: the manager decides whether a box may be shown at all.
*/
class DialogService
{
public:
    enum class Icon { none,
                      question,
                      warning,
                      error,
                      info };

    /** Answers of the three-button box. */
    enum class Answer { cancel = 0,
                        yes = 1,
                        no = 2 };

    virtual ~DialogService() = default;

    /** OK only, or OK and Cancel; true for OK. */
    virtual bool showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                 bool withCancel) = 0;

    /** "Yes", "No", "Cancel"; closing the box counts as Cancel. */
    virtual Answer showYesNoCancel (Icon icon, const juce::String& title, const juce::String& message) = 0;

    /** A file to open, or a null file when the dialog was cancelled. `patterns`
        is a ";"-separated wildcard list such as "*.ostr". */
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::String& patterns) = 0;

    /** A file to save to, or a null file when cancelled; warns before an
        existing file is overwritten. */
    virtual juce::File chooseFileToSave (const juce::String& title, const juce::String& patterns) = 0;

    /** The two file dialogs starting in the given folder. A service that shows
        no real dialog (a test's script) may leave them to the two above. */
    virtual juce::File chooseFileToOpenIn (const juce::String& title, const juce::String& patterns,
                                           const juce::File& startFolder)
    {
        juce::ignoreUnused (startFolder);
        return chooseFileToOpen (title, patterns);
    }

    virtual juce::File chooseFileToSaveIn (const juce::String& title, const juce::String& patterns,
                                           const juce::File& startFolder)
    {
        juce::ignoreUnused (startFolder);
        return chooseFileToSave (title, patterns);
    }

    /** Runs content in the window without a close button (device commands)
        and returns its modal result; the content is deleted before this returns. */
    virtual int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                             juce::Component* parent) = 0;

    /** Runs content in a dialog with the system's title bar (preferences) and
        returns its modal result; the content is deleted before this returns. */
    struct NativeDialogStyle
    {
        juce::Colour background { 0xff000000 };
        bool escapeCloses = false;
        bool resizable = false;
        bool cornerResizer = false;
    };

    virtual int runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                      juce::Component* parent, const NativeDialogStyle& style) = 0;
};

/** The program's dialogs: framework alert windows, the native file choosers
    and the modal-window runners of this folder. */
class JuceDialogService : public DialogService
{
public:
    bool showMessageBox (Icon icon, const juce::String& title, const juce::String& message, bool withCancel) override;
    Answer showYesNoCancel (Icon icon, const juce::String& title, const juce::String& message) override;
    /** These two start in the documents folder. */
    juce::File chooseFileToOpen (const juce::String& title, const juce::String& patterns) override;
    juce::File chooseFileToSave (const juce::String& title, const juce::String& patterns) override;
    juce::File chooseFileToOpenIn (const juce::String& title, const juce::String& patterns,
                                   const juce::File& startFolder) override;
    juce::File chooseFileToSaveIn (const juce::String& title, const juce::String& patterns,
                                   const juce::File& startFolder) override;
    int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                     juce::Component* parent) override;
    int runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                              juce::Component* parent, const NativeDialogStyle& style) override;

    /** How many of these dialogs are in their modal loops now, nested ones
        too (message thread). A dialog that has closed counts until its call
        returns to the code that asked: a test that waits for the program to
        settle waits for that too. */
    static int getNumRunning() noexcept;
};
