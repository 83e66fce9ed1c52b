/*
 * Decides whether the document of one device environment may be dropped, asking the user about
 * unsaved scene data and global data through the host's GUI manager. The short constructor looks
 * up the data centre, GUI manager and file manager itself; the long one takes them directly.
 * checkDiscard asks at most two questions and resolves each to goOn, cancelled or notAsked, where
 * a Yes saves through the file manager first.
 */
#include "core/app/FileDiscardChecker.h"

#include "core/app/FileManager.h"
#include "core/app/Host.h"
#include "core/app/MasterGuiManager.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "gui/window/LocalisedText.h"

namespace
{
    DataCenter* documentOf (DeviceEnvironment* environment)
    {
        return environment != nullptr ? environment->getDataCenter() : nullptr;
    }

    MasterGuiManager* hostGuiManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getMasterGuiManager() : nullptr;
    }

    FileManager* hostFileManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getFileManager() : nullptr;
    }

    // Answers of MasterGuiManager::showYesNoCancelBox.
    constexpr int answerYes = 1;
    constexpr int answerNo = 2;
    constexpr int boxRefused = -1;
}

// Each part may come out null: no environment gives no document, and no host gives neither a GUI
// nor a file manager.
FileDiscardChecker::FileDiscardChecker (DeviceEnvironment* environmentToCheck)
    : FileDiscardChecker (documentOf (environmentToCheck), hostGuiManager(), hostFileManager(), environmentToCheck)
{
}

FileDiscardChecker::FileDiscardChecker (DataCenter* documentToCheck, MasterGuiManager* guiToUse,
                                        FileManager* filesToUse, DeviceEnvironment* environmentToUse)
    : document (documentToCheck), gui (guiToUse), files (filesToUse), environment (environmentToUse)
{
}

int FileDiscardChecker::ask (const char* messageKey, const char* englishMessage) const
{
    return gui->showYesNoCancelBox (DialogService::Icon::question,
                                    localisedTextOr ("FileDiscardCheck_Title", "Confirm"),
                                    localisedTextOr (messageKey, englishMessage));
}

int FileDiscardChecker::checkDiscard (int flags)
{
    if (document == nullptr)
        return goOn;

    // Nobody to ask: the data must not be dropped unasked.
    if (gui == nullptr)
        return cancelled;

    // Yes goes on only if the save worked; No runs the discard step; a refused box (another box
    // already open) gives notAsked; any other answer cancels.
    const auto resolve = [] (int answer, const auto& save, const auto& discard) -> int {
        switch (answer)
        {
            case answerYes:  return save() ? goOn : cancelled;
            case answerNo:   discard(); return goOn;
            case boxRefused: return notAsked;
            default:         return cancelled;
        }
    };

    int result = goOn;

    // The global question follows only when the scene question was not asked for or ended in goOn:
    // with both flags, No on the scene data clears its mark and moves on, while Cancel stops
    // there.
    if ((flags & sceneData) != 0 && document->isModified())
        result = resolve (ask ("FileDiscardCheck_Message", "Do you want to save the changes?"),
                          [this] { return files != nullptr && files->save (environment); },
                          [this] { document->clearModified(); });

    // The global data of a model are in its data centre exactly when the
    // model has global data.
    if ((flags & globalData) != 0 && ((flags & sceneData) == 0 || result == goOn)
        && document->getGlobalData() != nullptr && document->globalModified)
        result = resolve (ask ("FileDiscardCheck_GlobalMessage", "Do you want to save the global data changes?"),
                          [this] { return files != nullptr && files->saveGlobalData (environment); },
                          [this] { document->globalModified = false; });

    // When both questions were asked, the second answer decides the result.
    return result;
}
