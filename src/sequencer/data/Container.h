#pragma once

#include "sequencer/data/LazySingleton.h"
#include "sequencer/data/Records.h"

#include <juce_events/juce_events.h>

namespace plavion_editor::q2150::data
{
    /**
        Every piece of the step sequencer's device data, in one allocation:
        the editor forms (what edits, files and pages use) and the device
        forms of the mappings and the global data, kept so that the bytes of
        a device record the editor does not carry survive a round trip.

        Made on first use of any accessor below and deleted by the framework
        at shutdown; it is never made again. Only creation is locked: the
        records are read and written by the message thread and, while the
        message thread waits in a transfer's progress window, by the MIDI
        port thread.
    */
    class Container : public juce::DeletedAtShutdown,
                      public LazySingleton<Container, false>
    {
    public:
        ~Container() override;

        ProjectRecord projects[numProjects] {};
        ControlMappingRecord controlMappings[numControlMappings] {};
        ScaleRecord scales[numScales] {};
        DeviceControlMapping deviceControlMappings[numControlMappings] {};
        DeviceGlobalBlock deviceGlobalBlock {};
        GlobalParameterSet globalParameters {};

    private:
        friend class LazySingleton<Container, false>;

        /** Every project empty, every mapping at its defaults, the scales
            zero, the global parameters at their initial values; the device
            forms stay zero until the factory data or the device fills them. */
        Container();

        JUCE_DECLARE_NON_COPYABLE (Container)
    };

    ProjectRecord* getProjects();
    ControlMappingRecord* getControlMappings();

    /** Editor-form mapping n; n is not checked. */
    ControlMappingRecord* getControlMapping (int n);

    /** The editor-form mapping of the host's mapping slot (slot 0 while there
        is no host). */
    ControlMappingRecord* getCurrentControlMapping();

    ScaleRecord* getScales();

    /** Project n, or null when n is out of range or there is no container. */
    ProjectRecord* getProject (int n);

    /** Scale n, or null when n is out of range or there is no container. */
    ScaleRecord* getScale (int n);
    DeviceControlMapping* getDeviceControlMappings();
    GlobalParameterSet* getGlobalParameters();
    DeviceGlobalBlock* getDeviceGlobalBlock();
}
