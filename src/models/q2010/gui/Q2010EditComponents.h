#pragma once

#include "gui/edit/ParameterEditComponent.h"
#include "gui/widgets/ParameterSlider.h"
#include "gui/widgets/WheelSupportedComboBox.h"

#include <vector>

/**
    What the three Q2010 pages share: labelled combo boxes and sliders, each
    bound to one parameter id. A control shows the first target's value when
    all targets agree and keeps its state otherwise; a user change writes the
    value to every target as one undo transaction. Loading sends no change
    notifications. Message thread only.
*/
class Q2010EditPage : public ParameterEditComponent
{
public:
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshFromData (const Message4Param&) override { load(); }

    /** Re-reads every control from the data, enable states included. */
    void load();

protected:
    struct Row
    {
        juce::String label;
        juce::Rectangle<int> labelBounds;
        juce::Component* control;
        juce::Rectangle<int> controlBounds;
        int parameterId;
    };

    Q2010EditPage (const juce::Array<ParameterInformation*>& targets, bool regularLabelStyle);

    WheelSupportedComboBox& addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                         const juce::String& label, juce::Rectangle<int> labelBounds,
                                         juce::Rectangle<int> bounds);
    ParameterSlider& addSlider (const char* name, int minimum, int maximum, int parameterId,
                                const juce::String& label, juce::Rectangle<int> labelBounds,
                                juce::Rectangle<int> bounds);

    /** Pages set their enable rules here; called after every load. */
    virtual void updateEnablement() {}

private:
    std::vector<Row> rows;
    juce::OwnedArray<juce::Component> controls;
    bool regularLabels;
};

/** Channels and pitch-bend speed (edit type 1). 400 x 200. */
class Q2010CommonEditComponent : public Q2010EditPage
{
public:
    explicit Q2010CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** Transpose and velocity (edit type 2). 400 x 200. The constant velocity
    is editable only while the curve is "Const". */
class Q2010KeyboardEditComponent : public Q2010EditPage
{
public:
    explicit Q2010KeyboardEditComponent (const juce::Array<ParameterInformation*>& targets);

private:
    void updateEnablement() override;
    ParameterSlider* constVelocity = nullptr;
};

/** The Mod key and the keys (edit type 3). 480 x 250. Everything but the
    assign type is editable only while the keys shown send control changes. */
class Q2010CcKeyEditComponent : public Q2010EditPage
{
public:
    explicit Q2010CcKeyEditComponent (const juce::Array<ParameterInformation*>& targets);

private:
    void updateEnablement() override;
    juce::Array<juce::Component*> assignedOnly;
};
