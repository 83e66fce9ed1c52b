/*
 * Implements the environment that owns one model's objects and the edit state the views share, and
 * runs the Edit menu's operations through the clipboard and the current undo manager. Parameter
 * operations walk the selected controllers with forEachSelectedController and turn each into a
 * parameter block; scene operations move the raw bytes of the current scene. Each edit that
 * changes scene data performs undo actions inside a newly begun transaction, so one menu command
 * becomes one undo step. The environment also listens to the MessageEngine and re-binds its
 * DeviceId when the connected-device list changes.
 */
#include "core/environment/DeviceEnvironment.h"

#include "core/MessageEngine.h"
#include "core/clipboard/CVWBClipboard.h"
#include "core/data/DataCenter.h"
#include "core/data/ParameterBlock.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/StringTable.h"
#include "core/roles/ConnectionManager.h"
#include "core/roles/FileAccessor.h"
#include "core/roles/GlobalDataAccessor.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/GuiController.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/roles/SysExGenerator.h"
#include "core/undo/UndoActions.h"

#include <algorithm>
#include <optional>

// Defined out of line, where the owned types are complete, because unique_ptr needs their full
// definitions to delete them, and move assignment deletes the previous objects.
DeviceEnvironment::ModelObjects::ModelObjects() = default;
DeviceEnvironment::ModelObjects::ModelObjects (ModelObjects&&) noexcept = default;
DeviceEnvironment::ModelObjects& DeviceEnvironment::ModelObjects::operator= (ModelObjects&&) noexcept = default;

// The explicit resets keep this order even if the members are reordered in the struct; resetting
// an already moved-from pointer does nothing.
DeviceEnvironment::ModelObjects::~ModelObjects()
{
    // The order the model's objects expect: users of the string table and of
    // the data go before them.
    sysExGenerator.reset();
    stringTable.reset();
    connectionManager.reset();
    guiController.reset();
    fileAccessor.reset();
    globalParameterDataAccessor.reset();
    globalDataAccessor.reset();
    sceneDataAccessor.reset();
    dataCenter.reset();
}

// Delegates with empty ModelObjects, so every object getter returns null and the scene queries
// give 0 or null.
DeviceEnvironment::DeviceEnvironment (const DeviceId& id)
    : DeviceEnvironment (id, ModelObjects())
{
}

DeviceEnvironment::DeviceEnvironment (const DeviceId& id, ModelObjects modelObjects)
    : deviceId (id), objects (std::move (modelObjects))
{
    // The environment is registered only if a MessageEngine exists at construction; the destructor
    // checks again before removing it.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

DeviceEnvironment::~DeviceEnvironment()
{
    // Unregistering in the body comes before the members are destroyed, so no message reaches the
    // environment while its objects are being deleted.
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

// Each getter hands out the owned object without giving up ownership; the pointer is valid only
// while this environment lives.
DataCenter* DeviceEnvironment::getDataCenter() const noexcept { return objects.dataCenter.get(); }
SceneDataAccessor* DeviceEnvironment::getSceneDataAccessor() const noexcept { return objects.sceneDataAccessor.get(); }
GlobalDataAccessor* DeviceEnvironment::getGlobalDataAccessor() const noexcept { return objects.globalDataAccessor.get(); }
GlobalParameterDataAccessor* DeviceEnvironment::getGlobalParameterDataAccessor() const noexcept { return objects.globalParameterDataAccessor.get(); }
FileAccessor* DeviceEnvironment::getFileAccessor() const noexcept { return objects.fileAccessor.get(); }
GuiController* DeviceEnvironment::getGuiController() const noexcept { return objects.guiController.get(); }
ConnectionManager* DeviceEnvironment::getConnectionManager() const noexcept { return objects.connectionManager.get(); }
StringTable* DeviceEnvironment::getStringTable() const noexcept { return objects.stringTable.get(); }
SysExGenerator* DeviceEnvironment::getSysExGenerator() const noexcept { return objects.sysExGenerator.get(); }

void DeviceEnvironment::setParameterType (int parameterType)
{
    // Unlike setCurrentScene, no sender is given with this message.
    parameterTypeId = parameterType;
    ::postMessage (new Message4Param (MessageType::documentChanged));
}

void DeviceEnvironment::setEditType (int editType)
{
    editTypeId = editType;
    // The page is shown through the handler Host registered; with none set, only the stored value
    // changes.
    showEditPageOfType (editType);
}

int DeviceEnvironment::getCurrentScene() const
{
    // Without a data centre, as in the step sequencer's environment, the scene is 0.
    return objects.dataCenter != nullptr ? objects.dataCenter->getCurrentScene() : 0;
}

void DeviceEnvironment::setCurrentScene (int sceneIndex)
{
    // Nothing is stored or posted without a data centre, so the index is not kept anywhere.
    if (objects.dataCenter == nullptr)
        return;
    objects.dataCenter->setCurrentScene (sceneIndex);
    ::postMessage (new Message4Param (MessageType::documentChanged), this);
}

SceneData* DeviceEnvironment::getCurrentSceneData() const
{
    // These queries forward to the data centre and give null without one.
    return objects.dataCenter != nullptr ? objects.dataCenter->getCurrentSceneData() : nullptr;
}

SceneData* DeviceEnvironment::getSceneData (int sceneIndex) const
{
    return objects.dataCenter != nullptr ? objects.dataCenter->getSceneData (sceneIndex) : nullptr;
}

GlobalData* DeviceEnvironment::getGlobalData() const
{
    return objects.dataCenter != nullptr ? objects.dataCenter->getGlobalData() : nullptr;
}

//==============================================================================
juce::String DeviceEnvironment::getParameterFormatName() const
{
    // The model name is localised, so the clipboard format name, and with it the format, depends
    // on the user's language.
    return getLocalizedDeviceName (deviceId.getModelId()) + " - " + "SceneParameter";
}

juce::String DeviceEnvironment::getSceneFormatName() const
{
    return getLocalizedDeviceName (deviceId.getModelId()) + " - " + "SceneData";
}

bool DeviceEnvironment::forEachSelectedController (const std::function<void (const ParameterInformation&)>& visit) const
{
    auto* gui = getGuiController();
    // All conditions are checked up front, so the visitors need no null checks of their own;
    // collectSelectedBlocks relies on the accessor and the current scene being non-null.
    if (gui == nullptr || gui->getSelection() == nullptr || getSceneDataAccessor() == nullptr || getCurrentSceneData() == nullptr)
        return false;

    for (int i = 0; i < gui->getNumControllers(); ++i)
        if (auto* controller = gui->getController (i); controller != nullptr && gui->getSelection()->isSelected (i))
            visit (*controller);
    return true;
}

bool DeviceEnvironment::collectSelectedBlocks (ParameterBlockSet& blocks, juce::UndoManager* resetInto)
{
    auto* accessor = getSceneDataAccessor();
    const auto* scene = getCurrentSceneData();
    // The scene index is read once before the walk, so every reset targets the same scene.
    const auto sceneIndex = getCurrentScene();

    return forEachSelectedController ([&] (const ParameterInformation& controller) {
        // The block is read before its reset is performed, so it holds the values from before a
        // cut.
        blocks.add (accessor->getParameterBlock (scene, controller));
        // With a null undo manager the walk only collects, as copy needs.
        if (resetInto != nullptr)
            resetInto->perform (new InitializeBlockAction (sceneIndex, controller), "CutParameter");
    });
}

void DeviceEnvironment::putParameterBlocks (const ParameterBlockSet& blocks) const
{
    auto* clipboard = CVWBClipboard::peek();
    // An empty set puts nothing, so the clipboard keeps what it held.
    if (clipboard == nullptr || blocks.size() == 0)
        return;

    const auto data = blocks.toClipboardData();
    // Serialised data of size 0 is likewise never put.
    if (data.getSize() > 0)
        clipboard->SetData (getParameterFormatName(), data);
}

void DeviceEnvironment::copyParameters()
{
    ParameterBlockSet blocks;
    // With no selection nothing is put, and the clipboard is left as it was.
    if (collectSelectedBlocks (blocks, nullptr))
        putParameterBlocks (blocks);
}

void DeviceEnvironment::cutParameters()
{
    auto* undoManager = getCurrentUndoManager();
    if (undoManager == nullptr)
        return;

    // Nothing is performed without a selection, so no empty step remains.
    undoManager->beginNewTransaction ("CutParameters");
    ParameterBlockSet blocks;
    // Passing the undo manager makes each block reset right after it is read, inside the
    // transaction begun above.
    if (collectSelectedBlocks (blocks, undoManager))
        putParameterBlocks (blocks); // the values from before the cut
}

void DeviceEnvironment::clearParameters()
{
    auto* undoManager = getCurrentUndoManager();
    if (undoManager == nullptr)
        return;

    // This transaction and its actions get no name, unlike the other operations here.
    undoManager->beginNewTransaction();
    const auto sceneIndex = getCurrentScene();
    forEachSelectedController ([&] (const ParameterInformation& controller) {
        undoManager->perform (new InitializeBlockAction (sceneIndex, controller));
    });
}

void DeviceEnvironment::pasteParameters()
{
    auto* undoManager = getCurrentUndoManager();
    auto* clipboard = CVWBClipboard::peek();
    // The empty visitor only tests for the GUI controller, selection, accessor and current scene
    // before the clipboard is read.
    if (undoManager == nullptr || clipboard == nullptr || ! forEachSelectedController ([] (const auto&) {}))
        return;

    const auto format = getParameterFormatName();
    juce::MemoryBlock data;
    // A missing format or a failed read returns before any transaction is begun.
    if (! clipboard->IsFormatAvailable (format) || ! clipboard->GetData (format, data))
        return;

    // The text ends at its zero byte or at the end of the block, whichever
    // comes first; text that does not parse gives no blocks.
    auto blocks = ParameterBlockSet::fromClipboardData (data);
    // An empty result also returns before a transaction begins.
    if (blocks.size() == 0)
        return;

    undoManager->beginNewTransaction ("PasteBlockData");
    const auto sceneIndex = getCurrentScene();
    forEachSelectedController ([&] (const ParameterInformation& controller) {
        // Blocks are used in their stored order, each once, on controllers of
        // their edit type; where they came from does not matter. Blocks left
        // over are dropped.
        for (int b = 0; b < blocks.size(); ++b)
        {
            ParameterBlockData block;
            // Example: blocks of types 2, 5, 2 and three selected controllers of type 2 give the
            // first block to the first controller and the third to the second; the third
            // controller gets nothing.
            blocks.get (block, b);
            // A block of another edit type is never applied; a controller with no fitting block
            // stays unchanged.
            if (block.editType != controller.editType)
                continue;

            undoManager->perform (new SetBlockDataAction (sceneIndex, block, controller), "SetBlockData");
            // Removing the block means it is used once, and the return ends this controller's
            // search, so each controller takes at most one block.
            blocks.remove (b);
            return;
        }
    });
}

//==============================================================================
bool DeviceEnvironment::putCurrentScene() const
{
    auto* clipboard = CVWBClipboard::peek();
    auto* scene = getCurrentSceneData();
    // A scene without a data buffer puts nothing and reports false.
    if (clipboard == nullptr || scene == nullptr || scene->getData() == nullptr)
        return false;

    // The whole scene buffer of getSize bytes goes to the clipboard as it is.
    const juce::MemoryBlock bytes (scene->getData(), (size_t) scene->getSize());
    return clipboard->SetData (getSceneFormatName(), bytes);
}

void DeviceEnvironment::copySceneData()
{
    // The result of the put is not used.
    putCurrentScene();
}

void DeviceEnvironment::cutSceneData()
{
    auto* undoManager = getCurrentUndoManager();
    if (undoManager == nullptr || CVWBClipboard::peek() == nullptr || getCurrentSceneData() == nullptr)
        return;

    undoManager->beginNewTransaction ("CutSceneData");
    // The scene is put before it is reset, so the clipboard holds its contents from before the
    // cut; the reset is performed whatever the put returns.
    putCurrentScene();
    undoManager->perform (new InitializeSceneDataAction (getCurrentScene()), "CutSceneData");
}

void DeviceEnvironment::clearSceneData()
{
    auto* undoManager = getCurrentUndoManager();
    if (undoManager == nullptr || CVWBClipboard::peek() == nullptr)
        return;

    undoManager->beginNewTransaction ("ClearSceneData");
    undoManager->perform (new InitializeSceneDataAction (getCurrentScene()), "ClearSceneData");
}

void DeviceEnvironment::pasteSceneData()
{
    auto* undoManager = getCurrentUndoManager();
    auto* clipboard = CVWBClipboard::peek();
    if (undoManager == nullptr || clipboard == nullptr || objects.dataCenter == nullptr || getCurrentSceneData() == nullptr)
        return;

    const auto format = getSceneFormatName();
    juce::MemoryBlock data;
    if (! clipboard->IsFormatAvailable (format) || ! clipboard->GetData (format, data))
        return;

    // A fresh scene from the data centre supplies the defaults for any bytes the clipboard block
    // does not cover.
    auto scene = objects.dataCenter->createSceneData();
    if (scene == nullptr || scene->getData() == nullptr)
        return;

    // At most the scene's size; a shorter block leaves the rest at the defaults.
    const auto count = std::min ((size_t) scene->getSize(), data.getSize());
    if (count > 0)
        std::copy_n (static_cast<const juce::uint8*> (data.getData()), count, scene->getData());

    // The transaction begins only after the new scene is ready, so every early return above leaves
    // no empty undo step.
    undoManager->beginNewTransaction ("PasteSceneData");
    undoManager->perform (new SetSceneDataAction (getCurrentScene(), *scene), "PasteSceneData");
}

//==============================================================================
void DeviceEnvironment::handleMessage (const juce::Message& message)
{
    // Only a Message4Param of type deviceListChanged is acted on; every other message is ignored.
    if (const auto* m = dynamic_cast<const Message4Param*> (&message); m != nullptr && m->type == MessageType::deviceListChanged)
        onMidiDeviceChanged();
}

void DeviceEnvironment::onMidiDeviceChanged()
{
    juce::Logger::writeToLog ("DeviceEnvironment::onMidiDeviceChanged");

    auto* list = ConnectedDeviceIdList::peek();
    // Without a connected-device list the DeviceId is left as it is.
    if (list == nullptr)
        return;

    // The scan writes the list from its own thread; hold it across the walk.
    const juce::ScopedLock lock (list->getLock());

    // A connected device only checks that it is still listed; it never switches to another entry.
    if (deviceId.isConnected())
    {
        if (list->containsDevice (deviceId))
        {
            juce::Logger::writeToLog ("Not changed..");
        }
        else
        {
            deviceId.markDisconnected();
            juce::Logger::writeToLog ("Connected -> Disconnected");
        }
        return;
    }

    // Returns a copy of the first entry that matches, in list order, or nothing; it runs under the
    // lock taken above.
    auto firstEntry = [list] (auto&& matches) -> std::optional<DeviceId> {
        for (int i = 0; i < list->size(); ++i)
            if (auto entry = list->get (i); matches (entry))
                return entry;
        return std::nullopt;
    };

    // Model and ports are tried before model alone. Example: with list entries A on port 2 and A
    // on port 1, a disconnected A on port 1 binds to the second entry; without a port 1 entry it
    // binds to the first. With no entry of its model the id stays disconnected.
    if (auto same = firstEntry ([this] (const DeviceId& entry) { return entry.equalsModelAndPorts (deviceId); }))
    {
        // The whole DeviceId is replaced by the listed entry, not just its connection state.
        deviceId = *same;
        juce::Logger::writeToLog ("Connected (that have connected before)");
    }
    else if (auto sameModel = firstEntry ([this] (const DeviceId& entry) { return entry.equalsModel (deviceId); }))
    {
        deviceId = *sameModel;
        juce::Logger::writeToLog ("Connected (new)");
    }
}
