#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    /** The folder that holds the editor's settings files:
        $XDG_CONFIG_HOME/Telm/TelmPlavionEditor, or ~/.config/Telm/TelmPlavionEditor
        when XDG_CONFIG_HOME is unset, empty or not an absolute path (as the XDG
        base-directory rules ask). The folder is not created here.

        (The framework's user application-data directory is always ~/.config,
        whatever XDG_CONFIG_HOME says, so it is not used.)
    */
    juce::File getSettingsFolder();

    /** The rule behind getSettingsFolder on given values, for checking it
        without touching the process environment. */
    juce::File settingsFolderFor (const char* xdgConfigHome, const juce::File& homeFolder);
}
