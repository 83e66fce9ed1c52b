#pragma once

#include "sequencer/data/Records.h"

#include <juce_core/juce_core.h>

namespace plavion_editor::q2150
{
    class ApplicationHost;
}

namespace plavion_editor::q2150::project
{
    /**
        The edits of whole projects: rename, duplicate, cut, copy, paste, clear
        and the resets. Each opens one new transaction on the core's undo
        manager. Operations that need a current project do nothing without one.

        Holds the clipboard record of the last cut, which only a later cut
        replaces. Embedded in the application host. Message thread only.
    */
    class Q2150_ProjectEditor
    {
    public:
        explicit Q2150_ProjectEditor (ApplicationHost& owner);

        /** Stores the first 12 characters of the name in the current project.
            A name with a byte of 0x80 or above (in UTF-8) is refused: the page
            shows the stored name again and no undo step is made. */
        void renameCurrentProject (const juce::String& name);

        /** Copies project from onto project to and makes to current; nothing
            when they are the same or either is not a project index. */
        void duplicateProject (int from, int to);

        void cutCurrentProject();
        void copyCurrentProject();

        /** Pastes the copy source's present contents, or else the cut
            contents, onto the current project; the marks stay so the same
            source can be pasted again. */
        void pasteToCurrentProject();

        /** The current project to the Init Project state (its patterns stay). */
        void clearCurrentProject();
        void resetCurrentProject() { clearCurrentProject(); }

        /** All 64 projects to the Init Project state; no project stays marked
            or current. */
        void resetAllProjects();

        /** Copies the record into project n (0-63), makes n current and shows
            it; nothing for another n. */
        void setProject (const ProjectRecord& record, int n);

        const ProjectRecord& getClipboardRecord() const noexcept { return clipboard; }

    private:
        ApplicationHost& host;
        ProjectRecord clipboard {};

        JUCE_DECLARE_NON_COPYABLE (Q2150_ProjectEditor)
    };
}
