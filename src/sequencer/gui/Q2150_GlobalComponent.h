#pragma once

#include "sequencer/gui/Q2150LookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

/** The first grid row of each section of the global parameters, in section
    order: GENERAL, TRACK A-D, D1-D16, CONTROL. A section starts at y =
    rowPitch x its row. */
inline constexpr std::array<int, 22> SectionRowTable { 0, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24,
                                                       26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46 };

/**
    The grid of the global parameters on the GLOBAL page, shown in the page's
    viewport: one combo box per parameter under its caption, 47 rows of 135
    px in four columns. Item ids are the value + 200. It keeps no values of
    its own: refresh shows the data container's without notifying anyone,
    and a choice of the user goes to the global editor, whose action stores
    it and refreshes the page. Message thread only.
*/
class Q2150_GlobalComponent : public juce::Component,
                              public juce::ComboBox::Listener
{
public:
    Q2150_GlobalComponent();
    ~Q2150_GlobalComponent() override;

    /** Shows the global parameters again; writes nothing. */
    void refresh();

    /** True when the point (grid coordinates) lies on one of the grid's
        combo boxes. */
    bool isOverComboBox (juce::Point<int> point) const;

    void paint (juce::Graphics&) override;
    void comboBoxChanged (juce::ComboBox*) override;

    /** The combo box of parameter id (0-167); the six ids without storage
        have one that is never shown. */
    juce::ComboBox& getComboBox (int id) const { return *comboBoxes[(size_t) id]; }

    int getNumCaptions() const noexcept { return (int) captionLabels.size(); }
    juce::Label& getCaption (int i) const { return *captionLabels[(size_t) i]; }

    static constexpr int numParameters = 168;
    static constexpr int itemIdOffset = 200;
    static constexpr int rowPitch = 135;
    static constexpr juce::uint32 backgroundColour = 0xff646464;
    static constexpr juce::uint32 sectionLineColour = 0xff555555;

private:
    struct Group;
    static std::vector<Group> makeGroups();
    void buildGrid();
    void layoutGroup (int row, int column, const Group& group);

    GlobalComponentViewPortLookAndFeel lookAndFeel;
    std::array<std::unique_ptr<juce::ComboBox>, numParameters> comboBoxes;
    std::vector<std::unique_ptr<juce::Label>> captionLabels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_GlobalComponent)
};
