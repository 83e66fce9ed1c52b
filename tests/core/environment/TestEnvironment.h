/*
 * Sets up the process-wide services a device environment needs and tears them down in reverse
 * order. These are resource strings in a chosen language, the message engine, the supported
 * models, the connected-device list, a clipboard kept inside the process, and the current undo
 * manager. open installs a built environment as the current one. close unregisters it, destroys it
 * and clears the undo history, so each open starts with empty history. buildEnvironment assembles
 * the test model with its Center, accessors and Gui, and leaves the remaining object slots empty.
 */
#pragma once

// The shared services and an open test-model environment, as Host would have
// them, with the clipboard kept inside the process.

#include "TestModel.h"

#include "core/MessageEngine.h"
#include "core/clipboard/CVWBClipboard.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "models/kit/ModelAssembly.h"
#include "platform/clipboard/ClipboardStore.h"

#include <juce_data_structures/juce_data_structures.h>

namespace test_model
{
    inline DeviceId connectedDevice (const juce::String& in = "Port In", const juce::String& out = "Port Out")
    {
        return DeviceId (modelId, true, 1, in, 2, out, 1, 0, 0);
    }

    inline std::unique_ptr<DeviceEnvironment> buildEnvironment (const DeviceId& id = connectedDevice())
    {
        return assembleModelEnvironment<Center, Accessor, GlobalAccessor, NoModelObject, Gui, NoModelObject, NoModelObject> (id, "Q2050ParameterStrings");
    }

    class Services
    {
    public:
        explicit Services (const juce::String& language = "en")
        {
            // The factories are set before acquire because acquire builds each object from them;
            // the destructor clears them only after the last release.
            CVWBResource::setFactoryForTesting ([language] { return new CVWBResource (language); });
            CVWBClipboard::setFactoryForTesting ([] { return new CVWBClipboard (platform::createProcessClipboard()); });
            CVWBResource::acquire();
            MessageEngine::acquire();
            SupportedModels::acquire();
            ConnectedDeviceIdList::acquire();
            CVWBClipboard::acquire();
            setCurrentUndoManager (&undoManager);
        }

        ~Services()
        {
            close();
            setCurrentUndoManager (nullptr);
            CVWBClipboard::release();
            ConnectedDeviceIdList::release();
            SupportedModels::release();
            MessageEngine::release();
            CVWBResource::release();
            CVWBClipboard::setFactoryForTesting (nullptr);
            CVWBResource::setFactoryForTesting (nullptr);
        }

        /** Opens an environment as Host does: the history starts empty. */
        DeviceEnvironment& open (std::unique_ptr<DeviceEnvironment> newEnvironment)
        {
            close();
            environment = std::move (newEnvironment);
            setCurrentDeviceEnvironment (environment.get());
            return *environment;
        }

        void close()
        {
            // The environment is unregistered before it is destroyed, so the current pointer never
            // refers to a freed environment.
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            undoManager.clearUndoHistory();
        }

        DataCenter& data() { return *environment->getDataCenter(); }
        SceneData& scene (int index) { return *data().getSceneData (index); }
        CVWBClipboard& clipboard() { return *CVWBClipboard::peek(); }
        GuiController& gui() { return *environment->getGuiController(); }

        void select (const std::vector<int>& indices)
        {
            gui().getSelection()->clear();
            for (auto i : indices)
                gui().getSelection()->select (i);
        }

        // The juce::UndoManager limits: it stores at most 30000 units while always keeping at
        // least 30 transactions.
        juce::UndoManager undoManager { 30000, 30 };
        std::unique_ptr<DeviceEnvironment> environment;
    };
}
