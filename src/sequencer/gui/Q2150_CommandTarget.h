#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Q2150_MainComponent;

namespace plavion_editor::q2150
{
    /** The step-sequencer editor's command ids. */
    namespace command
    {
        enum : juce::CommandID {
            selectDevice = 256,
            fileNew = 257,
            fileOpen = 258,
            fileSave = 259,
            fileSaveAs = 260,
            loadProjectFile = 261,
            saveCurrentProject = 262,
            loadScaleFile = 263,
            saveCurrentScale = 264,
            loadControlMappingFile = 265,
            saveCurrentControlMapping = 266,
            quit = 267,

            undo = 268,
            redo = 269,
            cut = 270,
            copy = 271,
            paste = 272,
            clear = 273,
            resetAllProjects = 274,
            resetCurrentProject = 275,
            resetAllScales = 276,
            resetCurrentScale = 277,
            resetAllControlMappings = 278,
            resetCurrentControlMapping = 279,
            preferences = 280,

            receiveAll = 281,
            writeAll = 282,
            receiveAllProjects = 283,
            writeAllProjects = 284,
            receiveCurrentProject = 285,
            writeCurrentProject = 286,
            receiveAllScales = 287,
            writeAllScales = 288,
            receiveCurrentScale = 289,
            writeCurrentScale = 290,
            receiveAllControlMappings = 291,
            writeAllControlMappings = 292,
            receiveCurrentControlMapping = 293,
            writeCurrentControlMapping = 294,
            receiveGlobals = 295,
            writeGlobals = 296,

            about = 297,

            first = selectDevice,
            last = about
        };
    }

    /**
        The step-sequencer editor's 42 commands: their names, default keys and
        enable rules, and what each one does. It lives inside the editor's main
        component, which makes it the core command manager's first target.

        A command is enabled by the page shown, the application host's
        selections, the undo state, whether both MIDI port names are known and
        whether the about overlay is up (then only Quit and Preferences are).
        While a device transfer is waiting for its completion to be handled
        the device data may still be written by the port thread, so nothing
        but Quit and Preferences runs then either. Message thread only.
    */
    class ApplicationCommandTarget : public juce::ApplicationCommandTarget
    {
    public:
        explicit ApplicationCommandTarget (Q2150_MainComponent& owner);
        ~ApplicationCommandTarget() override;

        juce::ApplicationCommandTarget* getNextCommandTarget() override;
        void getAllCommands (juce::Array<juce::CommandID>& commands) override;
        void getCommandInfo (juce::CommandID commandId, juce::ApplicationCommandInfo& info) override;
        bool perform (const InvocationInfo& info) override;

        /** The translation key of a command's name; null for another id. */
        static const char* getNameKey (juce::CommandID commandId) noexcept;

    private:
        bool isEnabled (juce::CommandID commandId) const;
        void selectDevice();

        Q2150_MainComponent& owner;

        JUCE_DECLARE_NON_COPYABLE (ApplicationCommandTarget)
    };
}
