#pragma once

#include "core/Message4Param.h"
#include "core/roles/ParameterInformation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

/**
    Base of the pages that edit the controllers selected on the panel or in
    the controller list. The page reads the first target's values of the
    current scene and writes every change to all targets as one undoable
    transaction; it learns of every data change through message 1, which
    calls refreshFromData.

    The targets are not owned: they belong to the model's GuiController,
    which outlives every page. Registered with the message engine for exactly
    the page's lifetime. Message thread only.
*/
class ParameterEditComponent : public juce::Component,
                               public juce::MessageListener
{
public:
    explicit ParameterEditComponent (const juce::Array<ParameterInformation*>& targets);
    ~ParameterEditComponent() override;

    /** Re-reads every shown value and sets the controls without change
        notifications. Empty here; pages override it. */
    virtual void refreshFromData (const Message4Param& message);

    /** Any message type other than 1; the answer is ignored. False here. */
    virtual bool handleOtherMessage (const Message4Param& message);

    void handleMessage (const juce::Message& message) override;

    /** Writes the value onto every target of the current scene as one undo
        transaction "SetParameterByEditPage". Does nothing without an
        environment or undo manager. */
    void setParameter (int parameterId, int value);

    /** One parameter and the value a change gives it. */
    struct ParameterValue
    {
        int parameterId;
        int value;
    };

    /** Writes several parameters onto every target, in the order given, as
        one undo transaction "SetParameterByEditPage": a value the model keeps
        in several parameters (a tempo in a low and a high byte) changes, and
        undoes, in one step. */
    void setParameters (std::initializer_list<ParameterValue> values);

    /** The first target's value in the current scene; 0 when anything is missing. */
    int getParameter (int parameterId) const;

    /** True when every target holds the same value of the parameter (and
        when anything is missing). */
    bool isParameterSame (int parameterId) const;

    const juce::Array<ParameterInformation*>& getTargets() const noexcept { return targets; }

    static constexpr const char* transactionName = "SetParameterByEditPage";

protected:
    juce::Array<ParameterInformation*> targets;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterEditComponent)
};
