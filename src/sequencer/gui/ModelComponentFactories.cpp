/*
 * Maps a model key to the factory functions in two fixed tables, one for main components and one
 * for menu-bar models. The main-component table also holds each component's minimum size. Both
 * tables are function-local statics, built on first access and searched linearly by key. The two
 * singletons only look a key up: a found entry makes a new object that the caller owns, and a key
 * that is not found gives null, or a width and height of 0.
 */
#include "sequencer/gui/ModelComponentFactories.h"

#include "sequencer/gui/Q2150_MainComponent.h"
#include "sequencer/gui/Q2150_MenuBarModel.h"

#include <array>
#include <functional>

namespace plavion_editor::gui_core
{
    namespace
    {
        struct ComponentEntry
        {
            int key;
            std::function<juce::Component*()> create;
            int width, height;
        };

        struct MenuBarEntry
        {
            int key;
            std::function<juce::MenuBarModel*()> create;
        };

        // Key 0 is the only entry, so every other key finds nothing.
        const std::array<ComponentEntry, 1>& componentTable()
        {
            static const std::array<ComponentEntry, 1> table { {
                { 0, []() -> juce::Component* { return new Q2150_MainComponent(); },
                  Q2150_MainComponent::defaultWidth, Q2150_MainComponent::defaultHeight },
            } };
            return table;
        }

        const std::array<MenuBarEntry, 1>& menuBarTable()
        {
            static const std::array<MenuBarEntry, 1> table { {
                { 0, []() -> juce::MenuBarModel* { return new Q2150_MenuBarModel(); } },
            } };
            return table;
        }

        // The first entry whose key matches wins, so a later entry with the same key would never
        // be found.
        const ComponentEntry* findComponent (int key)
        {
            for (auto& entry : componentTable())
                if (entry.key == key)
                    return &entry;
            return nullptr;
        }
    }

    JUCE_IMPLEMENT_SINGLETON (MainComponentFactory)

    MainComponentFactory::~MainComponentFactory()
    {
        // Drops the stored instance pointer, so a later getInstance call does not hand out this
        // deleted object.
        clearSingletonInstance();
    }

    juce::Component* MainComponentFactory::createMainComponent (int key) const
    {
        const auto* entry = findComponent (key);
        // The create function runs on every call, so each call returns a separate component.
        return entry != nullptr ? entry->create() : nullptr;
    }

    int MainComponentFactory::getWidth (int key) const
    {
        const auto* entry = findComponent (key);
        // A width of 0 stands for a key with no entry; getHeight below follows the same rule.
        return entry != nullptr ? entry->width : 0;
    }

    int MainComponentFactory::getHeight (int key) const
    {
        const auto* entry = findComponent (key);
        return entry != nullptr ? entry->height : 0;
    }

    JUCE_IMPLEMENT_SINGLETON (MenuBarModelFactory)

    MenuBarModelFactory::~MenuBarModelFactory()
    {
        clearSingletonInstance();
    }

    juce::MenuBarModel* MenuBarModelFactory::createMenuBarModel (int key) const
    {
        // The menu-bar table is searched in place, without a helper; an unknown key gives null.
        for (auto& entry : menuBarTable())
            if (entry.key == key)
                return entry.create();
        return nullptr;
    }
}
