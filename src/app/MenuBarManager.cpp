/*
 * Builds the controller editor's menu bar from command ids. The four menu names are localised with
 * English fallbacks, and each menu index has a fixed list of ids. Scene-data items are added to
 * that list only when ActionManager reports the current model as multi-scene. getMenuForIndex
 * turns the list into a popup menu, making each id a command-manager item and each 0 a separator.
 */
#include "app/MenuBarManager.h"

#include "app/ActionManager.h"
#include "gui/window/LocalisedText.h"

MenuBarManager::MenuBarManager (juce::ApplicationCommandManager& commandManagerToUse)
    : commandManager (commandManagerToUse)
{
}

MenuBarManager::~MenuBarManager()
{
    // Stops watching the command manager, so its changes no longer reach this model once it is
    // gone.
    setApplicationCommandManagerToWatch (nullptr);
}

juce::StringArray MenuBarManager::getMenuBarNames()
{
    // The order of these names must match the indices 0 to 3 that getMenuLayout and
    // getMenuForIndex use.
    return { localisedTextOr ("Menu_Category_File", "File"),
             localisedTextOr ("Menu_Category_Edit", "Edit"),
             localisedTextOr ("Menu_Category_Communication", "Communication"),
             localisedTextOr ("Menu_Category_Help", "Help") };
}

juce::Array<juce::CommandID> MenuBarManager::getMenuLayout (int index, bool multiScene)
{
    // 0 marks a separator in every layout, and getMenuForIndex tests for it.
    constexpr juce::CommandID separator = 0;

    switch (index)
    {
        case 0:
        {
            juce::Array<juce::CommandID> items { CommandIds::deviceSelect, separator,
                                                 CommandIds::fileNew, CommandIds::fileOpen,
                                                 CommandIds::fileSave, CommandIds::fileSaveAs };
            // A single-scene File menu has eight entries: device select, a separator, four file
            // items, a separator and quit. A multi-scene File menu has ten, with the two
            // scene-data items before the last separator.
            if (multiScene)
                items.addArray (juce::Array<juce::CommandID> { CommandIds::fileLoadSceneData, CommandIds::fileSaveSceneData });
            items.addArray (juce::Array<juce::CommandID> { separator, CommandIds::quit });
            return items;
        }

        case 1:
            return { CommandIds::editUndo, CommandIds::editRedo, separator,
                     CommandIds::editCut, CommandIds::editCopy, CommandIds::editPaste, CommandIds::editClear,
                     separator, CommandIds::preferences };

        case 2:
        {
            juce::Array<juce::CommandID> items { CommandIds::receiveSceneSet, CommandIds::writeSceneSet };
            if (multiScene)
                items.addArray (juce::Array<juce::CommandID> { separator, CommandIds::receiveSceneData, CommandIds::writeSceneData });
            return items;
        }

        case 3:
            return { CommandIds::showAboutPage };

        // Any index outside 0 to 3 gives an empty menu.
        default:
            return {};
    }
}

juce::PopupMenu MenuBarManager::getMenuForIndex (int index, const juce::String&)
{
    juce::PopupMenu menu;

    // Multi-scene is asked again each time a menu opens, so a change of model shows in the next
    // menu opened.
    for (auto id : getMenuLayout (index, ActionManager::isCurrentModelMultiScene()))
    {
        if (id == 0)
            menu.addSeparator();
        else
            menu.addCommandItem (&commandManager, id);
    }

    return menu;
}
