// Switching between the controller models in one run gives back what each
// model's editor took: after a first round through every built model (which
// fills the caches meant to last the run: pictures, typefaces' glyphs, string
// tables), twenty more rounds leave the heap where the first left it.

#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "models/ModelSupports.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>

// The sanitizers' allocator answers this when it is linked in; the C
// library's count is then blind to the heap.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__ ((weak));

namespace
{
    /** Bytes of the blocks handed out and not yet freed. Not the resident
        size: that also holds what the allocator keeps back for later (the
        address sanitizer's quarantine of freed blocks, up to 256 MB, grows it
        by megabytes at every switch; the C library's free lists), and what
        the rest of a loaded machine makes the kernel take back. */
    size_t heapInUse()
    {
        // Pictures the framework's image cache lets go of a few seconds after
        // their last use (on a busy machine, later still) go now.
        juce::ImageCache::releaseUnusedImages();

        if (__sanitizer_get_current_allocated_bytes != nullptr)
            return __sanitizer_get_current_allocated_bytes();
        const auto info = mallinfo2();
        return info.uordblks + info.hblkhd;
    }

    /** Everything posted before this call has been handled when it returns,
        and what those messages posted in turn, two levels down. */
    void handlePostedMessages()
    {
        for (int pass = 0; pass < 3; ++pass)
        {
            bool reached = false;
            juce::MessageManager::callAsync ([&reached] { reached = true; });
            ASSERT_TRUE (test_support::pumpUntil ([&reached] { return reached; }, 60000));
        }
    }

    class ModelSwitchMemory : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // An empty home: every model's file browser reads the documents folder.
            home = juce::File::createTempFile ("plavion-memory-home");
            ASSERT_TRUE (home.createDirectory());
            const char* previous = std::getenv ("HOME");
            previousHome = previous != nullptr ? juce::String (previous) : juce::String();
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            auto* preferences = PreferencesData::peek();
            preferences->setMidiPortManualSetting (false);
            preferences->setEnableAutoReceive (false);
            ConnectedDeviceIdList::peek()->clear();
            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_TRUE (test_support::pumpUntil ([this] { return ! host->isBooting(); }, 60000));
            handlePostedMessages();
        }

        void TearDown() override
        {
            while (Host::peek() != nullptr)
                Host::release();
            if (previousHome.isNotEmpty())
                setenv ("HOME", previousHome.toRawUTF8(), 1);
            home.deleteRecursively();
        }

        /** As a user does: back to the device select page, a device of the
            model clicked there; the window painted. */
        void choose (int modelId)
        {
            auto* gui = host->getMasterGuiManager();
            gui->showDeviceSelectPage();
            MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0,
                                                               new DeviceId (host->findDeviceId (modelId))),
                                            nullptr);
            handlePostedMessages();
            ASSERT_EQ (host->getCurrentModelId(), modelId);

            if (auto* window = gui->getMainWindow())
                if (auto* peer = window->getPeer())
                    peer->performAnyPendingRepaintsNow();
        }

        void round()
        {
            for (const auto& support : getBuiltModelSupports())
                choose (support.traits->modelId);
        }

        Host* host = nullptr;
        juce::File home;
        juce::String previousHome;
    };
}

TEST_F (ModelSwitchMemory, TwentyRoundsThroughEveryBuiltModelKeepNothing)
{
    constexpr long long allowedGrowth = 1024 * 1024;

    round();
    const auto afterFirstRound = static_cast<long long> (heapInUse());

    juce::String grownAfterEachRound;
    long long grown = 0;
    for (int i = 0; i < 20; ++i)
    {
        round();
        grown = static_cast<long long> (heapInUse()) - afterFirstRound;
        grownAfterEachRound << grown << " ";
    }

    EXPECT_LE (grown, allowedGrowth) << "bytes more on the heap than after the first round (" << afterFirstRound
                                     << "), after each further round: " << grownAfterEachRound;
}
