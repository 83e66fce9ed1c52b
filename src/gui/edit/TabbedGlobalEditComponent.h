#pragma once

#include "core/roles/ParameterInformation.h"
#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/GlobalWindowButtons.h"

#include <functional>
#include <memory>
#include <vector>

/**
    The global-data window of the models whose global data fill several
    pages: 600 x 400, filled with 0xff646464 inside a one-pixel 0xff2d2d2d
    edge; a row of tabs at the top of the area 20, 20, 550, 300 (no outline,
    tab colour 0xff2d2d2d, the first tab current), one page per tab; and the
    five global-window buttons at y 350 ("Receive" x 74, "Write" 162, "Open"
    266, "Save" 354, "Close" 441).

    A model gives its tabs: the tab's text (shown as it stands, in every
    language), the page and the target it edits (the window keeps the target
    for the page's lifetime). A tab can be made only when modifier keys are
    held as the window is built; the keys are read through getModifiersNow,
    which a test can replace. A model can also name a message on which the
    five buttons are enabled or disabled by a rule of its own (the Q2110
    disables them while its touch pad is calibrated).

    The pages show the data themselves (they refresh on message 1); the
    window's own refresh does nothing. Shown by the main view as an overlay
    until message 17 closes it. Message thread only.
*/
class TabbedGlobalEditComponent : public GlobalEditComponent
{
public:
    struct Tab
    {
        juce::String text;
        ParameterInformation target;
        std::function<std::unique_ptr<juce::Component> (ParameterInformation* target)> makePage;

        /** juce::ModifierKeys flags that must all be held while the window
            is built for the tab to be made; 0: always made. */
        int onlyWithModifiers = 0;
    };

    explicit TabbedGlobalEditComponent (const std::vector<Tab>& tabs);
    ~TabbedGlobalEditComponent() override;

    void refreshFromData (const Message4Param&) override {}
    bool handleOtherMessage (const Message4Param& message) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::TabbedComponent& getTabs() noexcept { return tabbedPages; }
    GlobalWindowButtons& getButtons() noexcept { return buttons; }

    /** On every message of this type the five buttons are enabled while
        `buttonsEnabled` answers true and disabled otherwise. */
    void enableButtonsOn (int messageType, std::function<bool()> buttonsEnabled);

    /** The modifier keys held now (the framework's current ones, unless a
        test has put a source of its own). */
    static juce::ModifierKeys getModifiersNow();

    /** A test's own source of the modifier keys; null restores the framework's. */
    static void setModifiersNowForTesting (std::function<juce::ModifierKeys()> source);

    static constexpr int width = 600, height = 400;

private:
    std::vector<std::unique_ptr<ParameterInformation>> targets; // outlive the pages, which point at them
    juce::TabbedComponent tabbedPages { juce::TabbedButtonBar::TabsAtTop };
    GlobalWindowButtons buttons { *this };
    int buttonsMessage = 0;
    std::function<bool()> buttonsRule;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabbedGlobalEditComponent)
};
