/*
 * Builds the GLOBAL page's parameter grid from a table of groups and the value lists their boxes
 * offer. Each group is a grid cell with its captions and the parameter ids of its combo boxes.
 * buildGrid makes a box for every id, fills and places the boxes the groups name, adds the
 * captions and then calls refresh, which reads each value from the data container. A user's choice
 * goes from comboBoxChanged to the host's global editor, so the grid never stores a value itself.
 * Rows are rowPitch px apart and columns columnPitch px apart, so a group's place follows from its
 * row and column alone.
 */
#include "sequencer/gui/Q2150_GlobalComponent.h"

#include "core/util/CoreUtilities.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/GlobalParameters.h"

#include <algorithm>
#include <cstdlib>

namespace
{
    // Names the value lists; itemsOf turns each one into (value, text) pairs, and a box's item id
    // is the value plus itemIdOffset.
    enum class List {
        clockSources,
        clockRatesFrom4,
        clockRates,
        polarities,
        transportFlags,
        channelsWithAny,
        channelsWithNone,
        channels,
        usbSwitch,
        midiSwitch,
        midi1Switch,
        midi2Switch,
        modDisplayModes,
        keyboardLayouts,
        keyboardBehaviours,
        brightnessLevels,
        disableEnable,
        offOn,
        busPower,
        triggerTypes,
        triggerTypesWithNone,
        gateVoltages,
        pitchScales,
        slotNumbers,
        offsetVolts,
        rangeVolts,
        notes,
        notesWithAny
    };

    struct Item
    {
        int value;
        juce::String text;
    };

    // Gives consecutive values from firstValue up; firstValue 1 makes clockRatesFrom4 start at 1,
    // so its 4PPQN has the same value 1 as in clockRates.
    std::vector<Item> fixed (std::initializer_list<const char*> texts, int firstValue = 0)
    {
        std::vector<Item> items;
        int value = firstValue;
        for (const auto* text : texts)
            items.push_back ({ value++, text });
        return items;
    }

    /** "CH1" .. "CH16" for the values first to first + 15. */
    std::vector<Item> channelItems (int first)
    {
        std::vector<Item> items;
        for (int channel = 1; channel <= 16; ++channel)
            items.push_back ({ first + channel - 1, "CH" + juce::String (channel) });
        return items;
    }

    /** "1" .. "count" for the values 0 to count - 1. */
    std::vector<Item> numberItems (int count)
    {
        std::vector<Item> items;
        for (int value = 0; value < count; ++value)
            items.push_back ({ value, juce::String (value + 1) });
        return items;
    }

    /** Built from integers: a printf float format would follow the C
        locale's decimal separator. */
    juce::String offsetVoltText (int value)
    {
        // Value 100 is 0 V; e.g. 75 gives -25 hundredths, so a magnitude of 25 and the text
        // -0.25V, and 0..200 covers -1.00V to +1.00V.
        const int hundredths = value - 100;
        const int magnitude = std::abs (hundredths);
        return juce::String (hundredths < 0 ? "-" : "+") + juce::String (magnitude / 100) + "."
            + juce::String (magnitude % 100).paddedLeft ('0', 2) + "V";
    }

    juce::String rangeVoltText (int value)
    {
        // Tenths: 37 gives +3.7V, so 0..100 covers +0.0V to +10.0V.
        return "+" + juce::String (value / 10) + "." + juce::String (value % 10) + "V";
    }

    std::vector<Item> itemsOf (List list)
    {
        std::vector<Item> items;

        // Each case returns its list; only the composed lists fill items, and the return after the
        // switch covers a value outside the enumerators.
        switch (list)
        {
            case List::clockSources: return fixed ({ "AUTO", "INTERNAL", "USB", "MIDI" });
            case List::clockRatesFrom4: return fixed ({ "4PPQN", "12PPQN", "24PPQN", "48PPQN" }, 1);
            case List::clockRates: return fixed ({ "2PPQN", "4PPQN", "12PPQN", "24PPQN", "48PPQN" });
            case List::polarities: return fixed ({ "ACTIVE HIGH", "ACTIVE LOW" });
            case List::transportFlags: return fixed ({ "TRANSPORT OFF", "TRANSPORT ON" });
            case List::channelsWithAny:
                items = channelItems (1);
                // ANY takes value 0 and shifts CH1 to value 1, whereas the plain channels list
                // gives CH1 value 0.
                items.insert (items.begin(), { 0, "ANY" });
                return items;
            case List::channelsWithNone:
                items = channelItems (1);
                items.insert (items.begin(), { 0, "---" });
                return items;
            case List::channels: return channelItems (0);
            case List::usbSwitch: return fixed ({ "USB OFF", "USB ON" });
            case List::midiSwitch: return fixed ({ "MIDI OFF", "MIDI ON" });
            case List::midi1Switch: return fixed ({ "MIDI1 OFF", "MIDI1 ON" });
            case List::midi2Switch: return fixed ({ "MIDI2 OFF", "MIDI2 ON" });
            case List::modDisplayModes: return fixed ({ "GATES", "VALUES" });
            case List::keyboardLayouts: return fixed ({ "KEYS", "ISO", "OCTAVE" });
            case List::keyboardBehaviours: return fixed ({ "TRANSPOSE", "OVERRIDE" });
            case List::brightnessLevels: return numberItems (10);
            case List::disableEnable: return fixed ({ "DISABLE", "ENABLE" });
            case List::offOn: return fixed ({ "OFF", "ON" });
            case List::busPower: return fixed ({ "500mA", "2A" });
            case List::triggerTypes: return fixed ({ "V-TRIG", "S-TRIG" });
            case List::triggerTypesWithNone: return fixed ({ "---", "V-TRIG", "S-TRIG" });
            case List::gateVoltages: return fixed ({ "5V", "10V" });
            case List::pitchScales: return fixed ({ "Hz/V", "0.26V/oct", "0.32V/oct", "1V/oct", "1.2V/oct" });
            case List::slotNumbers: return numberItems (16);
            case List::offsetVolts:
                for (int value = 0; value <= 200; ++value)
                    items.push_back ({ value, offsetVoltText (value) });
                return items;
            case List::rangeVolts:
                for (int value = 0; value <= 100; ++value)
                    items.push_back ({ value, rangeVoltText (value) });
                return items;
            case List::notes:
                for (int value = 0; value <= 127; ++value)
                    items.push_back ({ value, noteNumberToName (value) });
                return items;
            case List::notesWithAny:
                // 0 is ANY, so value n names note n - 1: value 61 shows the name of note 60.
                items.push_back ({ 0, "ANY" });
                for (int value = 1; value <= 128; ++value)
                    items.push_back ({ value, noteNumberToName (value - 1) });
                return items;
        }
        return items;
    }

    // yOffset is added to the group's top, in px.
    struct Caption
    {
        const char* text;
        int yOffset;
    };

    // The id is both the parameter id and the index into comboBoxes; the list fills that box.
    struct Entry
    {
        int id;
        List list;
    };

    // Layout in px: a caption starts at captionX + columnPitch x column, and its group's boxes
    // start at comboX + columnPitch x column.
    constexpr int captionWidth = 143, comboWidth = 141, rowHeight = 19, comboPitch = 25;
    constexpr int columnPitch = 311, captionX = 50, comboX = 193, gridTop = 19;
    // Tracks A-C take 16 ids each from 26 (26, 42, 58) and the drums 5 each from 83 (83 .. 158),
    // which leaves 163-167 for CONTROL.
    constexpr int firstTrackId = 26, trackIds = 16, firstDrumId = 83, drumIds = 5;
    constexpr int controlRow = 46;
}

// A grid cell: its row and column, its captions from the top down and its entries in the order
// their boxes stack.
struct Q2150_GlobalComponent::Group
{
    int row, column;
    std::vector<Caption> captions;
    std::vector<Entry> entries;
};

std::vector<Q2150_GlobalComponent::Group> Q2150_GlobalComponent::makeGroups()
{
    using L = List;
    std::vector<Group> groups;

    // GENERAL
    // clang-format off
        groups.push_back ({ 0, 1, { { "PITCH ADD GATE", 0 } }, { { 0, L::offOn } } });
        // Each group's boxes stack 25 px apart from the cell's top; e.g. SYNC OUT MODE at row 1,
        // column 1 puts ids 4, 5 and 6 at x 504 and y 154, 179 and 204.
        groups.push_back ({ 0, 0, { { "CLOCK SOURCE", 0 } }, { { 1, L::clockSources } } });
        groups.push_back ({ 1, 0, { { "SYNC IN MODE", 0 } }, { { 2, L::clockRatesFrom4 }, { 3, L::polarities } } });
        groups.push_back ({ 1, 1, { { "SYNC OUT MODE", 0 } }, { { 4, L::clockRates }, { 5, L::polarities }, { 6, L::transportFlags } } });
        groups.push_back ({ 2, 0, { { "MIDI RX", 0 }, { "PROG. CHANGE", 16 } }, { { 7, L::channelsWithAny }, { 8, L::usbSwitch }, { 9, L::midiSwitch } } });
        groups.push_back ({ 2, 1, { { "MIDI TX", 0 }, { "PROG. CHANGE", 16 } },
                            { { 10, L::channels }, { 11, L::usbSwitch }, { 12, L::midi1Switch }, { 13, L::midi2Switch } } });
        groups.push_back ({ 3, 0, { { "MOD DISPLAY", 0 } }, { { 14, L::modDisplayModes } } });
        groups.push_back ({ 3, 1, { { "KEYBOARD LAYOUT", 0 }, { "KEYBOARD BEHAVIOR", comboPitch } },
                            { { 15, L::keyboardLayouts }, { 16, L::keyboardBehaviours } } });
        groups.push_back ({ 3, 2, { { "DISPLAY BRIGHTNESS", 0 } }, { { 17, L::brightnessLevels } } });
        groups.push_back ({ 3, 3, { { "AUTO-POWER OFF", 0 } }, { { 18, L::disableEnable } } });
        groups.push_back ({ 4, 0, { { "MIDI RX TRANSPORT", 0 } }, { { 19, L::usbSwitch }, { 20, L::midiSwitch } } });
        groups.push_back ({ 4, 1, { { "MIDI TX TRANSPORT", 0 } }, { { 21, L::usbSwitch }, { 22, L::midi1Switch }, { 23, L::midi2Switch } } });
        groups.push_back ({ 5, 0, { { "USB BUS POWER", 0 } }, { { 24, L::busPower } } });
        groups.push_back ({ 5, 1, { { "MIDI THRU", 0 } }, { { 25, L::offOn } } });
    // clang-format on

    // TRACK A-C; their sixth and ninth ids have no storage and no control.
    for (int t = 0; t < 3; ++t)
    {
        // Track t uses rows 6 + 2t and 7 + 2t, the TRACK A-C rows of SectionRowTable; id + 5 and
        // id + 8 appear in no group, so their boxes stay empty and are never added as children.
        const int id = firstTrackId + trackIds * t, first = 6 + 2 * t, second = first + 1;
        groups.push_back ({ first, 0, { { "GATE", 0 } }, { { id, L::triggerTypes }, { id + 1, L::gateVoltages } } });
        groups.push_back ({ first, 1, { { "PITCH CV", 0 } }, { { id + 2, L::pitchScales }, { id + 3, L::offsetVolts }, { id + 4, L::notes } } });
        groups.push_back ({ first, 2, { { "MOD CV", 0 } }, { { id + 6, L::rangeVolts }, { id + 7, L::offsetVolts } } });
        groups.push_back ({ second, 0, { { "MIDI RX", 0 } }, { { id + 9, L::channels }, { id + 10, L::usbSwitch }, { id + 11, L::midiSwitch } } });
        groups.push_back ({ second, 1, { { "MIDI TX", 0 } }, { { id + 12, L::channels }, { id + 13, L::usbSwitch }, { id + 14, L::midi1Switch }, { id + 15, L::midi2Switch } } });
    }

    // TRACK D
    groups.push_back ({ 12, 0, { { "GATE CV", 0 } }, { { 74, L::triggerTypesWithNone }, { 75, L::gateVoltages } } });
    groups.push_back ({ 13, 0, { { "MIDI RX", 0 } }, { { 76, L::channelsWithNone }, { 77, L::usbSwitch }, { 78, L::midiSwitch } } });
    groups.push_back ({ 13, 1, { { "MIDI TX", 0 } }, { { 79, L::channelsWithNone }, { 80, L::usbSwitch }, { 81, L::midi1Switch }, { 82, L::midi2Switch } } });

    // D1-D16
    for (int n = 1; n <= 16; ++n)
    {
        // Drum n uses rows 12 + 2n and 13 + 2n, so D1 sits at rows 14-15 and D16 at rows 44-45,
        // each starting at its section's row in SectionRowTable.
        const int id = firstDrumId + drumIds * (n - 1), first = 12 + 2 * n, second = first + 1;
        groups.push_back ({ first, 0, { { "GATE CV", 0 } }, { { id, L::triggerTypes } } });
        groups.push_back ({ second, 0, { { "MIDI RX", 0 } }, { { id + 1, L::channels }, { id + 2, L::notesWithAny } } });
        groups.push_back ({ second, 1, { { "MIDI TX", 0 } }, { { id + 3, L::channels }, { id + 4, L::notes } } });
    }

    // CONTROL
    groups.push_back ({ controlRow, 0, { { "MIDI TX", 0 } }, { { 163, L::channels }, { 164, L::usbSwitch }, { 165, L::midi1Switch }, { 166, L::midi2Switch } } });
    groups.push_back ({ controlRow, 1, { { "CONTROL MAPPING", 0 } }, { { 167, L::slotNumbers } } });

    return groups;
}

namespace
{
    // Shows value 0 for every parameter while no global parameter set exists.
    int valueOf (int id)
    {
        const auto* set = plavion_editor::q2150::data::getGlobalParameters();
        return set != nullptr ? plavion_editor::q2150::data::getGlobalValue (*set, id) : 0;
    }
}

//==============================================================================
Q2150_GlobalComponent::Q2150_GlobalComponent()
{
    buildGrid();

    for (auto& box : comboBoxes)
        box->setScrollWheelEnabled (true);
}

Q2150_GlobalComponent::~Q2150_GlobalComponent()
{
    // Detaches each box from this listener and from the member look-and-feel before the members
    // are destroyed.
    for (auto& box : comboBoxes)
    {
        box->removeListener (this);
        box->setLookAndFeel (nullptr);
    }
}

void Q2150_GlobalComponent::buildGrid()
{
    // Every id gets a box, including the ones no group names; only the boxes layoutGroup places
    // become children.
    for (size_t id = 0; id < comboBoxes.size(); ++id)
    {
        // Named after the parameter it sets, for a test to find it.
        auto& box = comboBoxes[id];
        box = std::make_unique<juce::ComboBox> ("GlobalParameter " + juce::String ((int) id));
        box->setLookAndFeel (&lookAndFeel);
        box->addListener (this);
    }

    for (const auto& group : makeGroups())
    {
        // A box named by two groups would get both lists; the table names each id only once.
        for (const auto& entry : group.entries)
            for (const auto& item : itemsOf (entry.list))
                comboBoxes[(size_t) entry.id]->addItem (item.text, item.value + itemIdOffset);

        for (const auto& caption : group.captions)
        {
            auto& label = *captionLabels.emplace_back (std::make_unique<juce::Label> (juce::String(), juce::String()));
            label.setFont (getDefaultTypeface().withHeight (16.0f));
            label.setText (caption.text, juce::dontSendNotification);
            // E.g. MIDI TX at row 2, column 1 puts its caption at x 361, y 289, and PROG. CHANGE
            // 16 px lower.
            label.setBounds (captionX + columnPitch * group.column, gridTop + rowPitch * group.row + caption.yOffset,
                             captionWidth, rowHeight);
            addAndMakeVisible (label);
        }

        layoutGroup (group.row, group.column, group);
    }

    // Replaces the value-0 selection that layoutGroup set with the stored values.
    refresh();
}

void Q2150_GlobalComponent::layoutGroup (int row, int column, const Group& group)
{
    int m = 0;
    for (const auto& entry : group.entries)
    {
        auto& box = *comboBoxes[(size_t) entry.id];
        box.setBounds (comboX + columnPitch * column, gridTop + rowPitch * row + comboPitch * m++, comboWidth, rowHeight);
        // Selects value 0 without notifying, so building the grid sends nothing to the editor
        // before refresh runs.
        box.setSelectedId (itemIdOffset, juce::dontSendNotification);
        addAndMakeVisible (box);
    }
}

void Q2150_GlobalComponent::refresh()
{
    // Boxes with no place in the layout are set too; dontSendNotification keeps comboBoxChanged
    // from firing, so showing a value never writes it back.
    for (int id = 0; id < numParameters; ++id)
        comboBoxes[(size_t) id]->setSelectedId (valueOf (id) + itemIdOffset, juce::dontSendNotification);
    repaint();
}

bool Q2150_GlobalComponent::isOverComboBox (juce::Point<int> point) const
{
    // Only visible combo boxes count; labels and the six boxes that were never added as children
    // cannot match.
    for (auto* child : getChildren())
        if (dynamic_cast<const juce::ComboBox*> (child) != nullptr && child->isVisible() && child->getBounds().contains (point))
            return true;
    return false;
}

void Q2150_GlobalComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));

    g.setColour (juce::Colour (sectionLineColour));
    // Starts at section 1: one line at each section's top, e.g. 810 px for TRACK A at row 6, and
    // none at the top of GENERAL.
    for (size_t section = 1; section < SectionRowTable.size(); ++section)
        g.drawHorizontalLine (rowPitch * SectionRowTable[section], 20.0f, (float) (getWidth() - 20));
}

void Q2150_GlobalComponent::comboBoxChanged (juce::ComboBox* box)
{
    // A box's index in comboBoxes is its parameter id.
    const auto found = std::find_if (comboBoxes.begin(), comboBoxes.end(), [box] (const auto& b) { return b.get() == box; });
    // Id 0, which JUCE reports when nothing is selected, lies below the offset and is ignored, as
    // is a box that does not belong to this grid.
    if (found == comboBoxes.end() || box->getSelectedId() < itemIdOffset)
        return;

    // The global editor opens the transaction; its action stores the value
    // and refreshes the page.
    if (auto* host = plavion_editor::q2150::ApplicationHost::peekInstance())
        host->globalEditor.changeGlobalValue ((int) std::distance (comboBoxes.begin(), found),
                                              box->getSelectedId() - itemIdOffset);
}
