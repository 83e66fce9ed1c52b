/*
 * Checks DeviceId as a value (its defaults, copying, the disconnect mark, and which fields
 * equality and ordering use) and then ConnectedDeviceIdList, which keeps only ids of models the
 * SupportedModels registry knows. The list tests share one fixture that acquires the registry
 * before the list, empties the list, and releases both in reverse order. The last test drives the
 * list from eight threads, each taking the list's own lock around every test-and-add, and then
 * sorts under that lock.
 */
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/SupportedModels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    // Fixes the out index at 2, the minor version at 0 and the member code at 0x1234, so callers
    // vary only model, port names, connected flag, in index and major version.
    DeviceId device (int model, const char* in, const char* out, bool connected = true, int inIndex = 1, int major = 1)
    {
        return DeviceId (model, connected, inIndex, in, 2, out, major, 0, 0x1234);
    }
}

TEST (DeviceIdTest, DefaultAndFullConstruction)
{
    // A default id stands for no device: model -1, not connected, indices and versions 0, and
    // empty port names.
    const DeviceId none;
    EXPECT_EQ (none.getModelId(), -1);
    EXPECT_FALSE (none.isConnected());
    EXPECT_EQ (none.getMidiInIndex(), 0);
    EXPECT_EQ (none.getMidiOutIndex(), 0);
    EXPECT_TRUE (none.getMidiInName().isEmpty());
    EXPECT_TRUE (none.getMidiOutName().isEmpty());
    EXPECT_EQ (none.getMajorVersion(), 0);
    EXPECT_EQ (none.getMinorVersion(), 0);
    EXPECT_EQ (none.getMemberCode(), 0);

    // Argument order is model, connected, in index, in name, out index, out name, major, minor,
    // member code; assigning it over a default id must carry every one of them.
    const DeviceId full (13, true, 3, "In A", 4, "Out A", 2, 7, 0x55);
    DeviceId copy;
    copy = full;
    EXPECT_EQ (copy.getModelId(), 13);
    EXPECT_TRUE (copy.isConnected());
    EXPECT_EQ (copy.getMidiInIndex(), 3);
    EXPECT_EQ (copy.getMidiInName(), "In A");
    EXPECT_EQ (copy.getMidiOutIndex(), 4);
    EXPECT_EQ (copy.getMidiOutName(), "Out A");
    EXPECT_EQ (copy.getMajorVersion(), 2);
    EXPECT_EQ (copy.getMinorVersion(), 7);
    EXPECT_EQ (copy.getMemberCode(), 0x55);

    // Disconnecting clears only the connected flag; the indices and names survive, so the device
    // can still be matched by its ports.
    copy.markDisconnected();
    EXPECT_FALSE (copy.isConnected());
    EXPECT_EQ (copy.getMidiInIndex(), 3);
    EXPECT_EQ (copy.getMidiOutName(), "Out A");
}

TEST (DeviceIdTest, ControllerTest)
{
    // Models 1 and 14 count as controllers, while model 0 and the default id's -1 do not.
    EXPECT_TRUE (DeviceId().isNotController());
    EXPECT_TRUE (device (0, "", "").isNotController());
    EXPECT_FALSE (device (1, "", "").isNotController());
    EXPECT_FALSE (device (14, "", "").isNotController());
}

TEST (DeviceIdTest, EqualityComparesModelPortNamesAndConnectedOnly)
{
    const auto a = device (13, "In", "Out", true, 1, 1);
    // Differs from a only in indices, versions and member code, and none of these take part in
    // isSameDevice or !=.
    const auto sameButIndicesAndVersions = DeviceId (13, true, 9, "In", 8, "Out", 5, 5, 0x99);
    const auto disconnected = device (13, "In", "Out", false);
    const auto otherModel = device (12, "In", "Out");
    const auto otherIn = device (13, "In 2", "Out");
    const auto otherOut = device (13, "In", "Out 2");

    EXPECT_TRUE (a.isSameDevice (sameButIndicesAndVersions));
    EXPECT_FALSE (a != sameButIndicesAndVersions);

    // The connected flag does count for isSameDevice and !=, but equalsModelAndPorts ignores it.
    EXPECT_FALSE (a.isSameDevice (disconnected));
    EXPECT_TRUE (a != disconnected);
    EXPECT_TRUE (a.equalsModelAndPorts (disconnected));

    // equalsPorts compares both port names and not the model; equalsModel compares the model
    // alone.
    EXPECT_TRUE (a != otherModel);
    EXPECT_TRUE (a.equalsPorts (otherModel));
    EXPECT_FALSE (a.equalsModel (otherModel));

    EXPECT_TRUE (a != otherIn);
    EXPECT_TRUE (a != otherOut);
    EXPECT_TRUE (a.equalsModel (otherOut));
    EXPECT_FALSE (a.equalsPorts (otherOut));
}

TEST (DeviceIdTest, OrderIsByModelThenInputPortName)
{
    // The model decides first: model 2 with input "Z" sorts before model 3 with input "A".
    EXPECT_TRUE (device (2, "Z", "") < device (3, "A", ""));
    EXPECT_FALSE (device (3, "A", "") < device (2, "Z", ""));
    EXPECT_TRUE (device (3, "A", "") < device (3, "B", ""));
    EXPECT_FALSE (device (3, "B", "") < device (3, "A", ""));
    EXPECT_FALSE (device (3, "A", "x") < device (3, "A", "y")); // output names do not order
    // With equal model and input name neither id is less, so any sort that uses operator< alone
    // treats the two as equivalent.
    EXPECT_FALSE (device (3, "A", "y") < device (3, "A", "x"));
    EXPECT_TRUE (device (3, "B", "") < device (3, "a", "")); // plain comparison, case counts
}

//==============================================================================
namespace
{
    class ConnectedDeviceIdListTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The registry is acquired first because the list's add checks ids against it, as the
            // next test shows; TearDown releases in reverse order.
            ASSERT_NE (SupportedModels::acquire(), nullptr);
            list = ConnectedDeviceIdList::acquire();
            ASSERT_NE (list, nullptr);
            // Emptied so each test starts from no entries.
            list->clear();
        }

        void TearDown() override
        {
            ConnectedDeviceIdList::release();
            SupportedModels::release();
        }

        ConnectedDeviceIdList* list = nullptr;
    };
}

TEST_F (ConnectedDeviceIdListTest, AddsOnlyModelsTheRegistryKnows)
{
    // The ids run from 0 to the registry's last; the ones on either side name no model.
    list->add (device (SupportedModels::numModels, "In", "Out"));
    list->add (device (-1, "In", "Out"));
    // Ids numModels and -1 are dropped without error, leaving the list empty.
    EXPECT_EQ (list->size(), 0);

    list->add (device (0, "In", "Out"));
    // Both ends of the range, 0 and numModels - 1, are accepted.
    list->add (device (SupportedModels::numModels - 1, "In", "Out"));
    EXPECT_EQ (list->size(), 2);

    list->clear();
    EXPECT_EQ (list->size(), 0);
}

TEST_F (ConnectedDeviceIdListTest, GetOutOfRangeGivesADefaultId)
{
    // With one entry, index 1 and index -1 both fall outside 0..size-1 and give a default id with
    // model -1 rather than failing.
    list->add (device (5, "In", "Out"));
    EXPECT_EQ (list->get (0).getModelId(), 5);
    EXPECT_EQ (list->get (1).getModelId(), -1);
    EXPECT_EQ (list->get (-1).getModelId(), -1);
}

TEST_F (ConnectedDeviceIdListTest, ContainsIgnoresTheConnectedFlag)
{
    list->add (device (13, "In", "Out"));

    // containsDevice matches on the model and both port names, as equalsModelAndPorts does, so a
    // disconnected copy still counts as present.
    EXPECT_TRUE (list->containsDevice (device (13, "In", "Out", false)));
    EXPECT_FALSE (list->containsDevice (device (13, "In", "Other")));
    EXPECT_FALSE (list->containsDevice (device (12, "In", "Out")));

    // containsModel looks at the model alone and ignores names and the connected flag.
    EXPECT_TRUE (list->containsModel (device (13, "Elsewhere", "Else", false)));
    EXPECT_FALSE (list->containsModel (device (12, "In", "Out")));
}

TEST_F (ConnectedDeviceIdListTest, SortKeepsBothDevicesOfOneModelOrderedByInputPort)
{
    list->add (device (13, "USB B", "Out B"));
    list->add (device (2, "USB Z", "Out"));
    list->add (device (13, "USB A", "Out A"));
    // Sorting follows the DeviceId order: model 2 comes first, then the two model-13 ids by input
    // name, "USB A" before "USB B", whatever order they were added in.
    list->sort();

    ASSERT_EQ (list->size(), 3);
    EXPECT_EQ (list->get (0).getModelId(), 2);
    EXPECT_EQ (list->get (1).getMidiInName(), "USB A");
    EXPECT_EQ (list->get (2).getMidiInName(), "USB B");
}

TEST_F (ConnectedDeviceIdListTest, DevicesAnsweringOnOneInputAreSortedByTheirOutputWhicheverCameFirst)
{
    // Two devices of one model behind one merged input: whichever answered
    // first, the sort puts them in one order.
    const auto a = device (12, "Merger", "Out A");
    // a and b share model and input name, so operator< alone finds them equal; since both arrival
    // orders end as "Out A" then "Out B", sort also compares the output names.
    const auto b = device (12, "Merger", "Out B");
    for (const auto& arrival : { std::vector<DeviceId> { a, b }, std::vector<DeviceId> { b, a } })
    {
        list->clear();
        for (const auto& id : arrival)
            list->add (id);
        list->sort();

        ASSERT_EQ (list->size(), 2);
        EXPECT_EQ (list->get (0).getMidiOutName(), "Out A");
        EXPECT_EQ (list->get (1).getMidiOutName(), "Out B");
    }
}

TEST_F (ConnectedDeviceIdListTest, AddsFromSeveralThreadsUnderTheLockKeepEveryDeviceOnce)
{
    // Like the scan's reply handlers: every input port's thread tests and adds
    // under the list's lock, and the same device answers on every thread.
    constexpr int numThreads = 8;
    constexpr int devicesPerThread = 50;
    // Every thread spins on this flag, so they all start adding at once and their adds overlap.
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([this, t, &go] {
            while (! go.load())
                std::this_thread::yield();

            for (int d = 0; d < devicesPerThread; ++d)
            {
                // Own ids are unique to each thread through "t/d" in the input name and cycle
                // through models 1 to 14. They are added without taking the lock, so the final
                // count also checks that add on its own loses no entries when threads race.
                const auto own = device (1 + d % 14, ("In " + juce::String (t) + "/" + juce::String (d)).toRawUTF8(), "Out");
                // The same 50 shared names come from every thread; the test and the add happen
                // under one lock, so exactly one thread adds each name.
                const auto shared = device (13, ("Shared " + juce::String (d)).toRawUTF8(), "Out");

                list->add (own);

                const juce::ScopedLock sl (list->getLock());
                if (! list->containsDevice (shared))
                    list->add (shared);
            }
        });
    }

    go = true;
    for (auto& thread : threads)
        thread.join();

    // 8 × 50 own ids plus 50 shared ones gives 450 entries.
    EXPECT_EQ (list->size(), numThreads * devicesPerThread + devicesPerThread);

    list->lock();
    list->sort();
    // No entry may be less than the one before it under operator<, so the whole list must be
    // ascending.
    for (int i = 1; i < list->size(); ++i)
        EXPECT_FALSE (list->get (i) < list->get (i - 1)) << i;
    list->unlock();
}
