/*
 * A recent-entries combo box with a browse button, where every way of picking an entry ends in
 * setCurrentFile. That method applies the enforced suffix, ignores a repeat of the last accepted
 * path, moves the path to the top of the recent entries and posts an update that handleAsyncUpdate
 * delivers to the listeners. The look and feel rebuilds the browse button on every change, and
 * resized lays it out at the right edge. showChooser holds a ScopedModal while the chooser is
 * open. chooserClosed releases it, whether the chooser's callback calls it or the destructor does.
 */
#include "gui/browser/BrowserFilenameComponent.h"

#include "gui/browser/BrowserServices.h"
#include "platform/FileNames.h"

namespace
{
    // The starting width. changeWidthToFitText may change it for a text button.
    constexpr int browseButtonWidth = 80;
}

BrowserFilenameComponent::BrowserFilenameComponent (const juce::String& name, const juce::File& currentFile,
                                                    bool canEditFilename, bool isDirectory, bool isForSaving,
                                                    const juce::String& fileBrowserWildcard,
                                                    const juce::String& suffix,
                                                    const juce::String& textWhenNothingSelected)
    : juce::Component (name),
      wildcard (fileBrowserWildcard),
      enforcedSuffix (suffix),
      isDir (isDirectory),
      isSaving (isForSaving)
{
    addAndMakeVisible (filenameBox);
    filenameBox.setEditableText (canEditFilename);
    filenameBox.addListener (this);
    filenameBox.setTextWhenNothingSelected (textWhenNothingSelected);
    filenameBox.setTextWhenNoChoicesAvailable (TRANS ("(no recently seleced files)"));

    setBrowseButtonText ("...");
    // A null file sends nothing, because its empty path equals the still-empty lastFilename. Any
    // other file is announced later, so listeners added right after construction still hear it.
    setCurrentFile (currentFile, true, juce::sendNotificationAsync);
}

BrowserFilenameComponent::~BrowserFilenameComponent()
{
    // A chooser still open goes with this component without answering: the
    // modal flag it set must not stay behind.
    chooser.reset();
    // Called with a null file, chooserClosed only drops the modal scope and sets no file.
    if (chooserOpen)
        chooserClosed ({});
}

//==============================================================================
juce::File BrowserFilenameComponent::getCurrentFile() const
{
    // A relative name from the editor's working folder, as text.
    auto file = platform::currentWorkingFolder().getChildFile (filenameBox.getText());

    // withFileExtension replaces any extension the text already has.
    if (enforcedSuffix.isNotEmpty())
        file = file.withFileExtension (enforcedSuffix);

    return file;
}

void BrowserFilenameComponent::setCurrentFile (juce::File newFile, bool addToRecentlyUsedList,
                                               juce::NotificationType notification)
{
    if (enforcedSuffix.isNotEmpty())
        newFile = newFile.withFileExtension (enforcedSuffix);

    // The same path again neither reorders the recent entries nor notifies the listeners.
    if (newFile.getFullPathName() == lastFilename)
        return;

    lastFilename = newFile.getFullPathName();

    if (addToRecentlyUsedList)
        addRecentlyUsedFile (newFile);

    // Sent without notification, so comboBoxChanged does not call setCurrentFile again.
    filenameBox.setText (lastFilename, juce::dontSendNotification);

    if (notification != juce::dontSendNotification)
    {
        triggerAsyncUpdate();

        // Several asynchronous triggers made before the message loop runs merge into one callback.
        // Sync mode delivers it at once.
        if (notification == juce::sendNotificationSync)
            handleUpdateNowIfNeeded();
    }
}

void BrowserFilenameComponent::setFilenameIsEditable (bool shouldBeEditable)
{
    filenameBox.setEditableText (shouldBeEditable);
}

void BrowserFilenameComponent::setDefaultBrowseTarget (const juce::File& newDefaultDirectory)
{
    defaultBrowseFile = newDefaultDirectory;
}

juce::StringArray BrowserFilenameComponent::getRecentlyUsedFilenames() const
{
    juce::StringArray names;

    for (int i = 0; i < filenameBox.getNumItems(); ++i)
        names.add (filenameBox.getItemText (i));

    return names;
}

void BrowserFilenameComponent::setRecentlyUsedFilenames (const juce::StringArray& filenames)
{
    // An unchanged list returns early, so the box is not cleared and refilled.
    if (filenames == getRecentlyUsedFilenames())
        return;

    filenameBox.clear (juce::dontSendNotification);

    // Item ids start at 1 because the ComboBox uses 0 for no selection.
    for (int i = 0; i < juce::jmin (filenames.size(), maxRecentFiles); ++i)
        filenameBox.addItem (filenames[i], i + 1);
}

void BrowserFilenameComponent::addRecentlyUsedFile (const juce::File& file)
{
    auto files = getRecentlyUsedFilenames();

    // An empty path is not added.
    if (file.getFullPathName().isNotEmpty())
    {
        // Matches are found ignoring case. For example, adding y to [x, y, z] gives [y, x, z], and
        // setRecentlyUsedFilenames then cuts the list to the maximum.
        files.removeString (file.getFullPathName(), true);
        files.insert (0, file.getFullPathName());
        setRecentlyUsedFilenames (files);
    }
}

void BrowserFilenameComponent::setMaxNumberOfRecentFiles (int newMaximum)
{
    // Zero or a negative value becomes 1.
    maxRecentFiles = juce::jmax (1, newMaximum);

    auto files = getRecentlyUsedFilenames();
    if (files.size() > maxRecentFiles)
    {
        files.removeRange (maxRecentFiles, files.size() - maxRecentFiles);
        setRecentlyUsedFilenames (files);
    }
}

void BrowserFilenameComponent::setBrowseButtonText (const juce::String& newBrowseButtonText)
{
    browseButtonText = newBrowseButtonText;
    // Rebuilds the button so that it carries the new text.
    lookAndFeelChanged();
}

void BrowserFilenameComponent::setTooltip (const juce::String& newTooltip)
{
    SettableTooltipClient::setTooltip (newTooltip);
    filenameBox.setTooltip (newTooltip);
}

//==============================================================================
void BrowserFilenameComponent::paintOverChildren (juce::Graphics& g)
{
    if (fileDragOver)
    {
        // A 3 px frame in red at 20% opacity while files hover over the component.
        g.setColour (juce::Colour (0xffff0000).withAlpha (0.2f));
        g.drawRect (getLocalBounds(), 3);
    }
}

void BrowserFilenameComponent::resized()
{
    if (browseButton == nullptr)
        return;

    browseButton->setSize (browseButtonWidth, getHeight());

    if (auto* textButton = dynamic_cast<juce::TextButton*> (browseButton.get()))
        textButton->changeWidthToFitText();

    browseButton->setTopRightPosition (getWidth(), 0);
    // The list takes the width to the left of the button.
    filenameBox.setBounds (0, 0, browseButton->getX(), getHeight());
}

void BrowserFilenameComponent::lookAndFeelChanged()
{
    // The old button is destroyed and replaced by one from the current look and feel.
    browseButton.reset (getLookAndFeel().createFilenameComponentBrowseButton (browseButtonText));
    addAndMakeVisible (browseButton.get());
    browseButton->setConnectedEdges (juce::Button::ConnectedOnLeft);
    browseButton->addListener (this);
    resized();
}

//==============================================================================
void BrowserFilenameComponent::filesDropped (const juce::StringArray& files, int, int)
{
    fileDragOver = false;
    repaint();

    // Only the first dropped file counts, and a relative path is ignored.
    if (files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return;

    const juce::File file (files[0]);

    if (file.exists() && file.isDirectory() == isDir)
        setCurrentFile (file, true);
}

void BrowserFilenameComponent::fileDragEnter (const juce::StringArray&, int, int)
{
    fileDragOver = true;
    repaint();
}

void BrowserFilenameComponent::fileDragExit (const juce::StringArray&)
{
    fileDragOver = false;
    repaint();
}

//==============================================================================
void BrowserFilenameComponent::handleAsyncUpdate()
{
    // Stops calling listeners if one of them deletes this component.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (BrowserFilenameComponentListener& l) { l.filenameComponentChanged (this); });
}

void BrowserFilenameComponent::comboBoxChanged (juce::ComboBox*)
{
    // Typed or picked text goes through getCurrentFile, so the working folder and the suffix apply
    // to it.
    setCurrentFile (getCurrentFile(), true);
}

void BrowserFilenameComponent::buttonClicked (juce::Button*)
{
    showChooser();
}

juce::File BrowserFilenameComponent::getLocationToBrowse() const
{
    // The default target is used only while no entry has ever been accepted. Otherwise the current
    // file is used, which is the working folder when the text is empty.
    if (lastFilename.isEmpty() && defaultBrowseFile != juce::File())
        return defaultBrowseFile;

    return getCurrentFile();
}

void BrowserFilenameComponent::showChooser()
{
    // A click while the chooser is open is ignored.
    if (chooserOpen)
        return;

    // The modal flag is set before the chooser launches, so nothing opens over it.
    chooserModal.emplace (BrowserServices::get());
    chooserOpen = true;

    const int chooserFlags = isDir ? (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories)
                                   : (juce::FileBrowserComponent::canSelectFiles
                                      | (isSaving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode));

    juce::Component::SafePointer<BrowserFilenameComponent> self (this);
    // The SafePointer drops a result that arrives after this component has been deleted.
    launchChooser (TRANS ("Choose a new file"), getLocationToBrowse(), chooserFlags, [self] (const juce::File& result) {
        if (self != nullptr)
            self->chooserClosed (result);
    });
}

void BrowserFilenameComponent::launchChooser (const juce::String& title, const juce::File& start, int browserFlags,
                                              std::function<void (const juce::File&)> chosen)
{
    chooser = std::make_unique<juce::FileChooser> (title, start, wildcard);
    // launchAsync returns at once. A cancelled chooser yields a null result.
    chooser->launchAsync (browserFlags, [done = std::move (chosen)] (const juce::FileChooser& fc) { done (fc.getResult()); });
}

void BrowserFilenameComponent::chooserClosed (const juce::File& result)
{
    // The guard makes a second call harmless, for example the destructor's call after the callback
    // has already run.
    if (! chooserOpen)
        return;

    chooserOpen = false;
    chooserModal.reset();

    // A cancelled chooser only releases the modal flag and leaves the current file unchanged.
    if (result != juce::File())
        setCurrentFile (result, true);
}
