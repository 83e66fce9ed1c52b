/*
 * Builds the CONTROL page's children and keeps its slot buttons in step with the host's mapping
 * slot. A click on a slot button only asks the host to change slot; the marks move when selectSlot
 * is called. selectSlot and refresh both repaint the picture and make the bottom panel read the
 * control editor again. resized spreads the sixteen buttons over the full width, puts the panel at
 * the bottom and fits the picture into the space between them.
 */
#include "sequencer/gui/Q2150_ControlPage.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/gui/Q2150_ControlBottomComponent.h"
#include "sequencer/gui/Q2150_ProductComponent.h"
#include "sequencer/gui/Q2150_Widgets.h"

using plavion_editor::q2150::ApplicationHost;

Q2150_ControlPage::Q2150_ControlPage()
{
    // Each callback captures its own slot number by value; with no host instance a click does
    // nothing.
    for (int slot = 0; slot < numSlots; ++slot)
        slotCallbacks[(size_t) slot] = [slot] {
            // The button does not mark itself: the main component's slot
            // listener calls selectSlot.
            if (auto* host = ApplicationHost::peekInstance())
                host->setMappingSlot (slot);
        };

    picture = std::make_unique<Q2150_ProductComponent_Control>();
    addAndMakeVisible (*picture);
    picture->setName ("product");
    picture->setBounds (8, 113, 911, 321);

    const auto makeSlotButton = [this] (int slot) {
        auto button = std::make_unique<Q2150_SlotButton> ("SLOT " + juce::String (slot + 1));
        button->setName ("new component");
        addAndMakeVisible (*button);
        // Starting bounds only, e.g. slot 15 at x = 984; resized, which JUCE runs when setSize
        // below changes the size, spreads the buttons again at width / 16.
        button->setBounds (24 + 64 * slot, 20, 56, 24);
        button->onClick = slotCallbacks[(size_t) slot];
        slotButtons[(size_t) slot] = button.get();
        ownedSlotButtons[(size_t) slot] = std::move (button);
    };
    makeSlotButton (0);
    for (int slot = 2; slot < numSlots; ++slot)
        makeSlotButton (slot);
    makeSlotButton (1);

    bottomPanel = std::make_unique<Q2150_ControlBottomComponent>();
    addAndMakeVisible (*bottomPanel);
    bottomPanel->setName ("bottom_component_");
    bottomPanel->setBounds (0, 500, 1282, bottomPanelHeight);

    setSize (1282, 769);

    const auto* host = ApplicationHost::peekInstance();
    // Marks the host's current slot, or slot 0 when no host exists.
    const auto current = host != nullptr ? host->getMappingSlot() : 0;
    for (int slot = 0; slot < numSlots; ++slot)
        slotButtons[(size_t) slot]->selected = slot == current;

    picture->repaint();
    bottomPanel->refresh();
}

Q2150_ControlPage::~Q2150_ControlPage() = default;

void Q2150_ControlPage::selectSlot (int slot)
{
    // A slot outside 0-15 leaves every button unmarked, so getSelectedSlot then returns -1.
    for (int i = 0; i < numSlots; ++i)
    {
        slotButtons[(size_t) i]->selected = i == slot;
        slotButtons[(size_t) i]->repaint();
    }
    picture->repaint();
    bottomPanel->refresh();
}

void Q2150_ControlPage::refresh()
{
    ++refreshCount;
    picture->repaint();
    bottomPanel->refresh();
}

int Q2150_ControlPage::getSelectedSlot() const noexcept
{
    for (int slot = 0; slot < numSlots; ++slot)
        if (slotButtons[(size_t) slot]->selected)
            return slot;
    return -1;
}

void Q2150_ControlPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void Q2150_ControlPage::resized()
{
    const int width = getWidth(), height = getHeight();

    const auto& first = *slotButtons[0];
    const int buttonY = first.getY(), buttonHeight = first.getHeight();
    // Integer division: at 1282 px each button is 80 px wide and the last 2 px stay empty.
    const int buttonWidth = width / numSlots;
    for (int slot = 0; slot < numSlots; ++slot)
        slotButtons[(size_t) slot]->setBounds (slot * buttonWidth, buttonY, buttonWidth, buttonHeight);

    bottomPanel->setBounds (0, height - bottomPanelHeight, width + 1, bottomPanelHeight);

    // The picture keeps its shape inside 80 % of the width and 75 % of the
    // height between the buttons and the panel, centred the other way.
    const double free = height - buttonHeight - bottomPanelHeight;
    // At 1282 x 769 with 24 px buttons, free is 548, so the box is x 128.2, y 92.5, 1025.6 wide
    // and 411 high.
    picture->setBounds (Q2150_ProductPicture::fitIntoBox (0.1 * width, 0.125 * free + buttonHeight, 0.8 * width, 0.75 * free));
}
