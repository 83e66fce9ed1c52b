#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Ids of the controller editor's commands (menu items and key presses). The
    panel picture, the scene selector and the controller list carry Cut, Copy,
    Paste and Clear as command targets of their own, so the ids live below the
    application layer.
*/
namespace CommandIds
{
    enum : juce::CommandID {
        fileNew = 256,
        fileOpen = 257,
        fileSave = 258,
        fileSaveAs = 259,
        fileLoadSceneData = 260,
        fileSaveSceneData = 261,
        fileSaveSceneDumpSysEx = 262,
        fileSaveGlobalDumpSysEx = 263,

        editUndo = 512,
        editRedo = 513,
        editCut = 514,
        editCopy = 515,
        editPaste = 516,
        editClear = 517,

        receiveSceneSet = 768,
        writeSceneSet = 769,
        receiveSceneData = 770,
        writeSceneData = 771,
        receiveGlobalData = 772,
        writeGlobalData = 773,

        preferences = 1024,
        deviceSelect = 1025,
        showAboutPage = 1026,

        quit = 4097 // the framework's own quit id
    };
}
