#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace plavion_editor::gui_core
{
    /**
        The main window content a model brings instead of the controllers'
        main view, by the model's registry id. Only the step sequencer (key 0)
        has one. The table is fixed at program load.

        Created on first use under its own lock, deleted at shutdown; all other
        use is on the message thread.
    */
    class MainComponentFactory : private juce::DeletedAtShutdown
    {
    public:
        ~MainComponentFactory() override;
        JUCE_DECLARE_SINGLETON (MainComponentFactory, true)

        /** A new component for the key (the caller owns it), or null. */
        juce::Component* createMainComponent (int key) const;

        /** The component's minimum client size; 0 for a key without one. */
        int getWidth (int key) const;
        int getHeight (int key) const;

    private:
        MainComponentFactory() = default;
        JUCE_DECLARE_NON_COPYABLE (MainComponentFactory)
    };

    /** The menu-bar model a model brings instead of the core's; as above. */
    class MenuBarModelFactory : private juce::DeletedAtShutdown
    {
    public:
        ~MenuBarModelFactory() override;
        JUCE_DECLARE_SINGLETON (MenuBarModelFactory, true)

        /** A new menu-bar model for the key (the caller owns it), or null. */
        juce::MenuBarModel* createMenuBarModel (int key) const;

    private:
        MenuBarModelFactory() = default;
        JUCE_DECLARE_NON_COPYABLE (MenuBarModelFactory)
    };
}
