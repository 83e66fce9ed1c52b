#pragma once

#include "sequencer/data/EditorView.h"
#include "sequencer/data/LazySingleton.h"
#include "sequencer/edit/Q2150_ControlEditor.h"
#include "sequencer/edit/Q2150_GlobalEditor.h"
#include "sequencer/edit/Q2150_ProjectEditor.h"
#include "sequencer/edit/Q2150_ScaleEditor.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <vector>

namespace plavion_editor::q2150
{
    /**
        A selection shared by the editor's parts: an int and the listeners
        told of it. Setting it stores the value and then calls every listener
        with it, in registration order, also when the value did not change.
        Message thread only.
    */
    class SelectionValue
    {
    public:
        explicit SelectionValue (int initialValue) noexcept : value (initialValue) {}

        int get() const noexcept { return value; }
        void set (int newValue);

        /** Adds a listener; an empty function is refused. There is no removal:
            the listeners live as long as the host. */
        void addListener (std::function<void (int)> listener);

    private:
        int value;
        std::vector<std::function<void (int)>> listeners;

        JUCE_DECLARE_NON_COPYABLE (SelectionValue)
    };

    /**
        The model root of the step-sequencer editor: the selections the
        editor's parts share, the listeners told about each change, the two
        flags that mark data as changed since the last save, the edit objects
        whose operations make the undoable actions, and the main component
        they report to. The device data itself is in data::Container.

        The editor's main component creates the host and deletes it when the
        editor goes; a later use makes a fresh one with the initial values.
        Making a host never touches the device data (in particular the user's
        scales). Code that may run while no editor is shown uses
        peekInstance(), which never creates one.

        Message thread only, except the changed flag, which the MIDI port
        thread's reply handlers also set.
    */
    class ApplicationHost : public LazySingleton<ApplicationHost, true>
    {
    public:
        virtual ~ApplicationHost();

        //==============================================================================
        /** The control-mapping slot shown (0-15). Setting it stores the value and
            calls the slot listeners with it. */
        int getMappingSlot() const noexcept { return mappingSlot; }
        void setMappingSlot (int slot);
        void addMappingSlotListener (std::function<void (int)> listener);

        /** The knob bank shown (0-3); as the slot. */
        int getKnobBank() const noexcept { return knobBank; }
        void setKnobBank (int bank);
        void addKnobBankListener (std::function<void (int)> listener);

        /** Told that the items of the current mapping changed. */
        void addMappingDataListener (std::function<void()> listener);
        void notifyMappingDataChanged();

        /** Project 0-63 or -1, the projects marked by Copy and Cut (-1 for
            none), and the user scale 0-5. */
        SelectionValue currentProject { -1 };
        SelectionValue copySourceProject { -1 };
        SelectionValue cutSourceProject { -1 };
        SelectionValue currentScale { 0 };

        //==============================================================================
        /** The editor's main component, through which data changes reach the
            screen; null while there is none. Setting it also attaches the
            control editor to this host. */
        void setMainComponent (EditorView* component);
        EditorView* getMainComponent() const noexcept { return mainComponent; }

        /** The main component's page (EditorView::Page), -1 without one. */
        int getCurrentPage() const;

        /** Calls the main component's method, if there is a main component. */
        void notifyView (void (EditorView::*method)()) const;

        /** Asks the main component for a title update; without one the title
            is rebuilt at once. */
        void postTitleUpdate() const;

        /** The edit objects: control items, projects, scales, globals. */
        control::Q2150_ControlEditor controlEditor;

        /** The running host's control editor; null while no editor runs. */
        static control::Q2150_ControlEditor* peekControlEditor();
        project::Q2150_ProjectEditor projectEditor { *this };
        scale::Q2150_ScaleEditor scaleEditor { *this };
        global::Q2150_GlobalEditor globalEditor;

        //==============================================================================
        /** Data was received from the device since the last save, open or new. */
        bool isChanged() const noexcept { return changedFlag.load(); }
        void setChanged (bool changed) noexcept { changedFlag.store (changed); }

        /** A single project, scale or control-mapping file was loaded since then. */
        bool isItemLoaded() const noexcept { return itemLoadedFlag; }
        void setItemLoaded (bool loaded) noexcept { itemLoadedFlag = loaded; }

        /** The data counts as changed: the core's undo manager can undo, or
            either flag is set. */
        bool hasUnsavedChanges() const;

        //==============================================================================
        /** True when both a MIDI input and a MIDI output port name are known:
            the preferred names with the manual port setting on, else the
            current device's port names. */
        static bool isMidiPortPairConfigured();

        /** "TELM PLAVION Editor - ", the remembered file's name or the
            translation of "Untitled", and " *" when the data counts as changed. */
        juce::String makeWindowTitle() const;

        /** Sets makeWindowTitle() as the main window's title through the
            handler the application installed. */
        void updateWindowTitle() const;

        /** How the title reaches the main window; installed by the
            application layer, which owns the window. Empty: no title is set. */
        static void setWindowTitleHandler (std::function<void (const juce::String&)> handler);

    private:
        friend class LazySingleton<ApplicationHost, true>;
        ApplicationHost();

        int mappingSlot = 0;
        std::vector<std::function<void (int)>> mappingSlotListeners;
        int knobBank = 0;
        std::vector<std::function<void (int)>> knobBankListeners;
        std::vector<std::function<void()>> mappingDataListeners;
        EditorView* mainComponent = nullptr;

        std::atomic<bool> changedFlag { false };
        bool itemLoadedFlag = false;

        JUCE_DECLARE_NON_COPYABLE (ApplicationHost)
    };

    /** The control editor's selection becomes empty and its clipboard is
        forgotten (item index and slot -1); no change message. Nothing without
        a host. */
    void resetControlSelection();
}
