#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

/**
    The editor's fourteen theme colours, read by position.

    One table exists from first use until the framework deletes its shut-down
    objects. The entries never change after construction, so readers need no
    lock; only the creation is guarded.
*/
class ColorTable : public juce::DeletedAtShutdown
{
public:
    /** Positions of the table. Entries marked "unused" are part of the table
        but nothing draws with them. */
    enum Index {
        mainBackground = 0, // main view, file browser
        darkBackground = 1, // scene selector, Global button, connection dialog, tree views
        menuBackground = 2, // menu bar and pop-up menus
        highlight = 3, // highlighted menu item, selected file-browser row
        unused4 = 4,
        text = 5, // texts on dark ground
        unused6 = 6,
        unused7 = 7,
        unused8 = 8,
        currentScene = 9, // current scene label, open combo-box strip
        editorArea = 10, // editor area of the main view, front tab
        rearTab = 11, // tabs behind the front one
        separator = 12, // separator lines of the main view
        unused13 = 13,
        numColours = 14
    };

    /** The table, created on first call. Never null. */
    static ColorTable* getInstance();

    ~ColorTable() override;

    juce::Colour operator[] (Index index) const noexcept { return colours[(size_t) index]; }

    const std::array<juce::Colour, numColours> colours;

private:
    ColorTable();

    static std::atomic<ColorTable*> instance;

    JUCE_DECLARE_NON_COPYABLE (ColorTable)
};
