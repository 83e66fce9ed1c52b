#include "sequencer/gui/Q2150_MenuBarModel.h"

#include "sequencer/gui/EditorLink.h"
#include "sequencer/gui/Q2150_CommandTarget.h"

namespace
{
    namespace command = plavion_editor::q2150::command;
    constexpr int separator = 0;
}

juce::StringArray Q2150_MenuBarModel::getMenuBarNames()
{
    return { TRANS ("q2150_menu_title_file"), TRANS ("q2150_menu_title_edit"), TRANS ("q2150_menu_title_communication"),
             TRANS ("q2150_menu_title_help") };
}

juce::Array<int> Q2150_MenuBarModel::getMenuLayout (int topLevelMenuIndex)
{
    switch (topLevelMenuIndex)
    {
        case 0:
            return { command::selectDevice, separator, command::fileNew, command::fileOpen, command::fileSave,
                     command::fileSaveAs, separator, command::loadProjectFile, command::saveCurrentProject, separator,
                     command::loadScaleFile, command::saveCurrentScale, separator, command::loadControlMappingFile,
                     command::saveCurrentControlMapping, separator, command::quit };
        case 1:
            return { command::undo, command::redo, separator, command::cut, command::copy, command::paste,
                     command::clear, separator, command::resetAllProjects, command::resetCurrentProject, separator,
                     command::resetAllScales, command::resetCurrentScale, separator, command::resetAllControlMappings,
                     command::resetCurrentControlMapping, separator, command::preferences };
        case 2:
            return { command::receiveAll, command::writeAll, separator, command::receiveAllProjects,
                     command::writeAllProjects, command::receiveCurrentProject, command::writeCurrentProject, separator,
                     command::receiveAllScales, command::writeAllScales, command::receiveCurrentScale,
                     command::writeCurrentScale, separator, command::receiveAllControlMappings,
                     command::writeAllControlMappings, command::receiveCurrentControlMapping,
                     command::writeCurrentControlMapping, separator, command::receiveGlobals, command::writeGlobals };
        case 3: return { command::about };
        default: return {};
    }
}

juce::PopupMenu Q2150_MenuBarModel::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    const auto& link = plavion_editor::q2150::getEditorLink();
    auto* commands = link.getCommandManager ? link.getCommandManager() : nullptr;
    if (commands == nullptr)
        return menu;

    for (const auto id : getMenuLayout (topLevelMenuIndex))
    {
        if (id == separator)
            menu.addSeparator();
        else
            menu.addCommandItem (commands, id);
    }
    return menu;
}
