/*
 * Checks that both factories answer only key 0. For key 0 the component factory builds a new
 * Q2150_MainComponent on each call and reports it as 1282 by 702, and the menu-bar factory builds
 * a Q2150_MenuBarModel. Keys 1, 5 and -1 report zero size and yield null from both factories. Each
 * created object goes into a unique_ptr, so the test deletes it.
 */
#include "sequencer/gui/ModelComponentFactories.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "sequencer/gui/Q2150_MenuBarModel.h"

#include <gtest/gtest.h>

using plavion_editor::gui_core::MainComponentFactory;
using plavion_editor::gui_core::MenuBarModelFactory;

TEST (ModelComponentFactories, OnlyTheStepSequencerBringsItsOwnComponentAndMenuBar)
{
    auto* components = MainComponentFactory::getInstance();
    std::unique_ptr<juce::Component> first (components->createMainComponent (0));
    std::unique_ptr<juce::Component> second (components->createMainComponent (0));
    ASSERT_NE (dynamic_cast<Q2150_MainComponent*> (first.get()), nullptr);
    // Two calls with the same key must give separate components, not one shared instance handed
    // out twice.
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getWidth(), 1282);
    EXPECT_EQ (first->getHeight(), 702);

    std::unique_ptr<juce::MenuBarModel> menu (MenuBarModelFactory::getInstance()->createMenuBarModel (0));
    EXPECT_NE (dynamic_cast<Q2150_MenuBarModel*> (menu.get()), nullptr);

    struct Case
    {
        int key, width, height;
        bool component;
    };
    // Key 0 is checked again beside three other keys. For each key, the reported width and height
    // must match, and both factories must return an object exactly when `component` is true.
    for (auto c : { Case { 0, 1282, 702, true }, Case { 1, 0, 0, false }, Case { 5, 0, 0, false }, Case { -1, 0, 0, false } })
    {
        EXPECT_EQ (components->getWidth (c.key), c.width) << c.key;
        EXPECT_EQ (components->getHeight (c.key), c.height) << c.key;
        std::unique_ptr<juce::Component> made (components->createMainComponent (c.key));
        std::unique_ptr<juce::MenuBarModel> bar (MenuBarModelFactory::getInstance()->createMenuBarModel (c.key));
        EXPECT_EQ (made != nullptr, c.component) << c.key;
        EXPECT_EQ (bar != nullptr, c.component) << c.key;
    }
}
