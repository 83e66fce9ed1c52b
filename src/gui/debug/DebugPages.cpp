/*
 * Builds the debug window's pages: a table page base shared by the core-object, connected-device
 * and scene pages, plus a focus page and a log page. Every page starts a refresh timer at
 * construction. The core page pulls a fresh DebugCoreObjects from its source on each tick and
 * keeps the value texts in shown, so painting asks nothing. The connected page reads
 * ConnectedDeviceIdList under its lock for each cell, the scene page asks its source again for
 * each cell, and the log page reads DebugLogger. A derived table page adds its columns first and
 * then calls attachTable, so the model is set only once the header is complete.
 */
#include "gui/debug/DebugPages.h"

#include "core/data/Data.h"
#include "core/data/DataCenter.h"
#include "core/debug/DebugLogger.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/SupportedModels.h"
#include "gui/lookandfeel/FontLibrary.h"

namespace
{
    // Fixed light colours that do not depend on the program's colour table; odd rows get a faint
    // tint over white, even rows stay white.
    const juce::Colour pageColour (0xffffffff);
    const juce::Colour textColour (0xff000000);
    const juce::Colour outlineColour (0xff808080);
    const juce::Colour selectedRowColour (0xffbfebff);
    const juce::Colour oddRowColour (0x22bfebff);
    const juce::Colour evenRowColour (0xffffffff);
    constexpr float debugTextHeight = 13.0f;
    constexpr int rowHeight = 20;

    // The rows' own colours are drawn over the list's background, which the
    // program's look paints dark; on these white pages it is white too.
    void setUpList (juce::ListBox& list)
    {
        // The outline stays grey at one pixel, so the list's edge shows against the white page.
        list.setColour (juce::ListBox::backgroundColourId, pageColour);
        list.setColour (juce::ListBox::outlineColourId, outlineColour);
        list.setOutlineThickness (1);
    }

    void paintRow (juce::Graphics& g, int rowNumber, bool showSelection, bool rowIsSelected)
    {
        // The log page passes showSelection false, so only the alternating row fill is drawn
        // there.
        if (showSelection && rowIsSelected)
            g.fillAll (selectedRowColour);
        else
            g.fillAll ((rowNumber % 2) != 0 ? oddRowColour : evenRowColour);
    }

    void drawCellText (juce::Graphics& g, const juce::String& text, int x, int width, int height)
    {
        g.setColour (textColour);
        // A value may be the document's path, in any language.
        g.setFont (getFontForText (juce::Font (debugTextHeight, juce::Font::plain), text));
        // Text starts at x and is clipped to width minus x, so an indented label still ends at the
        // cell's right edge; text that is too long ends in an ellipsis.
        g.drawText (text, x, 0, width - x, height, juce::Justification::centredLeft, true);
    }

    const void* globalAccessorOf (const DeviceEnvironment& environment)
    {
        // Prefers the global parameter accessor and falls back to the global data accessor when
        // the environment has none.
        if (auto* parameters = environment.getGlobalParameterDataAccessor())
            return parameters;
        return environment.getGlobalDataAccessor();
    }
}

namespace debug_pages
{
    juce::String addressText (const void* object)
    {
        // Only the low 32 bits are printed, without leading zeros: an address 0x1234567890 shows
        // as 0x34567890, and null as 0x0.
        const auto low = static_cast<juce::uint32> (reinterpret_cast<std::uintptr_t> (object) & 0xffffffffu);
        return "0x" + juce::String::toHexString (low);
    }

    juce::String numberText (int value)
    {
        // Numbers and flags are printed in hex as well: 10 shows as 0xa, a flag as 0x0 or 0x1.
        return "0x" + juce::String::toHexString (value);
    }
}

using debug_pages::addressText;
using debug_pages::numberText;

//==============================================================================
DebugTablePage::DebugTablePage (const juce::String& tableName)
    : table (tableName, nullptr)
{
    // Every table page gets the same row height, list look and size, and its timer starts here;
    // the model is set later by attachTable.
    table.setRowHeight (rowHeight);
    setUpList (table);
    addAndMakeVisible (table);
    setSize (debug_pages::pageWidth, debug_pages::pageHeight);
    startTimer (debug_pages::refreshMilliseconds);
}

DebugTablePage::~DebugTablePage()
{
    stopTimer();
    // The model is cleared before the page, which is that model, is destroyed.
    table.setModel (nullptr);
}

void DebugTablePage::addColumn (const char* name, int columnId, int width)
{
    // Each column has a minimum width of 30, no maximum, and can be resized.
    table.getHeader().addColumn (name, columnId, width, 30, -1,
                                 juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable);
}

void DebugTablePage::attachTable()
{
    table.setModel (this);
}

void DebugTablePage::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
}

void DebugTablePage::resized()
{
    table.setBounds (getLocalBounds());
}

void DebugTablePage::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    // Table rows always show their selection.
    paintRow (g, rowNumber, true, rowIsSelected);
}

void DebugTablePage::rereadTable()
{
    // updateContent picks up a changed row count, and the repaints draw the cells anew even when
    // the count stays the same.
    table.updateContent();
    repaint();
    table.repaint();
}

//==============================================================================
DebugCoreComponent::DebugCoreComponent (DebugCoreSource sourceToUse)
    : DebugTablePage ("CoreClasses"), source (std::move (sourceToUse))
{
    table.setName ("new component");
    addColumn ("Parameter", 1, 250);
    addColumn ("Value", 2, 250);
    attachTable();
    // Filled once here, so the table already shows values before the first timer tick.
    timerCallback();
}

const DebugCoreComponent::Row (&DebugCoreComponent::getRows())[DebugCoreComponent::numRows]
{
    // The order here must match the case numbers in getValueText; level indents the label by 30 px
    // per step below its parent row.
    static const Row rows[numRows] = {
        // clang-format off
        { 0, "Host" },
        { 1, "Current Model" },
        { 1, "MasterGuiManager" },
        { 2, "MainWindow" },
        { 2, "MainComponent" },
        { 1, "MasterConnectionManager" },
        { 1, "ActionManager" },
        { 2, "MenuEnable" },
        { 1, "MenuBarManager" },
        { 1, "DeviceEnvironment" },
        { 2, "EditTypeId" },
        { 2, "ParameterTypeId" },
        { 2, "DeviceId::ModelId" },
        { 2, "DeviceId::Connected" },
        { 2, "DeviceId::MidiInIndex" },
        { 2, "DeviceId::MidiInName" },
        { 2, "DeviceId::MidiOutIndex" },
        { 2, "DeviceId::MidiOutName" },
        { 2, "CurrentScene" },
        { 2, "DataCenter" },
        { 3, "SceneSet" },
        { 4, "NumScenes" },
        { 3, "GlobalData" },
        { 3, "CurrentSceneNumber" },
        { 3, "isModified" },
        { 3, "GlobalModified" },
        { 3, "Saved File" },
        { 2, "SceneDataAccessor" },
        { 2, "GlobalDataAccessor" },
        { 2, "FileAccessor" },
        { 2, "GuiController" },
        { 1, "FileManager" },
        // clang-format on
    };
    return rows;
}

juce::String DebugCoreComponent::getValueText (const DebugCoreObjects& objects, int row)
{
    // Without Host every value cell is empty.
    if (! objects.hostExists)
        return {};

    const auto* environment = objects.environment;
    const auto* document = environment != nullptr ? environment->getDataCenter() : nullptr;
    // Each pointer in this chain is null whenever the one before it is, so each row below tests
    // only the nearest pointer it needs.
    const auto* scenes = document != nullptr ? document->getSceneSet() : nullptr;

    // Without an environment the device rows show an empty identity.
    const auto device = environment != nullptr ? environment->getDeviceId() : DeviceId();

    // Window and view addresses, and the menu flag, are shown only when the object that holds them
    // exists.
    const bool hasGui = objects.guiManager != nullptr;
    const bool hasActions = objects.actionManager != nullptr;

    switch (row)
    {
        case 0: return addressText (objects.host);
        // Model ids are shown by their localized device names, both for the current model and for
        // the device.
        case 1: return getLocalizedDeviceName (objects.currentModelId);
        case 2: return addressText (objects.guiManager);
        case 3: return hasGui ? addressText (objects.mainWindow) : juce::String();
        case 4: return hasGui ? addressText (objects.mainComponent) : juce::String();
        case 5: return addressText (objects.connectionManager);
        case 6: return addressText (objects.actionManager);
        case 7: return hasActions ? numberText (objects.menusEnabled ? 1 : 0) : juce::String();
        case 8: return addressText (objects.menuBarManager);
        case 9: return addressText (environment);
        case 10: return environment != nullptr ? numberText (environment->getEditType()) : juce::String();
        case 11: return environment != nullptr ? numberText (environment->getParameterType()) : juce::String();
        case 12: return getLocalizedDeviceName (device.getModelId());
        case 13: return numberText (device.isConnected() ? 1 : 0);
        case 14: return numberText (device.getMidiInIndex());
        case 15: return device.getMidiInName();
        case 16: return numberText (device.getMidiOutIndex());
        case 17: return device.getMidiOutName();
        case 18: return environment != nullptr ? addressText (environment->getCurrentSceneData()) : juce::String();
        case 19: return environment != nullptr ? addressText (document) : juce::String();
        case 20: return document != nullptr ? addressText (scenes) : juce::String();
        case 21: return scenes != nullptr ? numberText (scenes->size()) : juce::String();
        case 22: return document != nullptr ? addressText (document->getGlobalData()) : juce::String();
        case 23: return document != nullptr ? numberText (document->getCurrentScene()) : juce::String();
        case 24: return document != nullptr ? numberText (document->isModified() ? 1 : 0) : juce::String();
        case 25: return document != nullptr ? numberText (document->globalModified ? 1 : 0) : juce::String();
        // The saved file's full path; it may be in any script, which is why drawCellText picks a
        // font for each text.
        case 26: return document != nullptr ? document->getFile().getFullPathName() : juce::String();
        case 27: return environment != nullptr ? addressText (environment->getSceneDataAccessor()) : juce::String();
        case 28: return environment != nullptr ? addressText (globalAccessorOf (*environment)) : juce::String();
        case 29: return environment != nullptr ? addressText (environment->getFileAccessor()) : juce::String();
        case 30: return environment != nullptr ? addressText (environment->getGuiController()) : juce::String();
        case 31: return addressText (objects.fileManager);
        default: return {};
    }
}

int DebugCoreComponent::getNumRows()
{
    return numRows;
}

void DebugCoreComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    // Guards against row numbers outside getRows and shown.
    if (rowNumber < 0 || rowNumber >= numRows)
        return;

    if (columnId == 1)
    {
        const auto& row = getRows()[rowNumber];
        // Example: a level-2 label starts at x 2 * 30 + 5 = 65.
        drawCellText (g, row.label, row.level * 30 + 5, width, height);
    }
    else if (columnId == 2)
    {
        // Values come from shown, filled in timerCallback, so painting asks the source nothing.
        drawCellText (g, shown[(size_t) rowNumber], 5, width, height);
    }
}

void DebugCoreComponent::timerCallback()
{
    // Without a source every row is computed from a default DebugCoreObjects, whose hostExists is
    // false, so every value cell is empty.
    const auto objects = source ? source() : DebugCoreObjects();
    for (int row = 0; row < numRows; ++row)
        shown[(size_t) row] = getValueText (objects, row);
    rereadTable();
}

//==============================================================================
DebugConnectedComponent::DebugConnectedComponent()
    : DebugTablePage ("ConnectedList")
{
    addColumn ("Index", 1, 40);
    addColumn ("Model", 2, 90);
    addColumn ("MIDI IN", 3, 170);
    addColumn ("MIDI OUT", 4, 170);
    addColumn ("Family ID", 5, 60);
    attachTable();
}

juce::String DebugConnectedComponent::getCellText (int row, int columnId)
{
    auto* list = ConnectedDeviceIdList::peek();
    // Without the list every cell is empty, and getNumRows gives 0.
    if (list == nullptr)
        return {};

    DeviceId device;
    {
        // The row is checked and copied under the list's lock, since the count may have changed
        // since getNumRows; the text is built from the copy after the lock is released.
        const juce::ScopedLock listLock (list->getLock());
        if (row < 0 || row >= list->size())
            return {};
        device = list->get (row);
    }

    switch (columnId)
    {
        case 1: return juce::String (row);
        case 2: return getLocalizedDeviceName (device.getModelId());
        case 3: return device.getMidiInName();
        case 4: return device.getMidiOutName();
        // The member code is shown in decimal, unlike the hex numbers of the core page.
        case 5: return juce::String (device.getMemberCode());
        default: return {};
    }
}

int DebugConnectedComponent::getNumRows()
{
    auto* list = ConnectedDeviceIdList::peek();
    if (list == nullptr)
        return 0;

    // The count is read under the same lock that guards the rows.
    const juce::ScopedLock listLock (list->getLock());
    return list->size();
}

void DebugConnectedComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    drawCellText (g, getCellText (rowNumber, columnId), 5, width, height);
}

//==============================================================================
DebugSceneComponent::DebugSceneComponent (DebugCoreSource sourceToUse)
    : DebugTablePage ("SceneParameters"), source (std::move (sourceToUse))
{
    sceneBox.setEditableText (false);
    sceneBox.setJustificationType (juce::Justification::centredLeft);
    // With nothing selected the box shows no text, and the table stays empty.
    sceneBox.setTextWhenNothingSelected ({});
    sceneBox.setTextWhenNoChoicesAvailable ("(no choices)");
    sceneBox.addListener (this);
    addAndMakeVisible (sceneBox);

    table.setName ("new component");
    addColumn ("Offset", 1, 80);
    addColumn ("Value", 2, 200);
    attachTable();
    // Lays out the box and table before the first timer tick.
    resized();
}

DebugSceneComponent::~DebugSceneComponent()
{
    stopTimer();
    sceneBox.removeListener (this);
}

void DebugSceneComponent::refresh()
{
    const auto objects = source ? source() : DebugCoreObjects();
    const auto* document = objects.environment != nullptr ? objects.environment->getDataCenter() : nullptr;
    const auto* scenes = document != nullptr ? document->getSceneSet() : nullptr;
    const int numScenes = scenes != nullptr ? scenes->size() : 0;

    // The box is rebuilt only when the scene count changes, which resets the choice to the first
    // scene; example: three scenes give items "Scene 1" to "Scene 3" with ids 1 to 3.
    if (numScenes != sceneBox.getNumItems())
    {
        sceneBox.clear (juce::dontSendNotification);
        for (int i = 1; i <= numScenes; ++i)
            sceneBox.addItem ("Scene " + juce::String (i), i);
        // Selecting index 0 of an empty box leaves nothing selected, so no table is shown without
        // scenes.
        sceneBox.setSelectedItemIndex (0, juce::dontSendNotification);
    }

    rereadTable();
}

const juce::uint8* DebugSceneComponent::getSelectedSceneBytes (int& size) const
{
    size = 0;
    // The item index counts from 0, matching the scene index passed to getSceneData, while the
    // item ids count from 1.
    const int index = sceneBox.getSelectedItemIndex();
    if (index < 0)
        return nullptr;

    // Fetched afresh on each call, so the table follows the current document and scene.
    const auto objects = source ? source() : DebugCoreObjects();
    const auto* document = objects.environment != nullptr ? objects.environment->getDataCenter() : nullptr;
    const auto* scene = document != nullptr ? document->getSceneData (index) : nullptr;
    if (scene == nullptr)
        return nullptr;

    size = scene->getSize();
    return scene->getData();
}

juce::String DebugSceneComponent::getCellText (int row, int columnId) const
{
    int size = 0;
    const auto* bytes = getSelectedSceneBytes (size);
    // No selected scene, or a row past the scene's size, gives an empty cell.
    if (bytes == nullptr || row < 0 || row >= size)
        return {};

    // Column 1 shows the byte offset and column 2 the byte's unsigned value, both in decimal, 0 to
    // 255 for the value.
    return columnId == 1 ? juce::String (row) : juce::String ((int) bytes[row]);
}

void DebugSceneComponent::resized()
{
    sceneBox.setBounds (8, 8, 200, 24);
    // The box takes y 8 to 32, and the table fills the page from y 41 down.
    table.setBounds (0, 41, getWidth(), getHeight() - 41);
}

int DebugSceneComponent::getNumRows()
{
    int size = 0;
    // Only the size is needed; the returned bytes are ignored.
    getSelectedSceneBytes (size);
    return size;
}

void DebugSceneComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    drawCellText (g, getCellText (rowNumber, columnId), 5, width, height);
}

//==============================================================================
DebugFocusComponent::DebugFocusComponent()
{
    text.setReadOnly (true);
    text.setMultiLine (true, true);
    text.setScrollbarsShown (true);
    text.setCaretVisible (false);
    text.setPopupMenuEnabled (false);
    addAndMakeVisible (text);

    setSize (debug_pages::pageWidth, debug_pages::pageHeight);
    refresh();
    startTimer (debug_pages::refreshMilliseconds);
}

DebugFocusComponent::~DebugFocusComponent()
{
    stopTimer();
}

void DebugFocusComponent::refresh()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // The report is rebuilt only when focus moves to another component; while nothing has focus
    // the last report stays.
    if (focused == nullptr || focused == lastFocused.getComponent())
        return;

    lastFocused = focused;

    juce::String report = "<" + focused->getName() + ">\r\n";

    // The command manager's default target is named only when it is a component.
    if (auto* target = dynamic_cast<juce::Component*> (juce::ApplicationCommandManager::findDefaultComponentTarget()))
        report << "Focused: " << target->getName() << "\r\n";

    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        report << "Modal: " << modal->getName() << "\r\n";

    // Replacing the whole text each time keeps the report to the last focus change only.
    text.setText (report, false);
}

void DebugFocusComponent::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
}

void DebugFocusComponent::resized()
{
    text.setBounds (getLocalBounds());
}

//==============================================================================
DebugLogComponent::DebugLogComponent()
{
    clearButton.setButtonText ("clear logs");
    clearButton.addListener (this);
    addAndMakeVisible (clearButton);

    setUpList (list);
    addAndMakeVisible (list);

    setSize (debug_pages::pageWidth, debug_pages::pageHeight);
    startTimer (debug_pages::refreshMilliseconds);
}

DebugLogComponent::~DebugLogComponent()
{
    stopTimer();
    clearButton.removeListener (this);
}

void DebugLogComponent::refresh()
{
    // Picks up new log lines before the view scrolls.
    list.updateContent();
    repaint();
    list.repaint();
    // The newest line stays in view.
    list.scrollToEnsureRowIsOnscreen (getNumRows());
}

void DebugLogComponent::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
}

void DebugLogComponent::resized()
{
    clearButton.setBounds (8, 8, 80, 24);
    list.setBounds (0, 40, getWidth(), getHeight() - 40);
}

int DebugLogComponent::getNumRows()
{
    auto* logger = DebugLogger::peek();
    // Without a logger the list is empty.
    return logger != nullptr ? logger->getNumLines() : 0;
}

void DebugLogComponent::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool)
{
    // The log never shows a selection, only the alternating row fill.
    paintRow (g, rowNumber, false, false);

    auto* logger = DebugLogger::peek();
    if (logger == nullptr)
        return;

    // A line may name a file, in any language.
    const auto line = logger->getLine (rowNumber);
    g.setColour (textColour);
    g.setFont (getFontForText (juce::Font (debugTextHeight, juce::Font::plain), line));
    // Drawn one pixel short of the row height.
    g.drawText (line, 0, 0, width, height - 1, juce::Justification::centredLeft, true);
}

void DebugLogComponent::buttonClicked (juce::Button* button)
{
    if (button != &clearButton)
        return;

    // After clearing, the list is reread at once instead of at the next timer tick.
    if (auto* logger = DebugLogger::peek())
        logger->clear();

    list.updateContent();
    repaint();
    list.repaint();
}
