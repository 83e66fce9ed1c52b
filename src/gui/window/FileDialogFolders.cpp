#include "gui/window/FileDialogFolders.h"

#include "platform/FileNames.h"

juce::File FileDialogFolders::getStartFolder (Kind kind) const
{
    if (kind == Kind::stepSequencer)
        return platform::nearestReachableFolder (juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    if (const auto last = lastFolders.find (kind); last != lastFolders.end() && last->second.isDirectory())
        return last->second;

    return getDocumentsFolder();
}

void FileDialogFolders::remember (Kind kind, const juce::File& chosen)
{
    if (kind == Kind::stepSequencer || chosen == juce::File())
        return;

    lastFolders[kind] = chosen.getParentDirectory();
}

juce::File FileDialogFolders::getDocumentsFolder()
{
    // Without a user-dirs entry the framework names ~/Documents whether it
    // exists or not; the home folder is the one above it then. With either
    // named in bytes that are not text, a folder further up.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (documents.isDirectory() && ! platform::pathHasNameNotText (documents))
        return documents;
    return platform::nearestReachableFolder (juce::File::getSpecialLocation (juce::File::userHomeDirectory));
}
