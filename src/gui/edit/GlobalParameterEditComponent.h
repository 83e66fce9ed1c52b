#pragma once

#include "core/Message4Param.h"
#include "core/roles/ParameterInformation.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Base of the pages inside a global-data window that edit one controller-like
    group of global parameters through the model's GlobalParameterDataAccessor.
    Changes are applied directly (no undo), mark the global data modified and
    post message 1, which refreshes every page through refreshFromData.

    The target is not owned (the model's global window keeps it). Registered
    with the message engine for exactly the page's lifetime. Message thread
    only.
*/
class GlobalParameterEditComponent : public juce::Component,
                                     public juce::MessageListener
{
public:
    explicit GlobalParameterEditComponent (ParameterInformation* target);
    ~GlobalParameterEditComponent() override;

    virtual void refreshFromData (const Message4Param& message) = 0;

    /** Any message type other than 1; the answer is ignored. False here. */
    virtual bool handleOtherMessage (const Message4Param& message);

    void handleMessage (const juce::Message& message) override;

    /** The target's parameter; nothing when anything is missing. */
    void setParameter (int parameterId, int value);

    /** Any global controller's parameter, for pages that edit more than their target. */
    void setParameterOf (int controllerType, int controllerIndex, int parameterId, int value);

    /** 0 when anything is missing. */
    int getParameter (int parameterId) const;
    int getParameterOf (int controllerType, int controllerIndex, int parameterId) const;

    /** The page has one target, so its values always agree. */
    bool isParameterSame (int parameterId) const;

    ParameterInformation* getTarget() const noexcept { return target; }

protected:
    ParameterInformation* target;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalParameterEditComponent)
};
