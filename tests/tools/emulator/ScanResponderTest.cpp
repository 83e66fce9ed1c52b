#include "ScanResponder.h"
#include "DeviceEmulator.h"
#include "EmulatedDevices.h"
#include "EmulatorOptions.h"
#include "ModelCatalogue.h"
#include "ModelFacts.h"

#include <gtest/gtest.h>

namespace
{

    using emulator::DeviceEmulator;
    using emulator::DeviceSettings;
    using emulator::MidiMessage;

    using emulator_test::deviceOf;

    MidiMessage searchRequest (std::uint8_t echo)
    {
        return { 0xf0, 0x42, 0x50, 0x00, echo, 0xf7 };
    }

    // The reply bytes below are written out by hand from the search reply's
    // layout: F0 42 50 01, channel, echo, then family, member code, minor and
    // major version, each as a low 7-bit part followed by the part above bit 8.
    struct ScanCase
    {
        const char* code;
        int memberCode, majorVersion, minorVersion, channel;
        std::uint8_t echo;
        MidiMessage expectedReply;
    };

    class ScanReplyBytes : public ::testing::TestWithParam<ScanCase>
    {};

    TEST_P (ScanReplyBytes, MatchTheHandWrittenFrame)
    {
        const auto& example = GetParam();
        auto settings = deviceOf (example.code);
        settings.memberCode = example.memberCode;
        settings.majorVersion = example.majorVersion;
        settings.minorVersion = example.minorVersion;
        settings.channel = example.channel;

        DeviceEmulator device (settings);
        auto replies = device.handleMessage (searchRequest (example.echo));

        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (emulator::toHexString (replies[0]), emulator::toHexString (example.expectedReply));
    }

    INSTANTIATE_TEST_SUITE_P (Models, ScanReplyBytes, ::testing::Values (
                                                          // Q2010, family 0x102, defaults (member 0, version 1.0, channel 1), first output port.
                                                          ScanCase { "Q2010", 0, 1, 0, 0, 0x01, { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xf7 } },
                                                          // Q2110, family 0x136: member 0x123 and version 0x0203.0x0105 use both parts; channel 4.
                                                          ScanCase { "Q2110", 0x123, 0x203, 0x105, 3, 0x05, { 0xf0, 0x42, 0x50, 0x01, 0x03, 0x05, 0x36, 0x01, 0x23, 0x01, 0x05, 0x01, 0x03, 0x02, 0xf7 } },
                                                          // Q2150, family 0x160, highest echo number.
                                                          ScanCase { "Q2150", 0, 2, 7, 15, 0x7f, { 0xf0, 0x42, 0x50, 0x01, 0x0f, 0x7f, 0x60, 0x01, 0x00, 0x00, 0x07, 0x00, 0x02, 0x00, 0xf7 } },
                                                          // Q2040, family 0x10A, whose member code doubles as its sub id.
                                                          ScanCase { "Q2040", 0x7f, 0, 0x7f7f, 0, 0x03, { 0xf0, 0x42, 0x50, 0x01, 0x00, 0x03, 0x0a, 0x01, 0x7f, 0x00, 0x7f, 0x7f, 0x00, 0x00, 0xf7 } }));

    TEST (ScanReply, EveryModelReportsTheFamilyTheEditorMapsToIt)
    {
        // The model fact table, typed in independently of the catalogue.
        const auto& models = model_fixture::allModelFacts();
        EXPECT_EQ (emulator::getAllModels().size(), models.size()) << "models in tools/emulator/ModelCatalogue.cpp and tests/models/fixture/ModelFacts.cpp";

        for (const auto& facts : models)
        {
            SCOPED_TRACE (facts.code);
            DeviceEmulator device (deviceOf (facts.code.c_str()));
            auto replies = device.handleMessage (searchRequest (0x02));

            ASSERT_EQ (replies.size(), 1u);
            const auto& reply = replies[0];
            ASSERT_EQ (reply.size(), 15u);
            EXPECT_EQ ((reply[7] & 0x7f) * 256 + (reply[6] & 0x7f), facts.familyId);
            EXPECT_EQ ((reply[5] & 0x7f) - 1, 1) << "echo 2 names output device 1";
        }
    }

    TEST (ScanReply, OnlyTheExactSearchRequestIsAnswered)
    {
        const MidiMessage notRequests[] = {
            { 0xf0, 0x42, 0x50, 0x01, 0x01, 0xf7 }, // a search reply's head
            { 0xf0, 0x42, 0x50, 0x00, 0x01, 0x00, 0xf7 }, // one byte too many
            { 0xf0, 0x42, 0x50, 0x00, 0xf7 }, // one byte too few
            { 0xf0, 0x43, 0x50, 0x00, 0x01, 0xf7 }, // another manufacturer
            { 0x90, 0x40, 0x7f }, // a note
            {},
        };

        for (const auto& message : notRequests)
        {
            DeviceEmulator device (deviceOf ("Q2020"));
            EXPECT_TRUE (device.handleMessage (message).empty()) << emulator::toHexString (message);
            EXPECT_EQ (device.getRecognisedRequestCount(), 0);
        }
    }

    TEST (ScanReply, LoopbackEchoesWhatNoProtocolAnswersButStillAnswersTheScan)
    {
        auto settings = deviceOf ("Q2030");
        settings.loopback = true;
        DeviceEmulator device (settings);

        MidiMessage dump (746, 0x11);
        dump.front() = 0xf0;
        dump.back() = 0xf7;
        const MidiMessage note { 0x90, 0x3c, 0x40 };

        for (const auto& message : { dump, note })
        {
            auto replies = device.handleMessage (message);
            ASSERT_EQ (replies.size(), 1u);
            EXPECT_EQ (replies[0], message);
        }

        auto replies = device.handleMessage (searchRequest (0x01));
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (replies[0].size(), 15u);
        EXPECT_EQ (replies[0][3], 0x01);
    }

    TEST (PortNames, FollowTheProductNamesTheScanRecognises)
    {
        using emulator::PortDirection;

        auto portName = [] (const char* code, int instance, PortDirection direction, const std::string& prefix = {}) {
            return emulator::makePortName (prefix, deviceOf (code).model, instance, direction);
        };

        // The scan asks twice on ports whose names begin with "Brasko2", "Tolvin2"
        // or "Sarnek2"; the trailing blank of two display names must not get in.
        EXPECT_EQ (portName ("Q2050", 1, PortDirection::deviceInput), "Brasko2 MIDI 1 In");
        EXPECT_EQ (portName ("Q2060", 1, PortDirection::deviceOutput), "Tolvin2 MIDI 1 Out");
        EXPECT_EQ (portName ("Q2070", 3, PortDirection::deviceInput), "Sarnek2 MIDI 3 In");
        EXPECT_EQ (portName ("Q2010", 1, PortDirection::deviceInput), "Brasko MIDI 1 In");
        EXPECT_EQ (portName ("Q2130", 2, PortDirection::deviceOutput), "Dunmar2/Air MIDI 2 Out");
        EXPECT_EQ (portName ("Q2020", 2, PortDirection::deviceInput, "Emu "), "Emu Tolvin MIDI 2 In");

        for (const auto& model : emulator::getAllModels())
        {
            const bool askedTwice = model.code == "Q2050" || model.code == "Q2060" || model.code == "Q2070";
            const auto name = emulator::makePortName ({}, model, 1, PortDirection::deviceInput);
            const bool beginsSpecially = name.rfind ("Brasko2", 0) == 0 || name.rfind ("Tolvin2", 0) == 0
                || name.rfind ("Sarnek2", 0) == 0;
            EXPECT_EQ (beginsSpecially, askedTwice) << name;
        }
    }

} // namespace
