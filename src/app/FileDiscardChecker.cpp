#include "app/FileDiscardChecker.h"

#include "app/FileManager.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "gui/window/LocalisedText.h"

#include <functional>
#include <vector>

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

int FileDiscardChecker::checkDiscard (int flags, std::vector<std::function<void()>>* pendingDiscards)
{
    if (document == nullptr)
        return goOn;

    // Nobody to ask: the data must not be dropped unasked.
    if (gui == nullptr)
        return cancelled;

    // "No" drops the data only once every question has let the caller go on
    // (the drops name the document, not this checker, which may be gone by then):
    // a later Cancel keeps the document open, and it must still count as
    // modified or the next question would never come.
    std::vector<std::function<void()>> discards;

    const auto resolve = [&discards] (int answer, const auto& save, std::function<void()> discard) -> int {
        switch (answer)
        {
            case answerYes: return save() ? goOn : cancelled;
            case answerNo: discards.push_back (std::move (discard)); return goOn;
            case boxRefused: return notAsked;
            default: return cancelled;
        }
    };

    int result = goOn;

    if ((flags & sceneData) != 0 && document->isModified())
        result = resolve (
            ask ("FileDiscardCheck_Message", "Do you want to save the changes?"),
            [this] { return files != nullptr && files->save (environment); },
            [target = document] { target->clearModified(); });

    // The global data of a model are in its data centre exactly when the
    // model has global data.
    if ((flags & globalData) != 0 && ((flags & sceneData) == 0 || result == goOn)
        && document->getGlobalData() != nullptr && document->globalModified)
        result = resolve (
            ask ("FileDiscardCheck_GlobalMessage", "Do you want to save the global data changes?"),
            [this] { return files != nullptr && files->saveGlobalData (environment); },
            [target = document] { target->globalModified = false; });

    if (result == goOn)
    {
        if (pendingDiscards != nullptr)
            pendingDiscards->insert (pendingDiscards->end(), discards.begin(), discards.end());
        else
            for (auto& discard : discards)
                discard();
    }

    return result;
}
