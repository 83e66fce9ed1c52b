#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class Q2150_ControlBottomComponent;
class Q2150_ProductComponent_Control;
class Q2150_SlotButton;

/**
    The CONTROL page: the sixteen mapping slots, the device picture whose
    knobs, tracks and pads the user selects, and the panel that edits the
    selected items. The page holds no data: the slot and the knob bank are
    the host's, the selection the control editor's. The main component owns
    it and tells it when the slot, the knob bank or the mappings changed.
    Message thread only.
*/
class Q2150_ControlPage : public juce::Component
{
public:
    Q2150_ControlPage();
    ~Q2150_ControlPage() override;

    /** Marks slot `slot` (0-15) as the one shown and shows its mapping. */
    void selectSlot (int slot);

    /** Shows the current mapping again; writes nothing. */
    void refresh();

    /** The slot whose button is marked, -1 for none. */
    int getSelectedSlot() const noexcept;

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    Q2150_SlotButton& getSlotButton (int slot) const { return *slotButtons[(size_t) slot]; }
    Q2150_ProductComponent_Control& getPicture() const noexcept { return *picture; }
    Q2150_ControlBottomComponent& getBottomPanel() const noexcept { return *bottomPanel; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 backgroundColour = 0xff646464;
    static constexpr int numSlots = 16;
    static constexpr int bottomPanelHeight = 197;

private:
    std::array<Q2150_SlotButton*, numSlots> slotButtons {};
    std::array<std::function<void()>, numSlots> slotCallbacks;
    std::unique_ptr<Q2150_ProductComponent_Control> picture;
    // Made in the order SLOT 1, SLOT 3 ... SLOT 16, SLOT 2: SLOT 2 lies on top.
    std::array<std::unique_ptr<Q2150_SlotButton>, numSlots> ownedSlotButtons;
    std::unique_ptr<Q2150_ControlBottomComponent> bottomPanel;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ControlPage)
};
