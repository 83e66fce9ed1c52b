#pragma once

#include "models/shared/NoteCcSlider.h"
#include "models/shared/SwitchedRowsEditPage.h"

/*
    The Q2070's pages, one per edit type. Labels and worded choices go
    through the framework's translation; numbers stay as they are. In the
    DAW control modes the device ignores the groups' and the transport's
    own settings: those pages then show nothing, and the transport page
    offers only the DAW function of the buttons that carry one.
*/

/** The note / CC number slider of the button pages. */
class Q2070NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};

/** Scene channel, control mode and LED mode (edit type 1). 400 x 200. */
class Q2070CommonEditComponent : public LabelledRowsEditPage
{
public:
    explicit Q2070CommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** A page whose rows show only in CC mode (and some in the DAW modes). */
class Q2070ModeDependentPage : public SwitchedRowsEditPage
{
public:
    void refreshFromData (const Message4Param&) override { refresh(); }

    /** The current scene's control mode (CC mode without a scene). */
    static int currentControlMode();

protected:
    using SwitchedRowsEditPage::SwitchedRowsEditPage;

    /** Re-reads the rows, then shows the ones the control mode leaves. */
    virtual void refresh();

    /** The rows shown only in CC mode. */
    juce::Array<juce::Component*> ccModeRows;
};

/** A group's MIDI channel (edit type 2). 400 x 200. */
class Q2070BlockCommonEditComponent : public Q2070ModeDependentPage
{
public:
    explicit Q2070BlockCommonEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The transport buttons' MIDI channel (edit type 5). 400 x 200. */
class Q2070TransportCommonEditComponent : public Q2070ModeDependentPage
{
public:
    explicit Q2070TransportCommonEditComponent (const juce::Array<ParameterInformation*>& targets);

    void paint (juce::Graphics& g) override;

private:
    juce::Component* channel = nullptr;
};

/** Knobs and sliders (edit type 3). 400 x 200. The CC number and values
    are editable only while the targets agree on being enabled, and show
    their value only while the targets agree on it. */
class Q2070KnobSliderEditComponent : public Q2070ModeDependentPage
{
public:
    explicit Q2070KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/**
    Solo, mute and rec buttons (edit type 4, 400 x 200) and, with the DAW
    function, the transport buttons (edit type 6, 400 x 260). With a the
    targets' assign type (0 when they disagree): behaviour, number and on
    value are editable while a is not 0, the off value while a is 1; the
    number shows and takes note names while a is 2. A choice the targets
    disagree on shows no item.
*/
class Q2070ButtonEditComponent : public Q2070ModeDependentPage
{
public:
    Q2070NoteCcSlider& getNumberSlider() const noexcept { return *numberSlider; }

protected:
    Q2070ButtonEditComponent (const juce::Array<ParameterInformation*>& targets, const char* numberName);

    void refresh() override;

    juce::Array<juce::ComboBox*> choices;

private:
    int agreedAssignType() const;

    Q2070NoteCcSlider* numberSlider = nullptr;
};

class Q2070SwitchEditComponent : public Q2070ButtonEditComponent
{
public:
    explicit Q2070SwitchEditComponent (const juce::Array<ParameterInformation*>& targets);
};

/** The DAW function shows in the Cubase, Digital Performer, Live and SONAR
    modes while the first target carries one, in the assign type's place. */
class Q2070TransportEditComponent : public Q2070ButtonEditComponent
{
public:
    explicit Q2070TransportEditComponent (const juce::Array<ParameterInformation*>& targets);

protected:
    void refresh() override;

private:
    juce::ComboBox* dawFunctionBox = nullptr;
};
