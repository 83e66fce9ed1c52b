// The emulator on the in-process MIDI backend, driven through the editor's
// port object as the device commands drive a real controller.

#include "InProcessDevice.h"
#include "ControllerMemory.h"
#include "HexBytes.h"
#include "midi/CVWBMidi.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace
{

    using emulator::InProcessDevice;
    using emulator_test::concat;
    using emulator_test::hex;
    using emulator_test::packedAllOnes;
    using platform::midi::EmulatedMidiBackend;
    using Bytes = std::vector<std::uint8_t>;

    /** Collects the SysEx messages a port object hears (on its port thread). */
    class Recorder final : public CVWBMidiListener
    {
    public:
        // Runs on the port thread. The copy is made under the lock, and the waiter is notified
        // after the lock is released.
        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                received.emplace_back (message.GetData (0), message.GetData (0) + message.length);
            }
            arrived.notify_all();
        }

        // Waits at most hangMilliseconds. On timeout it returns what arrived, so callers must
        // check the size.
        std::vector<Bytes> waitFor (std::size_t count)
        {
            std::unique_lock<std::mutex> guard (lock);
            // The predicate guards against spurious wake-ups and against messages that arrived
            // before the wait began.
            arrived.wait_for (guard, std::chrono::milliseconds (test_support::hangMilliseconds), [&] { return received.size() >= count; });
            return received;
        }

    private:
        std::mutex lock;
        std::condition_variable arrived;
        std::vector<Bytes> received;
    };

    class InProcessDeviceTest : public ::testing::Test
    {
    protected:
        // Listeners are removed first so that no callback reaches the recorder while the ports
        // close.
        void TearDown() override
        {
            port.RemoveAllListeners();
            port.MidiInClose();
            port.MidiOutClose();
            port.Destroy();
        }

        // The device's output port is the editor's input, which is why the input is opened by
        // getEditorInputName.
        bool open (const InProcessDevice& device)
        {
            port.Create ("InProcessDeviceTest");
            port.AddListener (&recorder);
            return port.MidiInOpenByName (device.getEditorInputName())
                && port.MidiOutOpenByName (device.getEditorOutputName());
        }

        bool send (const Bytes& bytes)
        {
            return port.Send (CVWBMidiMessage (bytes.data(), static_cast<juce::uint32> (bytes.size()), nullptr));
        }

        // Members are built in declaration order, so the backend and scopedBackend exist before
        // the port is created in open.
        std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend scopedBackend { backend };
        Recorder recorder;
        CVWBMidi port;
    };

    TEST_F (InProcessDeviceTest, TheEditorsPortTalksToTheDevice)
    {
        InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2010"));
        EXPECT_EQ (device.getEditorInputName(), "Brasko MIDI 1 Out");
        EXPECT_EQ (device.getEditorOutputName(), "Brasko MIDI 1 In");
        ASSERT_TRUE (open (device));

        // A standard MIDI identity request, then a scene dump of 256 packed FF bytes, then a
        // further request. Each should get one reply, in order.
        ASSERT_TRUE (send (hex ("F0 7E 7F 06 01 F7")));
        ASSERT_TRUE (send (concat ({ hex ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40"), packedAllOnes (256), hex ("F7") })));
        ASSERT_TRUE (send (hex ("F0 42 40 00 01 02 00 1F 11 00 F7")));

        const auto replies = recorder.waitFor (3);
        ASSERT_EQ (replies.size(), 3u);
        EXPECT_EQ (replies[0], hex ("F0 7E 00 06 02 42 02 01 00 00 00 00 01 00 F7"));
        EXPECT_EQ (replies[1], hex ("F0 42 40 00 01 02 00 5F 23 F7"));
        EXPECT_EQ (replies[2], hex ("F0 42 40 00 01 02 00 5F 21 F7"));

        // The dump was unpacked and stored as scene 0, and all three messages were recognised.
        EXPECT_EQ (device.getMemoryBlock (emulator::controllerBlocks::scene (0)), Bytes (256, 0xff));
        EXPECT_EQ (device.getReceivedMessageCount(), 3);
        EXPECT_EQ (device.getRecognisedRequestCount(), 3);

        // The whole scene comes back as one message.
        ASSERT_TRUE (send (hex ("F0 42 40 00 01 02 00 1F 10 00 F7")));
        const auto withDump = recorder.waitFor (4);
        ASSERT_EQ (withDump.size(), 4u);
        // The dump of the scene comes back byte for byte as it was sent.
        EXPECT_EQ (withDump[3], concat ({ hex ("F0 42 40 00 01 02 00 7F 7F 02 02 26 40"), packedAllOnes (256), hex ("F7") }));
    }

    TEST_F (InProcessDeviceTest, SettingsChangeBetweenSteps)
    {
        // Channel 2 shows as 0x42 in the requests below. The two names set the editor-side port
        // names.
        InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2110", 2), "Editor In", "Editor Out");
        ASSERT_TRUE (open (device));

        device.changeSettings ([] (emulator::DeviceSettings& settings) { settings.faults.silence = true; });
        ASSERT_TRUE (send (hex ("F0 42 42 00 01 36 01 00 00 12 F7")));
        // Waiting until the silent device has taken the first request keeps the next settings
        // change from reaching it first.
        ASSERT_TRUE (device.waitForReceivedMessages (1, test_support::hangMilliseconds));

        device.changeSettings ([] (emulator::DeviceSettings& settings) {
            settings.faults.silence = false;
            settings.mode = 1;
        });
        EXPECT_EQ (device.getSettings().mode, 1);
        ASSERT_TRUE (send (hex ("F0 42 42 00 01 36 01 00 00 12 F7")));
        // The device answers in order: a reply of the silent one would come first.
        const auto replies = recorder.waitFor (1);
        ASSERT_EQ (replies.size(), 1u);
        // The reply reflects mode 1, set in the same change that ended the silence.
        EXPECT_EQ (replies[0], hex ("F0 42 42 00 01 36 02 00 00 42 01 F7")) << "the silent device answered";
    }

    TEST_F (InProcessDeviceTest, MemoryCanBePreparedAndRead)
    {
        InProcessDevice device (*backend, emulator::makeDeviceSettings ("Q2030"));
        // Memory can be set before any port is opened. An unknown block name gives an empty
        // optional.
        device.setMemoryBlock (emulator::controllerBlocks::scene (3), Bytes (256, 0xff));
        EXPECT_FALSE (device.getMemoryBlock ("no such block").has_value());

        int current = -1;
        device.withMemory ([&] (emulator::DeviceMemory& memory) { current = memory.getCurrentScene(); });
        EXPECT_EQ (current, 0);

        ASSERT_TRUE (open (device));
        // The dump request matches the one in the first test, yet the reply carries scene 3's
        // prepared bytes, so the message before it selected scene 3.
        ASSERT_TRUE (send (hex ("F0 42 40 00 01 04 00 1F 14 03 F7")));
        ASSERT_TRUE (send (hex ("F0 42 40 00 01 04 00 1F 10 00 F7")));

        const auto replies = recorder.waitFor (2);
        ASSERT_EQ (replies.size(), 2u);
        EXPECT_EQ (replies[1], concat ({ hex ("F0 42 40 00 01 04 00 7F 7F 02 02 26 40"), packedAllOnes (256), hex ("F7") }));
    }

    TEST_F (InProcessDeviceTest, DevicesOfOneModelGetTheirOwnPortsAndAGoneDeviceIsMute)
    {
        // The third argument numbers the device, giving it its own port names and indices.
        auto first = std::make_unique<InProcessDevice> (*backend, emulator::makeDeviceSettings ("Q2010"), 1);
        InProcessDevice second (*backend, emulator::makeDeviceSettings ("Q2010"), 2);
        EXPECT_EQ (second.getEditorInputName(), "Brasko MIDI 2 Out");
        EXPECT_NE (first->getEditorOutputIndex(), second.getEditorOutputIndex());

        ASSERT_TRUE (open (*first));
        const int firstInput = first->getEditorInputIndex();
        // The first device is destroyed while the editor's ports to it stay open.
        first.reset();

        ASSERT_TRUE (send (hex ("F0 7E 7F 06 01 F7")));
        ASSERT_TRUE (backend->waitForSentMessages (0, 1, test_support::hangMilliseconds));
        // A marker on the input after the request: an answer of the gone
        // device would arrive before it.
        const auto marker = hex ("F0 7D 01 F7");
        // The marker follows the request on the same input, so an answer from the gone device
        // would be heard before it.
        ASSERT_TRUE (backend->injectMessage (firstInput, marker));
        EXPECT_EQ (recorder.waitFor (1), std::vector<Bytes> { marker });
        // The second device is on other ports and sees nothing of this traffic.
        EXPECT_EQ (second.getReceivedMessageCount(), 0);
    }

    TEST (MakeDeviceSettings, TakesTheModelFromTheCatalogue)
    {
        // The code is matched without regard to case, and the generation comes from the catalogue.
        const auto settings = emulator::makeDeviceSettings ("q2120", 15);
        EXPECT_EQ (settings.model.code, "Q2120");
        EXPECT_EQ (settings.model.generation, emulator::ProtocolGeneration::second);
        EXPECT_EQ (settings.channel, 15);
        EXPECT_EQ (settings.mode, 0);

        EXPECT_THROW (emulator::makeDeviceSettings ("Q9999"), std::invalid_argument);
        // Channel 16 throws, so this argument accepts only 0 to 15.
        EXPECT_THROW (emulator::makeDeviceSettings ("Q2010", 16), std::invalid_argument);
    }

} // namespace
