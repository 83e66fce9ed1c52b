/*
 * Lays out the GLOBAL page: a centred row of section buttons above a viewport that scrolls the
 * parameter grid. Buttons and view are linked through sectionTop and sectionAt, both of which
 * multiply SectionRowTable rows by the grid's row pitch. A click scrolls the section's top to the
 * top of the view. Each change message from the viewport marks the button of the section shown at
 * the top.
 */
#include "sequencer/gui/Q2150_GlobalPage.h"

#include "sequencer/gui/Q2150_GlobalComponent.h"

namespace
{
    // clang-format off
    constexpr const char* sectionNames[Q2150_GlobalPage::numSections] = {
        "GENERAL", "TRACK A", "TRACK B", "TRACK C", "TRACK D",
        "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "D11", "D12", "D13", "D14", "D15", "D16",
        "CONTROL"
    };
    // clang-format on

    constexpr int sectionTop (size_t section) { return SectionRowTable[section] * Q2150_GlobalComponent::rowPitch; }
    // The CONTROL section's top, 46 x 135 = 6210 px, which is the furthest the view needs to
    // scroll.
    constexpr int scrollRange = sectionTop (SectionRowTable.size() - 1);
}

Q2150_GlobalPage::Q2150_GlobalPage()
{
    grid = std::make_unique<Q2150_GlobalComponent>();

    for (size_t i = 0; i < sectionButtons.size(); ++i)
    {
        sectionButtons[i] = std::make_unique<Q2150_SlotButton> (sectionNames[i]);
        addAndMakeVisible (*sectionButtons[i]);
    }

    viewport = std::make_unique<Q2150_Viewport>();
    addAndMakeVisible (*viewport);
    viewport->setScrollBarsShown (true, false, false, false);
    // false: the page keeps ownership of the grid through its unique_ptr and deletes it in the
    // destructor.
    viewport->setViewedComponent (grid.get(), false);
    viewport->setLookAndFeel (&lookAndFeel);
    viewport->addChangeListener (this);

    for (auto& button : sectionButtons)
        button->addListener (this);

    setSize (600, 400);
    viewport->setViewPosition (0, 0);
}

Q2150_GlobalPage::~Q2150_GlobalPage()
{
    viewport->removeChangeListener (this);
    for (auto& button : sectionButtons)
        button->removeListener (this);

    grid.reset();
    viewport->setLookAndFeel (nullptr);
}

void Q2150_GlobalPage::refresh()
{
    ++refreshCount;
    grid->refresh();
}

// Each section but the last covers [its top, the next top); the last covers everything from
// scrollRange on, and a negative y returns 0. E.g. y 1000 lies in [810, 1080) and gives 1, TRACK
// A.
int Q2150_GlobalPage::sectionAt (int y) noexcept
{
    for (size_t i = 0; i < SectionRowTable.size(); ++i)
    {
        if (i == SectionRowTable.size() - 1)
        {
            if (y >= scrollRange)
                return (int) i;
        }
        else if (sectionTop (i) <= y && y < sectionTop (i + 1))
        {
            return (int) i;
        }
    }
    return 0;
}

void Q2150_GlobalPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void Q2150_GlobalPage::resized()
{
    const int width = getWidth(), height = getHeight();

    // The row is centred and never wrapped: on a narrow page its ends fall
    // outside.
    constexpr int buttonHeight = 24, padding = 10;
    int total = 0;
    std::array<int, numSections> textWidths {};
    for (size_t i = 0; i < sectionButtons.size(); ++i)
    {
        sectionButtons[i]->setSize (sectionButtons[i]->getWidth(), buttonHeight);
        textWidths[i] = sectionButtons[i]->getTextWidth();
        total += textWidths[i] + padding;
    }

    // Centres the row: at width 600 and a total of 401, left is 300 - 200 = 100.
    int left = width / 2 - (total - 1) / 2;
    for (size_t i = 0; i < sectionButtons.size(); ++i)
    {
        sectionButtons[i]->setBounds (left, 20, textWidths[i] + padding, buttonHeight);
        left += textWidths[i] + padding;
    }

    // Exactly the CONTROL section's top more than a page, so it can reach
    // the top of the view.
    grid->setSize (width, height + scrollRange);

    // Its lowest part lies below the page and is cut off.
    viewport->setBounds (0, viewTop, width, height);
}

void Q2150_GlobalPage::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Marks only the section containing the view's top edge and repaints every button so the old
    // mark disappears.
    const int section = sectionAt (viewport->getViewPositionY());
    for (size_t i = 0; i < sectionButtons.size(); ++i)
    {
        sectionButtons[i]->selected = (int) i == section;
        sectionButtons[i]->repaint();
    }
}

void Q2150_GlobalPage::buttonClicked (juce::Button* button)
{
    // E.g. the D1 button (index 5) scrolls to 14 x 135 = 1890 px.
    for (size_t i = 0; i < sectionButtons.size(); ++i)
        if (sectionButtons[i].get() == button)
            viewport->setViewPosition (0, sectionTop (i));
}
