// A bare framework window of the editor's main-view size: the baseline the
// editor's start-up time and memory are compared with.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // A window with only minimise and close buttons and an empty content component, shown as soon
    // as it is constructed, so that creating it is all the start-up work there is.
    class BareWindow : public juce::DocumentWindow
    {
    public:
        BareWindow()
            : juce::DocumentWindow ("Bare Window", juce::Colours::lightgrey,
                                    juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
        {
            setUsingNativeTitleBar (true);
            auto* content = new juce::Component();
            // The content's 754 by 576 becomes the window's size, because setContentOwned with
            // true resizes the window to fit its content; centreWithSize then reuses that size to
            // centre the window.
            content->setSize (754, 576);
            setContentOwned (content, true);
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
        }

        // Closing the window quits the application, and shutdown then destroys the window.
        void closeButtonPressed() override { juce::JUCEApplicationBase::quit(); }
    };

    class BareWindowApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return "Bare Window"; }
        const juce::String getApplicationVersion() override { return "1.0"; }
        bool moreThanOneInstanceAllowed() override { return true; }

        // The window exists from initialise to shutdown, and resetting the pointer in shutdown
        // destroys it before the framework stops.
        void initialise (const juce::String&) override { window = std::make_unique<BareWindow>(); }
        void shutdown() override { window.reset(); }

    private:
        std::unique_ptr<BareWindow> window;
    };
}

START_JUCE_APPLICATION (BareWindowApplication)
