#include "gui/window/FileDialogFolders.h"

juce::File FileDialogFolders::getStartFolder (Kind kind) const
{
    if (kind == Kind::stepSequencer)
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory);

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
    // exists or not.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}
