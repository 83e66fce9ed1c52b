#pragma once

namespace plavion_editor::q2150
{
    /**
        What the step sequencer's data side asks of the editor's main
        component: every data change reaches the screen through one of these.
        The main component implements it and hands itself to the application
        host (ApplicationHost::setMainComponent); this library cannot see the
        GUI above it.

        The load notifications come after the data was replaced and the host's
        item-loaded flag set; each refreshes its page and posts a title update,
        and the first three also show their page. The change notifications
        refresh their page and post a title update. Message thread only.
    */
    class EditorView
    {
    public:
        enum Page {
            projectPage = 0,
            scalePage = 1,
            controlPage = 2,
            globalPage = 3
        };

        virtual ~EditorView() = default;

        /** The page shown (0-3). */
        virtual int getCurrentPage() const = 0;
        virtual void selectPage (int page) = 0;

        virtual void onProjectLoaded() = 0;
        virtual void onScaleLoaded() = 0;
        virtual void onControlMappingLoaded() = 0;
        virtual void onGlobalLoaded() = 0;

        virtual void onProjectDuplicated() = 0;
        virtual void onProjectReplaced() = 0;
        virtual void onProjectsChanged() = 0;
        virtual void onScalesChanged() = 0;
        virtual void onGlobalChanged() = 0;

        /** Rebuilds the window title later, on the message loop, so that it
            shows the state the current operation leaves behind. */
        virtual void postTitleUpdate() = 0;
    };
}
