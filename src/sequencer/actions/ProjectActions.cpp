/*
 * Each action writes project records in the container, may move the host's project marks, and then
 * tells the view; every perform and undo returns true. Duplicate and paste keep the target's whole
 * record before and after, cut and clear keep only a ProjectHead, and a rename goes through the
 * project editor when a host runs. store skips an index the container has no record for, and
 * select and notify skip a missing host.
 */
#include "sequencer/actions/ProjectActions.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/Projects.h"

#include <cstring>

namespace plavion_editor::q2150::project
{
    namespace
    {
        void store (int n, const ProjectRecord& record)
        {
            if (auto* project = data::getProject (n))
                *project = record;
        }

        /** Sets one of the host's selections, calling its listeners. */
        void select (SelectionValue ApplicationHost::*selection, int value)
        {
            // set always calls the listeners, even when the value is unchanged, so every perform
            // and undo re-announces the mark.
            if (auto* host = ApplicationHost::peekInstance())
                (host->*selection).set (value);
        }

        void notify (void (EditorView::*method)())
        {
            if (const auto* host = ApplicationHost::peekInstance())
                host->notifyView (method);
        }
    }

    void ProjectHead::takeFrom (const ProjectRecord& project) noexcept
    {
        // Copies the first size bytes, those in front of melodyPatternsOffset; the pattern bytes
        // after them stay as they are.
        std::memcpy (bytes, project.bytes, size);
    }

    void ProjectHead::restoreTo (ProjectRecord& project) const noexcept
    {
        std::memcpy (project.bytes, bytes, size);
    }

    //==============================================================================
    ProjectReplaceAction::ProjectReplaceAction (int source, int target, const ProjectRecord& newRecordIn,
                                                const ProjectRecord& oldRecordIn)
        : sourceProject (source), targetProject (target), newRecord (newRecordIn), oldRecord (oldRecordIn)
    {
    }

    // Both write the target; the source index is read only by ProjectDuplicateAction::undo.
    void ProjectReplaceAction::storeNew() const { store (targetProject, newRecord); }
    void ProjectReplaceAction::storeOld() const { store (targetProject, oldRecord); }

    //==============================================================================
    // The record is copied before the selection changes, so its listeners see the new data.
    bool ProjectDuplicateAction::perform()
    {
        storeNew();
        select (&ApplicationHost::currentProject, targetProject);
        notify (&EditorView::onProjectDuplicated);
        return true;
    }

    bool ProjectDuplicateAction::undo()
    {
        storeOld();
        // Undo makes the source current again, whichever project was current before perform.
        select (&ApplicationHost::currentProject, sourceProject);
        notify (&EditorView::onProjectDuplicated);
        return true;
    }

    //==============================================================================
    ProjectCopyAction::ProjectCopyAction (int projectIn) : project (projectIn) {}

    bool ProjectCopyAction::perform()
    {
        // The copy and cut marks exclude each other: setting one sets the other to -1.
        select (&ApplicationHost::copySourceProject, project);
        select (&ApplicationHost::cutSourceProject, -1);
        notify (&EditorView::onProjectsChanged);
        return true;
    }

    bool ProjectCopyAction::undo()
    {
        // Undo only drops the copy mark; the cut mark stays at -1 as perform left it.
        select (&ApplicationHost::copySourceProject, -1);
        notify (&EditorView::onProjectsChanged);
        return true;
    }

    //==============================================================================
    ProjectCutAction::ProjectCutAction (int projectIn) : project (projectIn) {}

    // The marks change first: their listeners see the new mark with the old data.
    bool ProjectCutAction::perform()
    {
        select (&ApplicationHost::cutSourceProject, project);
        select (&ApplicationHost::copySourceProject, -1);
        if (auto* record = data::getProject (project))
        {
            // The backup is retaken on each perform, so a redo saves the head as it is then;
            // restoring only the head is enough because clearing leaves the pattern bytes alone.
            backup.takeFrom (*record);
            data::initProjectData (*record);
        }
        notify (&EditorView::onProjectsChanged);
        return true;
    }

    bool ProjectCutAction::undo()
    {
        // Undo removes the cut mark and puts the saved head back; the copy mark that perform set
        // to -1 stays -1.
        select (&ApplicationHost::cutSourceProject, -1);
        if (auto* record = data::getProject (project))
            backup.restoreTo (*record);
        notify (&EditorView::onProjectsChanged);
        return true;
    }

    //==============================================================================
    bool ProjectPasteAction::perform()
    {
        storeNew();
        notify (&EditorView::onProjectsChanged);
        return true;
    }

    bool ProjectPasteAction::undo()
    {
        storeOld();
        notify (&EditorView::onProjectsChanged);
        return true;
    }

    //==============================================================================
    ProjectClearAction::ProjectClearAction (int projectIn, const ProjectRecord& current) : project (projectIn)
    {
        // The backup comes from the caller's record, not from the container, so current must be
        // this project's stored record for undo to restore it.
        backup.takeFrom (current);
    }

    bool ProjectClearAction::perform()
    {
        // An index the container has no record for, such as a negative one, changes nothing and
        // tells no one.
        if (auto* record = data::getProject (project))
        {
            data::initProjectData (*record);
            notify (&EditorView::onProjectsChanged);
        }
        return true;
    }

    bool ProjectClearAction::undo()
    {
        if (auto* record = data::getProject (project))
        {
            backup.restoreTo (*record);
            notify (&EditorView::onProjectsChanged);
        }
        return true;
    }

    //==============================================================================
    ProjectAllClearAction::ProjectAllClearAction()
    {
        // Backups are taken once, here, so undo restores the heads as they were when the action
        // was made; indexes without a record are skipped here and in perform and undo alike.
        for (int n = 0; n < numProjects; ++n)
            if (const auto* record = data::getProject (n))
                backup[n].takeFrom (*record);
    }

    bool ProjectAllClearAction::perform()
    {
        for (int n = 0; n < numProjects; ++n)
            if (auto* record = data::getProject (n))
                data::initProjectData (*record);

        notify (&EditorView::onProjectsChanged);
        return true;
    }

    bool ProjectAllClearAction::undo()
    {
        for (int n = 0; n < numProjects; ++n)
            if (auto* record = data::getProject (n))
                backup[n].restoreTo (*record);

        notify (&EditorView::onProjectsChanged);
        return true;
    }

    //==============================================================================
    ProjectChangeAction::ProjectChangeAction (int projectIn, const ProjectRecord& oldRecordIn, const ProjectRecord& newRecordIn)
        : project (projectIn), oldRecord (oldRecordIn), newRecord (newRecordIn)
    {
    }

    namespace
    {
        void setProject (const ProjectRecord& record, int n)
        {
            // With a host the record goes through the project editor's setProject; without one it
            // is stored directly and nothing is told.
            if (auto* host = ApplicationHost::peekInstance())
                host->projectEditor.setProject (record, n);
            else
                store (n, record);
        }
    }

    bool ProjectChangeAction::perform()
    {
        setProject (newRecord, project);
        return true;
    }

    bool ProjectChangeAction::undo()
    {
        setProject (oldRecord, project);
        return true;
    }
}
