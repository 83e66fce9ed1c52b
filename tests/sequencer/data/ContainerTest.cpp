/*
 * Tests the data container singleton: its contents right after creation, and that the free
 * accessor functions all address the one container's arrays. Mapping and global blocks start
 * zeroed and no project exists. The control mappings and global parameters match what their init
 * functions give. The current control mapping follows the host's mapping slot, and asking for it
 * with no host present must not create one.
 */
#include "sequencer/data/Container.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data;

namespace
{
    // Also true for an empty range, since all_of over nothing is true.
    bool allZero (const Byte* bytes, size_t size)
    {
        return std::all_of (bytes, bytes + size, [] (Byte b) { return b == 0; });
    }
}

// The container is made once per test program; this runs first in its own
// binary, so what it sees is the state right after creation.
TEST (SequencerContainer, AfterCreation)
{
    // The first call creates the container; the second must return the same pointer.
    auto* container = Container::getInstance();
    ASSERT_NE (container, nullptr);
    EXPECT_EQ (Container::getInstance(), container);

    EXPECT_TRUE (allZero (getDeviceControlMappings()->bytes, 16 * sizeof (DeviceControlMapping)));
    EXPECT_TRUE (allZero (getDeviceGlobalBlock()->bytes, 512));
    EXPECT_TRUE (allZero (getScales()->bytes, 6 * sizeof (ScaleRecord)));

    for (int p = 0; p < 64; ++p)
        EXPECT_FALSE (getProjects()[p].exists()) << p;

    // The expected default comes from running initControlMapping on a fresh record, so the test
    // follows that function rather than fixed bytes.
    ControlMappingRecord defaultMapping;
    initControlMapping (defaultMapping);
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (0, std::memcmp (getControlMapping (slot)->bytes, defaultMapping.bytes, sizeof (defaultMapping.bytes))) << slot;

    GlobalParameterSet initial;
    initGlobalParameters (initial);
    EXPECT_EQ (0, std::memcmp (getGlobalParameters()->bytes, initial.bytes, sizeof (initial.bytes)));
}

TEST (SequencerContainer, AccessorsAddressTheOneContainer)
{
    auto* container = Container::getInstance();
    EXPECT_EQ (getProjects(), container->projects);
    EXPECT_EQ (getControlMappings(), container->controlMappings);
    // getControlMapping (n) must equal the array base plus n; 15 is the last of the 16 slots
    // checked above.
    EXPECT_EQ (getControlMapping (15), container->controlMappings + 15);
    EXPECT_EQ (getScales(), container->scales);
    EXPECT_EQ (getDeviceControlMappings(), container->deviceControlMappings);
    EXPECT_EQ (getGlobalParameters(), &container->globalParameters);
    EXPECT_EQ (getDeviceGlobalBlock(), &container->deviceGlobalBlock);
}

TEST (SequencerContainer, CurrentMappingFollowsTheHostWithoutMakingOne)
{
    ApplicationHost::deleteInstance();
    // With no host, the current mapping is slot 0, and peekInstance confirms no host was created
    // by asking.
    EXPECT_EQ (getCurrentControlMapping(), getControlMapping (0));
    EXPECT_EQ (ApplicationHost::peekInstance(), nullptr);

    auto* host = ApplicationHost::getInstance();
    // Selecting slot 7 on the host moves the current mapping to the record at index 7.
    host->setMappingSlot (7);
    EXPECT_EQ (getCurrentControlMapping(), getControlMapping (7));
    ApplicationHost::deleteInstance();
}
