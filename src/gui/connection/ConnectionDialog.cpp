/*
 * Runs the progress dialog of one device command. The constructor takes the connection lock and
 * opens the ports, then starts a ConnectionThread for the command; when any of that cannot happen,
 * it gives the lock back and posts a port-failure message to itself instead. handleMessage then
 * follows the command: progress messages refresh the label, the detail text and the bar from the
 * command, and the finished message releases ports and lock and then either closes the window or
 * shows OK. The running flag turns false on the first finished or port-failure message, so later
 * ones are ignored, and holdingLock lets either handleMessage or the destructor give the ports and
 * lock back, never both.
 */
#include "gui/connection/ConnectionDialog.h"

#include "core/MessageEngine.h"
#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/window/ProgressBarComponent.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/commands/ConnectionPortGate.h"
#include "midi/commands/ConnectionThread.h"

namespace
{
    // Inset of the label, editor and bar; with contentWidth 350 they span x 24 to 374 of the
    // 390-wide dialog.
    constexpr int margin = 24;
    constexpr int contentWidth = 350;
    constexpr float textHeight = 16.0f;

    // Every text of the dialog uses the language typeface at textHeight.
    juce::Font dialogFont()
    {
        return getLanguageTypeface().withHeight (textHeight);
    }
}

ConnectionDialog::ConnectionDialog (bool waitForOkToUse, DeviceEnvironment* environmentToUse, DeviceId* deviceIdToUse,
                                    ConnectionCommandBase* commandToRun, ConnectionPortGate* portsToUse)
    : environment (environmentToUse),
      deviceId (deviceIdToUse),
      command (commandToRun),
      ports (portsToUse),
      waitForOk (waitForOkToUse)
{
    // Read once, so the label and editor keep the colour they had at construction.
    const auto textColour = (*ColorTable::getInstance())[ColorTable::text];

    statusLabel = std::make_unique<juce::Label> ("StatusMessage");
    statusLabel->setFont (dialogFont());
    statusLabel->setJustificationType (juce::Justification::centredTop);
    statusLabel->setEditable (false, false, false);
    statusLabel->setColour (juce::Label::textColourId, textColour);
    addAndMakeVisible (*statusLabel);

    detailEditor = std::make_unique<juce::TextEditor> ("DetailMessage");
    detailEditor->setFont (dialogFont());
    detailEditor->setMultiLine (true, true);
    detailEditor->setReadOnly (true);
    detailEditor->setCaretVisible (false);
    // Transparent background and outlines make the read-only editor show as plain text on the
    // dialog's dark fill.
    detailEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    detailEditor->setColour (juce::TextEditor::highlightColourId, juce::Colours::transparentBlack);
    detailEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    detailEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    detailEditor->setColour (juce::TextEditor::textColourId, textColour);
    // Added hidden; refreshFromCommand shows it only while the command has detail text.
    addChildComponent (*detailEditor);

    okButton = std::make_unique<juce::TextButton> ("Button");
    okButton->setButtonText (getLocalizedString ("Common_OK"));
    okButton->addListener (this);
    // OK starts disabled and is visible from the start only with waitForOk; showOkButton enables
    // it once the command has ended.
    okButton->setEnabled (false);
    addChildComponent (*okButton);
    okButton->setVisible (waitForOk);

    progressBar = std::make_unique<ProgressBarComponent> ("ProgressBar");
    progressBar->setRange (0.0, 100.0, 1.0);
    progressBar->setValue (0.0, juce::dontSendNotification);
    progressBar->setSliderStyle (juce::Slider::LinearBar);
    progressBar->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (*progressBar);

    // Starts at the plain height; refreshFromCommand switches to heightWithDetail while detail
    // text is shown.
    setSize (dialogWidth, plainHeight);

    // Registers with the message engine only when one exists; the destructor removes it the same
    // way.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    if (ports != nullptr)
    {
        // The lock is taken before the ports are opened, and holdingLock records it, so every
        // later path knows it must give it back.
        ports->enterConnectionLock();
        holdingLock = true;
    }

    if (ports != nullptr && command != nullptr && ports->openPorts (deviceId))
    {
        // The command is told its thread before the thread starts.
        thread = std::make_unique<ConnectionThread> (this, environment, deviceId, command);
        command->setThread (thread.get());
        thread->startThread();
    }
    else
    {
        // No thread will ever send the finished message, so the lock is released here instead of
        // waiting for one.
        if (holdingLock)
        {
            ports->exitConnectionLock();
            holdingLock = false;
        }

        // Delivered to this dialog alone, once its modal loop runs.
        if (auto* engine = MessageEngine::peek())
            engine->postTo (this, new Message4Param (MessageType::portOpenFailed));
        else
            postMessage (new Message4Param (MessageType::portOpenFailed));
    }
}

ConnectionDialog::~ConnectionDialog()
{
    // Asks the worker to stop and waits at most two seconds before the thread object is deleted.
    if (thread != nullptr && thread->isThreadRunning())
    {
        thread->signalThreadShouldExit();
        thread->waitForThreadToExit (2000);
    }
    thread.reset();

    // The finished message may never have come (the window went away first):
    // the ports and the lock must not stay taken.
    if (running && holdingLock)
    {
        ports->closePorts();
        ports->exitConnectionLock();
        holdingLock = false;
    }

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    okButton->removeListener (this);
}

void ConnectionDialog::handleMessage (const juce::Message& message)
{
    // Only Message4Param messages are handled; anything else is dropped.
    const auto* payload = dynamic_cast<const Message4Param*> (&message);
    if (payload == nullptr)
        return;

    switch (payload->type)
    {
        case MessageType::commandFinished:
        {
            // Taken only while running and only when data is this dialog's own command, so a
            // second finished message or one for another command changes nothing.
            if (! running || command == nullptr || payload->data != command)
                return;

            running = false;
            if (holdingLock)
            {
                // Ports are closed before the lock is released, the same order as in the
                // destructor.
                ports->closePorts();
                ports->exitConnectionLock();
                holdingLock = false;
            }

            refreshFromCommand();
            // Without a thread, isSuccess is given 1 as the result.
            succeeded = command->isSuccess (thread != nullptr ? thread->getResult() : 1);

            // Success without waitForOk closes at once with 1; failure, or success with waitForOk,
            // leaves the dialog open with OK enabled.
            if (succeeded && ! waitForOk)
                closeDialog();
            else
                showOkButton();
            break;
        }

        case MessageType::commandProgress:
            refreshFromCommand();
            break;

        case MessageType::portOpenFailed:
            // Ignored once the dialog has stopped running; the lock was already given back in the
            // constructor, so only the text and OK change.
            if (! running)
                return;
            running = false;
            statusLabel->setText (getLocalizedString ("Connection_Error_FailedToOpenPort"), juce::dontSendNotification);
            showOkButton();
            break;

        default:
            break;
    }
}

void ConnectionDialog::refreshFromCommand()
{
    // Without a command nothing changes, so the label keeps its text.
    if (command == nullptr)
        return;

    progressBar->setValue ((double) command->getProgress(), juce::dontSendNotification);
    statusLabel->setText (command->getStatusMessage(), juce::dontSendNotification);

    const auto detail = command->getDetailMessage();
    if (detail.isNotEmpty())
    {
        // The editor's text is replaced only when it differs from what it holds.
        if (detailEditor->getText() != detail)
            detailEditor->setText (detail, false);
        detailEditor->setVisible (true);
    }
    else
    {
        detailEditor->setVisible (false);
    }

    // Example: detail text turns the dialog from 150 to 193 high; empty detail turns it back to
    // 150.
    const int wantedHeight = detail.isNotEmpty() ? heightWithDetail : plainHeight;
    if (getHeight() != wantedHeight)
    {
        // The window sizes itself to its content, keeping its top left.
        setSize (dialogWidth, wantedHeight);
    }
    // Called directly because setSize brings no resized when the height is already right, while
    // the editor's visibility may have changed.
    resized();
}

void ConnectionDialog::showOkButton()
{
    okButton->setButtonText (getLocalizedString ("Common_OK"));
    okButton->setVisible (true);
    okButton->setEnabled (true);
}

void ConnectionDialog::closeDialog()
{
    // Ends the modal state of the nearest DocumentWindow parent with 1 on success and 0 otherwise;
    // without such a parent nothing happens.
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->exitModalState (succeeded ? 1 : 0);
}

void ConnectionDialog::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        closeDialog();
}

void ConnectionDialog::resized()
{
    statusLabel->setBounds (margin, margin, contentWidth, 40);

    // Without detail the bar sits at y 64 and OK at 104; with detail the editor spans 58 to 98,
    // the bar starts at 109 and OK at 149, all within the dialog's height.
    int y = 64;
    if (detailEditor->isVisible())
    {
        detailEditor->setBounds (margin, 58, contentWidth, 40);
        y = 109;
    }

    progressBar->setBounds (margin, y, contentWidth, 24);
    // OK is right-aligned: 282 plus its width 88 ends at 370.
    okButton->setBounds (282, y + 40, 88, 24);
}

void ConnectionDialog::paint (juce::Graphics& g)
{
    // The background colour comes from the program's colour table, unlike the debug pages' fixed
    // white.
    g.fillAll ((*ColorTable::getInstance())[ColorTable::darkBackground]);
}

// Read back from the widgets, so they report what the dialog shows, not what the command holds.
juce::String ConnectionDialog::getStatusText() const { return statusLabel->getText(); }
juce::String ConnectionDialog::getDetailText() const { return detailEditor->getText(); }
bool ConnectionDialog::isDetailShown() const { return detailEditor->isVisible(); }
bool ConnectionDialog::isOkButtonShown() const { return okButton->isVisible(); }
bool ConnectionDialog::isOkButtonEnabled() const { return okButton->isEnabled(); }
int ConnectionDialog::getProgressShown() const { return juce::roundToInt (progressBar->getValue()); }
