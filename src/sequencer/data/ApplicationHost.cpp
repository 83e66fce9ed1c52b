/*
 * Implements the host's shared state: each selection or mapping change stores the value, then runs
 * its listeners in registration order through callEach, and view calls reach the main component
 * only when one is set. The window title is built from the file proxy's name and the
 * unsaved-change test, and reaches the window through a handler held in a function-local static,
 * so it outlives every host and may be installed before one exists.
 */
#include "sequencer/data/ApplicationHost.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "sequencer/files/FileProxy.h"

#include <juce_data_structures/juce_data_structures.h>

namespace plavion_editor::q2150
{
    namespace
    {
        std::function<void (const juce::String&)>& titleHandler()
        {
            static std::function<void (const juce::String&)> handler;
            return handler;
        }

        template <typename Function>
        void addTo (std::vector<Function>& listeners, Function listener)
        {
            // An empty listener would throw when called; refuse it here.
            jassert (listener != nullptr);
            if (listener != nullptr)
                listeners.push_back (std::move (listener));
        }

        template <typename Function, typename... Args>
        void callEach (const std::vector<Function>& listeners, Args... args)
        {
            // By index and through a copy: a listener may add another one,
            // which can move the list.
            for (size_t i = 0; i < listeners.size(); ++i)
            {
                // size() is read again on each pass, so a listener added during the loop is called
                // in that same pass.
                const auto listener = listeners[i];
                listener (args...);
            }
        }
    }

    //==============================================================================
    void SelectionValue::set (int newValue)
    {
        // Stored before the listeners run, so a listener that calls get() sees the new value.
        value = newValue;
        callEach (listeners, value);
    }

    void SelectionValue::addListener (std::function<void (int)> listener)
    {
        addTo (listeners, std::move (listener));
    }

    //==============================================================================
    ApplicationHost::ApplicationHost() = default;
    ApplicationHost::~ApplicationHost() = default;

    void ApplicationHost::setMappingSlot (int slot)
    {
        mappingSlot = slot;
        callEach (mappingSlotListeners, mappingSlot);
    }

    void ApplicationHost::addMappingSlotListener (std::function<void (int)> listener)
    {
        addTo (mappingSlotListeners, std::move (listener));
    }

    void ApplicationHost::setKnobBank (int bank)
    {
        knobBank = bank;
        callEach (knobBankListeners, knobBank);
    }

    void ApplicationHost::addKnobBankListener (std::function<void (int)> listener)
    {
        addTo (knobBankListeners, std::move (listener));
    }

    void ApplicationHost::addMappingDataListener (std::function<void()> listener)
    {
        addTo (mappingDataListeners, std::move (listener));
    }

    void ApplicationHost::notifyMappingDataChanged()
    {
        callEach (mappingDataListeners);
    }

    void ApplicationHost::setMainComponent (EditorView* component)
    {
        mainComponent = component;
        // Runs on every call, also when component is null.
        controlEditor.attachToHost (*this);
    }

    int ApplicationHost::getCurrentPage() const
    {
        // -1 also covers the time before a main component is set and after it is cleared.
        return mainComponent != nullptr ? mainComponent->getCurrentPage() : -1;
    }

    void ApplicationHost::notifyView (void (EditorView::*method)()) const
    {
        if (mainComponent != nullptr)
            (mainComponent->*method)();
    }

    control::Q2150_ControlEditor* ApplicationHost::peekControlEditor()
    {
        auto* host = peekInstance();
        return host != nullptr ? &host->controlEditor : nullptr;
    }

    void ApplicationHost::postTitleUpdate() const
    {
        if (mainComponent != nullptr)
            mainComponent->postTitleUpdate();
        else
            updateWindowTitle();
    }

    void resetControlSelection()
    {
        if (auto* host = ApplicationHost::peekInstance())
        {
            host->controlEditor.emptySelection();
            host->controlEditor.forgetClipboard();
        }
    }

    bool ApplicationHost::hasUnsavedChanges() const
    {
        const auto* undo = getCurrentUndoManager();
        // canUndo makes any undoable edit count: after one edit and its undo there is nothing to
        // undo, so the mark goes unless a flag is set.
        return (undo != nullptr && undo->canUndo()) || isChanged() || isItemLoaded();
    }

    //==============================================================================
    bool ApplicationHost::isMidiPortPairConfigured()
    {
        // With the manual setting on, only the preferred names count: an empty one gives false,
        // and the device's names are not consulted.
        if (const auto* preferences = PreferencesData::peek(); preferences != nullptr && preferences->getMidiPortManualSetting())
            return preferences->getMidiInPortName().isNotEmpty() && preferences->getMidiOutPortName().isNotEmpty();

        if (const auto* environment = getCurrentDeviceEnvironment())
        {
            const auto deviceId = environment->getDeviceId();
            return deviceId.getMidiInName().isNotEmpty() && deviceId.getMidiOutName().isNotEmpty();
        }

        // No manual setting and no device environment: no pair.
        return false;
    }

    juce::String ApplicationHost::makeWindowTitle() const
    {
        const auto* proxy = data::file::FileProxy::getInstance();
        auto fileName = proxy != nullptr ? proxy->getFileName() : juce::String();
        // A missing proxy and a proxy with no file name both give the translated "Untitled".
        if (fileName.isEmpty())
            fileName = TRANS ("Untitled");

        juce::String title ("TELM PLAVION Editor - ");
        title << fileName;

        // So an unsaved new file reads "TELM PLAVION Editor - Untitled *", with Untitled
        // translated.
        if (hasUnsavedChanges())
            title << " *";

        return title;
    }

    void ApplicationHost::updateWindowTitle() const
    {
        // An empty handler sets no title, and makeWindowTitle is then not even built.
        if (const auto& handler = titleHandler())
            handler (makeWindowTitle());
    }

    void ApplicationHost::setWindowTitleHandler (std::function<void (const juce::String&)> handler)
    {
        // Replaces any earlier handler; an empty one turns title updates off.
        titleHandler() = std::move (handler);
    }
}
