#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/BareXServer.h"

#include <cstdlib>

// Every test binary runs with the framework initialised on its main thread
// (which is then the message thread) and with a scratch settings folder, so
// no test reads or writes the user's own configuration.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    auto scratch = juce::File::createTempFile ("plavion-test-config");
    scratch.createDirectory();
    setenv ("XDG_CONFIG_HOME", scratch.getFullPathName().toRawUTF8(), 1);

    platform::prepareBareXServer();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    scratch.deleteRecursively();
    return result;
}
