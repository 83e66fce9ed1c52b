/*
 * Runs the File menu commands on top of the Files.h routines and the application host. The dialogs
 * live in a static slot filled by setFileCommandDialogs; while it is empty, no question is asked,
 * every file choice counts as cancelled, and errors go unshown. A whole-device command first
 * checks whether the data may be dropped, then has a file chosen, reads or writes it, and only on
 * success updates the remembered file, the selections, the pages, the clean state and the title.
 * Every failure passes through reportIfFailed, and all six single-item commands share the
 * singleItem template.
 */
#include "sequencer/files/FileProxy.h"

#include "core/environment/CurrentEnvironment.h"
#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/FileFormats.h"
#include "sequencer/files/Files.h"

#include <juce_data_structures/juce_data_structures.h>

namespace plavion_editor::q2150::data::file
{
    namespace
    {
        // A function-local static, so it exists before the first install; it holds null until
        // setFileCommandDialogs fills it.
        std::unique_ptr<FileCommandDialogs>& installedDialogs()
        {
            static std::unique_ptr<FileCommandDialogs> dialogs;
            return dialogs;
        }

        ApplicationHost* host()
        {
            // May be null; every caller here checks before using it.
            return ApplicationHost::peekInstance();
        }

        // Hands the code back unchanged so callers can write return reportIfFailed (code); success
        // shows nothing.
        int reportIfFailed (int code)
        {
            if (code != success)
                showFileError (getResultKey (code));
            return code;
        }

        juce::File chooseToOpen (const char* titleKey, const char* pattern)
        {
            auto& dialogs = installedDialogs();
            // With no dialogs the result is a null file, which every caller treats as a cancelled
            // dialog.
            return dialogs != nullptr ? dialogs->chooseFileToOpen (TRANS (titleKey), pattern) : juce::File();
        }

        juce::File chooseToSave (const char* titleKey, const char* pattern)
        {
            auto& dialogs = installedDialogs();
            return dialogs != nullptr ? dialogs->chooseFileToSave (TRANS (titleKey), pattern) : juce::File();
        }

        /** No undo history, nothing received or loaded since. */
        void makeStateClean()
        {
            // Callers run this after refreshPages, because the page notifications set the
            // item-loaded flag, and this clears it again.
            clearUndoHistory();
            if (auto* h = host())
            {
                h->setChanged (false);
                h->setItemLoaded (false);
            }
        }

        void itemLoaded (void (EditorView::*notification)())
        {
            if (auto* h = host())
            {
                // The flag is set before the view is told, so any later discard question treats
                // the data as changed.
                h->setItemLoaded (true);
                h->notifyView (notification);
            }
        }

        /** Every page shows the new data; the page shown stays. */
        void refreshPages()
        {
            auto* h = host();
            if (h == nullptr)
                return;

            // Read before the notifications so the same page can be selected again afterwards; a
            // negative page is not reselected.
            const auto page = h->getCurrentPage();
            itemLoaded (&EditorView::onControlMappingLoaded);
            itemLoaded (&EditorView::onProjectLoaded);
            itemLoaded (&EditorView::onScaleLoaded);
            itemLoaded (&EditorView::onGlobalLoaded);

            if (auto* view = h->getMainComponent(); view != nullptr && page >= 0)
                view->selectPage (page);
        }

        void clearProjectSelections()
        {
            if (auto* h = host())
            {
                // -1 means no project; the current selection and the copy and cut sources are all
                // cleared together.
                h->currentProject.set (-1);
                h->copySourceProject.set (-1);
                h->cutSourceProject.set (-1);
            }
        }

        void postTitleUpdate()
        {
            if (const auto* h = host())
                h->postTitleUpdate();
        }

        /** A single-item command on item `index` of `count`: the dialog, the
            routine, and `after` when it succeeded. */
        template <typename Routine, typename After>
        int singleItem (int index, int count, juce::File (*choose) (const char*, const char*), const char* titleKey,
                        const char* pattern, Routine&& routine, After&& after)
        {
            // The commands are offered only for a valid item.
            if (host() == nullptr || ! juce::isPositiveAndBelow (index, count))
                return success;

            // choose is chooseToOpen or chooseToSave; a null file means cancelled, which returns
            // success and shows nothing.
            const auto file = choose (titleKey, pattern);
            if (file == juce::File())
                return success;

            // On failure the error is shown and after is skipped, so the host's selection, flags
            // and undo history stay as they were.
            if (const auto code = routine (file, index); code != success)
                return reportIfFailed (code);

            after (*host(), index);
            return success;
        }
    }

    void setFileCommandDialogs (std::unique_ptr<FileCommandDialogs> dialogs)
    {
        // Replaces and destroys any dialogs installed before; an empty pointer removes them.
        installedDialogs() = std::move (dialogs);
    }

    void showFileError (const juce::String& key)
    {
        // With no dialogs installed the error is dropped without being shown.
        if (auto& dialogs = installedDialogs())
            dialogs->showWarning (TRANS ("window_title_error"), TRANS (key));
    }

    int askDiscardChanges()
    {
        const auto* h = host();
        const auto* undo = getCurrentUndoManager();
        // Without a host, only the undo history counts; with neither a host nor an undo manager,
        // the data counts as unchanged and the answer is 2.
        const bool changed = h != nullptr ? h->hasUnsavedChanges() : (undo != nullptr && undo->canUndo());
        if (! changed)
            return 2;

        // Without a way to ask, nothing is dropped.
        auto& dialogs = installedDialogs();
        // 0 means cancel, so when no dialogs are installed the data is kept rather than dropped
        // unasked.
        return dialogs != nullptr ? dialogs->askYesNoCancel (TRANS ("file_discard_check_title"), TRANS ("file_discard_check_message"))
                                  : 0;
    }

    //==============================================================================
    FileProxy::~FileProxy() = default;

    void FileProxy::setFile (const juce::File& file)
    {
        // A null file leaves fullPath empty, which getFile and save read as no remembered file.
        fullPath = file.getFullPathName();
        fileName = file.getFileName();
    }

    bool FileProxy::mayDropData (bool goOnAfterCancelledSaveAs)
    {
        switch (askDiscardChanges())
        {
            case 2:
                return true;

            case 1:
            {
                // A failed Save As has already shown its error inside saveAs and stops the command
                // here.
                const auto result = saveAs();
                // open passes true, so when Save As returns cancelled (-1) it still goes on;
                // newDocument passes false and stops.
                return result == success || (goOnAfterCancelledSaveAs && result == cancelled);
            }

            default:
                // Cancel, or no answer because another box is open: nothing is dropped unasked.
                return false;
        }
    }

    int FileProxy::newDocument()
    {
        // A refusal is not an error: success is returned and nothing is shown.
        if (! mayDropData (false))
            return success;

        // On failure this returns before the remembered file, the selections and the pages are
        // touched.
        if (const auto code = loadFactoryDefaults(); code != success)
            return reportIfFailed (code);

        // With the file forgotten, the next Save goes to Save As.
        setFile ({});
        clearProjectSelections();
        resetControlSelection();
        refreshPages();
        // Comes after refreshPages so the item-loaded flag its notifications set is cleared again.
        makeStateClean();

        if (const auto* h = host())
            h->updateWindowTitle();
        return success;
    }

    int FileProxy::open()
    {
        if (! mayDropData (true))
            return success;

        const auto file = chooseToOpen ("q2150_menu_file_open", "*.ostr");
        if (file == juce::File())
            return success;

        // A failed read changes nothing in the container, so the remembered file and the
        // selections simply stay as they were.
        if (const auto code = readAllDataFile (file); code != success)
            return reportIfFailed (code);

        setFile (file);
        clearProjectSelections();
        resetControlSelection();
        refreshPages();
        makeStateClean();
        postTitleUpdate();
        return success;
    }

    int FileProxy::save()
    {
        // With no remembered file this can return cancelled (-1).
        if (fullPath.isEmpty())
            return saveAs();

        if (const auto code = writeAllDataFile (getFile()); code != success)
            return reportIfFailed (code);

        // The state becomes clean only after the write succeeds; after a failure the data still
        // counts as changed, so a later New or Open asks again.
        makeStateClean();
        postTitleUpdate();
        return success;
    }

    int FileProxy::saveAs()
    {
        const auto file = chooseToSave ("q2150_menu_file_save_as", "*.ostr");
        if (file == juce::File())
            return cancelled;

        // The new file is remembered only after the write succeeds, so a failed Save As keeps the
        // old name in the title.
        if (const auto code = writeAllDataFile (file); code != success)
            return reportIfFailed (code);

        makeStateClean();
        setFile (file);
        postTitleUpdate();
        return success;
    }

    //==============================================================================
    int FileProxy::loadProjectFile()
    {
        const auto* h = host();
        // Without a host the index is -1, so singleItem returns success without showing a dialog.
        return singleItem (
            h != nullptr ? h->currentProject.get() : -1, numProjects, chooseToOpen, "q2150_file_open_project_file_dialog_title",
            "*.ostrproj", [] (const juce::File& file, int n) { return readProjectFile (file, getProjects, n); },
            [] (ApplicationHost& owner, int n) {
            // The copy and cut sources are cleared along with the selection, and then project n is
            // selected again.
            owner.currentProject.set (-1);
            owner.copySourceProject.set (-1);
            owner.cutSourceProject.set (-1);
            owner.currentProject.set (n);
            // Sets the item-loaded flag, so a later New or Open asks before the loaded project is
            // dropped; the undo history is then cleared.
            itemLoaded (&EditorView::onProjectLoaded);
            clearUndoHistory();
            owner.postTitleUpdate();
            });
    }

    int FileProxy::saveProjectFile()
    {
        const auto* h = host();
        return singleItem (
            h != nullptr ? h->currentProject.get() : -1, numProjects, chooseToSave, "q2150_file_save_project_file_dialog_title",
            "*.ostrproj", [] (const juce::File& file, int n) { return writeProjectFile (file, getProjects, n); },
            [] (ApplicationHost& owner, int) {
            // Only the undo history is cleared; the host's changed flags stay, so the whole-device
            // data can still count as unsaved.
            clearUndoHistory();
            owner.postTitleUpdate();
            });
    }

    int FileProxy::loadScaleFile()
    {
        const auto* h = host();
        return singleItem (
            h != nullptr ? h->currentScale.get() : -1, numScales, chooseToOpen, "q2150_file_open_scale_file_dialog_title",
            "*.ostrscale", [] (const juce::File& file, int n) { return readScaleFile (file, getScales, n); },
            [] (ApplicationHost& owner, int) {
            clearUndoHistory();
            // The flags are cleared first, and then itemLoaded sets item-loaded to true again, so
            // the scale load ends with changed false and item loaded true.
            owner.setChanged (false);
            owner.setItemLoaded (false);
            itemLoaded (&EditorView::onScaleLoaded);
            owner.postTitleUpdate();
            });
    }

    int FileProxy::saveScaleFile()
    {
        const auto* h = host();
        return singleItem (
            h != nullptr ? h->currentScale.get() : -1, numScales, chooseToSave, "q2150_file_save_scale_file_dialog_title",
            "*.ostrscale", [] (const juce::File& file, int n) { return writeScaleFile (file, getScales, n); },
            [] (ApplicationHost& owner, int) {
            clearUndoHistory();
            owner.postTitleUpdate();
            });
    }

    int FileProxy::loadControlMappingFile()
    {
        const auto* h = host();
        // The slot comes from getMappingSlot, not from a current-item value like the project and
        // scale commands.
        return singleItem (
            h != nullptr ? h->getMappingSlot() : -1, numControlMappings, chooseToOpen,
            "q2150_file_open_control_mapping_file_dialog_title", "*.ostrctrl",
            [] (const juce::File& file, int n) { return readControlMappingFile (file, getControlMappings, n); },
            [] (ApplicationHost& owner, int) {
            // The control editor's clipboard is forgotten before the pages are told about the new
            // mapping.
            owner.controlEditor.forgetClipboard();
            itemLoaded (&EditorView::onControlMappingLoaded);
            clearUndoHistory();
            owner.postTitleUpdate();
            });
    }

    int FileProxy::saveControlMappingFile()
    {
        const auto* h = host();
        return singleItem (
            h != nullptr ? h->getMappingSlot() : -1, numControlMappings, chooseToSave,
            "q2150_file_save_control_mapping_file_dialog_title", "*.ostrctrl",
            [] (const juce::File& file, int n) { return writeControlMappingFile (file, getControlMappings, n); },
            [] (ApplicationHost& owner, int) {
            clearUndoHistory();
            owner.postTitleUpdate();
            });
    }

    //==============================================================================
    int FileProxy::openFile (const juce::File& file, bool refresh)
    {
        // No question: a dropped or handed-over file replaces the data at once.
        if (const auto code = readAllDataFile (file); code != success)
            return reportIfFailed (code);

        // Remembered even without refresh, so a later Save writes back to the start-up file.
        setFile (file);

        if (refresh)
        {
            resetControlSelection();
            // Only the current project is cleared here; unlike open, the copy and cut sources are
            // kept.
            if (auto* h = host())
                h->currentProject.set (-1);
            refreshPages();
            // Runs after refreshPages, which leaves the item-loaded flag cleared.
            makeStateClean();
            postTitleUpdate();
        }
        return success;
    }
}
