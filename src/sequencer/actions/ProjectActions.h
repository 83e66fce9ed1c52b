#pragma once

#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/Records.h"

/*
    The undoable changes of projects. Each ends by telling the main component
    (a duplicate through onProjectDuplicated, a replaced record through the
    project editor's setProject, the rest through onProjectsChanged) and
    changes the host's project selections where stated.

    Actions that clear a project keep only the bytes clearing changes: the
    flags and the project block in front of the patterns. The patterns are
    never touched, so undo still brings back the whole record byte for byte,
    and resetting all projects keeps 37 KB instead of 16 MB.
*/
namespace plavion_editor::q2150::project
{
    /** The bytes of a project in front of its patterns: the exists flag, the
        pattern flags and the project block. */
    struct ProjectHead
    {
        static constexpr int size = ProjectRecord::melodyPatternsOffset;

        void takeFrom (const ProjectRecord& project) noexcept;
        void restoreTo (ProjectRecord& project) const noexcept;

        Byte bytes[size];
    };

    /** What a duplicate and a paste keep: the source's index, the target's,
        and the target's record after and before. */
    class ProjectReplaceAction : public StepSequencerAction
    {
    public:
        ProjectReplaceAction (int source, int target, const ProjectRecord& newRecord, const ProjectRecord& oldRecord);

        std::size_t getKeptBytes() const override { return sizeof (*this); }

    protected:
        /** Project target := the new or the old record. */
        void storeNew() const;
        void storeOld() const;

        int sourceProject, targetProject;
        ProjectRecord newRecord, oldRecord;
    };

    /** Project source copied onto project target; target becomes current (and
        source again on undo). */
    class ProjectDuplicateAction : public ProjectReplaceAction
    {
    public:
        using ProjectReplaceAction::ProjectReplaceAction;

        bool perform() override;
        bool undo() override;
    };

    /** Marks the project as copy source and clears the cut mark. */
    class ProjectCopyAction : public StepSequencerAction
    {
    public:
        explicit ProjectCopyAction (int project);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int project;
    };

    /** Marks the project as cut source, clears the copy mark and puts the
        project into the Init Project state. */
    class ProjectCutAction : public StepSequencerAction
    {
    public:
        explicit ProjectCutAction (int project);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int project;
        ProjectHead backup {}; // taken by every perform
    };

    /** A record pasted onto the target; source is -1 for the cut contents. */
    class ProjectPasteAction : public ProjectReplaceAction
    {
    public:
        using ProjectReplaceAction::ProjectReplaceAction;

        bool perform() override;
        bool undo() override;
    };

    /** The project into the Init Project state; nothing for a negative index. */
    class ProjectClearAction : public StepSequencerAction
    {
    public:
        ProjectClearAction (int project, const ProjectRecord& current);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int project;
        ProjectHead backup;
    };

    /** All 64 projects into the Init Project state; the backup is taken when
        the action is made. */
    class ProjectAllClearAction : public StepSequencerAction
    {
    public:
        ProjectAllClearAction();

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        ProjectHead backup[numProjects];
    };

    /** A project's record replaced by another (a rename). */
    class ProjectChangeAction : public StepSequencerAction
    {
    public:
        ProjectChangeAction (int project, const ProjectRecord& oldRecord, const ProjectRecord& newRecord);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int project;
        ProjectRecord oldRecord, newRecord;
    };
}
