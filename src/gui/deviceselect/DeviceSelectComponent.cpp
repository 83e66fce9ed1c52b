/*
 * Shows a list of devices to open and reports the user's choice through the MessageEngine.
 * refreshDeviceList rebuilds the rows: first the open environment's device, then the entries of
 * ConnectedDeviceIdList unless ports are set by hand, then one placeholder for each supported
 * model not yet listed. Selecting a row sets chosenDevice; OK or a double click sends either
 * deviceChosen or chosenDeviceIsOpen. A deviceListChanged message rebuilds the rows and selects
 * the first one again. A global focus listener keeps the keyboard focus on the list while the page
 * is shown.
 */
#include "gui/deviceselect/DeviceSelectComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/ModelTraits.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/ModelInformation.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/window/LocalisedText.h"
#include "platform/UrlLauncher.h"

#include <optional>

namespace
{
    // Model ids from firstModelId to lastModelId index the counted array in refreshDeviceList, so
    // it needs lastModelId + 1 entries.
    constexpr int firstModelId = 0;
    constexpr int lastModelId = SupportedModels::numModels - 1;
    constexpr int textLeft = 165;
    constexpr int portTextWidth = 180;
    constexpr float defaultFontHeight = 14.0f;

    // A missing preferences object counts as automatic port setting.
    bool isManualPortSetting()
    {
        auto* preferences = PreferencesData::peek();
        return preferences != nullptr && preferences->getMidiPortManualSetting();
    }

    // A row for a model that has no found device: only the model id is set; every other field is
    // zero, false or empty.
    DeviceId placeholderFor (int modelId)
    {
        return DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0);
    }

    juce::Font rowFont()
    {
        return getLanguageTypeface().withHeight (defaultFontHeight);
    }

    // Without an image manager the banner button gets null images and draws nothing.
    juce::Image imageNamed (const char* name)
    {
        auto* images = ImageResourceManager::peek();
        return images != nullptr ? images->getImage (name) : juce::Image();
    }
}

DeviceSelectComponent::DeviceSelectComponent()
{
    heading.setText (localisedTextOr ("DeviceSelect_SelectTargetDevice", "Select target device"), juce::dontSendNotification);
    heading.setFont (rowFont());
    heading.setJustificationType (juce::Justification::centredLeft);
    heading.setEditable (false, false, false);
    heading.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    addAndMakeVisible (heading);

    deviceList.setRowHeight (rowHeight);
    addAndMakeVisible (deviceList);

    onlyConnected.setButtonText (localisedTextOr ("DeviceSelect_ShowOnlyConnected", "Show only connected devices"));
    onlyConnected.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffffffff));
    // Starts checked; refreshDeviceList unchecks and disables it when no device is counted.
    onlyConnected.setToggleState (true, juce::dontSendNotification);
    onlyConnected.setLookAndFeel (&lookAndFeel);
    onlyConnected.addListener (this);
    addAndMakeVisible (onlyConnected);

    cancelButton.setButtonText (localisedTextOr ("Common_Cancel", "Cancel"));
    cancelButton.setLookAndFeel (&lookAndFeel);
    cancelButton.addListener (this);
    addAndMakeVisible (cancelButton);

    okButton.setButtonText (localisedTextOr ("Common_OK", "OK"));
    okButton.setLookAndFeel (&lookAndFeel);
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    const auto banner = imageNamed ("BundleSoftwareBanner");
    const auto bannerOver = imageNamed ("BundleSoftwareBannerOver");
    bannerButton.setButtonText ("new button");
    bannerButton.setImages (false, false, true,
                            banner, 1.0f, juce::Colours::transparentBlack,
                            bannerOver, 1.0f, juce::Colours::transparentBlack,
                            banner, 1.0f, juce::Colours::transparentBlack);
    bannerButton.addListener (this);
    addAndMakeVisible (bannerButton);

    // Needed so that handleMessage receives deviceListChanged; the destructor removes the listener
    // the same way.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);

    setSize (pageWidth, pageHeight);

    // The rows must exist before the first row is selected, or chosenDevice would keep its
    // default.
    refreshDeviceList();
    selectFirstRow();
}

DeviceSelectComponent::~DeviceSelectComponent()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    onlyConnected.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
}

void DeviceSelectComponent::resized()
{
    heading.setBounds (24, 21, 264, 24);
    deviceList.setBounds (24, 60, 370, 300);
    onlyConnected.setBounds (24, 368, 224, 24);
    cancelButton.setBounds (256, 368, 64, 24);
    okButton.setBounds (328, 368, 64, 24);
    // Centres the 347-pixel banner: its left edge is 173 pixels left of the middle.
    bannerButton.setBounds (getWidth() / 2 - 173, 411, 347, 53);
}

void DeviceSelectComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

// If the list singleton is missing, both branches return before clearing rows, so the previous
// rows stay as they were.
void DeviceSelectComponent::refreshDeviceList()
{
    auto* list = ConnectedDeviceIdList::peek();
    auto* environment = getCurrentDeviceEnvironment();
    // Marks the models that already have a row, so that appendPlaceholders adds no second row for
    // them.
    bool counted[lastModelId + 1] = {};

    // An id outside the range still gets its row but never suppresses a placeholder.
    const auto countModel = [&counted] (int modelId) {
        if (modelId >= firstModelId && modelId <= lastModelId)
            counted[modelId] = true;
    };

    const auto appendPlaceholders = [&] {
        for (int id = firstModelId; id <= lastModelId; ++id)
            if (! counted[id])
                rows.push_back (placeholderFor (id));
    };

    // With ports set by hand, only the open device and the placeholders are listed, and the toggle
    // is hidden.
    if (isManualPortSetting())
    {
        onlyConnected.setVisible (false);
        if (list == nullptr)
            return;

        rows.clear();
        if (environment != nullptr)
        {
            const auto open = environment->getDeviceId();
            rows.push_back (open);
            // A model id of 0 or below leaves Cancel disabled, even though 0 is a valid model id.
            cancelAllowed = open.getModelId() > 0;
            countModel (open.getModelId());
        }
        else
        {
            cancelAllowed = false;
        }
        cancelButton.setEnabled (cancelAllowed);

        appendPlaceholders();
        onlyConnected.setEnabled (false);
        // Unchecked and disabled, so in this mode every model that is not open always gets a
        // placeholder.
        onlyConnected.setToggleState (false, juce::dontSendNotification);
        deviceList.updateContent();
        repaint();
        return;
    }

    onlyConnected.setVisible (true);
    if (list == nullptr)
        return;

    rows.clear();

    std::optional<DeviceId> open;
    if (environment != nullptr)
    {
        open = environment->getDeviceId();
        rows.push_back (*open);
        countModel (open->getModelId());
    }
    cancelAllowed = open.has_value() && open->getModelId() > 0;

    // Counts the connected open device as 1, then adds one for each other list entry, whether or
    // not it is connected. For example, a connected open device plus two other entries gives 3,
    // and no open device with an empty list gives 0.
    int connectedCount = 0;
    {
        // The scan thread fills the list: walk it in one piece.
        const juce::ScopedLock listLock (list->getLock());

        if (open.has_value())
        {
            for (int i = 0; i < list->size(); ++i)
            {
                if (const auto entry = list->get (i); entry.isSameDevice (*open))
                {
                    connectedCount = entry.isConnected() ? 1 : 0;
                    break;
                }
            }
        }

        for (int i = 0; i < list->size(); ++i)
        {
            const auto entry = list->get (i);
            // Skips entries equal to the open device under operator!=, which is a different test
            // from the isSameDevice check above, so the open device is not listed twice.
            if (open.has_value() && ! (entry != *open))
                continue;
            rows.push_back (entry);
            countModel (entry.getModelId());
            ++connectedCount;
        }
    }

    cancelButton.setEnabled (cancelAllowed);

    // Placeholders also appear when nothing was counted, even with the toggle checked; the toggle
    // is then unchecked at the next step.
    if (! onlyConnected.getToggleState() || connectedCount == 0)
        appendPlaceholders();

    onlyConnected.setEnabled (connectedCount > 0);
    if (connectedCount == 0)
        onlyConnected.setToggleState (false, juce::dontSendNotification);

    deviceList.updateContent();
    repaint();
}

// Gives "minor" for models whose traits say so, otherwise "major.minor" with two minor digits:
// major 1 and minor 5 give "1.05". Models without traits get the full form.
juce::String DeviceSelectComponent::formatVersion (const DeviceId& device)
{
    const auto* traits = findModelTraits (device.getModelId());
    if (traits != nullptr && traits->versionDisplay == VersionDisplay::minorOnly)
        return juce::String (device.getMinorVersion());
    return juce::String::formatted ("%d.%02d", device.getMajorVersion(), device.getMinorVersion());
}

int DeviceSelectComponent::getNumRows()
{
    return (int) rows.size();
}

void DeviceSelectComponent::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // An empty list draws nothing, and a row number out of range draws row 0 instead.
    if (rows.empty())
        return;

    const auto& device = rows[rowNumber >= 0 && rowNumber < (int) rows.size() ? (size_t) rowNumber : 0];

    juce::String name;
    juce::Image icon;
    // Without model information the name stays empty and no icon is drawn.
    if (auto* models = SupportedModels::peek())
        if (auto* info = models->getModelInformation (device.getModelId()))
        {
            name = getLocalizedDeviceName (device.getModelId());
            icon = info->getListIcon();
        }

    g.fillAll (juce::Colour (rowIsSelected ? 0xffd3d3d3 : 0xffffffff));
    g.setColour (juce::Colour (0xff000000));

    if (icon.isValid())
        g.drawImageAt (icon, 15, height / 2 - icon.getHeight() / 2);

    const auto font = rowFont();
    g.setFont (font);
    g.drawText (name, textLeft, 3, width - textLeft, 31, juce::Justification::centredLeft, true);

    // With ports set by hand, only the icon and the name are drawn.
    if (! isManualPortSetting())
    {
        if (device.isConnected())
        {
            const auto inHeader = localisedTextOr ("DeviceSelect_ListMidiInHeader", "IN: ");
            const auto outHeader = localisedTextOr ("DeviceSelect_ListMidiOutHeader", "OUT: ");
            // The OUT header's width is used for both headers, so that both port names start at
            // the same x.
            const auto w = font.getStringWidth (outHeader);

            // The ports are named by the system (any MIDI client may take
            // any name): each in a face that has its letters.
            const auto drawPortLine = [&] (const juce::String& header, const juce::String& port, int y) {
                g.setFont (font);
                g.drawText (header, textLeft, y, w, 14, juce::Justification::centredLeft, false);
                g.setFont (getFontForText (font, port));
                g.drawFittedText (port, textLeft + w, y, portTextWidth - w, 14, juce::Justification::centredLeft, 1);
            };
            // The IN, OUT and version lines are drawn at y 34, 48 and 62, each 14 pixels high.
            drawPortLine (inHeader, device.getMidiInName(), 34);
            drawPortLine (outHeader, device.getMidiOutName(), 48);

            g.setFont (font);
            g.drawFittedText (localisedTextOr ("DeviceSelect_ListVersionHeader", "Version: ") + formatVersion (device),
                              textLeft, 62, portTextWidth, 14, juce::Justification::centredLeft, 1);
        }
        else
        {
            g.drawText (localisedTextOr ("DeviceSelect_ListNotConnected", "Not connected"),
                        textLeft, 0, portTextWidth, height, juce::Justification::centredLeft, true);
        }
    }

    // The separator is drawn on the row's last pixel line.
    g.drawLine (0.0f, (float) (height - 1), (float) width, (float) (height - 1));
}

void DeviceSelectComponent::selectedRowsChanged (int lastRowSelected)
{
    // An index out of range keeps the previous chosenDevice.
    if (lastRowSelected >= 0 && lastRowSelected < (int) rows.size())
        chosenDevice = rows[(size_t) lastRowSelected];
}

void DeviceSelectComponent::listBoxItemClicked (int, const juce::MouseEvent&)
{
    // A click on a row means the list should keep the focus from now on.
    listKeepsFocus = true;
}

void DeviceSelectComponent::globalFocusChanged (juce::Component* focused)
{
    if (focused == nullptr) // another window has it: the list gets it back with the window
        return;

    // Focus inside the list sets the flag; focus on another control of this page, such as a
    // button, clears it.
    if (focused == &deviceList || deviceList.isParentOf (focused))
    {
        listKeepsFocus = true;
        return;
    }

    if (isParentOf (focused))
    {
        listKeepsFocus = false;
        return;
    }

    // A click that brings the window back to the front after a dialog gives
    // the list the focus, and then the window's gain of the focus hands it
    // to what held it when the window lost it: the window itself, or a
    // control behind this page. Only the page can be worked while it is shown.
    if (listKeepsFocus && isShowing() && focused->getTopLevelComponent() == getTopLevelComponent())
        deviceList.grabKeyboardFocus();
}

void DeviceSelectComponent::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // Uses the clicked row directly, so the choice does not depend on the selection callback
    // having run first.
    selectedRowsChanged (row);
    chooseDevice();
}

void DeviceSelectComponent::selectFirstRow()
{
    // With no rows, nothing is selected and chosenDevice keeps its last value.
    deviceList.selectRow (0, false, true);
    if (! rows.empty())
        chosenDevice = rows.front();
}

void DeviceSelectComponent::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr || m->type != MessageType::deviceListChanged)
        return;

    // The rows are rebuilt and row 0 is selected again, so the user's selection is lost at each
    // list change.
    refreshDeviceList();
    deviceList.repaint();
    selectFirstRow();
}

void DeviceSelectComponent::chooseDevice()
{
    auto* engine = MessageEngine::peek();
    // Nothing is sent without an engine or a selected row.
    if (engine == nullptr || deviceList.getSelectedRow() < 0)
        return;

    auto* environment = getCurrentDeviceEnvironment();
    // Choosing the device that is already open (same device, model id above 0) reports that, not a
    // new choice.
    if (environment != nullptr && environment->getDeviceId().isSameDevice (chosenDevice)
        && environment->getDeviceId().getModelId() > 0)
    {
        engine->sendNow (new Message4Param (MessageType::chosenDeviceIsOpen), this);
        return;
    }

    // The core's handler owns the copy.
    engine->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0, new DeviceId (chosenDevice)), this);
}

// The toggle rebuilds the rows at once; Cancel posts the same chosenDeviceIsOpen message that
// choosing the open device sends.
void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &onlyConnected)
    {
        refreshDeviceList();
        selectFirstRow();
    }
    else if (button == &cancelButton)
    {
        ::postMessage (new Message4Param (MessageType::chosenDeviceIsOpen), this);
    }
    else if (button == &okButton)
    {
        chooseDevice();
    }
    else if (button == &bannerButton)
    {
        openBannerAddress();
    }
}

// Replaces the browser launch, so openBannerAddress can be checked without opening a browser.
void DeviceSelectComponent::setUrlOpenerForTesting (std::function<bool (const juce::String&)> opener)
{
    urlOpener = std::move (opener);
}

void DeviceSelectComponent::openBannerAddress()
{
    auto* controller = LicensePageAccessController::peek();
    // Without the controller the banner click does nothing.
    if (controller == nullptr)
        return;

    // A failure to start the browser is not reported: the page stays as it is.
    const auto address = controller->getAccessUrl();
    if (urlOpener)
        urlOpener (address);
    else
        platform::UrlLauncher::openInBrowser (address);
}
