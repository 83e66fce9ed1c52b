#pragma once

namespace platform
{
    /**
        Makes a bare X server (Xvfb without a window manager) safe for JUCE's
        windows. JUCE looks up the window-manager atoms it uses only "if they
        exist"; on a server where no client has created them it sends requests
        naming atom 0, and Xlib ends the program on the error. This creates
        them, and keeps one connection open so the server cannot reset and
        forget them. Call it before the first window; harmless on a desktop,
        where the window manager created them long ago, and without a display.
    */
    void prepareBareXServer();
}
