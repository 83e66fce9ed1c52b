/*
 * Turns the emulator's command line into EmulatorOptions. Options and common faults are read in
 * one pass, and bare arguments are kept as device descriptions. Each description is then built
 * into DeviceSettings by parseDevice, which starts from the common faults and loopback and applies
 * the device's own keys and faults on top. Fault names and values go through applyFault, numbers
 * through parseNumber, and each finished device is checked by validateDeviceSettings. Every error
 * comes back as text, and parsing stops at the first one; the name helpers at the end build client
 * and port names from a prefix, the trimmed product name and an instance number.
 */
#include "EmulatorOptions.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace emulator
{

    namespace
    {

        // Reads a whole text as an int: decimal, or hexadecimal after a 0x or 0X prefix. Leftover
        // characters, an empty text or a value out of int's range give nullopt. Example: "0x7f"
        // gives 127, while "12a" gives nullopt because from_chars stops at 'a'. A minus sign is
        // taken as from_chars takes it for int, so "-1" gives -1.
        std::optional<int> parseNumber (std::string_view text)
        {
            int base = 10;

            // The size test needs more than two characters, so a bare "0x" stays decimal:
            // from_chars reads its 0 and stops at x, and the leftover makes the result nullopt.
            if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            {
                text.remove_prefix (2);
                base = 16;
            }

            int value = 0;
            auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value, base);

            // Success alone is not enough: end must reach the end of the text, so "250ms" is
            // refused rather than read as 250.
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                return std::nullopt;

            return value;
        }

        /** Applies one fault "name" or "name=value" (also written "name:value" inside
    a device description, where '=' is taken). Returns an error text or "". */
        std::string applyFault (FaultSettings& faults, std::string_view fault)
        {
            // The first '=' or ':' splits the name from the value, so "truncated:8" and
            // "truncated=8" both give name truncated and value 8. Without either, valueText stays
            // empty and each fault falls back to its default.
            auto separator = fault.find_first_of ("=:");
            auto name = fault.substr (0, separator);
            std::optional<std::string_view> valueText;

            if (separator != std::string_view::npos)
                valueText = fault.substr (separator + 1);

            // Only an absent value gets the fallback. A value that is present but not a number,
            // including an empty one as in "truncated=", yields nullopt, and every branch below
            // turns that into the bad-fault error.
            auto value = [&] (int fallback) -> std::optional<int> {
                return valueText.has_value() ? parseNumber (*valueText) : std::optional<int> (fallback);
            };

            auto bad = [&]() { return "bad fault \"" + std::string (fault) + "\""; };

            // Faults that are on or off and take no value.
            static constexpr std::pair<std::string_view, bool FaultSettings::*> switches[] = {
                { "silence", &FaultSettings::silence },
                { "nak", &FaultSettings::negativeAcknowledge },
                { "duplicate", &FaultSettings::duplicateReplies },
                { "write-error", &FaultSettings::writeError },
                { "no-data", &FaultSettings::noData },
                { "wrong-head", &FaultSettings::wrongHead },
                { "foreign-sysex", &FaultSettings::foreignSysEx },
            };

            // A switch matches only when no value is given: "silence=1" skips this loop, matches
            // no later name and ends as a bad fault. applyFault only ever sets a switch; of these,
            // only the device key write-error=0 can clear one.
            for (const auto& [switchName, member] : switches)
            {
                if (name == switchName && ! valueText)
                {
                    faults.*member = true;
                    return {};
                }
            }

            // Any nonzero delta is taken, and a negative one makes replies short. 0 is refused
            // because it would change nothing. With no value, replies lose one byte.
            if (name == "wrong-length")
            {
                auto delta = value (-1);
                if (! delta || *delta == 0)
                    return bad();
                faults.lengthDelta = *delta;
                return {};
            }

            // The seed must be positive, so the cast to unsigned below keeps its value.
            if (name == "garbage")
            {
                auto seed = value (1);
                if (! seed || *seed <= 0)
                    return bad();
                faults.garbage = true;
                faults.garbageSeed = static_cast<std::uint32_t> (*seed);
                return {};
            }

            // Any number that parses is stored as the reported family; with no value it is 0x105.
            if (name == "wrong-family")
            {
                // Default: a family no model uses, so the editor must drop the device.
                auto family = value (0x105);
                if (! family)
                    return bad();
                faults.wrongFamilyId = *family;
                return {};
            }

            // Faults of a positive number: bytes a dump loses, a slow
            // device's delay in milliseconds, and the losses of one message
            // (which one: the Nth the device is given).
            struct Counted
            {
                std::string_view name;
                int FaultSettings::*member;
                int fallback;
            };
            // Each entry pairs a name with the int member it sets and the value used when none is
            // given. For the message faults, 1 means the first message the device is given.
            static constexpr Counted counted[] = {
                { "truncated", &FaultSettings::dumpBytesDropped, 16 },
                { "slow-reply", &FaultSettings::replyDelayMilliseconds, 250 },
                { "lose-request", &FaultSettings::loseRequestAt, 1 },
                { "drop-reply", &FaultSettings::dropReplyAt, 1 },
                { "late-reply", &FaultSettings::lateReplyAt, 1 },
                { "cut-reply", &FaultSettings::cutReplyAt, 1 },
            };

            for (const auto& [countedName, member, fallback] : counted)
            {
                if (name == countedName)
                {
                    auto number = value (fallback);
                    // Zero is refused here although 0 means never in FaultSettings, so a counted
                    // fault, once named, is on. A later fault of the same name replaces the
                    // number.
                    if (! number || *number <= 0)
                        return bad();
                    faults.*member = *number;
                    return {};
                }
            }

            // A step of the touch-pad calibration, by its number; the
            // top-left corner's (2) unless another is given.
            static constexpr std::pair<std::string_view, int FaultSettings::*> calibrationSteps[] = {
                { "calibration-nak", &FaultSettings::calibrationRefusedStep },
                { "calibration-silence", &FaultSettings::calibrationUnansweredStep },
            };

            // Any step from 1 to 0x7f (127) passes; with no value the step is 2.
            for (const auto& [stepName, member] : calibrationSteps)
            {
                if (name == stepName)
                {
                    auto step = value (2);
                    if (! step || *step <= 0 || *step > 0x7f)
                        return bad();
                    faults.*member = *step;
                    return {};
                }
            }

            // Both names set the count of requests answered before the device vanishes and differ
            // only in the kind. The default 0 makes the device vanish before it answers anything.
            // The later of the two sets both fields, so "disconnect=5" followed by "port-gone"
            // gives portGone after 0 requests.
            if (name == "disconnect" || name == "port-gone")
            {
                auto count = value (0);
                if (! count || *count < 0)
                    return bad();
                faults.disconnectAfter = *count;
                faults.disconnectKind = name == "port-gone" ? DisconnectKind::portGone
                                                            : DisconnectKind::stopAnswering;
                return {};
            }

            // Names that match nothing, and switches given a value, end here.
            return bad();
        }

        /** "Q2010" or "Q2010,member=3,major=1,minor=5,channel=2,mode=1,write-error=1,fault=nak". */
        std::string parseDevice (std::string_view description, const FaultSettings& commonFaults,
                                 bool loopback, DeviceSettings& device)
        {
            // The text up to the first comma is the model code. With no comma, code is the whole
            // text and the loop below never runs.
            auto comma = description.find (',');
            auto code = description.substr (0, comma);
            auto model = findModelByCode (code);

            if (! model)
                return "unknown model \"" + std::string (code) + "\" (see --list-models)";

            // Resetting first makes the result independent of what the caller's object held. The
            // common faults are then copied in, so the device's own faults and keys below override
            // them and never the other way round.
            device = {};
            device.model = *model;
            device.faults = commonFaults;
            device.loopback = loopback;

            while (comma != std::string_view::npos)
            {
                // Each pass drops the item just read together with its comma, so description
                // always starts at the next item. A trailing comma, as in "Q2010,", leaves an
                // empty item, which has no '=' and is refused.
                description.remove_prefix (comma + 1);
                comma = description.find (',');
                auto item = description.substr (0, comma);
                auto equals = item.find ('=');

                if (equals == std::string_view::npos)
                    return "expected key=value in \"" + std::string (item) + "\"";

                auto key = item.substr (0, equals);
                auto valueText = item.substr (equals + 1);

                // The value goes to applyFault as it stands. Because the item is split at its
                // first '=' only, a fault's own value may follow ':' or a second '=':
                // "fault=truncated=8" works as well as "fault=truncated:8".
                if (key == "fault")
                {
                    if (auto error = applyFault (device.faults, valueText); ! error.empty())
                        return error;

                    continue;
                }

                if (key == "ostr")
                {
                    // A memory file is taken only for the step sequencer and only with a non-empty
                    // path. Items end at a comma, so the part of a path after a comma would be
                    // read as the next item.
                    if (device.model.generation != ProtocolGeneration::stepSequencer || valueText.empty())
                        return "ostr= needs a file and the step sequencer (Q2150)";

                    device.memoryFile = std::string (valueText);
                    continue;
                }

                // Every remaining key takes a number, so a non-number is refused before the key is
                // looked at. An unknown key with a numeric value gets the unknown-setting error
                // instead.
                auto value = parseNumber (valueText);

                if (! value)
                    return "bad number in \"" + std::string (item) + "\"";

                // Keys may repeat, and the last one wins. channel is given as 1-16 and stored as
                // 0-15, so channel=2 becomes 1 and channel=0 becomes -1; no range is checked in
                // this function.
                if (key == "member")
                    device.memberCode = *value;
                else if (key == "major")
                    device.majorVersion = *value;
                else if (key == "minor")
                    device.minorVersion = *value;
                else if (key == "channel")
                    device.channel = *value - 1;
                else if (key == "mode")
                    device.mode = *value;
                else if (key == "write-error")
                {
                    // Only 0 and 1 are accepted. 0 clears a write-error set by --fault or by an
                    // earlier fault= item, for this one device.
                    if (*value != 0 && *value != 1)
                        return "write-error must be 0 or 1";

                    device.faults.writeError = *value == 1;
                }
                else
                    return "unknown device setting \"" + std::string (key) + "\"";
            }

            // An empty text means the device can be played; otherwise the reason becomes this
            // device's error.
            return validateDeviceSettings (device);
        }

        // Names must match exactly in lower case, so "ALSA" is refused.
        std::optional<MidiApi> parseApi (std::string_view name)
        {
            if (name == "alsa")
                return MidiApi::alsa;
            if (name == "jack")
                return MidiApi::jack;
            return std::nullopt;
        }

    } // namespace

    // On the first error no options are returned, only the error text; on success the error is
    // empty.
    EmulatorOptionsResult parseEmulatorOptions (const std::vector<std::string>& arguments,
                                                const char* apiFromEnvironment)
    {
        EmulatorOptions options;
        FaultSettings commonFaults;
        bool loopback = false;
        std::vector<std::string> deviceDescriptions;

        auto failure = [] (std::string error) { return EmulatorOptionsResult { std::nullopt, std::move (error) }; };

        // The environment value is read before the arguments, so an invalid value fails even when
        // --api follows, and a valid one is only a default that --api overwrites. A null or empty
        // value counts as unset.
        if (apiFromEnvironment != nullptr && *apiFromEnvironment != 0)
        {
            auto api = parseApi (apiFromEnvironment);

            if (! api)
                return failure ("PLAVION_MIDI_API must be \"alsa\" or \"jack\", not \""
                                + std::string (apiFromEnvironment) + "\"");

            options.api = *api;
        }

        for (std::size_t i = 0; i < arguments.size(); ++i)
        {
            const auto& argument = arguments[i];

            // Consumes the next argument by advancing i, so the loop does not also take it as a
            // device. At the last argument it returns nullopt, and the option fails.
            auto takeValue = [&]() -> std::optional<std::string> {
                if (i + 1 >= arguments.size())
                    return std::nullopt;

                return arguments[++i];
            };

            // Repeated options do no harm: flags stay set, and --api and --prefix keep the last
            // value. --fault accumulates into commonFaults, and a later fault of the same name
            // replaces the earlier one.
            if (argument == "--help" || argument == "-h")
                options.showHelp = true;
            else if (argument == "--list-models")
                options.listModels = true;
            else if (argument == "--verbose")
                options.verbose = true;
            else if (argument == "--loopback")
                loopback = true;
            else if (argument == "--api")
            {
                auto value = takeValue();
                auto api = value ? parseApi (*value) : std::nullopt;

                if (! api)
                    return failure ("--api needs \"alsa\" or \"jack\"");

                options.api = *api;
            }
            else if (argument == "--prefix")
            {
                auto value = takeValue();

                if (! value)
                    return failure ("--prefix needs a text");

                options.namePrefix = *value;
            }
            else if (argument == "--fault")
            {
                auto value = takeValue();

                if (! value)
                    return failure ("--fault needs a fault name");

                if (auto error = applyFault (commonFaults, *value); ! error.empty())
                    return failure (error);
            }
            else if (! argument.empty() && argument[0] == '-')
            {
                // Anything else starting with '-' is an unknown option, even a lone "-". An empty
                // argument falls through and becomes a device description, which then fails as an
                // unknown model.
                return failure ("unknown option \"" + argument + "\"");
            }
            else
            {
                deviceDescriptions.push_back (argument);
            }
        }

        // Common faults and loopback apply to every device wherever they stand on
        // the line, so devices are built only after all options are known.
        for (const auto& description : deviceDescriptions)
        {
            DeviceSettings device;

            // The error names the description it came from, as in "Q9999: unknown model ...", so
            // with several devices the faulty one can be found.
            if (auto error = parseDevice (description, commonFaults, loopback, device); ! error.empty())
                return failure (description + ": " + error);

            options.devices.push_back (std::move (device));
        }

        // Only help or the model list may run with no device.
        if (options.devices.empty() && ! options.showHelp && ! options.listModels)
            return failure ("no device given");

        return { std::move (options), {} };
    }

    std::string getEmulatorUsage()
    {
        // The defaults printed for the faults are the fallbacks applyFault uses, and the keys are
        // the ones parseDevice accepts, so a change to either belongs here too.
        return "Usage: plavion-device-emulator [options] MODEL[,key=value...] ...\n"
               "Plays one or more PLAVION devices on MIDI ports until interrupted.\n"
               "Every device answers the device search; controllers also answer the\n"
               "identity request, scene changes, scene and global dump requests,\n"
               "received dumps, scene writes and the mode request, from a memory that\n"
               "starts with the factory data; the Q2110 also the steps of its touch-pad\n"
               "calibration (each step logged). The step sequencer answers its project,\n"
               "pattern, scale, mapping and global requests, dumps and deletes from a\n"
               "memory that starts empty (or from a whole-device file).\n"
               "\n"
               "MODEL is a model code (see --list-models). Device keys:\n"
               "  member=N       member code in the search reply (default 0)\n"
               "  major=N        firmware major version (default 1)\n"
               "  minor=N        firmware minor version (default 0)\n"
               "  channel=N      global MIDI channel 1-16 (default 1)\n"
               "  mode=N         mode the device reports, 0-127 (default 0; other\n"
               "                 values are the native mode the editor refuses)\n"
               "  write-error=1  answer every scene write with a write error\n"
               "  ostr=FILE      Q2150: start with the contents of a whole-device file\n"
               "                 (the path must not contain a comma)\n"
               "  fault=F[:V]    a fault for this device only (see --fault)\n"
               "\n"
               "Options:\n"
               "  --api alsa|jack   MIDI system (default: $PLAVION_MIDI_API, else alsa)\n"
               "  --prefix TEXT     put TEXT before every client and port name\n"
               "  --loopback        echo every message no protocol answers\n"
               "  --fault F[=V]     for every device; F is one of\n"
               "                      silence            never answer\n"
               "                      nak                refuse every request (Q2150: its error reply)\n"
               "                      no-data            Q2150: answer every request with \"no data\"\n"
               "                      wrong-head         Q2150: replies carry another family's head\n"
               "                      foreign-sysex      Q2150: another maker's SysEx before every reply\n"
               "                      write-error        answer scene writes with a write error\n"
               "                      wrong-length[=D]   SysEx replies D bytes longer (default -1)\n"
               "                      truncated[=N]      dumps sent lose N bytes before F7 (default 16)\n"
               "                      garbage[=SEED]     replies replaced by nonsense\n"
               "                      duplicate          every reply twice\n"
               "                      wrong-family[=ID]  report family ID (default 0x105)\n"
               "                      disconnect[=N]     stop answering after N requests (default 0)\n"
               "                      lose-request[=N]   the Nth message never arrives (default 1)\n"
               "                      drop-reply[=N]     the reply to the Nth message is lost (default 1)\n"
               "                      late-reply[=N]     the reply to the Nth message comes after the\n"
               "                                         next message, before its reply (default 1)\n"
               "                      cut-reply[=N]      the reply to the Nth message loses its middle\n"
               "                                         half, as a long SysEx that lost a piece (default 1)\n"
               "                      port-gone[=N]      close the ports after N requests (default 0)\n"
               "                      slow-reply[=MS]    every reply goes out MS ms after the device took\n"
               "                                         up the message it answers (default 250)\n"
               "                      calibration-nak[=S]\n"
               "                                         Q2110: refuse touch-pad calibration step S\n"
               "                                         (default 2, the top-left corner)\n"
               "                      calibration-silence[=S]\n"
               "                                         Q2110: take calibration step S without an\n"
               "                                         answer or an effect (default 2)\n"
               "  --verbose         print every message received and sent, and each\n"
               "                    device's memory blocks when it stops\n"
               "  --list-models     print the models and exit\n"
               "  --help            print this text and exit\n"
               "Numbers may be decimal or 0x hexadecimal.\n";
    }

    std::string makeDeviceName (const std::string& prefix, const ModelInfo& model, int instance)
    {
        // Example: an empty prefix, model Q2050 and instance 1 give "Brasko2 MIDI 1", since
        // getPortBaseName removes the trailing blank of "Brasko2 ". The prefix is put in front as
        // it is, with no separator.
        return prefix + getPortBaseName (model) + " MIDI " + std::to_string (instance);
    }

    const char* portSuffix (PortDirection direction) noexcept
    {
        // Any direction other than deviceInput gives " Out".
        return direction == PortDirection::deviceInput ? " In" : " Out";
    }

    std::string makePortName (const std::string& prefix, const ModelInfo& model, int instance,
                              PortDirection direction)
    {
        return makeDeviceName (prefix, model, instance) + portSuffix (direction);
    }

} // namespace emulator
