#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ConnectionCommandBase;
class ConnectionPortGate;
class ConnectionThread;
class DeviceEnvironment;
class DeviceId;
class ProgressBarComponent;

/**
    The modal progress dialog of a device command. It takes the connection
    lock, opens the master ports and starts the command on a ConnectionThread,
    then follows the command through messages 6 (finished), 7 (progress or
    text changed) and 8 (the ports did not open).

    It ends the modal state of the first juce::DocumentWindow among its
    parents with 1 when the command succeeded and 0 otherwise: by itself on
    success unless waitForOk was asked for, else when OK is pressed.

    Nothing but the thread is owned: the command, the environment, the device
    id and the port gate must outlive the dialog. The destructor waits for the
    worker thread, so a command may be deleted once its dialog is gone.

    Message thread only.
*/
class ConnectionDialog : public juce::Component,
                         public juce::Button::Listener,
                         public juce::MessageListener
{
public:
    static constexpr int dialogWidth = 390;
    static constexpr int plainHeight = 150;
    static constexpr int heightWithDetail = 193;

    ConnectionDialog (bool waitForOk, DeviceEnvironment* environment, DeviceId* deviceId,
                      ConnectionCommandBase* command, ConnectionPortGate* ports);
    ~ConnectionDialog() override;

    void handleMessage (const juce::Message& message) override;
    void buttonClicked (juce::Button* button) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    /** True once the command has finished with success. */
    bool hasSucceeded() const noexcept { return succeeded; }

    /** False once message 6 or 8 has been handled. */
    bool isRunning() const noexcept { return running; }

    juce::String getStatusText() const;
    juce::String getDetailText() const;
    bool isDetailShown() const;
    bool isOkButtonShown() const;
    bool isOkButtonEnabled() const;
    int getProgressShown() const;

private:
    void showOkButton();
    void closeDialog();
    void refreshFromCommand();

    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<juce::TextEditor> detailEditor;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<ProgressBarComponent> progressBar;

    DeviceEnvironment* const environment;
    DeviceId* const deviceId;
    ConnectionCommandBase* const command;
    ConnectionPortGate* const ports;
    std::unique_ptr<ConnectionThread> thread;

    const bool waitForOk;
    bool succeeded = false;
    bool running = true;
    bool holdingLock = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectionDialog)
};
