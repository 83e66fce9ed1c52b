/*
 * Builds the single store of step-sequencer device data and gives free accessors into it. Each
 * accessor goes through fromContainer, which asks the lazy singleton for the instance, creating it
 * on first use, and returns a pointer into its arrays or members. When getInstance answers null,
 * the accessor returns null. The constructor fills the editor forms through the init routines for
 * projects, mappings and global parameters. The device forms keep their zero member initialisers.
 */
#include "sequencer/data/Container.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/data/Projects.h"

namespace plavion_editor::q2150::data
{
    Container::Container()
    {
        // Each record is initialised in place on top of arrays already zeroed by their member
        // initialisers.
        for (auto& project : projects)
            initProject (project);

        for (auto& mapping : controlMappings)
            initControlMapping (mapping);

        initGlobalParameters (globalParameters);
    }

    Container::~Container() = default;

    namespace
    {
        // Null only if something asks for the data while the container is
        // being built, or after the framework deleted it at shutdown.
        template <typename Get>
        auto fromContainer (Get get)
        {
            auto* c = Container::getInstance();
            return c != nullptr ? get (*c) : nullptr;
        }
    }

    ProjectRecord* getProjects()
    {
        return fromContainer ([] (Container& c) { return c.projects; });
    }
    ControlMappingRecord* getControlMappings()
    {
        return fromContainer ([] (Container& c) { return c.controlMappings; });
    }
    ControlMappingRecord* getControlMapping (int n)
    {
        // The offset is applied without a range check, so callers must keep n within 0 to
        // numControlMappings - 1.
        return fromContainer ([n] (Container& c) { return c.controlMappings + n; });
    }
    ScaleRecord* getScales()
    {
        return fromContainer ([] (Container& c) { return c.scales; });
    }
    ProjectRecord* getProject (int n)
    {
        // The range is checked before the container is asked for, so an out-of-range n never
        // creates it. isPositiveAndBelow accepts 0 up to numProjects - 1; n = numProjects or n =
        // -1 gives null.
        auto* projects = juce::isPositiveAndBelow (n, numProjects) ? getProjects() : nullptr;
        return projects != nullptr ? projects + n : nullptr;
    }
    ScaleRecord* getScale (int n)
    {
        auto* scales = juce::isPositiveAndBelow (n, numScales) ? getScales() : nullptr;
        return scales != nullptr ? scales + n : nullptr;
    }
    DeviceControlMapping* getDeviceControlMappings()
    {
        return fromContainer ([] (Container& c) { return c.deviceControlMappings; });
    }
    GlobalParameterSet* getGlobalParameters()
    {
        return fromContainer ([] (Container& c) { return &c.globalParameters; });
    }
    DeviceGlobalBlock* getDeviceGlobalBlock()
    {
        return fromContainer ([] (Container& c) { return &c.deviceGlobalBlock; });
    }

    ControlMappingRecord* getCurrentControlMapping()
    {
        // Peeked, not created: the host belongs to the editor's lifetime.
        const auto* host = ApplicationHost::peekInstance();
        // Slot 0 is used when no host exists yet. Otherwise the host's slot goes to
        // getControlMapping unchecked.
        return getControlMapping (host != nullptr ? host->getMappingSlot() : 0);
    }
}
