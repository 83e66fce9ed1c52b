#pragma once

#include "platform/clipboard/ClipboardStore.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// A bare X server resets whenever its last client leaves, and refuses
// connections while it does; between two tests that may be any moment. One
// connection held for the whole program keeps the server up.
class DisplayKeeper : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const char* display = std::getenv ("DISPLAY");
        if (display == nullptr || *display == 0)
            return;
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) test_support::hangMilliseconds;
        while ((keeper = platform::createX11Clipboard()) == nullptr && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (100);
    }

    void TearDown() override { keeper.reset(); }

private:
    std::unique_ptr<platform::ClipboardStore> keeper;
};

inline ::testing::Environment* const displayKeeper = ::testing::AddGlobalTestEnvironment (new DisplayKeeper());
