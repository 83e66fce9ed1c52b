#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The Q2070 as the editor shows it: the common box, eight channel groups
    (channel, knob, slider, solo, mute and rec boxes), the transport common
    box and the eleven transport buttons at their places on the panel
    picture (Q2070Layout.h), and a page for each edit type.

    The control mode decides which boxes mean something: in CC mode (and for
    a mode the device does not know) every box; in the Cubase, Digital
    Performer, Live and SONAR modes the common box and the five transport
    buttons that carry a DAW function; in Pro Tools mode the common box only.
*/
class Q2070GuiController : public StandardGuiController
{
public:
    explicit Q2070GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    bool isControllerVisible (const ParameterInformation& controller) override;

    /** Whether the controller's box shows in that control mode. */
    static bool isVisibleInMode (const ParameterInformation& controller, int controlMode) noexcept;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
