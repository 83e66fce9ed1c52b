#pragma once

#include "gui/debug/DebugCoreObjects.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/*
    The five pages of the debug window. Each is 600 x 400, painted white, and
    refreshes itself every refreshMilliseconds from what it shows. None of them
    changes anything it shows; the log page's "clear logs" only empties the
    debug logger.
*/

namespace debug_pages
{
    constexpr int refreshMilliseconds = 500;
    constexpr int pageWidth = 600;
    constexpr int pageHeight = 400;

    /** "0x" and the lowercase hexadecimal of the low 32 bits of the address,
        without leading zeros ("0x0" for none). */
    juce::String addressText (const void* object);

    /** "0x" and the hexadecimal form of the number. */
    juce::String numberText (int value);
}

/** A page holding one table on white that re-reads it with every refresh.
    Rows are striped; the selected one stands out. */
class DebugTablePage : public juce::Component,
                       public juce::TableListBoxModel,
                       protected juce::Timer
{
public:
    explicit DebugTablePage (const juce::String& tableName);
    ~DebugTablePage() override;

    juce::TableListBox& getTable() noexcept { return table; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;

protected:
    void addColumn (const char* name, int columnId, int width);

    /** Makes this page the table's model; each page calls it once its own
        parts exist, as the table asks for rows from then on. */
    void attachTable();

    /** Re-reads the table's rows and repaints; what the timer does unless a
        page has more to refresh. */
    void rereadTable();
    void timerCallback() override { rereadTable(); }

    juce::TableListBox table;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugTablePage)
};

/** The core's objects and their key values, one row each, indented by depth. */
class DebugCoreComponent : public DebugTablePage
{
public:
    struct Row
    {
        int level;
        const char* label;
    };

    static constexpr int numRows = 32;

    explicit DebugCoreComponent (DebugCoreSource source);

    /** The rows' labels and depths, in table order. */
    static const Row (&getRows())[numRows];

    /** The value column of a row; empty where its owner is missing. */
    static juce::String getValueText (const DebugCoreObjects& objects, int row);

    /** The value the page shows in a row since its last refresh. */
    juce::String getShownValueText (int row) const { return row >= 0 && row < numRows ? shown[(size_t) row] : juce::String(); }

    int getNumRows() override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;

private:
    void timerCallback() override;

    DebugCoreSource source;

    // The texts, not the objects: an object read at one refresh may be gone
    // by the next paint (a model switch deletes the environment).
    std::array<juce::String, numRows> shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugCoreComponent)
};

/** The devices the last scan found, read under the list's lock. */
class DebugConnectedComponent : public DebugTablePage
{
public:
    DebugConnectedComponent();

    /** Column 1 .. 5 of row r: index, model name, MIDI in, MIDI out, family id. */
    static juce::String getCellText (int row, int columnId);

    int getNumRows() override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugConnectedComponent)
};

/** The bytes of one scene of the open document, chosen in a combo box. */
class DebugSceneComponent : public DebugTablePage,
                            public juce::ComboBox::Listener
{
public:
    explicit DebugSceneComponent (DebugCoreSource source);
    ~DebugSceneComponent() override;

    juce::ComboBox& getSceneBox() noexcept { return sceneBox; }

    /** One refresh, as the timer does it. */
    void refresh();

    /** Column 1: the offset; column 2: the byte there, in decimal. */
    juce::String getCellText (int row, int columnId) const;

    void resized() override;

    int getNumRows() override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;

    // Choosing another scene shows it with the next refresh.
    void comboBoxChanged (juce::ComboBox*) override {}

private:
    void timerCallback() override { refresh(); }
    const juce::uint8* getSelectedSceneBytes (int& size) const;

    DebugCoreSource source;
    juce::ComboBox sceneBox { "new combo box" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugSceneComponent)
};

/** Which component has the keyboard focus, which command target it leads
    to, and the top modal component. */
class DebugFocusComponent : public juce::Component,
                            public juce::MessageListener,
                            private juce::Timer
{
public:
    DebugFocusComponent();
    ~DebugFocusComponent() override;

    /** One refresh, as the timer does it. */
    void refresh();

    juce::TextEditor& getText() noexcept { return text; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleMessage (const juce::Message&) override {}

private:
    void timerCallback() override { refresh(); }

    juce::TextEditor text { "FocusedComponents" };
    juce::Component::SafePointer<juce::Component> lastFocused;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugFocusComponent)
};

/** The debug logger's lines, newest in view, and the button that clears them. */
class DebugLogComponent : public juce::Component,
                          public juce::ListBoxModel,
                          public juce::Button::Listener,
                          private juce::Timer
{
public:
    DebugLogComponent();
    ~DebugLogComponent() override;

    /** One refresh, as the timer does it. */
    void refresh();

    juce::ListBox& getList() noexcept { return list; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void buttonClicked (juce::Button*) override;

private:
    void timerCallback() override { refresh(); }

    juce::TextButton clearButton { "ClearButton" };
    juce::ListBox list { "LogList", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugLogComponent)
};
