/*
 * Builds the edit page for one or more trigger pads, with every row's enable state tied to the
 * assign type the selected pads agree on. The constructor lays out combo boxes and sliders bound
 * to pad parameters and attaches rules that call agreedAssignType each time they are checked.
 * refresh loads every control, then switches the four number sliders between note names and plain
 * numbers. refreshFromData calls refresh, so values and note mode are re-read together on every
 * data change.
 */
#include "models/q2060/gui/Q2060EditComponents.h"

#include "models/q2060/Q2060Layout.h"

namespace
{
    using namespace q2060;
    using LabelStyle = LabelledRowsEditPage::LabelStyle;

    // Right-aligned labels: the page's default style, and the style of the two separate label
    // lines under the touch-scale row.
    const LabelStyle right { .justification = juce::Justification::centredRight };

    // The channel items with "Global" appended as one more item after the last channel.
    juce::StringArray channels()
    {
        auto items = midiChannelItems();
        items.add (TRANS ("Global"));
        return items;
    }
}

Q2060TriggerPadEditComponent::Q2060TriggerPadEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : SwitchedRowsEditPage (targetsToEdit, right)
{
    // Both rules read the agreed assign type when they are checked rather than when they are
    // built, so they follow later edits.
    const auto whileAssigned = [this] { return agreedAssignType() != noAssign; };
    const auto whileNotProgramChange = [this] {
        const int assign = agreedAssignType();
        return assign != noAssign && assign != assignProgramChange;
    };

    auto& channel = addComboBox ("MidiChannel", channels(), padMidiChannel, TRANS ("MIDI Channel"), { 0, 16, 90, 24 }, { 100, 16, 96, 24 });
    setEnableRule (channel, whileAssigned);

    addComboBox ("AssignType", translatedItems ({ "No Assign", "Control Change", "Note", "Program Change" }), assignType, TRANS ("Assign Type"),
                 { 0, 56, 90, 24 }, { 100, 56, 110, 24 });

    auto& gateArp = addComboBox ("Gate Arp", translatedItems ({ "Disable", "Enable" }), gateArpEnable, TRANS ("Gate Arp Enable"),
                                 { 230, 16, 110, 24 }, { 355, 16, 96, 24 });
    setEnableRule (gateArp, whileAssigned);

    // No label text or label bounds here; this row's label is drawn as two lines just below.
    auto& touchScale = addComboBox ("TouchScaleGateArp", translatedItems ({ "Disable", "Enable" }), touchScaleGateArpEnable, {}, {},
                                    { 355, 56, 96, 24 });
    setEnableRule (touchScale, whileAssigned);
    addLabel (TRANS ("Touch Scale"), { 230, 49, 110, 24 }, right);
    addLabel (TRANS ("Gate Arp Enable"), { 230, 61, 110, 24 }, right);

    auto& behaviour = addComboBox ("Pad Behavior", translatedItems ({ "Momentary", "Toggle" }), padBehaviour, TRANS ("Pad Behavior"),
                                   { 0, 96, 90, 24 }, { 100, 96, 96, 24 });
    setEnableRule (behaviour, whileNotProgramChange);

    // Number 1 goes up to 127, while numbers 2-4 go up to numberOff, which is off. Rows sit at y
    // 150, 180, 210 and 240.
    for (int k = 0; k < numNumbers; ++k)
    {
        auto slider = std::make_unique<Q2060NoteCcSlider> ("CcNumber");
        // The raw pointer is taken before the unique_ptr is moved into addSlider, because it
        // cannot be read after the move.
        numberSliders.add (slider.get());
        const int y = 150 + 30 * k;
        auto& number = addSlider (std::move (slider), 0, k == 0 ? 127 : numberOff, firstNumber + k, juce::String (k + 1),
                                  { 100, y, 24, 24 }, { 140, y, 96, 24 });
        // Each lambda has its own type, so the conditional needs both wrapped in std::function to
        // share one result type.
        setEnableRule (number, k == 0 ? std::function<bool()> (whileAssigned) : std::function<bool()> (whileNotProgramChange));
    }

    addLabel (TRANS ("Note/CC/Prog"), { 0, 180, 95, 24 }, right);
    addLabel (TRANS ("Number"), { 0, 195, 95, 24 }, right);

    refresh();
    setSize (470, 265);
}

int Q2060TriggerPadEditComponent::agreedAssignType() const
{
    // All pads on Note gives 2. One pad on CC and one on Note gives noAssign, which disables every
    // dependent row.
    return isParameterSame (assignType) ? getParameter (assignType) : noAssign;
}

void Q2060TriggerPadEditComponent::refresh()
{
    load();

    // Note mode applies only when every pad agrees on Note.
    const bool notes = agreedAssignType() == assignNote;
    for (auto* slider : numberSliders)
        slider->setNoteMode (notes);
}
