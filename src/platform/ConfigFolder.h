#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    /** The folder that holds the editor's settings files:
        $XDG_CONFIG_HOME/Telm/TelmPlavionEditor, or ~/.config/Telm/TelmPlavionEditor
        when XDG_CONFIG_HOME is unset, empty or not an absolute path (as the XDG
        base-directory rules ask), or when its bytes are not text, which no
        path of the program could name. None (a null File) when the home
        folder is named so too: settings are not kept then, and the log says
        why, once. The folder is not created here.

        (The framework's user application-data directory is always ~/.config,
        whatever XDG_CONFIG_HOME says, so it is not used.)
    */
    juce::File getSettingsFolder();

    /** The rule behind getSettingsFolder on given values, for checking it
        without touching the process environment. */
    juce::File settingsFolderFor (const char* xdgConfigHome, const juce::File& homeFolder);

    /** Saves a settings file in one step (saveFileAtomically). A named pipe
        or a socket in its place counts as a broken file and is replaced; a
        failure is logged in words. False when the file was not saved. */
    bool saveSettingsFile (const juce::File& file, const void* data, size_t numBytes);
}
