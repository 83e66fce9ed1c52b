// The emulated step sequencer: its answers to every request and dump of its
// protocol (frames typed from the protocol's tables), its faults, its memory
// as it leaves the factory and as a whole-device file loads it.

#include "DeviceEmulator.h"
#include "EmulatorOptions.h"
#include "HexBytes.h"
#include "SevenBitPacking.h"
#include "StepSequencerFile.h"
#include "StepSequencerMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace
{

    using emulator::DeviceEmulator;
    using emulator::DeviceSettings;
    using emulator::MidiMessage;
    using emulator_test::concat;
    using emulator_test::hex;
    using emulator_test::packedAllOnes;
    namespace seq = emulator::stepSequencer;
    using Block = emulator::DeviceMemory::Block;

    // Step-sequencer settings with every other field at its default; the catalogue lookup is
    // dereferenced, so Q2150 must be in the catalogue.
    DeviceSettings sequencer()
    {
        DeviceSettings settings;
        settings.model = *emulator::findModelByCode ("Q2150");
        return settings;
    }

    // Every request and reply of this protocol starts with this six-byte head, and the function
    // byte follows at index 6.
    MidiMessage frame (const std::string& rest) { return hex ("F0 42 30 00 01 60 " + rest); }

    // Joins the hex of each reply with " | " so a whole exchange compares as one string; no reply
    // gives the empty string.
    std::string answers (DeviceEmulator& device, const MidiMessage& request)
    {
        std::string text;
        for (const auto& reply : device.handleMessage (request))
            text += (text.empty() ? "" : " | ") + emulator::toHexString (reply);
        return text;
    }

    /** The reply's block, unpacked from after the index byte. */
    Block blockOf (const MidiMessage& reply, int size, bool hasIndex = true)
    {
        // The head takes bytes 0 to 5 and the function byte is 6, so packed data starts at 7, or
        // at 8 when an index byte follows; the closing F7 is cut off.
        const auto start = 7 + (hasIndex ? 1 : 0);
        return emulator::unpackSevenBit (MidiMessage (reply.begin() + start, reply.end() - 1), size);
    }

    MidiMessage dumpOf (const std::string& functionAndIndex, const Block& block)
    {
        // Builds a dump shaped like the device's own, so the same helper serves for writes to the
        // device.
        return concat ({ frame (functionAndIndex), emulator::packSevenBit (block), hex ("F7") });
    }

    Block filled (int size, std::uint8_t value) { return Block (static_cast<size_t> (size), value); }

    //==============================================================================
    TEST (StepSequencerEmulator, ShortAnswersToRequests)
    {
        DeviceEmulator device (sequencer());
        auto& memory = device.getMemory();
        // Project 2 and its melody pattern (1, 3) exist; the cases below run in order against this
        // one device, because asking about a project selects it for later pattern requests.
        memory.setBlock (seq::projectBlock (2), filled (512, 0xff));
        memory.setBlock (seq::melodyPatternBlock (2, 1, 3), filled (3104, 0xff));

        struct Case
        {
            const char* what;
            std::string request, reply;
        };

        // An empty expected reply leaves a case unchecked; it is there only to select project 2.
        // Pattern 00 of project 2 is absent since only track 1 pattern 3 is stored, index 30 (48)
        // is past the last melody pattern index 47, scales run 0 to 5 and mappings 0 to 15.
        const Case cases[] = {
            { "a pattern before any project was asked about", "18 00 F7", "F0 42 30 00 01 60 24 F7" },
            { "an empty project slot", "1D 03 F7", "F0 42 30 00 01 60 30 F7" },
            { "a pattern of the empty project", "18 00 F7", "F0 42 30 00 01 60 30 F7" },
            { "project 2 is asked about now", "1D 02 F7", "" },
            { "an absent melody pattern", "18 00 F7", "F0 42 30 00 01 60 26 F7" },
            { "an absent rhythm pattern", "19 0F F7", "F0 42 30 00 01 60 26 F7" },
            { "a track the device does not have", "18 30 F7", "F0 42 30 00 01 60 24 F7" },
            { "an unused scale", "17 05 F7", "F0 42 30 00 01 60 30 F7" },
            { "a scale the device does not have", "17 06 F7", "F0 42 30 00 01 60 24 F7" },
            { "a mapping the device does not have", "15 10 F7", "F0 42 30 00 01 60 24 F7" },
            { "a project request without its index", "1D F7", "F0 42 30 00 01 60 24 F7" },
            { "the finalize", "70 F7", "F0 42 30 00 01 60 23 F7" },
            { "deleting an unused scale", "4F 01 F7", "F0 42 30 00 01 60 23 F7" },
        };

        for (const auto& c : cases)
        {
            const auto reply = answers (device, frame (c.request));
            if (! c.reply.empty())
            {
                EXPECT_EQ (reply, c.reply) << c.what;
            }
        }

        // Not the step sequencer's head: not for this device.
        EXPECT_TRUE (device.handleMessage (hex ("F0 42 30 00 01 61 1D 00 F7")).empty());
        // The acknowledge code sent back as though it were a request draws no answer at all.
        EXPECT_TRUE (device.handleMessage (hex ("F0 42 30 00 01 60 23 F7")).empty()) << "a reply code is no request";
    }

    TEST (StepSequencerEmulator, DumpsOfWhatItHolds)
    {
        DeviceEmulator device (sequencer());
        auto& memory = device.getMemory();
        // Blocks of all ones make every packed header 7F, which packedAllOnes builds on its own,
        // so the expected frames do not depend on packSevenBit.
        memory.setBlock (seq::projectBlock (63), filled (512, 0xff));
        memory.setBlock (seq::melodyPatternBlock (63, 2, 15), filled (3104, 0xff));
        memory.setBlock (seq::rhythmPatternBlock (63, 7), filled (6176, 0xff));
        memory.setBlock (seq::scaleBlock (1), filled (36, 0xff));

        struct Case
        {
            std::string request, replyStart;
            int blockSize;
        };

        // Each reply's function byte is the request's plus 30 (1D gives 4D), followed by the same
        // index; pattern index 2F is 47 = track 2 x 16 + pattern 15.
        const Case cases[] = {
            { "1D 3F F7", "4D 3F", 512 },
            { "18 2F F7", "48 2F", 3104 },
            { "19 07 F7", "49 07", 6176 },
            { "17 01 F7", "47 01", 36 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.request);
            const auto replies = device.handleMessage (frame (c.request));
            ASSERT_EQ (replies.size(), 1u);
            EXPECT_EQ (emulator::toHexString (replies[0]),
                       emulator::toHexString (concat ({ frame (c.replyStart), packedAllOnes (c.blockSize), hex ("F7") })));
        }

        // The factory mapping and global block, in their dump lengths.
        const auto mapping = device.handleMessage (frame ("15 0F F7"));
        ASSERT_EQ (mapping.size(), 1u);
        // 2350 = 8 bytes of head, function and index + packed 2048 bytes (2048 + 293 headers) +
        // F7.
        ASSERT_EQ (mapping[0].size(), 2350u);
        EXPECT_EQ (blockOf (mapping[0], 2048), seq::makeFactoryMapping());

        const auto global = device.handleMessage (frame ("0E F7"));
        ASSERT_EQ (global.size(), 1u);
        // 594 = 7 bytes of head and function, with no index byte + packed 512 bytes (512 + 74
        // headers) + F7.
        ASSERT_EQ (global[0].size(), 594u);
        EXPECT_EQ (blockOf (global[0], 512, false), seq::makeFactoryGlobalBlock());
    }

    TEST (StepSequencerEmulator, WritesReplaceAndDeletesRemove)
    {
        DeviceEmulator device (sequencer());
        auto& memory = device.getMemory();
        // This pattern of project 7 stands for data from earlier; the project dump below must drop
        // it.
        memory.setBlock (seq::melodyPatternBlock (7, 0, 0), filled (3104, 1)); // left from before

        const auto block = filled (512, 0x42);
        const auto melody = filled (3104, 0x81);
        const auto rhythm = filled (6176, 0x7f);
        // The same frame answers every accepted write, every delete and the finalize.
        const auto acknowledge = "F0 42 30 00 01 60 23 F7";

        EXPECT_EQ (answers (device, dumpOf ("4D 07", block)), acknowledge);
        // Index 11 is 17 = track 1 x 16 + pattern 1, and rhythm index 0F is pattern 15; both land
        // in project 7, the project whose dump came just before.
        EXPECT_EQ (answers (device, dumpOf ("48 11", melody)), acknowledge);
        EXPECT_EQ (answers (device, dumpOf ("49 0F", rhythm)), acknowledge);
        EXPECT_EQ (answers (device, frame ("70 F7")), acknowledge);

        EXPECT_EQ (*memory.findBlock (seq::projectBlock (7)), block);
        EXPECT_EQ (*memory.findBlock (seq::melodyPatternBlock (7, 1, 1)), melody);
        EXPECT_EQ (*memory.findBlock (seq::rhythmPatternBlock (7, 15)), rhythm);
        EXPECT_EQ (memory.findBlock (seq::melodyPatternBlock (7, 0, 0)), nullptr) << "a project dump starts the project anew";

        // After the finalize no project is being written or read.
        EXPECT_EQ (answers (device, dumpOf ("48 00", melody)), "F0 42 30 00 01 60 24 F7");
        // Once the finalize has run, pattern dumps and pattern requests are both refused.
        EXPECT_EQ (answers (device, frame ("18 11 F7")), "F0 42 30 00 01 60 24 F7");
        // A block of the wrong size.
        EXPECT_EQ (answers (device, concat ({ frame ("4D 08"), emulator::packSevenBit (filled (511, 0)), hex ("F7") })),
                   "F0 42 30 00 01 60 24 F7");

        // Scale, mapping and global dumps are accepted after the finalize; the global dump (50)
        // carries no index byte.
        EXPECT_EQ (answers (device, dumpOf ("47 05", filled (36, 3))), acknowledge);
        EXPECT_EQ (answers (device, dumpOf ("45 0F", filled (2048, 0x90))), acknowledge);
        EXPECT_EQ (answers (device, concat ({ frame ("50"), emulator::packSevenBit (filled (512, 9)), hex ("F7") })), acknowledge);
        EXPECT_EQ (*memory.findBlock (seq::scaleBlock (5)), filled (36, 3));
        EXPECT_EQ (*memory.findBlock (seq::mappingBlock (15)), filled (2048, 0x90));
        EXPECT_EQ (*memory.findBlock (seq::globalBlock), filled (512, 9));

        // Deleting project 7 removes its patterns as well, as the rhythm check below shows.
        EXPECT_EQ (answers (device, frame ("4E 07 F7")), acknowledge);
        EXPECT_EQ (answers (device, frame ("4F 05 F7")), acknowledge);
        EXPECT_EQ (memory.findBlock (seq::projectBlock (7)), nullptr);
        EXPECT_EQ (memory.findBlock (seq::rhythmPatternBlock (7, 15)), nullptr);
        EXPECT_EQ (memory.findBlock (seq::scaleBlock (5)), nullptr);
    }

    TEST (StepSequencerEmulator, Faults)
    {
        struct Case
        {
            const char* what;
            std::function<void (emulator::FaultSettings&)> fault;
            std::string reply;
        };

        // Each case builds a fresh device with one fault and asks for scale 0; factory memory
        // holds no scales, so the plain answer would be the no-data frame 30. The faults show as a
        // changed head, a foreign SysEx sent first, a reply one byte short with its function byte
        // gone, or no reply.
        const Case cases[] = {
            { "error reply", [] (auto& f) { f.negativeAcknowledge = true; }, "F0 42 30 00 01 60 24 F7" },
            { "no data", [] (auto& f) { f.noData = true; }, "F0 42 30 00 01 60 30 F7" },
            { "another family's head", [] (auto& f) { f.wrongHead = true; }, "F0 42 30 00 01 61 30 F7" },
            { "another maker's SysEx first", [] (auto& f) { f.foreignSysEx = true; },
              "F0 7E 00 06 02 43 00 41 12 34 01 00 00 00 F7 | F0 42 30 00 01 60 30 F7" },
            { "a short reply", [] (auto& f) { f.lengthDelta = -1; }, "F0 42 30 00 01 60 F7" },
            { "silence", [] (auto& f) { f.silence = true; }, "" },
        };

        for (const auto& c : cases)
        {
            auto settings = sequencer();
            c.fault (settings.faults);
            DeviceEmulator device (settings);
            EXPECT_EQ (answers (device, frame ("17 00 F7")), c.reply) << c.what;
        }
    }

    TEST (StepSequencerEmulator, TheFactoryMemory)
    {
        DeviceEmulator device (sequencer());
        // A fresh device holds only factory blocks, so no project, pattern or scale exists until
        // one is written or loaded.
        auto names = device.getMemory().getBlockNames();
        EXPECT_EQ (names.size(), 17u) << "16 mappings and the global block, nothing else";

        // Bytes of the factory mapping as the device keeps it: "CTRL", knob 1
        // (entry at 34) sends control change 39, track key B (entry at 507)
        // control change 39 and note 49, pad 1 (entry at 576) note 48, and the
        // device's own byte 10 of a track or pad entry is FF.
        const auto mapping = seq::makeFactoryMapping();
        EXPECT_EQ (std::string (mapping.begin(), mapping.begin() + 4), "CTRL");
        EXPECT_EQ ((std::vector<int> { mapping[34], mapping[35], mapping[36], mapping[38], mapping[40] }),
                   (std::vector<int> { 1, 0, 0, 39, 127 }));
        EXPECT_EQ ((std::vector<int> { mapping[507], mapping[511], mapping[515], mapping[517], mapping[524] }),
                   (std::vector<int> { 1, 39, 49, 0xff, 127 }));
        EXPECT_EQ ((std::vector<int> { mapping[576], mapping[584], mapping[586] }), (std::vector<int> { 2, 48, 0xff }));
        EXPECT_EQ (mapping[2047], 0);

        const auto global = seq::makeFactoryGlobalBlock();
        EXPECT_EQ (std::string (global.begin() + 48, global.begin() + 52), "GL A");
        // 176 + 19 x 15 = 461, so this reads bytes 461 to 464.
        EXPECT_EQ (std::string (global.begin() + 176 + 19 * 15, global.begin() + 180 + 19 * 15), "GLSF");
        EXPECT_EQ (std::string (global.begin() + 480, global.begin() + 484), "GLCT");
        // Byte 27 is 1 at the factory; the file test below loads 0 into it, so its check sees a
        // real change.
        EXPECT_EQ (global[27], 1);
    }

    //==============================================================================
    /** A whole-device file written out by hand: the header and a ZIP archive
        of four stored (uncompressed) entries. */
    std::vector<std::uint8_t> wholeDeviceFile (const std::vector<Block>& entries)
    {
        // A 256-byte header filled with FF whose first 32 bytes are the name padded with blanks;
        // the ZIP follows it directly, so every ZIP offset counts from the byte after the header.
        std::vector<std::uint8_t> file (256, 0xff);
        std::memcpy (file.data(), "OSTR ALL                       ", 32);

        auto put16 = [] (std::vector<std::uint8_t>& out, std::uint32_t v) {
            out.push_back (static_cast<std::uint8_t> (v & 0xff));
            out.push_back (static_cast<std::uint8_t> ((v >> 8) & 0xff));
        };
        auto put32 = [&] (std::vector<std::uint8_t>& out, std::uint32_t v) {
            put16 (out, v & 0xffff);
            put16 (out, v >> 16);
        };

        std::vector<std::uint8_t> zip, directory;
        // Entry names are given in this order, so a caller may pass at most four entries.
        const char* names[] = { "projects", "scales", "controls", "global" };

        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto offset = static_cast<std::uint32_t> (zip.size());
            const auto size = static_cast<std::uint32_t> (entries[i].size());
            const auto nameLength = static_cast<std::uint32_t> (std::strlen (names[i]));

            // Local header: signature, version needed 10, flags 0, method 0 (stored), then time
            // and date fields, a CRC of 0, and equal compressed and plain sizes because nothing is
            // compressed.
            put32 (zip, 0x04034b50);
            for (auto v : { 10u, 0u, 0u, 0u, 0x4221u })
                put16 (zip, v);
            put32 (zip, 0);
            put32 (zip, size);
            put32 (zip, size);
            put16 (zip, nameLength);
            put16 (zip, 0);
            zip.insert (zip.end(), names[i], names[i] + nameLength);
            zip.insert (zip.end(), entries[i].begin(), entries[i].end());

            // Central directory record for the same entry; its last field points back at the local
            // header through offset.
            put32 (directory, 0x02014b50);
            for (auto v : { 20u, 10u, 0u, 0u, 0u, 0x4221u })
                put16 (directory, v);
            put32 (directory, 0);
            put32 (directory, size);
            put32 (directory, size);
            put16 (directory, nameLength);
            for (auto v : { 0u, 0u, 0u, 0u })
                put16 (directory, v);
            put32 (directory, 0);
            put32 (directory, offset);
            directory.insert (directory.end(), names[i], names[i] + nameLength);
        }

        // End of central directory: both disk numbers 0, the entry count twice, the directory's
        // size and offset, and an empty comment.
        const auto directoryOffset = static_cast<std::uint32_t> (zip.size());
        zip.insert (zip.end(), directory.begin(), directory.end());
        put32 (zip, 0x06054b50);
        put16 (zip, 0);
        put16 (zip, 0);
        put16 (zip, static_cast<std::uint32_t> (entries.size()));
        put16 (zip, static_cast<std::uint32_t> (entries.size()));
        put32 (zip, static_cast<std::uint32_t> (directory.size()));
        put32 (zip, directoryOffset);
        put16 (zip, 0);

        file.insert (file.end(), zip.begin(), zip.end());
        return file;
    }

    TEST (StepSequencerEmulator, LoadsAWholeDeviceFile)
    {
        // Inside one project, byte 0 marks it as existing, byte 4 + n flags melody pattern n and
        // byte 52 + n rhythm pattern n, the 512-byte project block sits at 68, melody patterns
        // follow from 580 in 3104-byte steps and rhythm patterns from 149572 = 580 + 48 x 3104;
        // 149572 + 16 x 6176 = 248388.
        constexpr size_t projectSize = 248388;
        // Scales are six of 36 bytes and mappings sixteen of 1540; the global entry is 168 records
        // of three bytes.
        Block projects (projectSize * 64, 0), scales (216, 0), controls (1540 * 16, 0), global (504, 0);

        // Project 5: exists, melody pattern (2, 15) and rhythm pattern 0 present.
        auto* project = projects.data() + projectSize * 5;
        project[0] = 1;
        project[4 + 47] = 1;
        project[52] = 1;
        std::memset (project + 68, 0x55, 512);
        std::memset (project + 580 + 3104 * 47, 0x66, 3104);
        std::memset (project + 149572, 0x77, 6176);
        // Project 6 keeps byte 0 at zero, so this stray byte of its project block must not be
        // loaded.
        projects[projectSize * 6 + 68] = 0x12; // project 6 does not exist: its bytes stay behind

        // Scale 2 with note 11 enabled; scale 3 named but with no note enabled.
        scales[36 * 2 + 12 + 22] = 1;
        // Scale 3 gets only a name byte, and with no note enabled the loader is expected to skip
        // it.
        scales[36 * 3] = 'X';

        // Mapping 1: knob 2 with assign type 6 (editor part byte 2 at 4 + 21 x 2),
        // pad 1 with MIDI channel 9 (part byte 0 at 17 x 24) and program number 5 (part byte 10).
        auto* mapping = controls.data() + 1540;
        // Knob 2's editor part starts at 4 + 21 x 2 = 46, so its byte 2 is at 48.
        mapping[4 + 42 + 2] = 6;
        mapping[17 * 24] = 9;
        mapping[17 * 24 + 10] = 5;

        // Global ids 0 (device byte 27), 76 (byte 150), 164 and 166 (bits 0 and 2 of byte 485).
        global[2] = 0;
        global[3 * 76 + 2] = 12;
        global[3 * 164 + 2] = 1;
        global[3 * 166 + 2] = 1;

        emulator::DeviceMemory memory;
        // The loader returns an empty message on success and a non-empty one on any failure.
        ASSERT_EQ (seq::loadWholeDeviceImage (wholeDeviceFile ({ projects, scales, controls, global }), memory), "");

        EXPECT_EQ (*memory.findBlock (seq::projectBlock (5)), filled (512, 0x55));
        EXPECT_EQ (*memory.findBlock (seq::melodyPatternBlock (5, 2, 15)), filled (3104, 0x66));
        EXPECT_EQ (*memory.findBlock (seq::rhythmPatternBlock (5, 0)), filled (6176, 0x77));
        EXPECT_EQ (memory.findBlock (seq::melodyPatternBlock (5, 0, 0)), nullptr);
        EXPECT_EQ (memory.findBlock (seq::projectBlock (6)), nullptr);
        EXPECT_NE (memory.findBlock (seq::scaleBlock (2)), nullptr);
        EXPECT_EQ (memory.findBlock (seq::scaleBlock (3)), nullptr);

        auto expectedMapping = seq::makeFactoryMapping();
        // The file's mapping is zero except for the three values set above, so the expected block
        // is the factory one with every editor-fed byte cleared: 21 bytes of each 30-byte knob
        // entry from 4, and each 23-byte item entry for items 16 to 83 from 484 except byte 10,
        // which keeps its factory FF.
        for (int knob = 0; knob < 16; ++knob)
            std::memset (expectedMapping.data() + 4 + 30 * knob, 0, 21); // every editor part is 0 here
        for (int item = 16; item < 84; ++item)
        {
            auto* entry = expectedMapping.data() + 484 + 23 * (item - 16);
            std::memset (entry, 0, 10);
            std::memset (entry + 11, 0, 7);
        }
        expectedMapping[4 + 60] = 6; // assign type at entry byte 0
        // Pad 1 is item 20, at 484 + 23 x 4; editor byte 0 goes to entry byte 2, and editor byte
        // 10 goes to entry byte 11, past the device's byte 10.
        expectedMapping[484 + 23 * 4 + 2] = 9; // channel at entry byte 2
        expectedMapping[484 + 23 * 4 + 11] = 5; // program number after the device's byte 10
        EXPECT_EQ (*memory.findBlock (seq::mappingBlock (1)), expectedMapping);

        const auto& block = *memory.findBlock (seq::globalBlock);
        EXPECT_EQ (block[27], 0);
        EXPECT_EQ (block[150], 12);
        // Ids 164 and 166 set bits 0 and 2 of byte 485, giving 1 + 4 = 5.
        EXPECT_EQ (block[485], 5);
        EXPECT_EQ (std::string (block.begin(), block.begin() + 4), "GLOB");

        // What cannot be used leaves the memory alone.
        memory.setBlock ("marker", { 1 });
        // A file shorter than the 256-byte header, a ZIP with three entries, and a controls entry
        // far below 16 x 1540 bytes must each be refused.
        const std::pair<const char*, std::vector<std::uint8_t>> bad[] = {
            { "too short", std::vector<std::uint8_t> (255, 0) },
            { "three entries", wholeDeviceFile ({ projects, scales, controls }) },
            { "a short entry", wholeDeviceFile ({ projects, scales, Block (100, 0), global }) },
        };
        for (const auto& [what, file] : bad)
        {
            EXPECT_NE (seq::loadWholeDeviceImage (file, memory), "") << what;
            EXPECT_NE (memory.findBlock ("marker"), nullptr) << what;
        }
    }

    TEST (StepSequencerEmulator, OptionsNameItsFileAndFaults)
    {
        // A fault given after --fault reaches every device, as the last check below shows, while
        // ostr= names the file one device's memory is loaded from.
        auto result = emulator::parseEmulatorOptions ({ "Q2150,ostr=/tmp/a.ostr,fault=no-data", "Q2150,fault=wrong-head",
                                                        "--fault", "foreign-sysex" },
                                                      nullptr);
        ASSERT_TRUE (result.options.has_value()) << result.error;
        const auto& devices = result.options->devices;
        EXPECT_EQ (devices[0].memoryFile, "/tmp/a.ostr");
        EXPECT_TRUE (devices[0].faults.noData);
        EXPECT_TRUE (devices[1].faults.wrongHead);
        EXPECT_TRUE (devices[0].faults.foreignSysEx && devices[1].faults.foreignSysEx);

        // Only the step-sequencer model takes a memory file, so naming one for Q2010 makes the
        // whole parse fail.
        EXPECT_FALSE (emulator::parseEmulatorOptions ({ "Q2010,ostr=/tmp/a.ostr" }, nullptr).options.has_value());

        auto missing = sequencer();
        missing.memoryFile = "/nonexistent/x.ostr";
        // A memory file that cannot be opened makes construction throw std::runtime_error.
        EXPECT_THROW (DeviceEmulator { missing }, std::runtime_error);
    }

} // namespace
