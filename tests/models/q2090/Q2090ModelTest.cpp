// The Q2090's own rules over its bytes: where the table's rows lie (the
// keys' bit field, the three rows of buttons on one layout), the accessor's
// names, texts, enable rules, parameter types and blocks, the program-wide
// layout, the global rows, and its factory documents as files and dumps.

#include "ChunkedFile.h"
#include "FileErrorKey.h"
#include "ModelFacts.h"
#include "ModelTestFixtures.h"
#include "support/FileBytes.h"

#include "core/resources/StringTable.h"
#include "models/families/wexlo/Q2090FileAccessor.h"
#include "models/families/wexlo/Q2090SceneData.h"
#include "models/families/wexlo/Q2090SceneDataAccessor.h"
#include "models/families/wexlo/Q2090SceneDataParameterTable.h"
#include "models/families/wexlo/WexloLayout.h"
#include "models/q2090/Q2090GlobalData.h"
#include "models/q2090/Q2090Support.h"

#include <juce_cryptography/juce_cryptography.h>

namespace q2090_model_test
{
    using namespace wexlo;
    using model_fixture::Bytes;
    using model_fixture::errorKeyOf;
    using model_fixture::pairsOf;
    using model_fixture::slice;
    using test_support::bytesOf;

    namespace
    {
        // Copies the whole byte image of a scene or global data object so it can be compared as a
        // vector.
        Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

        Bytes repeated (std::size_t count, std::uint8_t byte) { return Bytes (count, byte); }

        // Concatenates the parts in order, building expected images out of runs and literal bytes.
        Bytes joined (std::initializer_list<Bytes> parts)
        {
            Bytes all;
            for (const auto& part : parts)
                all.insert (all.end(), part.begin(), part.end());
            return all;
        }

        // Hex digest of a byte image. It pins the bytes that the slices checked beside it do not
        // cover.
        juce::String sha256 (const Bytes& bytes) { return juce::SHA256 (bytes.data(), bytes.size()).toHexString(); }

        // Fixture over a factory Q2090 scene, read and written through the scene accessor with the
        // Q2090 parameter strings.
        class Q2090Scene : public model_fixture::AccessorFixture<Q2090SceneDataAccessor, Q2090SceneData>
        {
        protected:
            Q2090Scene() : AccessorFixture ("Q2090ParameterStrings") {}

            // The layout is the program's: each test leaves it at 25 keys.
            void TearDown() override
            {
                // The layout value lives outside any scene and is shared by accessors. A test that
                // sets it to 49 keys would leak into later tests without this reset to keys25.
                accessor->setValue (nullptr, model, 0, 0, keys25);
                AccessorFixture::TearDown();
            }

            // Returns a reference so tests can plant raw bytes before exercising the accessor.
            juce::uint8& byteAt (int offset) { return scene.getData()[offset]; }
            // Copies count bytes of the scene, starting at offset from.
            Bytes bytes (int from, int count) { return slice (bytesOf (scene), (std::size_t) from, (std::size_t) count); }

            // A separate parameter table for looking up rows directly, without going through the
            // accessor.
            Q2090SceneDataParameterTable table;
        };

        class Q2090Global : public model_fixture::AccessorFixture<Q2090GlobalParameterDataAccessor, Q2090GlobalData>
        {
        protected:
            Q2090Global() : AccessorFixture ("Q2090ParameterStrings") {}
        };
    }

    TEST_F (Q2090Scene, TheFactorySceneIsTheTablesDefaultsByteForByte)
    {
        const auto image = bytesOf (scene);
        // The factory scene is 640 bytes. A few slices are checked byte by byte, and the digest
        // covers the rest, so any changed default shows up.
        ASSERT_EQ (image.size(), 640u);
        EXPECT_EQ (slice (image, 0, 32), joined ({ repeated (13, 0x00), { 0xff, 0xff, 0xff, 0x10, 0x01, 0xff, 0xff, 0x01, 0x01, 0x00, 0x7f }, { 0x10, 0x01, 0x25, 0xff, 0xff, 0xff, 0x00, 0x01 } }));
        EXPECT_EQ (slice (image, 532, 14), (Bytes { 0x10, 0x03, 0x00, 0x29, 0x00, 0x7f, 0x00, 0x10, 0x03, 0x01, 0x2a, 0x00, 0x7f, 0x00 }));
        EXPECT_EQ (slice (image, 609, 12), (Bytes { 0x10, 0x02, 0x00, 0x40, 0x00, 0x7f, 0x00, 0x10, 0x01, 0x0b, 0x00, 0x7f }));
        // The last 19 bytes, 621 to 639, are all 0xff.
        EXPECT_EQ (slice (image, 621, 19), repeated (19, 0xff));
        EXPECT_EQ (sha256 (image), "7ee4e84d34050200098211535def6c513ea9351e92295be90cb6fd442f048f21");
    }

    TEST_F (Q2090Scene, RowsLieAtTheirControllersBytes)
    {
        // clang-format off
        struct Case { int type, index, id, offset; };
        // Each case is controller type, controller index, parameter id and the byte offset of that
        // row's value. Trigger pads take eight bytes each: pad A 15 id 2 is at 146, so pad A 0 id
        // 2 is at 26, and pad B 0 id 2, sixteen pads later, is at 26 + 128 = 154. The solo, mute
        // and rec rows lie 48 bytes apart, six bytes for each of eight buttons.
        const Case found[] {
            { triggerPadA, 15, 2, 146 }, { triggerPadB, 0, 2, 154 }, { transport, 10, 6, 608 },
            { pedalSwitch, 0, 6, 615 }, { expressionPedal, 0, 4, 620 },
            // The three rows of buttons share one row layout and its ids at their own bytes.
            { soloButton, 0, 0, 388 }, { muteButton, 0, 0, 436 }, { recButton, 0, 0, 484 },
            { touchPad, 0, touchPadId::yAssign, 295 }, { common, 0, commonId::targetDaw, 12 },
        };
        // clang-format on
        for (const auto& c : found)
        {
            ParameterTableEntry row;
            ASSERT_TRUE (table.findEntry (row, c.type, c.index, c.id)) << c.type << "/" << c.index << "/" << c.id;
            EXPECT_EQ (row.byteOffset, c.offset) << c.type << "/" << c.index << "/" << c.id;
        }

        // Id 5 on the solo and rec rows gives the same entry id, 73, because the three button rows
        // use one row layout.
        ParameterTableEntry solo, rec;
        ASSERT_TRUE (table.findEntry (solo, soloButton, 0, 5) && table.findEntry (rec, recButton, 0, 5));
        EXPECT_EQ (solo.id, 73);
        EXPECT_EQ (rec.id, 73);

        // Nothing past a type's controllers or parameters, nor for Model and
        // later types; the row given back is left as it was.
        struct Missing
        {
            int type, index, id;
        };
        // Out-of-range cases: pad index 16 past pads 0 to 15, knob id 5 past knob ids 0 to 4,
        // transport index 11 past 0 to 10, Model, type 17 and a negative type.
        for (const auto [type, index, id] : { Missing { triggerPadA, 16, 0 }, Missing { triggerPadA, 16, 7 }, Missing { knob, 0, 5 },
                                              Missing { model, 0, 0 }, Missing { 17, 0, 0 }, Missing { -1, 0, 0 }, Missing { transport, 11, 0 } })
        {
            ParameterTableEntry row;
            // A sentinel offset that a failed lookup must not overwrite.
            row.byteOffset = -7;
            EXPECT_FALSE (table.findEntry (row, type, index, id)) << type << "/" << index << "/" << id;
            EXPECT_EQ (row.byteOffset, -7);
        }

        // There are seventeen controller types, 0 to 16. Model has one controller but no
        // parameters, and type 17 has neither.
        EXPECT_EQ (table.getNumControllerTypes(), 17);
        EXPECT_EQ (table.getNumControllers (model), 1);
        EXPECT_EQ (table.getNumParameters (model), 0);
        EXPECT_EQ (table.getNumControllers (17), 0);
        EXPECT_EQ (table.getNumParameters (17), 0);
    }

    TEST_F (Q2090Scene, TheArpeggiatorIsTheKeysLowNibbleAndOtherBytesAreWrittenUnclamped)
    {
        // Byte 17 is shared: its high nibble is kept and the arpeggiator takes only the low
        // nibble. Writing 0x13 over 0xf0 stores 0xf0 | (0x13 & 0x0f) = 0xf3, which reads back as
        // 3.
        byteAt (17) = 0xf0;
        accessor->setRawValue (&scene, keyboard, 0, keyboardId::arpeggiator, 0x13);
        EXPECT_EQ (byteAt (17), 0xf3);
        EXPECT_EQ (accessor->getRawValue (&scene, keyboard, 0, keyboardId::arpeggiator), 3);

        // Knob 2's ccNumber lies at 308 + 5 * 2 + 2 = 320, with five bytes per knob. Writing 300
        // is not clamped; only its low byte, 300 - 256 = 44 = 0x2c, is stored.
        accessor->setValue (&scene, knob, 2, knobId::ccNumber, 300);
        EXPECT_EQ (byteAt (308 + 5 * 2 + 2), 0x2c);
        // A pad number of 128, past 127, is likewise stored and read back unchanged.
        accessor->setValue (&scene, triggerPadA, 0, padId::firstNumber + 1, 128);
        EXPECT_EQ (accessor->getValue (&scene, triggerPadA, 0, padId::firstNumber + 1), 128);
    }

    TEST_F (Q2090Scene, NamesAreElevenAsciiCharactersPaddedWithBlanks)
    {
        // The factory name bytes are all zero, which reads as an empty name.
        EXPECT_EQ (accessor->getName (scene), "");

        // clang-format off
        struct Case { const char* name; Bytes stored; const char* read; };
        // The name field is twelve bytes. Shorter names are padded with blanks (0x20), and a
        // longer name keeps its first eleven characters with a blank in the twelfth byte.
        const Case cases[] {
            { "Lead",         joined ({ { 0x4c, 0x65, 0x61, 0x64 }, repeated (8, 0x20) }), "Lead" },
            { "ABCDEFGHIJKL", { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0x20 }, "ABCDEFGHIJK" },
            // A character of two bytes cut at the twelfth byte: refused whole.
            { "ABCDEFGHIJ\xc3\xa9", repeated (12, 0x00), "" },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // Each case starts from the factory scene, so a refused name leaves zeros.
            scene.initialise();
            accessor->setName (scene, juce::String::fromUTF8 (c.name));
            EXPECT_EQ (bytes (0, 12), c.stored) << c.name;
            EXPECT_EQ (accessor->getName (scene), c.read) << c.name;
        }

        // A refused name leaves the previous one in place: "Pad" stays, followed by nine blanks in
        // bytes 3 to 11.
        accessor->setName (scene, "Pad");
        accessor->setName (scene, juce::String::fromUTF8 ("\xc3\xa9"));
        EXPECT_EQ (accessor->getName (scene), "Pad");
        EXPECT_EQ (bytes (3, 9), repeated (9, 0x20));
    }

    TEST_F (Q2090Scene, TextsComeFromTheListsTheStringsHold)
    {
        // clang-format off
        struct Case { int type, index, id, value; const char* text; };
        // Value texts come from named string lists. A value past a list's end, or a list the
        // strings lack, gives an empty text rather than a number.
        const Case values[] {
            { triggerPadA, 0, padId::firstNumber + 1, 255, "" }, // past "Value"
            { keyboard, 0, keyboardId::midiChannel, 16, "Global" },
            { keyboard, 0, keyboardId::midiChannel, 0, "1" },
            { transport, 0, transportId::dawFunction, 0, "" },   // "DAWFunction" is not in the strings
            { common, 0, commonId::targetDaw, 1, "" },           // nor "DAWMode"
            { keyboard, 0, keyboardId::arpeggiator, 1, "" },     // nor "ArpEnable"
            { touchScale, 0, touchScaleId::gateArpeggiator, 1, "" }, // nor "OnOff"
            { triggerPadA, 0, padId::assign, 2, "Note" },
            { triggerPadA, 0, padId::assign, 3, "" },            // "AssignType" has three items
            { soloButton, 0, buttonId::behaviour, 1, "Tgl" },
            { common, 0, 0, 65, "65" },                          // "Ascii" names numbers
        };
        // clang-format on
        for (const auto& c : values)
            EXPECT_EQ (accessor->getValueText (&scene, c.type, c.index, c.id, c.value), c.text) << c.type << "/" << c.id << "=" << c.value;

        struct Number
        {
            int type, index;
            const char* text;
        };
        // Controller number texts: transports have names of their own, and numbered controllers
        // show index + 1, so pad B 15 shows 16 and rec button 7 shows 8. The keyboard and Model
        // show nothing.
        for (const auto [type, index, text] : { Number { transport, 2, "Rec" }, Number { transport, 10, "Track FF" }, Number { knob, 0, "1" },
                                                Number { triggerPadB, 15, "16" }, Number { recButton, 7, "8" }, Number { keyboard, 0, "" },
                                                Number { model, 0, "" } })
            EXPECT_EQ (accessor->getControllerNumberText (&scene, type, index), text) << type << "/" << index;

        // These controller names keep a trailing blank; Model's does not.
        EXPECT_EQ (accessor->getControllerName (&scene, chordScale), "Chord Scale ");
        EXPECT_EQ (accessor->getControllerName (&scene, pedalSwitch), "Pedal Switch ");
        EXPECT_EQ (accessor->getControllerName (&scene, model), "Model");

        // "ParameterNames" lacks items 6 and 15 and ends at 19.
        EXPECT_EQ (accessor->getParameterName (&scene, common, 0, 0), "Scene MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&scene, common, 0, 6), "");
        EXPECT_EQ (accessor->getParameterName (&scene, keyboard, 0, keyboardId::arpeggiator), "Button Behavior");
        EXPECT_EQ (accessor->getParameterName (&scene, modWheel, 0, wheelId::lowerValue), "Transport MIDI Channel");
        // The mod wheel's upper value id falls on no item of the names list, so its name is empty.
        EXPECT_EQ (accessor->getParameterName (&scene, modWheel, 0, wheelId::upperValue), "");
    }

    TEST_F (Q2090Scene, WhatTheAssignMakesMeaningfulIsEnabled)
    {
        // clang-format off
        struct Case { int type, assignId, assign; std::vector<int> enabled; };
        // For each controller type: the assign value written to the listed id, and every parameter
        // id enabled afterwards, in ascending order.
        const Case cases[] {
            { triggerPadA,     padId::assign,        0, { 1 } },
            { triggerPadA,     padId::assign,        1, { 0, 1, 2, 3, 4, 5, 6, 7 } },
            { triggerPadB,     padId::assign,        2, { 0, 1, 2, 3, 4, 5, 6, 7 } },
            { triggerPadA,     padId::assign,        3, { 0, 1, 2, 3, 4, 5, 7 } },
            { transport,       transportId::assign,  1, { 0, 1, 3, 4, 5, 6 } },
            { transport,       transportId::assign,  2, { 0, 1, 3, 5, 6 } },
            { transport,       transportId::assign,  3, { 1, 2 } },
            { pedalSwitch,     transportId::assign,  1, { 1 } },
            { pedalSwitch,     transportId::assign,  2, { 0, 1, 3, 4, 5, 6 } },
            { pedalSwitch,     transportId::assign,  4, { 1, 2 } },
            { expressionPedal, expressionId::assign, 0, { 1 } },
            { expressionPedal, expressionId::assign, 1, { 0, 1, 2, 3, 4 } },
            { modWheel,        wheelId::assign,      2, { 0, 2, 3 } },
            { modWheel,        wheelId::assign,      0, { 0 } },
            { touchPad,        touchPadId::touchAssign, 0, { 0, 1, 5, 6, 7, 8, 9, 10, 11, 12 } },
            { touchScale,      touchScaleId::yAssign, 0, { 0, 2 } },
            { knob,            knobId::assign,       0, { 1 } },
            { slider,          knobId::assign,       2, { 1 } },
            { muteButton,      buttonId::assign,     2, { 0, 1, 2, 4, 5 } },
            { recButton,       buttonId::assign,     1, { 0, 1, 2, 3, 4, 5 } },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // Resetting per case means only the written assign differs from the factory scene.
            scene.initialise();
            accessor->setValue (&scene, c.type, 0, c.assignId, c.assign);
            std::vector<int> enabled;
            // Walks every parameter id the table gives the type, so the list shows what is
            // disabled as well as what is enabled.
            for (int id = 0; id < table.getNumParameters (c.type); ++id)
                if (accessor->isParameterEnabled (&scene, c.type, 0, id))
                    enabled.push_back (id);
            EXPECT_EQ (enabled, c.enabled) << "type " << c.type << " assign " << c.assign;
        }

        // Without a scene every assign reads 0.
        EXPECT_FALSE (accessor->isParameterEnabled (nullptr, triggerPadA, 0, padId::firstNumber));
        // The keyboard's arpeggiator row is enabled even with no scene to read.
        EXPECT_TRUE (accessor->isParameterEnabled (nullptr, keyboard, 0, keyboardId::arpeggiator));
    }

    TEST_F (Q2090Scene, EachParameterTypeFindsItsParameterAndTheModelFindsEveryTypeWithoutOne)
    {
        // clang-format off
        struct Case { int type, parameterType, found; };
        // Controller type, parameter type, and the id found, or -1 where the search fails, as it
        // does for the out-of-range parameter types 6 and -1.
        const Case cases[] {
            { transport, showBehaviour, 6 }, { pedalSwitch, showNumber, 3 }, { triggerPadA, showLowerValue, -1 },
            { triggerPadB, showBehaviour, 6 }, { modWheel, showMidiChannel, -1 }, { modWheel, showAssignType, 0 },
            { touchScale, showAssignType, 2 }, { soloButton, showBehaviour, 5 }, { keyboard, showNumber, -1 },
            { chordScale, showMidiChannel, 0 }, { expressionPedal, showBehaviour, -1 }, { knob, showUpperValue, 4 },
            { common, showMidiChannel, -1 }, { knob, 6, -1 }, { knob, -1, -1 },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // A sentinel that must survive every failed search.
            int id = -5;
            EXPECT_EQ (accessor->findParameterOfType (id, &scene, c.type, 0, c.parameterType), c.found >= 0) << c.type << "/" << c.parameterType;
            EXPECT_EQ (id, c.found >= 0 ? c.found : -5) << c.type << "/" << c.parameterType;
        }

        // Model answers true for every parameter type but never writes an id, so the caller's 42
        // survives.
        for (int parameterType = 0; parameterType < numParameterTypes; ++parameterType)
        {
            int id = 42;
            EXPECT_TRUE (accessor->findParameterOfType (id, &scene, model, 0, parameterType));
            EXPECT_EQ (id, 42);
        }
    }

    TEST_F (Q2090Scene, TheLayoutIsOneValueForTheWholeProgram)
    {
        // Thanks to TearDown, every test starts at 25 keys.
        EXPECT_EQ (accessor->getValue (&scene, model, 0, 0), keys25);
        const auto before = bytesOf (scene);
        // Setting the layout changes no byte of the scene it was called with.
        accessor->setValue (&scene, model, 0, 0, keys49);
        EXPECT_EQ (bytesOf (scene), before) << "no byte of the scene";

        // A second accessor sees keys49 with no scene and with any index and id, so the value is
        // shared across accessors instead of being stored in a scene. Its range is 0 to 1, it is
        // enabled, and it has no text and no raw byte.
        const Q2090SceneDataAccessor another (strings.get());
        EXPECT_EQ (another.getValue (nullptr, model, 5, 9), keys49);
        EXPECT_EQ (another.getMinValue (nullptr, model, 0, 0), 0);
        EXPECT_EQ (another.getMaxValue (nullptr, model, 0, 0), 1);
        EXPECT_TRUE (another.isParameterEnabled (nullptr, model, 0, 0));
        EXPECT_EQ (another.getCurrentValueText (&scene, model, 0, 0), "");
        EXPECT_EQ (another.getRawValue (&scene, model, 0, 0), 0);

        // Not clamped, as every value.
        another.setValue (nullptr, model, 0, 0, 7);
        // 7 lies past the maximum of 1 and is kept as written; TearDown later puts keys25 back.
        EXPECT_EQ (accessor->getValue (nullptr, model, 0, 0), 7);
    }

    TEST_F (Q2090Scene, BlocksCopyEveryParameterOfTheirTypeOntoTheTarget)
    {
        // Knob index 2 on the knob/slider page, read into a block of id and value pairs.
        const ParameterInformation knob3 (knobSliderPage, knob, 2);
        const auto block = accessor->getParameterBlock (&scene, knob3);
        EXPECT_EQ (block.modelId, model_traits::q2090.modelId);
        EXPECT_EQ (block.editType, knobSliderPage);
        EXPECT_EQ (block.sourceControllerType, knob);
        EXPECT_EQ (block.sourceControllerIndex, 2);
        // Every knob parameter, ids 0 to 4, with its factory value.
        EXPECT_EQ (pairsOf (block), (std::vector<std::pair<int, int>> { { 0, 16 }, { 1, 1 }, { 2, 18 }, { 3, 0 }, { 4, 127 } }));

        // Model has no parameters, so its block is empty. With no scene, the block keeps the
        // default model id of an empty block.
        EXPECT_TRUE (pairsOf (accessor->getParameterBlock (&scene, ParameterInformation (modelPage, model, 0))).empty());
        EXPECT_EQ (accessor->getParameterBlock (nullptr, knob3).modelId, ParameterBlockData().modelId) << "an empty block";

        // A pad's block (ids 0-7) on a knob: ids 0-4 only, nothing past the knob.
        ParameterBlockData pad;
        // Eight pad values, 0x40 to 0x47, under the pad page's edit type.
        pad.modelId = model_traits::q2090.modelId;
        pad.editType = triggerPadPage;
        for (int id = 0; id < 8; ++id)
            pad.addParameter (id, 0x40 + id);
        const auto before = bytesOf (scene);
        // Copied onto knob 0, only the ids a knob has, 0 to 4, land, in bytes 308 to 312. Ids 5 to
        // 7 are dropped and no other byte changes, even though the block carries the pad page's
        // edit type.
        accessor->setParameterBlock (&scene, ParameterInformation (knobSliderPage, knob, 0), pad);
        auto expected = before;
        for (int id = 0; id < 5; ++id)
            expected[(std::size_t) (308 + id)] = (std::uint8_t) (0x40 + id);
        EXPECT_EQ (bytesOf (scene), expected);

        // Another model's block changes nothing.
        pad.modelId = model_traits::q2100.modelId;
        // A block whose model id is the Q2100's leaves the scene as it was.
        accessor->setParameterBlock (&scene, ParameterInformation (knobSliderPage, knob, 1), pad);
        EXPECT_EQ (bytesOf (scene), expected);

        // A reset takes the factory values back.
        for (int at = 406; at < 412; ++at)
            byteAt (at) = 0x55;
        // Solo button 3 lies at 388 + 3 * 6 = 406. The reset writes its six factory bytes over the
        // planted 0x55s.
        accessor->initialiseParameterBlock (&scene, ParameterInformation (buttonPage, soloButton, 3));
        EXPECT_EQ (bytes (406, 6), (Bytes { 0x10, 0x01, 0x23, 0x00, 0x7f, 0x00 }));
    }

    //==============================================================================
    TEST_F (Q2090Global, TheFactoryGlobalDataAndTheirRows)
    {
        const auto image = bytesOf (scene);
        // The runs add up to 1 + 7 + 10 + 6 + 1 + 7 + 1 + 7 + 2 + 14 + 2 + 30 = 88 bytes.
        EXPECT_EQ (image, joined ({ { 0x00 }, repeated (7, 0xff), { 0x03, 0x64, 0x01, 0x64, 0x64, 0xff, 0xff, 0xff, 0x00, 0x00 }, repeated (6, 0xff), { 0x00 }, repeated (7, 0xff), { 0x02 }, repeated (7, 0xff), { 0x01, 0x00 }, repeated (14, 0xff), { 0x04, 0x01 }, repeated (30, 0xff) }));
        EXPECT_EQ (sha256 (image), "2b1c9f050b661363e6188d0a0c8c316b2a328ad8c3fc4066313590323f187450");

        // clang-format off
        model_fixture::expectRows (accessor->getTable(), {
            { globalMidi,     0,  0,  0, 0,  15, 0, "MidiCh" },
            { globalMidi,     1, 16,  1, 0,   1, 0, "Routing" },
            { globalMidi,     2, 17,  2, 0,   3, 0, "ClockSource" },
            { globalVelocity, 0,  8,  3, 0,   8, 0, "VerocityCurve" },
            { globalVelocity, 1,  9,  4, 1, 127, 0, "Value" },
            { globalVelocity, 2, 10,  5, 0,   3, 0, "VerocityCurve" },
            { globalVelocity, 4, 12,  7, 1, 127, 0, "Value" },
            { globalCommon,   0, 32,  8, 0,   2, 0, "OnOff" },
            { globalCommon,   3, 48, 11, 0,   1, 0, "OnOff" },
            { globalCommon,   4, 56, 12, 0,   9, 0, "Brightness" },
            { globalCommon,   5, 57, 13, 0,   1, 0, "OnOff" },
        });
        // clang-format on

        ParameterTableEntry none;
        // Each global type has one controller at index 0, globalMidi has ids 0 to 2 only, and type
        // 3 is not a global type.
        EXPECT_FALSE (accessor->getTable().findEntry (none, globalVelocity, 1, 0));
        EXPECT_FALSE (accessor->getTable().findEntry (none, globalMidi, 0, 3));
        EXPECT_FALSE (accessor->getTable().findEntry (none, 3, 0, 0));

        EXPECT_EQ (value (globalVelocity, velocityId::padCurve), 1);
        EXPECT_EQ (value (globalCommon, globalCommonId::brightness), 4);
        // The MIDI channel text is one-based, so 15 shows as 16. The common flag's list is not in
        // the strings and shows nothing, while a velocity value shows its number.
        EXPECT_EQ (accessor->getValueText (&scene, globalMidi, 0, 0, 15), "16");
        EXPECT_EQ (accessor->getValueText (&scene, globalCommon, 0, 0, 1), "");
        EXPECT_EQ (accessor->getValueText (&scene, globalVelocity, 0, 1, 100), "100");
        EXPECT_EQ (accessor->getParameterName (&scene, globalVelocity, 0, 3), "") << "row 6";

        int id = 3;
        // Global parameters have no parameter types, so the search fails.
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, globalMidi, 0, 0));
        // The flag for no control is enabled like the other global rows.
        EXPECT_TRUE (accessor->isParameterEnabled (&scene, globalCommon, 0, globalCommonId::noControl));
    }

    TEST_F (Q2090Global, BlocksOfTheTabsKeepEveryParameterTheFlagWithoutControlIncluded)
    {
        // The global common block keeps all six ids, including id 3 at byte 48 with its factory
        // 0xff.
        EXPECT_EQ (blockOf (globalCommonPage, globalCommon),
                   (std::vector<std::pair<int, int>> { { 0, 2 }, { 1, 1 }, { 2, 0 }, { 3, 0xff }, { 4, 4 }, { 5, 1 } }));
        EXPECT_EQ (blockOf (globalMidiPage, globalMidi).size(), 3u);
        // A block comes only from the page that matches its type, so the scene's common page
        // yields nothing for globalCommon.
        EXPECT_TRUE (blockOf (commonPage, globalCommon).empty());

        // Byte 48 is changed, and the reset writes back its factory 0xff.
        scene.getData()[48] = 1;
        accessor->initialiseParameterBlock (&scene, ParameterInformation (globalCommonPage, globalCommon, 0));
        EXPECT_EQ (scene.getData()[48], 0xff);
    }

    //==============================================================================
    TEST (Q2090Files, TheFactoryDocumentIsWrittenAsItsChunksAndReadBack)
    {
        // A fresh document holds factory scenes and factory global data.
        Q2090DataCenter document;
        Q2090FileAccessor files;

        juce::MemoryOutputStream sceneOut, setOut, globalOut;
        files.writeSceneData (*document.getSceneSet()->getSceneData (0), sceneOut);
        files.writeSceneSet (*document.getSceneSet(), setOut);
        files.writeGlobalData (*document.getGlobalData(), globalOut);

        const auto sceneFile = bytesOf (sceneOut);
        // 672 bytes: a 32-byte header, pinned here, followed by the 640-byte scene.
        ASSERT_EQ (sceneFile.size(), 672u);
        EXPECT_EQ (slice (sceneFile, 0, 32), (Bytes { 0x32, 0x30, 0x39, 0x30, 0x53, 0x63, 0x6e, 0x44, 0x20, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff }));

        const auto setFile = bytesOf (setOut);
        // Sixteen scenes of 640 bytes make 10240 bytes; the remaining 544 are headers, and the
        // digest prefix pins them along with the data.
        ASSERT_EQ (setFile.size(), 10784u);
        EXPECT_EQ (slice (setFile, 0, 32), (Bytes { 0x32, 0x30, 0x39, 0x30, 0x53, 0x63, 0x6e, 0x53, 0x20, 0x00, 0x00, 0x2a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x10, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff }));
        EXPECT_TRUE (sha256 (setFile).startsWith ("f5cbd74eb3e2e28d"));

        const auto globalFile = bytesOf (globalOut);
        const auto global = bytesOf (*document.getGlobalData());
        // The global file is its header, then the 88 global bytes, then eight bytes of 0xff.
        EXPECT_EQ (globalFile, joined ({ { 0x32, 0x30, 0x39, 0x30, 0x47, 0x6c, 0x62, 0x44, 0x20, 0x00, 0x58, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x58, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff }, global, repeated (8, 0xff) }));

        // Read back into changed data.
        Q2090DataCenter other;
        // Plants different bytes in every scene and in the global data, so the reads below must
        // overwrite them.
        for (int i = 0; i < 16; ++i)
            other.getSceneSet()->getSceneData (i)->getData()[100] = (juce::uint8) i;
        other.getGlobalData()->getData()[9] = 1;
        juce::MemoryInputStream setIn (setFile.data(), setFile.size(), false), globalIn (globalFile.data(), globalFile.size(), false);
        files.readSceneSet (*other.getSceneSet(), setIn);
        files.readGlobalData (*other.getGlobalData(), globalIn);
        // Every scene of the set comes back equal to the factory scene it was written from.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (bytesOf (*other.getSceneSet()->getSceneData (i)), bytesOf (*document.getSceneSet()->getSceneData (i))) << i;
        EXPECT_EQ (bytesOf (*other.getGlobalData()), global);

        // No stream is ever taken for one of these files by its contents.
        for (const auto* stream : { &sceneFile, &setFile, &globalFile })
        {
            juce::MemoryInputStream in (stream->data(), stream->size(), false);
            EXPECT_FALSE (files.isSceneDataFile (in));
            EXPECT_FALSE (files.isSceneSetFile (in));
            EXPECT_FALSE (files.isGlobalDataFile (in));
        }
    }

    TEST (Q2090Files, AFileOfTheWrongKindOrSizeChangesNothing)
    {
        Q2090DataCenter document;
        Q2090FileAccessor files;
        auto& scene = *document.getSceneSet()->getSceneData (0);
        auto& global = *document.getGlobalData();
        // Snapshots both objects to show that a failed read writes nothing.
        const auto sceneBefore = bytesOf (scene);
        const auto globalBefore = bytesOf (global);

        // A run of count bytes, all set to 1, which differs from the factory image.
        const auto ones = [] (int count) { return Bytes ((std::size_t) count, 1); };
        const int sceneSize = model_fixture::factsOf ("Q2090").sceneSize, globalSize = model_fixture::factsOf ("Q2090").globalSize;

        // clang-format off
        struct Case { const char* what; Bytes file; bool isGlobal; const char* key; };
        // Each file is paired with the error key its read must raise: a set's chunk id read as a
        // scene, a size one byte too long, a file cut at 600 bytes, the Q2100's global size, and
        // another model's global chunk id.
        const Case cases[] {
            { "a set's id for one scene",      model_fixture::sceneDataFile ("2090ScnS", ones (sceneSize)), false, "Exception_File_InvalidHeader" },
            { "a scene one byte too long",     model_fixture::sceneDataFile ("2090ScnD", ones (sceneSize + 1)), false, "Exception_File_DataSizeError" },
            { "a scene cut short",             slice (model_fixture::sceneDataFile ("2090ScnD", ones (sceneSize)), 0, 600), false, "Exception_File_ReadError" },
            { "the Q2100's global bytes",      model_fixture::globalDataFile ("2090GlbD", ones (model_fixture::factsOf ("Q2100").globalSize)), true, "Exception_File_DataSizeError" },
            { "another model's global chunk",  model_fixture::globalDataFile ("2060GlbD", ones (globalSize)), true, "Exception_File_InvalidHeader" },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            juce::MemoryInputStream in (c.file.data(), c.file.size(), false);
            // errorKeyOf runs the read and returns the key of the error it raises.
            EXPECT_EQ (errorKeyOf ([&] {
                           if (c.isGlobal)
                               files.readGlobalData (global, in);
                           else
                               files.readSceneData (scene, in);
                       }),
                       c.key)
                << c.what;
            // Both objects are compared after every case, so no failed read changes either of
            // them, even partly.
            EXPECT_EQ (bytesOf (scene), sceneBefore) << c.what;
            EXPECT_EQ (bytesOf (global), globalBefore) << c.what;
        }
    }

    TEST (Q2090Dumps, TheSceneDumpIsTheFactorySceneSevenBitsAtATimeAndNoGlobalDumpIsExported)
    {
        Q2090DataCenter document;
        Q2090SysExGenerator generator;
        juce::MemoryBlock dump;
        // Dump of scene 0, built from the factory scene.
        generator.createSceneDump (dump, *document.getSceneSet()->getSceneData (0), 0);

        const Bytes bytes (static_cast<const std::uint8_t*> (dump.getData()), static_cast<const std::uint8_t*> (dump.getData()) + dump.getSize());
        // 746 bytes: a 13-byte header, the 640 scene bytes sent seven bits at a time with one
        // extra byte per group of seven (91 full groups of 8, plus 4 bytes for the last 3, making
        // 732), and the closing 0xf7.
        ASSERT_EQ (bytes.size(), 746u);
        EXPECT_EQ (slice (bytes, 0, 13), (Bytes { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x1c, 0x00, 0x7f, 0x7f, 0x02, 0x05, 0x5d, 0x40 }));
        EXPECT_EQ (slice (bytes, 13, 24), (Bytes { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7f, 0x33, 0x7f, 0x7f, 0x10, 0x01, 0x7f, 0x7f, 0x01 }));
        // 0xf7 ends the system exclusive message that 0xf0 opens at byte 0.
        EXPECT_EQ (bytes.back(), 0xf7);
        EXPECT_TRUE (sha256 (bytes).startsWith ("3e7268e41c6e46bc"));

        // The block starts with five bytes, so its emptiness afterwards shows that the generator
        // cleared it and wrote nothing.
        juce::MemoryBlock global ("stale", 5);
        generator.createGlobalDump (global, *document.getGlobalData(), 0);
        EXPECT_TRUE (global.isEmpty());
    }
}
