/*
 * Supplies the step-sequencer editor's application commands from one table of rows, which holds
 * each command's id, the key of its translated name and its default key. getAllCommands,
 * getCommandInfo and perform all look a command up in that table. getCommandInfo takes isEnabled's
 * answer and then greys out everything except Quit and Preferences while there is no host or main
 * component, the About box is shown or a transfer is pending. isEnabled decides from the host's
 * page, project, selection, undo state and MIDI ports. perform hands File commands to the file
 * proxy, Communication commands to the device communicator, and the rest to the host's editors,
 * the owning main component or the editor link.
 */
#include "sequencer/gui/Q2150_CommandTarget.h"

#include "core/environment/CurrentEnvironment.h"
#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/gui/EditorLink.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "sequencer/transfer/DeviceCommunicator.h"

#include <juce_data_structures/juce_data_structures.h>

namespace plavion_editor::q2150
{
    namespace
    {
        namespace communicator = device_communicator;
        using data::file::FileProxy;

        // commandModifier is Cmd on macOS and Ctrl elsewhere, so each shortcut follows the
        // platform's own convention.
        constexpr int ctrl = juce::ModifierKeys::commandModifier;
        constexpr int ctrlShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

        // One row per command: its id, the key of its translated name, and an optional default key
        // with modifiers.
        struct Row
        {
            juce::CommandID id;
            const char* nameKey;
            int keyCode; // 0: no default key
            int modifiers;
        };

        // clang-format off
        const Row rows[] = {
            { command::selectDevice,               "q2150_menu_file_select_device",                         'D', ctrl },
            { command::fileNew,                    "q2150_menu_file_new",                                   'N', ctrl },
            { command::fileOpen,                   "q2150_menu_file_open",                                  'O', ctrl },
            { command::fileSave,                   "q2150_menu_file_save",                                  'S', ctrl },
            { command::fileSaveAs,                 "q2150_menu_file_save_as",                               'S', ctrlShift },
            { command::loadProjectFile,            "q2150_menu_file_load_project_file",                     'P', ctrl },
            { command::saveCurrentProject,         "q2150_menu_file_save_current_project",                  'P', ctrlShift },
            { command::loadScaleFile,              "q2150_menu_file_load_scale_file",                       'A', ctrl },
            { command::saveCurrentScale,           "q2150_menu_file_save_current_scale",                    'A', ctrlShift },
            { command::loadControlMappingFile,     "q2150_menu_file_load_control_mapping_file",             'M', ctrl },
            { command::saveCurrentControlMapping,  "q2150_menu_file_save_current_control_mapping",          'M', ctrlShift },
            { command::quit,                       "q2150_menu_file_quit",                                  'Q', ctrl },
            { command::undo,                       "q2150_menu_edit_undo",                                  'Z', ctrl },
            { command::redo,                       "q2150_menu_edit_redo",                                  'Z', ctrlShift },
            { command::cut,                        "q2150_menu_edit_cut",                                   'X', ctrl },
            { command::copy,                       "q2150_menu_edit_copy",                                  'C', ctrl },
            { command::paste,                      "q2150_menu_edit_paste",                                 'V', ctrl },
            { command::clear,                      "q2150_menu_edit_clear",                                 juce::KeyPress::backspaceKey, 0 },
            { command::resetAllProjects,           "q2150_menu_edit_reset_all_projects",                    0, 0 },
            { command::resetCurrentProject,        "q2150_menu_edit_reset_current_project",                 'R', ctrl },
            { command::resetAllScales,             "q2150_menu_edit_reset_all_scales",                      0, 0 },
            { command::resetCurrentScale,          "q2150_menu_edit_reset_current_scale",                   'R', ctrl },
            { command::resetAllControlMappings,    "q2150_menu_edit_reset_all_control_mappings",            0, 0 },
            { command::resetCurrentControlMapping, "q2150_menu_edit_reset_current_control_mapping",         'R', ctrl },
            { command::preferences,                "q2150_menu_edit_preferences",                           ',', ctrl },
            { command::receiveAll,                 "q2150_menu_communication_receive_all",                  'L', ctrl },
            { command::writeAll,                   "q2150_menu_communication_write_all",                    'T', ctrl },
            { command::receiveAllProjects,         "q2150_menu_communication_receive_all_projects",         0, 0 },
            { command::writeAllProjects,           "q2150_menu_communication_write_all_projects",           0, 0 },
            { command::receiveCurrentProject,      "q2150_menu_communication_receive_current_project",      'L', ctrlShift },
            { command::writeCurrentProject,        "q2150_menu_communication_write_current_project",        'T', ctrlShift },
            { command::receiveAllScales,           "q2150_menu_communication_receive_all_scales",           0, 0 },
            { command::writeAllScales,             "q2150_menu_communication_write_all_scales",             0, 0 },
            { command::receiveCurrentScale,        "q2150_menu_communication_receive_current_scale",        'L', ctrlShift },
            { command::writeCurrentScale,          "q2150_menu_communication_write_current_scale",          'T', ctrlShift },
            { command::receiveAllControlMappings,  "q2150_menu_communication_receive_all_control_mappings", 0, 0 },
            { command::writeAllControlMappings,    "q2150_menu_communication_write_all_control_mappings",   0, 0 },
            { command::receiveCurrentControlMapping, "q2150_menu_communication_receive_current_control_mapping", 'L', ctrlShift },
            { command::writeCurrentControlMapping, "q2150_menu_communication_write_current_control_mapping", 'T', ctrlShift },
            { command::receiveGlobals,             "q2150_menu_communication_receive_globals",              'L', ctrlShift },
            { command::writeGlobals,               "q2150_menu_communication_write_globals",                'T', ctrlShift },
            { command::about,                      "q2150_menu_help_about",                                 0, 0 },
        };
        // clang-format on

        const Row* findRow (juce::CommandID id)
        {
            // A linear search over all rows in which the first match wins, so a second row with
            // the same id would never be found.
            for (const auto& row : rows)
                if (row.id == id)
                    return &row;
            return nullptr;
        }

        /** The File menu's commands of the file proxy. */
        struct FileCommand
        {
            // perform searches this list before its switch, so these ids never reach the switch's
            // cases.
            juce::CommandID id;
            // A member-function pointer, called on the FileProxy singleton. Its int result is not
            // used by perform.
            int (FileProxy::*run)();
        };

        // Each File-menu entry that works on the file proxy goes through this list; selectDevice
        // and Quit are handled separately.
        const FileCommand fileCommands[] = {
            { command::fileNew, &FileProxy::newDocument },
            { command::fileOpen, &FileProxy::open },
            { command::fileSave, &FileProxy::save },
            { command::fileSaveAs, &FileProxy::saveAs },
            { command::loadProjectFile, &FileProxy::loadProjectFile },
            { command::saveCurrentProject, &FileProxy::saveProjectFile },
            { command::loadScaleFile, &FileProxy::loadScaleFile },
            { command::saveCurrentScale, &FileProxy::saveScaleFile },
            { command::loadControlMappingFile, &FileProxy::loadControlMappingFile },
            { command::saveCurrentControlMapping, &FileProxy::saveControlMappingFile },
        };

        // These give a current-item transfer its index: the host's current project, its current
        // scale or its mapping slot.
        int currentProject (const ApplicationHost& h) { return h.currentProject.get(); }
        int currentScale (const ApplicationHost& h) { return h.currentScale.get(); }
        int currentSlot (const ApplicationHost& h) { return h.getMappingSlot(); }

        /** The Communication menu's transfers: of all items, or of the
            current one. Their results are not used: a port that cannot be
            opened has been reported by the communicator. */
        struct Transfer
        {
            juce::CommandID id;
            // Set for transfers of a whole set. When it is null, perform calls runOne with the
            // index that the index function reads from the host.
            int (*runAll)();
            int (*runOne) (int);
            // Used only together with runOne, and null wherever runAll is set.
            int (*index) (const ApplicationHost&);
        };

        // clang-format off
        const Transfer transfers[] = {
            { command::receiveAll,                   communicator::receiveAll,                nullptr,                             nullptr },
            { command::writeAll,                     communicator::writeAll,                  nullptr,                             nullptr },
            { command::receiveAllProjects,           communicator::receiveAllProjects,        nullptr,                             nullptr },
            { command::writeAllProjects,             communicator::writeAllProjects,          nullptr,                             nullptr },
            { command::receiveCurrentProject,        nullptr,                                 communicator::receiveProject,        currentProject },
            { command::writeCurrentProject,          nullptr,                                 communicator::writeProject,          currentProject },
            { command::receiveAllScales,             communicator::receiveAllScales,          nullptr,                             nullptr },
            { command::writeAllScales,               communicator::writeAllScales,            nullptr,                             nullptr },
            { command::receiveCurrentScale,          nullptr,                                 communicator::receiveScale,          currentScale },
            { command::writeCurrentScale,            nullptr,                                 communicator::writeScale,            currentScale },
            { command::receiveAllControlMappings,    communicator::receiveAllControlMappings, nullptr,                             nullptr },
            { command::writeAllControlMappings,      communicator::writeAllControlMappings,   nullptr,                             nullptr },
            { command::receiveCurrentControlMapping, nullptr,                                 communicator::receiveControlMapping, currentSlot },
            { command::writeCurrentControlMapping,   nullptr,                                 communicator::writeControlMapping,   currentSlot },
            { command::receiveGlobals,               communicator::receiveGlobals,            nullptr,                             nullptr },
            { command::writeGlobals,                 communicator::writeGlobals,              nullptr,                             nullptr },
        };
        // clang-format on

        /** Quit and Preferences stay within reach while the rest is closed off. */
        bool isAlwaysReachable (juce::CommandID id) noexcept
        {
            return id == command::quit || id == command::preferences;
        }

        // The host may be missing. Every caller here checks for that, or reads its state only
        // after checking the page, which is -1 without a host.
        ApplicationHost* host() { return ApplicationHost::peekInstance(); }

        FileProxy* files() { return FileProxy::getInstance(); }

        // Refreshes the window title after an undo or redo has changed the data; without a host it
        // does nothing.
        void postTitleUpdate()
        {
            if (const auto* h = host())
                h->postTitleUpdate();
        }
    }

    //==============================================================================
    ApplicationCommandTarget::ApplicationCommandTarget (Q2150_MainComponent& ownerToUse)
        : owner (ownerToUse)
    {
    }

    ApplicationCommandTarget::~ApplicationCommandTarget() = default;

    // Returns the untranslated name key, or null for a command that is not in the table.
    const char* ApplicationCommandTarget::getNameKey (juce::CommandID commandId) noexcept
    {
        const auto* row = findRow (commandId);
        return row != nullptr ? row->nameKey : nullptr;
    }

    juce::ApplicationCommandTarget* ApplicationCommandTarget::getNextCommandTarget()
    {
        // The application object gets every command that this target does not claim.
        return juce::JUCEApplication::getInstance();
    }

    void ApplicationCommandTarget::getAllCommands (juce::Array<juce::CommandID>& commands)
    {
        // Every row is listed whatever the page is. Commands that do not apply are greyed out by
        // getCommandInfo rather than left out.
        for (const auto& row : rows)
            commands.add (row.id);
    }

    void ApplicationCommandTarget::getCommandInfo (juce::CommandID commandId, juce::ApplicationCommandInfo& info)
    {
        const auto* row = findRow (commandId);
        if (row == nullptr)
            return;

        // The name is translated each time the info is read. There is no description, no category
        // and no flags.
        info.setInfo (TRANS (row->nameKey), {}, {}, 0);
        // Several rows share a key, such as Ctrl+R for the three reset-current commands or
        // Ctrl+Shift+L for the four current-item receives. isEnabled ties each of them to a
        // different page, so at most one of each group is active at a time.
        if (row->keyCode != 0)
            info.addDefaultKeypress (row->keyCode, juce::ModifierKeys (row->modifiers));

        // Example: on the PROJECT page with a project chosen, isEnabled says yes to Cut, but while
        // a transfer is pending the check below still reports it as inactive. Preferences stays
        // active in either case.
        bool active = isEnabled (commandId);

        if (! isAlwaysReachable (commandId))
        {
            const auto* h = host();
            // With no host or no main component, with the About box shown, or while a transfer is
            // pending, every command except Quit and Preferences is reported inactive.
            if (h == nullptr || h->getMainComponent() == nullptr || owner.isAboutShown() || communicator::isTransferPending())
                active = false;
        }

        info.setActive (active);
    }

    bool ApplicationCommandTarget::isEnabled (juce::CommandID id) const
    {
        const auto* h = host();
        // Without a host, the page is -1, there is no project and the selection is empty.
        const int page = h != nullptr ? h->getCurrentPage() : -1;
        // -1 in currentProject means that no project is chosen.
        const bool hasProject = h != nullptr && h->currentProject.get() != -1;
        const int selected = h != nullptr ? h->controlEditor.getSelection().size() : 0;
        const auto* undo = getCurrentUndoManager();

        // Every transfer also needs the MIDI port pair to be configured; this lambda adds that
        // check to the page condition.
        const auto portsKnownAnd = [] (bool rest) { return rest && ApplicationHost::isMidiPortPairConfigured(); };

        switch (id)
        {
            case command::selectDevice:
            case command::fileNew:
            case command::fileOpen:
            case command::fileSave:
            case command::fileSaveAs:
            case command::quit:
            case command::preferences:
            case command::about:
                // These do not depend on the page or on any data.
                return true;

            case command::loadProjectFile:
            case command::saveCurrentProject:
            // Loading, saving or resetting the current project needs a chosen project, while
            // resetting all projects needs only the PROJECT page.
            case command::resetCurrentProject: return page == EditorView::projectPage && hasProject;
            case command::resetAllProjects: return page == EditorView::projectPage;
            case command::loadScaleFile:
            case command::saveCurrentScale:
            case command::resetAllScales:
            // The SCALE commands need only the page, since they do not check for a current scale.
            case command::resetCurrentScale: return page == EditorView::scalePage;
            case command::loadControlMappingFile:
            case command::saveCurrentControlMapping:
            case command::resetAllControlMappings:
            case command::resetCurrentControlMapping: return page == EditorView::controlPage;

            // The undo manager may be missing, and then both Undo and Redo are disabled.
            case command::undo: return undo != nullptr && undo->canUndo();
            case command::redo: return undo != nullptr && undo->canRedo();

            // Copy and Paste do nothing on the SCALE and GLOBAL pages, so they
            // are offered on the PROJECT and CONTROL pages only, as Cut is.
            case command::cut:
            case command::copy:
                // On the CONTROL page, Cut and Copy need exactly one selected item, while Clear
                // below accepts any number above zero.
                return (page == EditorView::projectPage && hasProject) || (page == EditorView::controlPage && selected == 1);

            case command::paste:
                // On the PROJECT page, Paste is offered when a copy source or a cut source project
                // is recorded (not -1), even if no project is chosen.
                if (page == EditorView::projectPage)
                    return h->copySourceProject.get() != -1 || h->cutSourceProject.get() != -1;
                // On the CONTROL page, the control editor decides whether something can be pasted;
                // on every other page Paste is disabled.
                return page == EditorView::controlPage && h->controlEditor.isPasteAvailable();

            case command::clear:
                // Clear is always available on the SCALE page, but on PROJECT it needs a chosen
                // project and on CONTROL at least one selected item.
                return (page == EditorView::projectPage && hasProject) || page == EditorView::scalePage
                    || (page == EditorView::controlPage && selected > 0);

            case command::receiveAll:
            // The two whole-device transfers are not tied to any page, only to the ports.
            case command::writeAll: return portsKnownAnd (true);
            case command::receiveAllProjects:
            case command::writeAllProjects: return portsKnownAnd (page == EditorView::projectPage);
            case command::receiveCurrentProject:
            case command::writeCurrentProject: return portsKnownAnd (page == EditorView::projectPage && hasProject);
            case command::receiveAllScales:
            case command::writeAllScales:
            case command::receiveCurrentScale:
            case command::writeCurrentScale: return portsKnownAnd (page == EditorView::scalePage);
            case command::receiveAllControlMappings:
            case command::writeAllControlMappings:
            case command::receiveCurrentControlMapping:
            case command::writeCurrentControlMapping: return portsKnownAnd (page == EditorView::controlPage);
            case command::receiveGlobals:
            // The global data can be moved only from the GLOBAL page.
            case command::writeGlobals: return portsKnownAnd (page == EditorView::globalPage);

            // Any id without a case of its own is disabled.
            default: return false;
        }
    }

    bool ApplicationCommandTarget::perform (const InvocationInfo& info)
    {
        // Ids that are not in the table are left to the next command target.
        if (findRow (info.commandID) == nullptr)
            return false;

        auto* h = host();
        const int page = h != nullptr ? h->getCurrentPage() : -1;
        const auto& link = getEditorLink();

        for (const auto& row : fileCommands)
            if (row.id == info.commandID)
            {
                // With no file proxy, the command does nothing but still counts as handled.
                if (auto* proxy = files())
                    (proxy->*row.run)();
                return true;
            }

        for (const auto& row : transfers)
            if (row.id == info.commandID)
            {
                // A whole-set transfer needs no host. A current-item transfer needs the host to
                // read its index and does nothing without one.
                if (row.runAll != nullptr)
                    row.runAll();
                else if (h != nullptr)
                    row.runOne (row.index (*h));
                return true;
            }

        switch (info.commandID)
        {
            // Leaving for the device page goes through selectDevice below, which may ask about
            // unsaved changes first.
            case command::selectDevice: selectDevice(); break;

            case command::quit:
                // Quit closes the main window through the editor link, as its close button does.
                // Without that function nothing happens, but the command still counts as handled.
                if (link.closeMainWindow)
                    link.closeMainWindow();
                break;

            case command::undo:
            case command::redo:
                // The undo manager comes from getCurrentUndoManager, and the title is refreshed
                // whether or not one was found.
                if (auto* undo = getCurrentUndoManager())
                {
                    if (info.commandID == command::undo)
                        undo->undo();
                    else
                        undo->redo();
                }
                postTitleUpdate();
                break;

            // Cut, Copy, Paste and Clear go to the editor of the current page. On any other page
            // nothing happens, yet the command is still reported as handled.
            case command::cut:
                if (h != nullptr && page == EditorView::projectPage)
                    h->projectEditor.cutCurrentProject();
                else if (h != nullptr && page == EditorView::controlPage)
                    h->controlEditor.cutItem();
                break;
            case command::copy:
                if (h != nullptr && page == EditorView::projectPage)
                    h->projectEditor.copyCurrentProject();
                else if (h != nullptr && page == EditorView::controlPage)
                    h->controlEditor.copyItem();
                break;
            case command::paste:
                if (h != nullptr && page == EditorView::projectPage)
                    h->projectEditor.pasteToCurrentProject();
                else if (h != nullptr && page == EditorView::controlPage)
                    h->controlEditor.pasteItem();
                break;
            case command::clear:
                if (h != nullptr && page == EditorView::projectPage)
                    h->projectEditor.clearCurrentProject();
                else if (h != nullptr && page == EditorView::scalePage)
                    h->scaleEditor.clearCurrentScale();
                else if (h != nullptr && page == EditorView::controlPage)
                    h->controlEditor.clearSelection();
                break;

            // Each reset goes straight to its editor. The page checks that greyed the command out
            // are not repeated here.
            case command::resetAllProjects:
                if (h != nullptr)
                    h->projectEditor.resetAllProjects();
                break;
            case command::resetCurrentProject:
                if (h != nullptr)
                    h->projectEditor.resetCurrentProject();
                break;
            case command::resetAllScales:
                if (h != nullptr)
                    h->scaleEditor.resetAllScales();
                break;
            case command::resetCurrentScale:
                if (h != nullptr)
                    h->scaleEditor.resetCurrentScale();
                break;
            case command::resetAllControlMappings:
                if (h != nullptr)
                    h->controlEditor.resetAllMappings();
                break;
            case command::resetCurrentControlMapping:
                if (h != nullptr)
                    h->controlEditor.resetCurrentMapping();
                break;

            // The owning main component shows the Preferences and About boxes itself.
            case command::preferences: owner.showPreferences(); break;

            case command::about: owner.showAbout(); break;

            default: return false;
        }

        return true;
    }

    void ApplicationCommandTarget::selectDevice()
    {
        // An answer of 2 goes on without saving. An answer of 1 saves first and goes on only when
        // save returns 0. Any other value leaves everything as it was.
        switch (data::file::askDiscardChanges())
        {
            case 2: break;

            case 1:
            {
                // Only data that reached its file may go.
                auto* proxy = files();
                // A missing proxy, or a non-zero result from save, ends the method before anything
                // is reset.
                if (proxy == nullptr || proxy->save() != 0)
                    return;
                break;
            }

            default:
                // Cancel, or no answer because another box is open: nothing
                // is dropped unasked.
                return;
        }

        // The undo history, the changed flag, the loaded flag and the file name are all reset
        // before the page changes, so nothing from this document carries over.
        clearUndoHistory();
        if (auto* h = host())
        {
            h->setChanged (false);
            h->setItemLoaded (false);
        }
        if (auto* proxy = files())
            proxy->setFile ({});

        // The title is rebuilt after the file has been set to empty, so it shows no file name.
        if (auto* h = host())
            h->updateWindowTitle();

        // Going back deletes the main component and this target with it: not
        // from inside perform(), but once the command has returned.
        juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<Q2150_MainComponent> (&owner)] {
            // The link is read when the call runs. The SafePointer is null if the main component
            // has already been deleted by then, and in that case no page is shown.
            const auto& link = getEditorLink();
            if (editor != nullptr && link.showDeviceSelectPage)
                link.showDeviceSelectPage();
        });
    }
}
