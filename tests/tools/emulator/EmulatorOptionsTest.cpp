/*
 * Tests parseEmulatorOptions, which turns a command line and the API environment value into either
 * parsed options or an error text. Common options such as --api, --prefix, --fault and --loopback
 * apply to every device. Each device argument is a model code followed by comma-separated
 * key=value settings. Tests check where each setting lands in DeviceSettings and which defaults
 * fill gaps. Every invalid input must give no options and an error containing a known phrase.
 */
#include "EmulatorOptions.h"

#include <gtest/gtest.h>

namespace
{

    using emulator::parseEmulatorOptions;

    TEST (EmulatorOptions, DevicesTakeTheirOwnSettingsAndTheCommonOnes)
    {
        // The common --fault duplicate and the device's own fault=nak both apply to the first
        // device. The lower-case code q2010 still finds Q2010. --api jack outranks the "alsa"
        // environment value.
        auto result = parseEmulatorOptions ({ "--api", "jack", "--prefix", "T ", "--fault", "duplicate", "--loopback",
                                              "q2010,member=3,major=0x2,minor=5,channel=16,fault=nak",
                                              "Q2110" },
                                            "alsa");
        ASSERT_TRUE (result.options.has_value()) << result.error;

        const auto& options = *result.options;
        EXPECT_EQ (options.api, emulator::MidiApi::jack);
        EXPECT_EQ (options.namePrefix, "T ");
        ASSERT_EQ (options.devices.size(), 2u);

        const auto& first = options.devices[0];
        EXPECT_EQ (first.model.code, "Q2010");
        EXPECT_EQ (first.memberCode, 3);
        EXPECT_EQ (first.majorVersion, 2);
        EXPECT_EQ (first.minorVersion, 5);
        // The command line counts channels from 1 and the settings from 0, so channel=16 is stored
        // as 15.
        EXPECT_EQ (first.channel, 15);
        EXPECT_TRUE (first.loopback);
        EXPECT_TRUE (first.faults.negativeAcknowledge);
        // A device's own faults are added to the common ones, not put in their place.
        EXPECT_TRUE (first.faults.duplicateReplies);

        const auto& second = options.devices[1];
        EXPECT_EQ (second.model.code, "Q2110");
        EXPECT_FALSE (second.faults.negativeAcknowledge);
        EXPECT_TRUE (second.faults.duplicateReplies);
        // --loopback stands before the first device yet reaches the second as well.
        EXPECT_TRUE (second.loopback) << "--loopback counts wherever it stands";
    }

    TEST (EmulatorOptions, FaultValues)
    {
        // A fault's count follows a colon inside a device argument. Faults with no count get
        // defaults: wrong-family 0x105, disconnect 0, truncated 16.
        auto result = parseEmulatorOptions ({ "Q2010,fault=wrong-family,fault=wrong-length:3,fault=port-gone:4,fault=truncated:3",
                                              "Q2020,fault=garbage:9,fault=disconnect,fault=truncated" },
                                            nullptr);
        ASSERT_TRUE (result.options.has_value()) << result.error;
        EXPECT_EQ (result.options->api, emulator::MidiApi::alsa);

        const auto& faults = result.options->devices[0].faults;
        EXPECT_EQ (faults.wrongFamilyId, 0x105);
        EXPECT_EQ (faults.lengthDelta, 3);
        EXPECT_EQ (faults.disconnectAfter, 4);
        // port-gone:4 sets both the request count and the disconnect kind.
        EXPECT_EQ (faults.disconnectKind, emulator::DisconnectKind::portGone);
        EXPECT_EQ (faults.dumpBytesDropped, 3);

        const auto& other = result.options->devices[1].faults;
        EXPECT_TRUE (other.garbage);
        EXPECT_EQ (other.garbageSeed, 9u);
        EXPECT_EQ (other.disconnectAfter, 0);
        // Plain disconnect means stopAnswering, and with no count it answers no requests at all.
        EXPECT_EQ (other.disconnectKind, emulator::DisconnectKind::stopAnswering);
        EXPECT_EQ (other.dumpBytesDropped, 16);

        // The losses of one message name it by its number, 1 by default.
        auto losses = parseEmulatorOptions ({ "--fault", "late-reply=7", "Q2150,fault=lose-request:3,fault=drop-reply,fault=cut-reply:2" }, nullptr);
        // A common --fault takes its number after "=" and sets it on every device. drop-reply with
        // no number targets message 1.
        ASSERT_TRUE (losses.options.has_value()) << losses.error;
        const auto& lost = losses.options->devices[0].faults;
        EXPECT_EQ (lost.loseRequestAt, 3);
        EXPECT_EQ (lost.dropReplyAt, 1);
        EXPECT_EQ (lost.lateReplyAt, 7);
        EXPECT_EQ (lost.cutReplyAt, 2);

        // A slow device's delay in milliseconds, 250 by default.
        auto slow = parseEmulatorOptions ({ "--fault", "slow-reply", "Q2150,fault=slow-reply:600", "Q2010" }, nullptr);
        ASSERT_TRUE (slow.options.has_value()) << slow.error;
        // The device's own slow-reply:600 replaces the common slow-reply's default of 250, which
        // the second device keeps.
        EXPECT_EQ (slow.options->devices[0].faults.replyDelayMilliseconds, 600);
        EXPECT_EQ (slow.options->devices[1].faults.replyDelayMilliseconds, 250);

        // A touch-pad calibration step by its number, the top-left corner's by default.
        auto steps = parseEmulatorOptions ({ "Q2110,fault=calibration-nak,fault=calibration-silence:16" }, nullptr);
        ASSERT_TRUE (steps.options.has_value()) << steps.error;
        // calibration-nak with no step number refuses step 2.
        EXPECT_EQ (steps.options->devices[0].faults.calibrationRefusedStep, 2);
        EXPECT_EQ (steps.options->devices[0].faults.calibrationUnansweredStep, 16);
    }

    TEST (EmulatorOptions, ModeAndWriteError)
    {
        // write-error=1 and fault=write-error both set the same flag, and write-error=0 leaves it
        // off. A device with neither key keeps mode 0 and no write error.
        auto result = parseEmulatorOptions ({ "Q2010,mode=1,write-error=1", "Q2020,write-error=0", "Q2030,fault=write-error",
                                              "Q2110" },
                                            nullptr);
        ASSERT_TRUE (result.options.has_value()) << result.error;

        const auto& devices = result.options->devices;
        EXPECT_EQ (devices[0].mode, 1);
        EXPECT_TRUE (devices[0].faults.writeError);
        EXPECT_FALSE (devices[1].faults.writeError);
        EXPECT_TRUE (devices[2].faults.writeError);
        EXPECT_EQ (devices[3].mode, 0);
        EXPECT_FALSE (devices[3].faults.writeError);

        // The usage text must document both device keys.
        EXPECT_NE (emulator::getEmulatorUsage().find ("write-error"), std::string::npos);
        EXPECT_NE (emulator::getEmulatorUsage().find ("mode=N"), std::string::npos);
    }

    TEST (EmulatorOptions, EnvironmentChoosesTheApiUnlessTheLineDoes)
    {
        // The environment picks jack. An empty value falls back to alsa like a null one. An
        // explicit --api overrides the environment.
        EXPECT_EQ (parseEmulatorOptions ({ "Q2010" }, "jack").options->api, emulator::MidiApi::jack);
        EXPECT_EQ (parseEmulatorOptions ({ "Q2010" }, "").options->api, emulator::MidiApi::alsa);
        EXPECT_EQ (parseEmulatorOptions ({ "--api", "alsa", "Q2010" }, "jack").options->api, emulator::MidiApi::alsa);
    }

    TEST (EmulatorOptions, RejectsWhatCannotBePlayed)
    {
        struct Case
        {
            // The whole command line, with the device arguments after any options.
            std::vector<std::string> arguments;
            const char* environment;
            // Text the error must contain; also printed when a case wrongly succeeds.
            const char* errorPart;
        };
        // Limits shown here: member codes above 0x7F are refused, channels outside 1..16, modes
        // outside 0..127 and write-error values other than 0 or 1. A count of 0 is refused for
        // truncated, drop-reply, slow-reply and calibration-nak.
        const Case cases[] = {
            { {}, nullptr, "no device" },
            { { "Q9999" }, nullptr, "unknown model" },
            { { "Q2010,member=0x80" }, nullptr, "member code" }, // bit 7 cannot be sent
            { { "Q2010,major=0x8000" }, nullptr, "major version" },
            { { "Q2010,minor=-1" }, nullptr, "minor version" },
            { { "Q2010,channel=17" }, nullptr, "channel" },
            { { "Q2010,channel=0" }, nullptr, "channel" },
            { { "Q2010,member=x" }, nullptr, "bad number" },
            { { "Q2010,mode=128" }, nullptr, "mode" },
            { { "Q2010,mode=-1" }, nullptr, "mode" },
            { { "Q2010,write-error=2" }, nullptr, "write-error" },
            { { "--fault", "write-error=1", "Q2010" }, nullptr, "bad fault" },
            { { "Q2010,colour=3" }, nullptr, "unknown device setting" },
            { { "Q2010,member" }, nullptr, "key=value" },
            { { "Q2010,fault=explode" }, nullptr, "bad fault" },
            { { "--fault", "wrong-length=0", "Q2010" }, nullptr, "bad fault" },
            { { "--fault", "wrong-family=0x80", "Q2010" }, nullptr, "wrong family" },
            { { "--fault", "disconnect=-2", "Q2010" }, nullptr, "bad fault" },
            { { "Q2020,fault=truncated:0" }, nullptr, "bad fault" },
            { { "Q2020,fault=truncated:x" }, nullptr, "bad fault" },
            { { "Q2150,fault=drop-reply:0" }, nullptr, "bad fault" },
            { { "--fault", "late-reply=-1", "Q2150" }, nullptr, "bad fault" },
            { { "--fault", "slow-reply=0", "Q2150" }, nullptr, "bad fault" },
            { { "Q2110,fault=calibration-nak:0" }, nullptr, "bad fault" },
            { { "--fault", "calibration-silence=128", "Q2110" }, nullptr, "bad fault" },
            { { "--fault" }, nullptr, "--fault needs" },
            { { "--api", "coreaudio", "Q2010" }, nullptr, "--api" },
            { { "Q2010" }, "pulse", "PLAVION_MIDI_API" },
            { { "--bogus", "Q2010" }, nullptr, "unknown option" },
        };

        for (const auto& [arguments, environment, errorPart] : cases)
        {
            auto result = parseEmulatorOptions (arguments, environment);
            EXPECT_FALSE (result.options.has_value()) << errorPart;
            // Checked even when options were wrongly returned, so a case must fail for the
            // expected reason.
            EXPECT_NE (result.error.find (errorPart), std::string::npos) << result.error;
        }
    }

    TEST (EmulatorOptions, HelpAndModelListNeedNoDevice)
    {
        // --help and --list-models parse without a device, while an empty line fails with "no
        // device".
        EXPECT_TRUE (parseEmulatorOptions ({ "--help" }, nullptr).options->showHelp);
        EXPECT_TRUE (parseEmulatorOptions ({ "--list-models" }, nullptr).options->listModels);
    }

} // namespace
