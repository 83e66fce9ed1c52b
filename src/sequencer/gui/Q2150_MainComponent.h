#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The step sequencer's main window content. This form is a thin one until
    the step-sequencer editor lands: it takes over the file the core holds for
    it (a ".ostr" file named at boot, by an open request or chosen while the
    device select page was shown), answers message 27 with the next such file,
    and shows which file is open. It reads no step-sequencer data yet.

    Registered with the MessageEngine while it lives. Message thread only.
*/
class Q2150_MainComponent : public juce::Component,
                            public juce::MessageListener
{
public:
    static constexpr int defaultWidth = 1282;
    static constexpr int defaultHeight = 702;
    static constexpr const char* fileExtension = ".ostr";

    Q2150_MainComponent();
    ~Q2150_MainComponent() override;

    /** The step-sequencer file taken over last; none while the factory data is shown. */
    const juce::File& getOpenFile() const noexcept { return openFile; }

    void paint (juce::Graphics&) override;
    void handleMessage (const juce::Message&) override;

private:
    /** Takes a file when it is an existing step-sequencer file; false otherwise. */
    bool takeFile (const juce::File& file);

    juce::File openFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_MainComponent)
};
