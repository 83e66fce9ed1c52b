#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/BareXServer.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace
{
    // JUCE installs a forgiving X error handler only in a real application; in
    // a test binary Xlib's default one would end the process on the first
    // harmless error, such as a window of another test process vanishing while
    // the window system walks the tree. Behave as the application does.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }
}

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
    XSetErrorHandler (&ignoreXError);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    scratch.deleteRecursively();
    return result;
}
