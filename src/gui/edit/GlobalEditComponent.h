#pragma once

#include "core/Message4Param.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Base of a model's global-data window whose global data has the simple
    GlobalDataAccessor interface. Changes are applied directly (no undo),
    mark the global data modified and post message 1, which refreshes every
    page through refreshFromData.

    Registered with the message engine for exactly the page's lifetime.
    Message thread only.
*/
class GlobalEditComponent : public juce::Component,
                            public juce::MessageListener
{
public:
    GlobalEditComponent();
    ~GlobalEditComponent() override;

    /** Re-reads every shown value and sets the controls without change notifications. */
    virtual void refreshFromData (const Message4Param& message) = 0;

    /** Any message type other than 1; the answer is ignored. False here. */
    virtual bool handleOtherMessage (const Message4Param& message);

    void handleMessage (const juce::Message& message) override;

    /** Does nothing when the environment, data centre, accessor or global data is missing. */
    void setGlobalValue (int parameterId, int value);

    /** 0 when anything is missing. */
    int getGlobalValue (int parameterId) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalEditComponent)
};
