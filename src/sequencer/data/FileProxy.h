#pragma once

#include <juce_events/juce_events.h>

namespace plavion_editor::q2150
{
    /**
        The step sequencer's current whole-device file. Created on first use and
        deleted at shutdown; message thread only.

        This form has no step-sequencer data to write yet, so save() never
        claims success: it answers "not saved" and the caller keeps the
        program and its data as they are.
    */
    class FileProxy : private juce::DeletedAtShutdown
    {
    public:
        ~FileProxy() override;

        JUCE_DECLARE_SINGLETON (FileProxy, false)

        /** 0 when the data was written, -1 when no file was chosen, or the file
            routines' error code. */
        int save();

        const juce::File& getFile() const noexcept { return file; }
        void setFile (const juce::File& newFile) { file = newFile; }

        static constexpr int notSaved = -1;

    private:
        FileProxy() = default;

        juce::File file;

        JUCE_DECLARE_NON_COPYABLE (FileProxy)
    };
}
