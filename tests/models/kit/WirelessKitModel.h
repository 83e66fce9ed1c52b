#pragma once

// A model made of the kit alone, sized as the latest family's keyboards
// (eight scenes of 240 bytes, 128 bytes of global data): what the kit gives
// those models before any of them is built. Its scene keeps a 12-byte name
// at 0 (eleven characters, the factory's eleven blanks and a zero byte) and
// a wireless controller (type 1) whose parameters 2 to 27 are the 26 bytes
// of a device name at 208; its global data keep a 26-byte device name at 8
// ("Brasko Studio" and zero bytes), the global channel, the clock source,
// the tempo in tenths of BPM (low byte at 57, high at 58), a pad
// sensitivity shown from 1, an octave offset kept as 64 + offset, and a
// flag no page shows.

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "models/kit/StandardData.h"
#include "models/kit/TableAccessor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <vector>

namespace wireless_model
{
    inline constexpr const ModelTraits& traits = model_traits::q2110;

    inline constexpr int sceneSize = 240, globalSize = 128;
    inline constexpr int sceneNameOffset = 0, sceneNameLength = 12;

    inline constexpr int wireless = 1; ///< controller type of the wireless settings
    inline constexpr int autoPowerOff = 0, batteryType = 1, firstNameCharacter = 2;
    inline constexpr int deviceNameInScene = 208, deviceNameLength = 26;

    inline constexpr int deviceNameInGlobal = 8;

    /** Global group 0's parameters. */
    enum GlobalParameter {
        channel = 0,
        clockSource = 1,
        tempoLow = 2,
        tempoHigh = 3,
        sensitivity = 4,
        octave = 5,
        hiddenFlag = 6
    };
    inline constexpr int channelByte = 0, clockByte = 56, tempoLowByte = 57, tempoHighByte = 58;
    inline constexpr int sensitivityByte = 52, octaveByte = 40, hiddenFlagByte = 72;

    inline const std::array<juce::uint8, sceneSize>& sceneImage()
    {
        static const auto image = [] {
            std::array<juce::uint8, sceneSize> bytes {};
            for (int i = 0; i < 11; ++i)
                bytes[(size_t) i] = 0x20;
            bytes[234] = 1; // auto power off enabled
            return bytes;
        }();
        return image;
    }

    inline const std::array<juce::uint8, globalSize>& globalImage()
    {
        static const auto image = [] {
            std::array<juce::uint8, globalSize> bytes {};
            bytes.fill (0xff);
            const char name[] = "Brasko Studio";
            for (int i = 0; i < deviceNameLength; ++i)
                bytes[(size_t) (deviceNameInGlobal + i)] = i < 13 ? (juce::uint8) name[i] : 0;
            bytes[channelByte] = 0;
            bytes[octaveByte] = 0x40;
            bytes[sensitivityByte] = 0;
            bytes[clockByte] = 0;
            bytes[tempoLowByte] = 0xb0;
            bytes[tempoHighByte] = 0x04;
            bytes[hiddenFlagByte] = 0x5a;
            return bytes;
        }();
        return image;
    }

    inline const std::vector<ParameterTableEntry>& wirelessRows()
    {
        static const auto rows = [] {
            std::vector<ParameterTableEntry> r {
                { 0, 234, 0, 0xff, 0, 1, 0, 3, "OnOff" },
                { 1, 235, 0, 0xff, 0, 1, 0, 3, "Battery" },
            };
            for (int i = 0; i < deviceNameLength; ++i)
                r.push_back ({ 2 + i, deviceNameInScene + i, 0, 0xff, 0, 127, 0, 2, "Ascii" });
            return r;
        }();
        return rows;
    }

    inline const ParameterTableEntry commonRows[] {
        { 0, 12, 0, 0xff, 0, 15, 0, 1, "MidiCh" },
    };

    inline const ParameterTableEntry globalRows[] {
        { 0, channelByte, 0, 0xff, 0, 15, 0, 1, "MidiCh" },
        { 1, clockByte, 0, 0xff, 0, 3, 0, 3, "ClockSource" },
        { 2, tempoLowByte, 0, 0xff, 0, 127, 0, 3, "Value" },
        { 3, tempoHighByte, 0, 0xff, 0, 127, 0, 3, "Value" },
        { 4, sensitivityByte, 0, 0xff, 0, 2, 0, 1, "Value" },
        { 5, octaveByte, 0, 0xff, -2, 2, 64, 1, "Value" },
        { 6, hiddenFlagByte, 0, 0xff, 0, 1, 0, 3, "OnOff" },
    };

    class Scene : public ImageSceneData
    {
    public:
        Scene() : ImageSceneData (sceneImage()) {}
    };

    class Global : public ImageGlobalData
    {
    public:
        Global() : ImageGlobalData (globalImage()) {}
    };

    inline std::unique_ptr<DeviceEnvironment> buildEnvironment()
    {
        DeviceEnvironment::ModelObjects objects;
        objects.dataCenter = std::make_unique<StandardDataCenter> (traits, ModelImages { sceneImage(), globalImage() });

        auto sceneTable = std::make_unique<StandardParameterTable> (std::vector<ControllerTypeLayout> {
            { commonRows, 1, 0, 0 },
            { wirelessRows(), 1, 0, 0 },
        });
        objects.sceneDataAccessor = std::make_unique<TableSceneDataAccessor> (
            traits, std::move (sceneTable), std::make_unique<Scene>(), nullptr,
            TableAccessorRules { {}, {}, NameField { sceneNameOffset, sceneNameLength, true, true } });

        auto globalTable = std::make_unique<StandardParameterTable> (std::vector<ControllerTypeLayout> { { globalRows, 1, 0, 0 } });
        objects.globalParameterDataAccessor = std::make_unique<TableGlobalParameterDataAccessor> (
            traits, std::move (globalTable), std::make_unique<Global>(), nullptr,
            TableAccessorRules { {}, {}, NameField { deviceNameInGlobal, deviceNameLength, true, true } });

        return std::make_unique<DeviceEnvironment> (DeviceId (traits.modelId, false, 0, {}, 0, {}, 0, 0, 0), std::move (objects));
    }

    /** The model's environment opened as the current one, with an undo
        manager and the message engine, as the application has them. */
    class OpenModel
    {
    public:
        OpenModel()
        {
            MessageEngine::acquire();
            environment = buildEnvironment();
            setCurrentDeviceEnvironment (environment.get());
            setCurrentUndoManager (&undoManager);
        }

        ~OpenModel()
        {
            setCurrentUndoManager (nullptr);
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            MessageEngine::release();
        }

        DataCenter& document() { return *environment->getDataCenter(); }
        SceneData& scene (int index = 0) { return *document().getSceneData (index); }
        GlobalData& global() { return *document().getGlobalData(); }

        std::vector<juce::uint8> bytes (const Data& data, int offset, int length) const
        {
            return { data.getData() + offset, data.getData() + offset + length };
        }

        juce::UndoManager undoManager { 30000, 30 };
        std::unique_ptr<DeviceEnvironment> environment;
    };
}
