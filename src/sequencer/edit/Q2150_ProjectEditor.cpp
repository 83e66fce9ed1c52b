/*
 * Turns whole-project edits into undo actions, using the host's current index and its copy and cut
 * marks, and telling the host's view afterwards. Edits that need a record read it through
 * data::getProject and hand the action copies of what it needs, opening one transaction first. The
 * clipboard is replaced on each cut and read by paste only while a cut mark is set. setProject
 * alone writes a record directly, with no undo step.
 */
#include "sequencer/edit/Q2150_ProjectEditor.h"

#include "sequencer/actions/ProjectActions.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/Projects.h"

#include <cstring>

namespace plavion_editor::q2150::project
{
    Q2150_ProjectEditor::Q2150_ProjectEditor (ApplicationHost& owner) : host (owner)
    {
        data::initProject (clipboard);
    }

    void Q2150_ProjectEditor::renameCurrentProject (const juce::String& name)
    {
        // The device shows ASCII only.
        for (auto* p = name.toRawUTF8(); *p != 0; ++p)
        {
            // Checked byte by byte on the UTF-8 form: "é" is encoded as 0xC3 0xA9, so its first
            // byte already refuses the name; notifying the view makes it show the stored name
            // again.
            if (static_cast<unsigned char> (*p) >= 0x80)
            {
                host.notifyView (&EditorView::onProjectsChanged);
                return;
            }
        }

        const auto n = host.currentProject.get();
        const auto* project = data::getProject (n);
        if (project == nullptr)
            return;

        // The cut counts characters, which equal bytes here because every byte passed the check
        // above.
        const auto newName = name.substring (0, ProjectRecord::maxNameLength);
        auto renamed = std::make_unique<ProjectRecord> (*project);
        auto* nameField = renamed->block() + ProjectRecord::nameOffsetInBlock;
        // The field is zeroed first so a shorter name leaves no bytes of the old one behind.
        std::memset (nameField, 0, ProjectRecord::nameFieldSize);
        std::memcpy (nameField, newName.toRawUTF8(), (size_t) newName.getNumBytesAsUTF8());

        beginNewUndoTransaction();
        // The action holds both whole records, the old one and the renamed copy, not just the
        // name.
        performUndoable (std::make_unique<ProjectChangeAction> (n, *project, *renamed));
    }

    void Q2150_ProjectEditor::duplicateProject (int from, int to)
    {
        const auto* source = data::getProject (from);
        const auto* target = data::getProject (to);
        if (from == to || source == nullptr || target == nullptr)
            return;

        beginNewUndoTransaction();
        performUndoable (std::make_unique<ProjectDuplicateAction> (from, to, *source, *target));
        // The current project moves to the target only after the action is performed.
        host.currentProject.set (to);
        host.notifyView (&EditorView::onProjectDuplicated);
    }

    void Q2150_ProjectEditor::cutCurrentProject()
    {
        const auto n = host.currentProject.get();
        const auto* project = data::getProject (n);
        if (project == nullptr)
            return;

        // The contents are taken before the cut action runs, so the clipboard holds the project as
        // it was.
        clipboard = *project;
        beginNewUndoTransaction();
        performUndoable (std::make_unique<ProjectCutAction> (n));
    }

    void Q2150_ProjectEditor::copyCurrentProject()
    {
        // Also without a current project: that just clears both marks.
        beginNewUndoTransaction();
        performUndoable (std::make_unique<ProjectCopyAction> (host.currentProject.get()));
        host.notifyView (&EditorView::onProjectsChanged);
    }

    void Q2150_ProjectEditor::pasteToCurrentProject()
    {
        const auto copySource = host.copySourceProject.get();
        const ProjectRecord* source = nullptr;
        int sourceIndex = -1;

        // A copy mark wins over a cut mark; with a copy source the live record is used, and
        // sourceIndex stays -1 only for the clipboard.
        if (copySource >= 0)
        {
            source = data::getProject (copySource);
            sourceIndex = copySource;
        }
        else if (host.cutSourceProject.get() >= 0)
        {
            source = &clipboard;
        }

        const auto target = host.currentProject.get();
        const auto* targetProject = data::getProject (target);
        if (source == nullptr || targetProject == nullptr)
            return;

        beginNewUndoTransaction();
        performUndoable (std::make_unique<ProjectPasteAction> (sourceIndex, target, *source, *targetProject));
        host.notifyView (&EditorView::onProjectsChanged);
    }

    void Q2150_ProjectEditor::clearCurrentProject()
    {
        const auto n = host.currentProject.get();
        const auto* project = data::getProject (n);
        if (project == nullptr)
            return;

        beginNewUndoTransaction();
        performUndoable (std::make_unique<ProjectClearAction> (n, *project));
        host.notifyView (&EditorView::onProjectsChanged);
    }

    void Q2150_ProjectEditor::resetAllProjects()
    {
        beginNewUndoTransaction();
        performUndoable (std::make_unique<ProjectAllClearAction>());
        // With every project reset, no index stays current or marked for paste.
        host.currentProject.set (-1);
        host.copySourceProject.set (-1);
        host.cutSourceProject.set (-1);
        host.notifyView (&EditorView::onProjectsChanged);
    }

    void Q2150_ProjectEditor::setProject (const ProjectRecord& record, int n)
    {
        auto* project = data::getProject (n);
        if (project == nullptr)
            return;

        *project = record;
        // The record was written in place above, bypassing the undo manager.
        host.currentProject.set (n);
        host.notifyView (&EditorView::onProjectReplaced);
    }
}
