/*
 * Builds the Q2090's edit pages, one WexloEditPage subclass per kind of control. Each constructor
 * adds labelled choices and numbers bound to parameter ids. It then registers enableWhile rules
 * that turn groups of controls on or off from the assign type, which is read through agreedValue
 * with a fallback for targets that disagree. It ends with finish and the page size. The
 * trigger-pad and knob pages also override refresh to hide every control when the 25-key layout
 * lacks the edited controller, and run the base refresh afterwards.
 */
#include "models/families/wexlo/Q2090EditComponents.h"

#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;
    using Box = juce::Rectangle<int>;

    // Every page is 470 x 250 except the touch pad's, whose x- and y-axis rows reach past y 450
    // and need a height of 530.
    constexpr int pageWidth = 470, pageHeight = 250;

    // Used for every arpeggiator switch on these pages: keyboard, trigger pad and touch scale.
    const juce::StringArray disableEnable { "Disable", "Enable" };
    const juce::StringArray momentaryToggle { "Momentary", "Toggle" };
    // Shared by the transport and switch-pedal pages, so both DAW Function choices show the same
    // 16 items.
    const juce::StringArray dawFunctions { "Play", "Stop", "Rewind", "Forward", "Record", "Cycle", "Marker Set", "Prv. Marker",
                                           "Nxt. Marker", "Prv. Bank", "Nxt. Bank", "Prv. Channel", "Nxt. Channel", "Send", "Pan", "Flip" };
}

//==============================================================================
Q2090CommonEditComponent::Q2090CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // Nothing on the common page is enabled or disabled by another value.
    addChoice ("DawMode", { "Cubase", "DP", "GarageBand", "Live", "Logic", "Pro Tools", "SONAR", "CONTROL" }, commonId::targetDaw,
               "Target DAW", { 17, 59, 120, 24 }, { 176, 56, 104, 24 });
    // This is added after the DAW choice though it sits above it at y 16; positions come only from
    // the bounds given.
    addNameEditor ("SceneName", "Scene Name", { 17, 19, 120, 24 }, { 176, 16, 150, 24 });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090KeyboardEditComponent::Q2090KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // The keyboard page has only these two choices and no enable rule.
    addChoice ("MIDIChannel", channelItems(), keyboardId::midiChannel, "MIDI Channel", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });
    addChoice ("ArpEnable", disableEnable, keyboardId::arpeggiator, "Arp Enable", { 8, 59, 130, 24 }, { 176, 56, 104, 24 }, true);
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090ModWheelEditComponent::Q2090ModWheelEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    auto& cc = addNumber ("CCNumber", wheelId::ccNumber, "CC Number", { 17, 59, 120, 24 }, { 176, 56, 104, 24 });
    auto& lower = addNumber ("BottomValue", wheelId::lowerValue, "Lower Value", { 17, 99, 120, 24 }, { 176, 96, 104, 24 });
    auto& upper = addNumber ("TopValue", wheelId::upperValue, "Upper Value", { 17, 139, 120, 24 }, { 176, 136, 104, 24 });
    addChoice ("AssignType", { "No Assign", "CC", "After Touch" }, wheelId::assign, "Assign Type", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });

    // Targets whose assign types differ count as CC, so a mixed selection enables every control
    // below.
    const auto assigned = [this] { return agreedValue (wheelId::assign, assign::wheelControlChange); };
    // The CC number counts only for CC, while the lower and upper values count for CC and After
    // Touch alike. With After Touch, the number is greyed but the range stays editable.
    enableWhile ({ &cc }, [assigned] { return assigned() == assign::wheelControlChange; });
    enableWhile ({ &lower, &upper }, [assigned] { return assigned() != assign::none; });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090ScaledChordEditComponent::Q2090ScaledChordEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    addChoice ("MIDIChannel", channelItems(), chordScaleId::midiChannel, "MIDI Channel", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090TriggerPadEditComponent::Q2090TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // Mixed assign types count as Note, which enables every control on the page.
    const auto assigned = [this] { return agreedValue (padId::assign, assign::padNote); };
    const auto playsNotes = [assigned] { return assigned() == assign::padNote; };

    // Unlike numbers 2-4, the first number stops at 127, so it never reaches the 255 setting.
    auto& first = addNoteNumber ("NoteCCNumber1", 0, 127, padId::firstNumber, "1", { 344, 19, 10, 22 }, { 364, 16, 104, 24 }, playsNotes);
    auto& channel = addChoice ("MIDIChannel", channelItems(), padId::midiChannel, "MIDI Channel", { 3, 19, 90, 24 }, { 108, 16, 104, 24 });
    addChoice ("AssignType", { "No Assign", "Note", "CC", "Program Change" }, padId::assign, "Assign Type", { 3, 59, 90, 24 },
               { 108, 56, 104, 24 }, true);
    auto& behaviour = addChoice ("PadBehavior", momentaryToggle, padId::behaviour, "Pad Behavior", { 3, 99, 90, 24 }, { 108, 96, 104, 24 });
    auto& arpeggiator = addChoice ("ArpeggiatorEnable", disableEnable, padId::arpeggiator, "Arp Enable", { 3, 139, 90, 24 },
                                   { 108, 136, 104, 24 });

    // Numbers 2-4 reach 128, "---": no further note, stored as 255.
    std::vector<const juce::Component*> further;
    // n starts at 1 because the first number was added above. y = 16 + 40 n puts numbers 2, 3 and
    // 4 at 56, 96 and 136, below the first at 16, with each label box 3 lower.
    for (int n = 1; n < padId::numNumbers; ++n)
    {
        const int id = padId::firstNumber + n;
        const int y = 16 + 40 * n;
        // name and label are named locals of the loop body, so the raw UTF-8 pointers stay valid
        // throughout the addNoteNumber call.
        const auto name = "NoteCCNumber" + juce::String (n + 1);
        const auto label = juce::String (n + 1);
        auto& number = addNoteNumber (name.toRawUTF8(), 0, 128, id, label.toRawUTF8(), { 344, y + 3, 10, 22 }, { 364, y, 104, 24 }, playsNotes);
        // Replaces the number's change handler: a shown 128 is written as noNumber, and every
        // other value is written as it stands, so 60 stays 60.
        number.onValueChange = [this, &number, id] {
            const int value = (int) number.getValue();
            setParameter (id, value >= 128 ? noNumber : value);
        };
        // Kept so the enable rule below can list the three numbers beside the arpeggiator switch.
        further.push_back (&number);
    }

    // Two captions 16 apart form one two-line heading, "Note/CC/Prog" over "Number", left of the
    // number boxes.
    addCaption ("Note/CC/Prog", { 235, 62, 96, 32 });
    addCaption ("Number", { 235, 78, 96, 32 });

    // Channel and first number count for Note, CC and Program Change. Numbers 2-4 and the
    // arpeggiator count only for Note. Behaviour counts for Note and CC but not Program Change.
    enableWhile ({ &channel, &first }, [assigned] { return assigned() != assign::none; });
    enableWhile ({ further[0], further[1], further[2], &arpeggiator }, playsNotes);
    enableWhile ({ &behaviour }, [assigned] {
        const int a = assigned();
        return a == assign::padNote || a == assign::padControlChange;
    });
    finish (pageWidth, pageHeight);
}

void Q2090TriggerPadEditComponent::refresh()
{
    // Pads 9-16 of either bank are not on the 25-key device.
    auto* first = getTargets().getFirst();
    // Only the first target's controller index decides. With no targets, first is null and the
    // controls stay shown. On the 25-key layout, an index at or past firstPadOf49Keys hides the
    // whole page.
    showControls (! (currentLayout() == keys25 && first != nullptr && first->controllerIndex >= firstPadOf49Keys));
    // The base refresh runs whether the controls were shown or hidden.
    WexloEditPage::refresh();
}

//==============================================================================
Q2090KnobSliderEditComponent::Q2090KnobSliderEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    auto& channel = addChoice ("MIDIChannel", channelItems(), knobId::midiChannel, "MIDI Channel", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });
    addChoice ("AssignType", { "No Assign", "CC" }, knobId::assign, "Assign Type", { 17, 59, 120, 24 }, { 176, 56, 104, 24 }, true);
    auto& cc = addNumber ("CCNumber", knobId::ccNumber, "CC Number", { 17, 99, 120, 24 }, { 176, 96, 104, 24 });
    auto& lower = addNumber ("LeftValue", knobId::lowerValue, "Left/Lower Value", { 17, 139, 120, 24 }, { 176, 136, 104, 24 });
    auto& upper = addNumber ("Transpose", knobId::upperValue, "Right/Upper Value", { 17, 179, 120, 24 }, { 176, 176, 104, 24 });

    // Mixed assigns count as CC, so the channel, CC number and both values stay enabled unless
    // every target is No Assign.
    enableWhile ({ &channel, &cc, &lower, &upper }, [this] { return agreedValue (knobId::assign, assign::controlChange) != assign::none; });
    finish (pageWidth, pageHeight);
}

void Q2090KnobSliderEditComponent::refresh()
{
    // The 25-key device has no knobs.
    auto* first = getTargets().getFirst();
    // As on the trigger-pad page, only the first target's controller type is checked, and an empty
    // target list keeps the controls shown.
    showControls (! (currentLayout() == keys25 && first != nullptr && first->controllerType == knob));
    WexloEditPage::refresh();
}

//==============================================================================
Q2090SwitchEditComponent::Q2090SwitchEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // Mixed assign types count as CC, which enables every control.
    const auto assigned = [this] { return agreedValue (buttonId::assign, assign::buttonControlChange); };

    auto& channel = addChoice ("MIDIChannel", channelItems(), buttonId::midiChannel, "MIDI Channel", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });
    addChoice ("AssignType", { "No Assign", "CC", "Note" }, buttonId::assign, "Assign Type", { 17, 59, 120, 24 }, { 176, 56, 104, 24 });
    auto& behaviour = addChoice ("ButtonBehavior", momentaryToggle, buttonId::behaviour, "Button Behavior", { 17, 219, 120, 24 },
                                 { 176, 216, 104, 24 });
    // CC and Note share this number; the predicate tells it when the button is assigned to Note.
    auto& number = addNoteNumber ("CCNumber", 0, 127, buttonId::number, "CC/Note Number", { 17, 99, 120, 24 }, { 176, 96, 104, 24 },
                                  [assigned] { return assigned() == assign::buttonNote; });
    auto& off = addNumber ("OffValue", buttonId::offValue, "Off Value", { 17, 139, 120, 24 }, { 176, 136, 104, 24 });
    auto& on = addNumber ("OnValue", buttonId::onValue, "On Value", { 17, 179, 120, 24 }, { 176, 176, 104, 24 });

    // With Note, the channel, behaviour, number and on value count but the off value does not.
    // With CC, all five count.
    enableWhile ({ &channel, &behaviour, &number, &on }, [assigned] { return assigned() != assign::none; });
    enableWhile ({ &off }, [assigned] { return assigned() == assign::buttonControlChange; });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090TransportEditComponent::Q2090TransportEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    const auto assigned = [this] { return agreedValue (transportId::assign, assign::transportControlChange); };

    auto& channel = addChoice ("MIDIChannel", channelItems(), transportId::midiChannel, "MIDI Channel", { 4, 19, 105, 24 }, { 124, 16, 104, 24 });
    addChoice ("AssignType", { "No Assign", "CC", "Note", "DAW Function" }, transportId::assign, "Assign Type", { 4, 59, 105, 24 },
               { 124, 56, 104, 24 }, true);
    auto& behaviour = addChoice ("ButtonBehavior", momentaryToggle, transportId::behaviour, "Button Behavior", { 4, 139, 105, 24 },
                                 { 124, 136, 104, 24 });
    // The label "CC/Note" at y 10 and the caption "Number" at y 24 stack into one two-line label
    // beside the box at y 16.
    auto& number = addNoteNumber ("CCNumber", 0, 127, transportId::number, "CC/Note", { 244, 10, 105, 24 }, { 364, 16, 104, 24 },
                                  [assigned] { return assigned() == assign::transportNote; });
    addCaption ("Number", { 244, 24, 105, 24 });
    auto& off = addNumber ("OffValue", transportId::offValue, "Off Value", { 244, 59, 105, 24 }, { 364, 56, 104, 24 });
    auto& on = addNumber ("OnValue", transportId::onValue, "On Value", { 244, 99, 105, 24 }, { 364, 96, 104, 24 });
    auto& daw = addChoice ("DawFunction", dawFunctions, transportId::dawFunction, "DAW Function", { 4, 99, 105, 24 }, { 124, 96, 104, 24 });

    // Mixed assigns count as CC. DAW Function turns off the channel, behaviour, number and on
    // value and turns on only the function choice. CC enables the Note set plus the off value.
    enableWhile ({ &channel, &behaviour, &number, &on }, [assigned] {
        const int a = assigned();
        return a != assign::none && a != assign::transportDaw;
    });
    enableWhile ({ &off }, [assigned] { return assigned() == assign::transportControlChange; });
    enableWhile ({ &daw }, [assigned] { return assigned() == assign::transportDaw; });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090SwPedalEditComponent::Q2090SwPedalEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // Pedals that differ count as dampers, which edit nothing else.
    const auto assigned = [this] { return agreedValue (transportId::assign, assign::pedalDamper); };

    // Reads and writes the same ids as the transport page, under transportId.
    auto& number = addNoteNumber ("CCNumber", 0, 127, transportId::number, "CC/Note", { 244, 10, 105, 24 }, { 364, 16, 104, 24 },
                                  [assigned] { return assigned() == assign::pedalNote; });
    addCaption ("Number", { 244, 24, 105, 24 });
    auto& off = addNumber ("OffValue", transportId::offValue, "Off Value", { 244, 59, 105, 24 }, { 364, 56, 104, 24 });
    auto& on = addNumber ("OnValue", transportId::onValue, "On Value", { 244, 99, 105, 24 }, { 364, 96, 104, 24 });
    addChoice ("AssignType", { "No Assign", "Damper", "CC", "Note", "DAW Function" }, transportId::assign, "Assign Type", { 4, 59, 105, 24 },
               { 124, 56, 104, 24 }, true);
    auto& channel = addChoice ("MIDIChannel", channelItems(), transportId::midiChannel, "MIDI Channel", { 4, 19, 105, 24 }, { 124, 16, 104, 24 });
    auto& behaviour = addChoice ("ButtonBehavior", momentaryToggle, transportId::behaviour, "Pedal Behavior", { 4, 139, 105, 24 },
                                 { 124, 136, 104, 24 });
    auto& daw = addChoice ("DawFunction", dawFunctions, transportId::dawFunction, "DAW Function", { 4, 99, 105, 24 }, { 124, 96, 104, 24 });

    // Damper and No Assign both leave this group off. Unlike the transport page, this rule names
    // CC and Note instead of excluding the other assigns, so a further assign type would leave the
    // group disabled.
    enableWhile ({ &channel, &behaviour, &number, &on }, [assigned] {
        const int a = assigned();
        return a == assign::pedalControlChange || a == assign::pedalNote;
    });
    // The off value counts for CC only and the DAW choice for DAW Function only. Damper enables
    // neither, which leaves Assign Type the only active control.
    enableWhile ({ &off }, [assigned] { return assigned() == assign::pedalControlChange; });
    enableWhile ({ &daw }, [assigned] { return assigned() == assign::pedalDaw; });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090ExpPedalEditComponent::Q2090ExpPedalEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    auto& lower = addNumber ("MinValue", expressionId::lowerValue, "Lower Value", { 17, 139, 120, 24 }, { 176, 136, 104, 24 });
    auto& upper = addNumber ("MaxValue", expressionId::upperValue, "Upper Value", { 17, 179, 120, 24 }, { 176, 176, 104, 24 });
    auto& cc = addNumber ("Transpose", expressionId::ccNumber, "CC Number", { 17, 99, 120, 24 }, { 176, 96, 104, 24 });
    auto& channel = addChoice ("PedalMIDIChannel", channelItems(), expressionId::midiChannel, "MIDI Channel", { 17, 19, 120, 24 },
                               { 176, 16, 104, 24 });
    addChoice ("PedalAssignType", { "No Assign", "CC" }, expressionId::assign, "Assign Type", { 17, 59, 120, 24 }, { 176, 56, 104, 24 }, true);

    // Mixed assigns count as CC, so the group is disabled only when every pedal is No Assign.
    enableWhile ({ &channel, &cc, &lower, &upper },
                 [this] { return agreedValue (expressionId::assign, assign::controlChange) != assign::none; });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090TouchPadEditComponent::Q2090TouchPadEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // Shared by both axes. Index 2, Pitch Bend, is what the axis rules below exclude besides No
    // Assign.
    const juce::StringArray axisAssigns { "No Assign", "CC", "Pitch Bend" };

    auto& channel = addChoice ("MIDIChannel", channelItems(), touchPadId::midiChannel, "MIDI Channel", { 9, 36, 120, 24 }, { 176, 33, 104, 24 });
    addChoice ("AssignType", { "No Assign", "CC" }, touchPadId::touchAssign, "Assign Type", { 9, 116, 120, 24 }, { 176, 113, 104, 24 });
    addChoice ("TouchAssignType", axisAssigns, touchPadId::xAssign, "Assign Type", { 5, 316, 100, 24 }, { 122, 313, 104, 24 });
    auto& touchCc = addNumber ("CCNumber", touchPadId::touchCcNumber, "CC Number", { 9, 156, 120, 24 }, { 176, 153, 104, 24 });
    auto& touchOff = addNumber ("OffValue", touchPadId::touchOffValue, "Off Value", { 9, 196, 120, 24 }, { 176, 193, 104, 24 });
    auto& touchOn = addNumber ("OnValue", touchPadId::touchOnValue, "On Value", { 9, 236, 120, 24 }, { 176, 233, 104, 24 });
    auto& xCc = addNumber ("TouchCcNumber", touchPadId::xCcNumber, "CC Number", { 5, 356, 100, 24 }, { 124, 353, 104, 24 });
    auto& xLeft = addNumber ("XLeftValue", touchPadId::xLeftValue, "Left Value", { 5, 396, 100, 24 }, { 124, 393, 104, 24 });
    auto& xRight = addNumber ("XRightValue", touchPadId::xRightValue, "Right Value", { 5, 436, 100, 24 }, { 124, 433, 104, 24 });
    auto& yLower = addNumber ("YLeftValue", touchPadId::yLowerValue, "Lower Value", { 239, 396, 100, 24 }, { 360, 393, 104, 24 });
    auto& yUpper = addNumber ("YRightValue", touchPadId::yUpperValue, "Upper Value", { 239, 436, 100, 24 }, { 360, 433, 104, 24 });
    addChoice ("TouchAssignType", axisAssigns, touchPadId::yAssign, "Assign Type", { 239, 316, 100, 24 }, { 358, 313, 104, 24 });
    auto& yCc = addNumber ("TouchCcNumber", touchPadId::yCcNumber, "CC Number", { 239, 356, 100, 24 }, { 360, 353, 104, 24 });

    // Headings for the groups: Common at the top, the touch rows from y 113, and the two axes side
    // by side from y 313.
    addCaption ("Common", { 14, 6, 60, 24 }, true);
    addCaption ("Touch", { 14, 86, 60, 24 }, true);
    addCaption ("X-axis", { 14, 286, 60, 24 }, true);
    addCaption ("Y-axis", { 244, 286, 60, 24 }, true);

    // Mixed touch assigns count as CC, which enables the touch CC number and both values.
    enableWhile ({ &touchCc, &touchOff, &touchOn },
                 [this] { return agreedValue (touchPadId::touchAssign, assign::controlChange) != assign::none; });

    // Pitch Bend has no CC number and no range.
    enableWhile ({ &xCc, &xLeft, &xRight }, [this] { return agreedValue (touchPadId::xAssign, assign::controlChange) == assign::controlChange; });
    // Each axis tests for CC instead of excluding No Assign, so both No Assign and Pitch Bend grey
    // its CC number and range. Mixed assigns count as CC.
    enableWhile ({ &yCc, &yLower, &yUpper }, [this] { return agreedValue (touchPadId::yAssign, assign::controlChange) == assign::controlChange; });

    // The channel counts while anything of the first target sends.
    enableWhile ({ &channel }, [this] {
        // This uses the first target's raw assign values instead of agreedValue and sums them. For
        // example, touch 0, x 2 (Pitch Bend) and y 0 give 2 and enable the channel, while all
        // three at No Assign (0) give 0.
        return getParameter (touchPadId::touchAssign) + getParameter (touchPadId::xAssign) + getParameter (touchPadId::yAssign) != 0;
    });
    finish (pageWidth, 530);
}

//==============================================================================
Q2090TouchScaleEditComponent::Q2090TouchScaleEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    addChoice ("MIDIChannel", channelItems(), touchScaleId::midiChannel, "MIDI Channel", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });
    addChoice ("GateArpegittorEnable", disableEnable, touchScaleId::gateArpeggiator, "Arp Enable", { 17, 59, 120, 24 },
               { 176, 56, 104, 24 }, true);
    addChoice ("YAssignType", { "No Assign", "CC" }, touchScaleId::yAssign, "Y-axis Assign Type", { 7, 99, 130, 24 }, { 176, 98, 104, 24 });
    auto& cc = addNumber ("YCCNumber", touchScaleId::yCcNumber, "Y-axis CC Number", { 17, 139, 120, 24 }, { 176, 138, 104, 24 });
    auto& lower = addNumber ("YBottomValue", touchScaleId::yLowerValue, "Y-axis Lower Value", { 7, 179, 130, 24 }, { 176, 178, 104, 24 });
    auto& upper = addNumber ("YTopValue", touchScaleId::yUpperValue, "Y-axis Upper Value", { 7, 216, 130, 24 }, { 176, 218, 104, 24 });

    // Only the Y-axis rows depend on the assign; the channel and arpeggiator switch stay enabled.
    // Mixed assigns count as CC.
    enableWhile ({ &cc, &lower, &upper }, [this] { return agreedValue (touchScaleId::yAssign, assign::controlChange) != assign::none; });
    finish (pageWidth, pageHeight);
}

//==============================================================================
Q2090ModelEditComponent::Q2090ModelEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : WexloEditPage (targetsToEdit)
{
    // Edits parameter 0 of the targets as a two-item choice with no enable rule.
    addChoice ("Model", { "wexlo 25", "wexlo 49" }, 0, "Model", { 17, 19, 120, 24 }, { 176, 16, 104, 24 });
    finish (pageWidth, pageHeight);
}
