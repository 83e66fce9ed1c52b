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

    /** Replaces the file's contents with the given bytes so that a reader, or
        a crash half-way, never sees a half-written file: the bytes go to a
        hidden temporary file in the same folder, are flushed, and the
        temporary file is then renamed over the target. Returns false, leaving
        the old file as it was, when any step fails. */
    bool replaceFileContents (const juce::File& target, const void* data, size_t numBytes);
}
