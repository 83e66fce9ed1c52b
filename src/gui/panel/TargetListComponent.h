#pragma once

#include "gui/panel/PanelCommandRouting.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The CONTROL tab's list of the open model's controllers, one row per
    controller in the model's order ("name - number", or the name alone).
    Selecting rows (the list box's own rules: click, Ctrl-click, Shift-click,
    arrow keys) selects those controllers as selecting panel boxes does; a
    selection made on the panel comes back through message 15 and is shown
    here, scrolled to its first row. Message 19 empties the selection.

    Keeps no copy of the controllers or of the selection: row r is controller
    r of the current environment's GUI controller. While it has the keyboard
    focus (and nothing else is the command manager's first target) it takes
    Cut, Copy, Paste and Clear of the selected controllers.

    Lives as long as the main view; message 2 brings the rows of a new model.
    Message thread only.
*/
class TargetListComponent : public juce::Component,
                            public juce::ListBoxModel,
                            public EditCommandTarget,
                            public juce::MessageListener
{
public:
    static constexpr int rowHeight = 20;

    TargetListComponent();
    ~TargetListComponent() override;

    juce::ListBox& getList() noexcept { return list; }

    /** The text of row r; empty without a model or such a controller. */
    static juce::String getRowText (int row);

    /** Shows the model's controller selection, scrolled to its first row. */
    void syncFromModel();

    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void handleMessage (const juce::Message& message) override;

    bool perform (const InvocationInfo& info) override;

private:
    /** The model's selection as a set of rows. */
    static juce::SparseSet<int> selectedRowsOfModel();

    juce::ListBox list { "ControllerList", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetListComponent)
};
