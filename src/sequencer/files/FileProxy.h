#pragma once

#include "sequencer/data/LazySingleton.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace plavion_editor::q2150::data::file
{
    /**
        The boxes and file dialogs of the file commands. The application layer
        installs one that goes through its dialog service; tests script one.
        Message thread only.
    */
    class FileCommandDialogs
    {
    public:
        virtual ~FileCommandDialogs() = default;

        /** The save question: 1 Yes, 2 No, 0 Cancel, -1 when it could not be
            shown because another box is open. */
        virtual int askYesNoCancel (const juce::String& title, const juce::String& message) = 0;

        /** A file, or a null file when the dialog was cancelled. The save
            dialog warns before an existing file is overwritten. */
        virtual juce::File chooseFileToOpen (const juce::String& title, const juce::String& pattern) = 0;
        virtual juce::File chooseFileToSave (const juce::String& title, const juce::String& pattern) = 0;

        /** A box with the warning icon and an OK button. */
        virtual void showWarning (const juce::String& title, const juce::String& message) = 0;
    };

    /** Installs the dialogs the file commands use (empty: none, and then no
        question can be answered, no file chosen and no error shown). */
    void setFileCommandDialogs (std::unique_ptr<FileCommandDialogs> dialogs);

    /** The error box for a result code's message key: titled "Error" (its
        translation), showing the key's translation. */
    void showFileError (const juce::String& key);

    /** Whether data may be dropped: 0 cancel, 1 save first, 2 go on, -1 when
        the question could not be shown. Asks only when the data counts as
        changed (undo history, data received or an item loaded); else 2. */
    int askDiscardChanges();

    /**
        The step sequencer's File menu: New, Open, Save, Save As, loading and
        saving the current project, scale or control mapping, and opening a
        whole-device file handed over (dropped, named at start-up, passed on
        by a second start). It remembers the whole-device file the data
        belongs to, asks before unsaved changes are dropped, shows the
        dialogs and the error box, and leaves the undo history, the host's
        changed flags, the selections and the pages as each command needs.

        Results are the file routines' codes (0 success, 1 out of memory,
        2 cannot open, 3 bad contents, 4 write failed), -1 for a cancelled
        Save As. Every failure has been shown in the error box before a
        command returns; a cancelled dialog shows and changes nothing.

        Created on first use, deleted at shutdown. Message thread only.
    */
    class FileProxy : public juce::DeletedAtShutdown,
                      public LazySingleton<FileProxy, false>
    {
    public:
        ~FileProxy() override;

        static constexpr int cancelled = -1;

        /** The factory state, no file; asks first when data would be lost.
            Goes on only when the data may be dropped: after No, or after Yes
            when the Save As succeeded. */
        int newDocument();

        /** Asks as New (a cancelled Save As still goes on, a failed one stops),
            then reads the chosen whole-device file. */
        int open();

        /** Writes the remembered file, or runs Save As without one. */
        int save();
        int saveAs();

        /** The host's current project, scale or mapping slot from or to a
            single-item file. */
        int loadProjectFile();
        int saveProjectFile();
        int loadScaleFile();
        int saveScaleFile();
        int loadControlMappingFile();
        int saveControlMappingFile();

        /** Reads a whole-device file without asking. With refresh (a dropped
            or handed-over file) the selections, pages and clean state follow;
            without (the start-up file) only the data and the remembered file
            change. */
        int openFile (const juce::File& file, bool refresh);

        /** The remembered whole-device file; a null file when there is none. */
        juce::File getFile() const { return fullPath.isEmpty() ? juce::File() : juce::File (fullPath); }
        const juce::String& getFullPath() const noexcept { return fullPath; }
        const juce::String& getFileName() const noexcept { return fileName; }

        /** Remembers the file (a null file forgets it). */
        void setFile (const juce::File& file);

    private:
        friend class LazySingleton<FileProxy, false>;
        FileProxy() = default;

        /** Runs the discard question and the save it may ask for; true when the
            command may go on and drop the data. */
        bool mayDropData (bool goOnAfterCancelledSaveAs);

        juce::String fullPath, fileName;

        JUCE_DECLARE_NON_COPYABLE (FileProxy)
    };
}
