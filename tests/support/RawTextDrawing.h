#pragma once

// Every way a look-and-feel draws a text it is given, for a table test over
// strings that hold bytes as they stand: what the text is made of is the
// caller's, the drawing the look-and-feel's and the framework's. The program
// decodes outside bytes before it makes text of them; these paths are what a
// string that slipped through would meet. Under AddressSanitizer the bytes
// after a string's terminating zero are the allocator's fill (non-zero), so a
// walk that steps over the terminator runs on into the red zone and is
// reported.

#include "platform/language/EnvironmentGuard.h"
#include "support/OutsideBytes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace raw_text_drawing
{
    /** A string holding the bytes unchecked, as the framework's fromUTF8
        with a length keeps them. */
    inline juce::String holding (const std::string& bytes)
    {
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    }

    /** Each case of the outside-bytes table, with ASCII before and after it
        too: a cut sequence at the very end is where a walk meets the
        terminator, one in the middle where it meets the next letter. */
    inline std::vector<std::pair<std::string, std::string>> texts()
    {
        std::vector<std::pair<std::string, std::string>> result;
        for (const auto& c : test_support::outsideBytesCases())
        {
            result.emplace_back (c.what, c.bytes);
            result.emplace_back (std::string (c.what) + ", between letters", "Ab " + c.bytes + " yZ");
        }
        return result;
    }

    inline void paint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
    }

    inline juce::Image scratch()
    {
        return juce::Image (juce::Image::ARGB, 240, 40, true);
    }

    struct Path
    {
        const char* what;
        std::function<void (juce::LookAndFeel&, const juce::String&)> draw;
    };

    class NamedMenus : public juce::MenuBarModel
    {
    public:
        explicit NamedMenus (const juce::String& nameToUse) : name (nameToUse) {}
        juce::StringArray getMenuBarNames() override { return { name, "Help" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
        void menuItemSelected (int, int) override {}

    private:
        juce::String name;
    };

    /** The component `make` builds around the text, drawn whole with the
        look-and-feel. */
    template <typename Make>
    Path drawn (const char* what, Make make)
    {
        return { what, [make] (juce::LookAndFeel& lookAndFeel, const juce::String& text) {
                    const auto component = make (text);
                    component->setLookAndFeel (&lookAndFeel);
                    if (component->getBounds().isEmpty())
                        component->setBounds (0, 0, 240, 40);
                    paint (*component);
                    component->setLookAndFeel (nullptr);
                } };
    }

    /** The look-and-feel's drawing of a text in each kind of component the
        program shows one in. */
    inline const std::vector<Path>& paths()
    {
        using juce::String;
        static const std::vector<Path> all {
            drawn ("a label", [] (const String& text) { return std::make_unique<juce::Label> (String(), text); }),
            drawn ("a text button", [] (const String& text) { return std::make_unique<juce::TextButton> (text); }),
            drawn ("a toggle button", [] (const String& text) { return std::make_unique<juce::ToggleButton> (text); }),
            drawn ("a tab",
                   [] (const String& text) {
            auto bar = std::make_unique<juce::TabbedButtonBar> (juce::TabbedButtonBar::TabsAtTop);
            bar->addTab (text, juce::Colours::grey, -1);
            return bar;
            }),
            drawn ("a group's title", [] (const String& text) { return std::make_unique<juce::GroupComponent> (String(), text); }),
            drawn ("a combo box's chosen item", [] (const String& text) {
                auto box = std::make_unique<juce::ComboBox>();
                box->addItem (text, 1);
                box->setSelectedId (1, juce::dontSendNotification);
                return box;
            }),
            drawn ("a menu bar's title", [] (const String& text) {
                struct Bar : juce::MenuBarComponent
                {
                    explicit Bar (const String& name) : menus (name) { setModel (&menus); }
                    ~Bar() override { setModel (nullptr); }
                    NamedMenus menus;
                };
                return std::make_unique<Bar> (text);
            }),
            drawn ("a window's title bar", [] (const String& text) {
                auto window = std::make_unique<juce::DocumentWindow> (text, juce::Colours::grey, juce::DocumentWindow::allButtons, false);
                window->setUsingNativeTitleBar (false);
                window->setBounds (0, 0, 240, 80);
                return window;
            }),
            drawn ("a message box's title, message and button", [] (const String& text) {
                auto box = std::make_unique<juce::AlertWindow> (text, text, juce::MessageBoxIconType::WarningIcon);
                box->addButton (text, 1);
                return box;
            }),
            drawn ("a progress bar's text", [] (const String& text) {
                struct Bar : juce::ProgressBar
                {
                    Bar() : juce::ProgressBar (progress) {}
                    double progress = 0.5;
                };
                auto bar = std::make_unique<Bar>();
                bar->setTextToDisplay (text);
                return bar;
            }),
            { "a popup menu's item and its shortcut", [] (juce::LookAndFeel& lookAndFeel, const String& text) {
                 auto image = scratch();
                 juce::Graphics g (image);
                 for (const bool highlighted : { false, true })
                     lookAndFeel.drawPopupMenuItem (g, image.getBounds(), false, true, highlighted, highlighted, false, text, text, nullptr, nullptr);
             } },
            { "a file list's and a file tree's row", [] (juce::LookAndFeel& lookAndFeel, const String& text) {
                 juce::TimeSliceThread thread ("raw text rows");
                 juce::DirectoryContentsList list (nullptr, thread);
                 juce::FileListComponent rows (list);
                 juce::FileTreeComponent tree (list);
                 auto image = scratch();
                 juce::Graphics g (image);
                 for (juce::DirectoryContentsDisplayComponent* component : { (juce::DirectoryContentsDisplayComponent*) &rows, (juce::DirectoryContentsDisplayComponent*) &tree })
                     for (const bool isDirectory : { false, true })
                         lookAndFeel.drawFileBrowserRow (g, image.getWidth(), image.getHeight(), juce::File ("/" + text), text, nullptr, text, text, isDirectory, true, 0, *component);
             } },
            { "a tooltip", [] (juce::LookAndFeel& lookAndFeel, const String& text) {
                 auto image = scratch();
                 juce::Graphics g (image);
                 lookAndFeel.drawTooltip (g, text, image.getWidth(), image.getHeight());
             } },
            };
        return all;
    }

    /** Each case drawn in each way by each of the look-and-feels, in both
        interface languages (the font choice follows the language). */
    inline void drawEveryCase (std::initializer_list<std::pair<const char*, juce::LookAndFeel*>> lookAndFeels)
    {
        for (const char* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
        {
            EnvironmentGuard locale;
            locale.setLocale (language);
            for (const auto& [name, lookAndFeel] : lookAndFeels)
                for (const auto& path : paths())
                    for (const auto& [what, bytes] : texts())
                    {
                        SCOPED_TRACE (std::string (language) + ", " + name + ", " + path.what + ": " + what);
                        path.draw (*lookAndFeel, holding (bytes));
                    }
        }
    }
}
