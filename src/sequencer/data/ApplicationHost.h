#pragma once

#include <juce_events/juce_events.h>

namespace plavion_editor::q2150
{
    /**
        The step sequencer's one host object. This form carries only what the
        main window's close handling reads: whether data came from the device
        since the last save or load, and whether data was loaded from a file.
        Created on first use and deleted at shutdown; message thread only.
    */
    class ApplicationHost : private juce::DeletedAtShutdown
    {
    public:
        ~ApplicationHost() override;

        JUCE_DECLARE_SINGLETON (ApplicationHost, false)

        bool isReceivedFromDevice() const noexcept { return receivedFromDevice; }
        void setReceivedFromDevice (bool received) noexcept { receivedFromDevice = received; }

        bool isLoadedFromFile() const noexcept { return loadedFromFile; }
        void setLoadedFromFile (bool loaded) noexcept { loadedFromFile = loaded; }

    private:
        ApplicationHost() = default;

        bool receivedFromDevice = false;
        bool loadedFromFile = false;

        JUCE_DECLARE_NON_COPYABLE (ApplicationHost)
    };
}
