#include "ControllerMemory.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace emulator
{

    namespace
    {

        DeviceMemory::Block makeQ2010SceneImage()
        {
            DeviceMemory::Block image (256, 0);

            image[2] = 2; // pitch-bend speed "3"
            image[8] = 64; // transpose 0
            image[9] = 1; // velocity curve "Normal"
            image[10] = 100; // constant velocity

            auto setKeyBlock = [&image] (std::size_t offset, std::uint8_t controlChange) {
                // control change, momentary, off 0, on 127
                image[offset] = 1;
                image[offset + 1] = controlChange;
                image[offset + 2] = 0;
                image[offset + 3] = 0;
                image[offset + 4] = 127;
            };

            setKeyBlock (16, 1); // the Mod key sends the modulation wheel's CC 1

            // Keys 0-17 send CC 14-31, keys 18-24 CC 80-87 without 84.
            const std::uint8_t upperKeys[] = { 80, 81, 82, 83, 85, 86, 87 };

            for (std::size_t key = 0; key < 25; ++key)
                setKeyBlock (24 + 8 * key, key < 18 ? static_cast<std::uint8_t> (14 + key) : upperKeys[key - 18]);

            return image;
        }

        void setBlock (DeviceMemory::Block& image, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
        {
            std::copy (bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t> (offset));
        }

        DeviceMemory::Block makeQ2020SceneImage()
        {
            DeviceMemory::Block image (240, 0);

            // The name: twelve blanks.
            std::fill_n (image.begin(), 12, 0x20);

            // X-Y pad on the global channel (16); X axis pitch bend, CC 0,
            // normal; Y axis CC 1, normal; touch/release off, CC 16, off 0,
            // on 127, no attack or release time.
            setBlock (image, 16, { 16, 2, 0, 0, 1, 1, 0, 0, 16, 0, 127, 0, 0 });

            // Pads at 32 + 16p: global channel, note, its note, numbers 2-8
            // not used (128), momentary, off 0, on 127, roll/flam on.
            const std::uint8_t notes[] = { 39, 48, 45, 43, 51, 49, 36, 38, 40, 42, 44, 46 };

            for (std::size_t pad = 0; pad < 12; ++pad)
                setBlock (image, 32 + 16 * pad, { 16, 2, notes[pad], 128, 128, 128, 128, 128, 128, 128, 0, 0, 127, 1, 0, 0 });

            return image;
        }

        // The Q2040's and the Q2080's keyboard settings; every byte the
        // device does not use is erased (FF).
        DeviceMemory::Block makeErasedKeyboardScene()
        {
            DeviceMemory::Block image (256, 0xff);

            image[0] = 0; // MIDI channel 1
            image[8] = 64; // transpose 0
            image[9] = 3; // velocity curve "Curve 4"
            image[10] = 100; // constant velocity

            return image;
        }

        DeviceMemory::Block makeQ2040SceneImage()
        {
            auto image = makeErasedKeyboardScene();

            // The modulation wheel: enabled, CC 1, from 0 to 127 (byte 18 unused).
            setBlock (image, 16, { 1, 1, 0xff, 0, 127 });

            return image;
        }

        DeviceMemory::Block makeQ2050SceneImage()
        {
            DeviceMemory::Block image (64, 0xff);

            image[0] = 0; // key-mode MIDI channel 1
            image[2] = 2; // the Pitch button's bend response, "Normal"
            image[8] = 64; // transpose 0
            image[9] = 1; // velocity curve "Normal"
            image[10] = 127; // constant velocity

            // Buttons: control change, CC, momentary, off 0, on 127, switch speed.
            setBlock (image, 16, { 1, 1, 0, 0, 127, 2 }); // Mod
            setBlock (image, 24, { 1, 64, 0, 0, 127, 0 }); // Sustain

            return image;
        }

        DeviceMemory::Block makeQ2080SceneImage()
        {
            auto image = makeErasedKeyboardScene();

            // The joystick up and down: control change 1 and 2, centre 0, end 127.
            setBlock (image, 16, { 1, 1, 0xff, 0, 127 });
            setBlock (image, 24, { 1, 2, 0xff, 0, 127 });

            // The joystick button (CC 67) and the sustain button (CC 64):
            // control change, momentary, off 0, on 127.
            setBlock (image, 32, { 1, 67, 0, 0, 127 });
            setBlock (image, 40, { 1, 64, 0, 0, 127 });

            // The arpeggiator: 1/16, one octave, key sync on, no swing (64),
            // joystick type, MIDI clock auto, 120.0 BPM (1200 = 0x04B0, low
            // byte first).
            setBlock (image, 128, { 2, 0, 1, 64, 0 });
            setBlock (image, 136, { 0, 0xb0, 0x04 });

            return image;
        }

        // The wireless keyboards keep their wireless settings in the scene:
        // an empty device name (26 zero bytes from 208), automatic power off
        // on (240) and alkaline batteries (241).
        DeviceMemory::Block withWirelessSettings (DeviceMemory::Block image)
        {
            std::fill (image.begin() + 208, image.begin() + 234, std::uint8_t { 0 });
            setBlock (image, 240, { 1, 0 });
            return image;
        }

        DeviceMemory::Block makeQ2130SceneImage()
        {
            auto image = makeQ2040SceneImage();

            // The pedal jack: the damper's CC 64, polarity found automatically.
            image[41] = 64;
            image[45] = 0;

            return withWirelessSettings (image);
        }

        DeviceMemory::Block makeQ2070SceneImage()
        {
            // Scene channel 1, CC mode, internal LEDs; reserved bytes 0.
            DeviceMemory::Block image (339, 0);

            // Eight groups of 31 bytes from 3: channel "Global" (16), the
            // slider (enabled, CC g, 0 to 127), the knob (enabled, CC 16 + g,
            // 0 to 127), and the solo, mute and rec buttons (control change,
            // momentary, CC 32 + g, 48 + g and 64 + g, off 0, on 127).
            for (std::size_t g = 0; g < 8; ++g)
            {
                const auto n = static_cast<std::uint8_t> (g);
                const std::size_t at = 3 + 31 * g;
                setBlock (image, at, { 16, 1, 0, n, 0, 127, 0, 1, 0, static_cast<std::uint8_t> (16 + n), 0, 127, 0 });
                setBlock (image, at + 13, { 1, 0, static_cast<std::uint8_t> (32 + n), 0, 127, 0 });
                setBlock (image, at + 19, { 1, 0, static_cast<std::uint8_t> (48 + n), 0, 127, 0 });
                setBlock (image, at + 25, { 1, 0, static_cast<std::uint8_t> (64 + n), 0, 127, 0 });
            }

            // Transport channel "Global"; eleven transport buttons of six
            // bytes from 252 (control change, momentary, their CC, off 0, on
            // 127, DAW function "Default"); the five DAW codes "Default" (7F).
            image[251] = 16;
            const std::uint8_t transportCc[] { 58, 59, 46, 60, 61, 62, 43, 44, 42, 41, 45 };
            for (std::size_t b = 0; b < 11; ++b)
                setBlock (image, 252 + 6 * b, { 1, 0, transportCc[b], 0, 127, 0 });
            setBlock (image, 318, { 0x7f, 0x7f, 0x7f, 0x7f, 0x7f });

            return image;
        }

        // The Q2060's sixteen pads: note, gate arpeggiator on (48 holds the
        // bit fields), numbers 2-4 off (128), the global channel (16); the
        // upper row plays 37, 39 ... 51, the lower one 36, 38 ... 50.
        DeviceMemory::Block makeQ2060SceneImage()
        {
            DeviceMemory::Block image (97, 0);

            for (std::size_t pad = 0; pad < 16; ++pad)
            {
                const auto note = static_cast<std::uint8_t> (pad < 8 ? 37 + 2 * pad : 36 + 2 * (pad - 8));
                setBlock (image, 6 * pad, { 0x48, note, 128, 128, 128, 16 });
            }

            return image;
        }

        DeviceMemory::Block makeQ2030SceneImage()
        {
            DeviceMemory::Block image (256, 0);

            // An empty name (blanks), scene channel 1; bytes 13-15 reserved.
            std::fill (image.begin(), image.begin() + 12, ' ');

            // Nine groups of 23 bytes from 16: channel "Scene" (16), the slider
            // and the knob enabled with their CC from 0 to 127, both buttons
            // control change with their CC, off 0, on 127, no attack or
            // release time, momentary.
            const std::uint8_t sliderCc[] = { 2, 3, 4, 5, 6, 8, 9, 12, 13 };
            for (std::size_t g = 0; g < 9; ++g)
            {
                const auto n = static_cast<std::uint8_t> (g);
                setBlock (image, 16 + 23 * g,
                          { 16, 1, sliderCc[g], 0, 127, 1, static_cast<std::uint8_t> (14 + n), 0, 127,
                            1, static_cast<std::uint8_t> (23 + n), 0, 127, 0, 0, 0, 1, static_cast<std::uint8_t> (33 + n), 0, 127, 0, 0, 0 });
            }

            // The transport: channel "Scene", then REW, PLAY, FF, LOOP, STOP,
            // REC as control change, CC, MMC command (Rewind, Deferred Play,
            // Fast Forward, Play, Stop, Record Strobe), device 127, momentary.
            image[224] = 16;
            const std::uint8_t transport[6][2] = { { 47, 4 }, { 45, 2 }, { 48, 3 }, { 49, 1 }, { 46, 0 }, { 44, 5 } };
            for (std::size_t t = 0; t < 6; ++t)
                setBlock (image, 225 + 5 * t, { 1, transport[t][0], transport[t][1], 127, 0 });

            return image;
        }

        // The Q2090's scene: the twelve name bytes 0, target DAW 0; every
        // control on the global channel (16). The keys with the arpeggiator
        // on; the wheel on CC 1; every pad a note (bank A 37 39 ... 51, 36
        // 38 ... 50; bank B a drum kit's notes), no further notes (FF),
        // momentary, arpeggiator on; the touch pad's touch on CC 92, its X
        // and Y on CC 12 and 13; the touch scale's gate arpeggiator on, its Y
        // on CC 3; knobs CC 16-23, sliders CC 24-31, the Solo, Mute and Rec
        // buttons CC 32-39, 48-55, 83-90; the transport buttons on the DAW
        // function of their names; the switch pedal on CC 64; the expression
        // pedal on CC 11. Unused bytes are erased (FF).
        DeviceMemory::Block makeQ2090SceneImage()
        {
            DeviceMemory::Block image (640, 0xff);

            std::fill (image.begin(), image.begin() + 13, std::uint8_t { 0 });
            setBlock (image, 16, { 16, 1 });
            setBlock (image, 20, { 1, 1, 0, 127 });

            const std::uint8_t bankA[] { 37, 39, 41, 43, 45, 47, 49, 51, 36, 38, 40, 42, 44, 46, 48, 50 };
            const std::uint8_t bankB[] { 60, 61, 75, 56, 55, 54, 81, 80, 63, 62, 64, 69, 66, 65, 74, 73 };
            for (std::size_t pad = 0; pad < 16; ++pad)
            {
                setBlock (image, 24 + 8 * pad, { 16, 1, bankA[pad], 0xff, 0xff, 0xff, 0, 1 });
                setBlock (image, 152 + 8 * pad, { 16, 1, bankB[pad], 0xff, 0xff, 0xff, 0, 1 });
            }

            image[280] = 16;
            setBlock (image, 284, { 16, 1, 92, 0, 127 });
            setBlock (image, 290, { 1, 12, 0, 127 });
            setBlock (image, 295, { 1, 13, 0, 127 });
            setBlock (image, 300, { 16, 1, 1, 3, 0, 127 });

            for (std::size_t i = 0; i < 8; ++i)
            {
                const auto n = static_cast<std::uint8_t> (i);
                setBlock (image, 308 + 5 * i, { 16, 1, static_cast<std::uint8_t> (16 + n), 0, 127 });
                setBlock (image, 348 + 5 * i, { 16, 1, static_cast<std::uint8_t> (24 + n), 0, 127 });
                setBlock (image, 388 + 6 * i, { 16, 1, static_cast<std::uint8_t> (32 + n), 0, 127, 0 });
                setBlock (image, 436 + 6 * i, { 16, 1, static_cast<std::uint8_t> (48 + n), 0, 127, 0 });
                setBlock (image, 484 + 6 * i, { 16, 1, static_cast<std::uint8_t> (83 + n), 0, 127, 0 });
            }

            // Play, Stop, Rec, Rew, FF, Cycle, Marker Set/Rew/FF, Track Rew/FF.
            const std::uint8_t function[] { 0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 10 };
            const std::uint8_t controlChange[] { 41, 42, 45, 43, 44, 46, 60, 61, 62, 58, 59 };
            for (std::size_t b = 0; b < 11; ++b)
                setBlock (image, 532 + 7 * b, { 16, 3, function[b], controlChange[b], 0, 127, 0 });

            setBlock (image, 609, { 16, 2, 0, 64, 0, 127, 0 });
            setBlock (image, 616, { 16, 1, 11, 0, 127 });

            return image;
        }

        // The Q2100's scene: the Q2090's, but bank A's pads 7 and 8 play 48
        // and 50, pads 15 and 16 play 49 and 51.
        DeviceMemory::Block makeQ2100SceneImage()
        {
            auto image = makeQ2090SceneImage();
            image[74] = 48;
            image[82] = 50;
            image[138] = 49;
            image[146] = 51;
            return image;
        }

        // The Q2110's scene: an empty name (eleven blanks, then 00); the
        // keyboard, the pads, the chord pad, the knobs, the touch pad and the
        // sustain button on the global channel (16); the pads play notes 43 48
        // 50 49 36 38 42 46, no chord notes (FF), momentary; the knobs send CC
        // 20-27 from 0 to 127; the touch pad's touch is off (CC 18), its X and
        // Y axes send CC 16 and 17, its modulation CC 1 and its scale's Y axis
        // CC 19; the sustain button CC 64. Every other byte FF.
        DeviceMemory::Block makeQ2110SceneImage()
        {
            DeviceMemory::Block image (240, 0xff);

            std::fill_n (image.begin(), 11, ' ');
            image[11] = 0;
            image[16] = 16;

            const std::uint8_t padNotes[] = { 43, 48, 50, 49, 36, 38, 42, 46 };
            for (std::size_t pad = 0; pad < 8; ++pad)
                setBlock (image, 32 + 8 * pad, { 16, 0, padNotes[pad], 0xff, 0xff, 0xff, 0 });

            image[96] = 16;

            for (std::size_t knob = 0; knob < 8; ++knob)
                setBlock (image, 104 + 8 * knob, { 16, 0, static_cast<std::uint8_t> (20 + knob), 0, 127 });

            setBlock (image, 168, { 16, 1, 18, 0, 127, 0, 16, 0, 127, 0, 17, 0, 127 });
            setBlock (image, 184, { 0, 1, 0, 127 });
            setBlock (image, 192, { 16, 0, 19, 0, 127 });
            setBlock (image, 200, { 16, 0, 64, 0, 127, 0 });

            return image;
        }

        // The Q2120: an empty name (eleven blanks and a zero), LED mode
        // internal; eight knobs and eight sliders enabled on the global
        // channel (16) from 0 to 127; the four track buttons of each strip and
        // the twelve transport buttons momentary control change on the global
        // channel, off 0, on 127; the jog wheel continuous with acceleration
        // 1. Every byte the device does not use is erased (FF).
        DeviceMemory::Block makeQ2120SceneImage()
        {
            DeviceMemory::Block image (560, 0xff);

            std::fill_n (image.begin(), 11, 0x20);
            image[11] = 0;
            image[12] = 0;

            const auto strip = [&image] (std::size_t base, std::initializer_list<std::uint8_t> numbers, bool isButton) {
                std::size_t offset = base;
                for (const auto number : numbers)
                {
                    if (isButton)
                        setBlock (image, offset, { 16, 0, number, 0, 127, 0 });
                    else
                        setBlock (image, offset, { 16, 0, number, 0, 127 });
                    offset += 8;
                }
            };
            strip (16, { 13, 14, 15, 16, 17, 18, 19, 20 }, false); // knobs
            strip (80, { 2, 3, 4, 5, 6, 8, 9, 12 }, false); // sliders
            strip (144, { 29, 30, 31, 33, 34, 35, 36, 37 }, true); // Solo
            strip (208, { 21, 22, 23, 24, 25, 26, 27, 28 }, true); // Mute
            strip (272, { 38, 39, 40, 41, 42, 43, 44, 45 }, true); // Rec
            strip (336, { 46, 47, 48, 49, 50, 51, 52, 53 }, true); // Select
            // Play, Stop, Rec, Rewind, Forward, Cycle, Return to Zero, Marker
            // Set, Marker Rew, Marker FF, Track Rew, Track FF.
            strip (400, { 80, 63, 81, 58, 59, 54, 62, 55, 56, 57, 60, 61 }, true);

            // Channel, value type, acceleration, the sign-magnitude CC, the
            // inc/dec CCs, the continuous CC and its range.
            setBlock (image, 512, { 16, 2, 1, 82, 83, 85, 86, 0, 127 });

            return image;
        }

        // Channel 1, controller mode "Assignable", alkaline batteries, no
        // scrub; the wireless name "Sarnek Studio" zero-padded; on USB power
        // no auto power off or LED off, brightness 3 (2), illumination on; on
        // battery power save after 2 hours (3), LED off, brightness 2 (1),
        // illumination on; bytes 80 and 81 zero, the rest erased (FF).
        DeviceMemory::Block makeQ2120GlobalImage()
        {
            DeviceMemory::Block image (128, 0xff);

            setBlock (image, 0, { 0, 0, 0, 0 });
            const std::string name = "Sarnek Studio";
            std::fill_n (image.begin() + 8, 26, 0);
            std::copy (name.begin(), name.end(), image.begin() + 8);
            setBlock (image, 64, { 0, 0, 2, 1 });
            setBlock (image, 72, { 3, 1, 1, 1 });
            setBlock (image, 80, { 0, 0 });

            return image;
        }

        DeviceMemory::Block makePattern (int size, int seed)
        {
            DeviceMemory::Block image (static_cast<std::size_t> (size > 0 ? size : 0));

            for (std::size_t i = 0; i < image.size(); ++i)
                image[i] = static_cast<std::uint8_t> ((static_cast<int> (i) * 37 + seed * 11) & 0xff);

            return image;
        }

    } // namespace

    namespace controllerBlocks
    {
        std::string scene (int index)
        {
            return "scene " + std::to_string (index);
        }
    }

    DeviceMemory::Block makeFactorySceneImage (const ModelInfo& model, int scene)
    {
        if (model.sceneSize <= 0)
            return {};

        if (model.code == "Q2010")
            return makeQ2010SceneImage();

        if (model.code == "Q2020")
            return makeQ2020SceneImage();

        if (model.code == "Q2040")
            return makeQ2040SceneImage();

        if (model.code == "Q2050")
            return makeQ2050SceneImage();

        if (model.code == "Q2080")
            return makeQ2080SceneImage();

        if (model.code == "Q2130")
            return makeQ2130SceneImage();

        if (model.code == "Q2140")
            return withWirelessSettings (makeQ2080SceneImage());

        if (model.code == "Q2070")
            return makeQ2070SceneImage();
        if (model.code == "Q2060")
            return makeQ2060SceneImage();
        if (model.code == "Q2030")
            return makeQ2030SceneImage();
        if (model.code == "Q2090")
            return makeQ2090SceneImage();
        if (model.code == "Q2100")
            return makeQ2100SceneImage();
        if (model.code == "Q2110")
            return makeQ2110SceneImage();
        if (model.code == "Q2120")
            return makeQ2120SceneImage();

        return makePattern (model.sceneSize, model.familyId + scene);
    }

    DeviceMemory::Block makeFactoryGlobalImage (const ModelInfo& model)
    {
        if (model.code == "Q2020")
        {
            // Global channel 1, velocity curve 2, constant velocity 127.
            DeviceMemory::Block image (64, 0);
            image[1] = 1;
            image[2] = 127;
            return image;
        }

        if (model.code == "Q2060")
        {
            // Channel 1, curve normal, constant velocity 100, 120.0 BPM (1200
            // high byte first), clock auto; the X-Y pad (X CC 1, Y CC 2, the
            // global channel, touch CC 16 from 0 to 127); the touch scale
            // (velocity 100, Y CC 2, the global channel, speed 1/16); the
            // user scale of all twelve notes. Unused bytes are erased (FF).
            return { 0x00, 0x01, 0x64, 0x04, 0xB0, 0x00, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x01, 0x02, 0x00, 0x10, 0x01,
                     0x10, 0x00, 0x7F, 0xFF, 0xFF, 0x64, 0x01, 0x02, 0x00, 0x10, 0xFF, 0x02, 0xFF, 0xFF, 0x0C, 0x00,
                     0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF };
        }

        if (model.code == "Q2090")
        {
            // Channel 1; the keys' curve 4 and the pads' "Normal", constant
            // velocities and the touch scale's 100; routing and clock 0; the
            // pads' retrigger "All", tap click on, scroll normal, brightness 5,
            // display off on. Unused bytes are erased (FF), byte 24 is 0.
            DeviceMemory::Block image (88, 0xff);
            setBlock (image, 0, { 0 });
            setBlock (image, 8, { 3, 100, 1, 100, 100 });
            setBlock (image, 16, { 0, 0 });
            setBlock (image, 24, { 0 });
            setBlock (image, 32, { 2 });
            setBlock (image, 40, { 1, 0 });
            setBlock (image, 56, { 4, 1 });
            return image;
        }

        if (model.code == "Q2100")
        {
            // The Q2090's first 64 bytes but local control on (byte 24); the
            // sixteen favourite programs, low byte first: 260, 0, 4, 38, 79,
            // 82, 122, 128, 180, 182, 221, 243, 265, 268, 272, 398; the touch
            // scale's Y "Cutoff" (4), the touch pad's X "Resonance" (5) and
            // Y "Cutoff". Unused bytes are erased (FF).
            DeviceMemory::Block image (104, 0xff);
            setBlock (image, 0, { 0 });
            setBlock (image, 8, { 3, 100, 1, 100, 100 });
            setBlock (image, 16, { 0, 0 });
            setBlock (image, 24, { 1 });
            setBlock (image, 32, { 2 });
            setBlock (image, 40, { 1, 0 });
            setBlock (image, 56, { 4, 1 });
            setBlock (image, 64, { 0x04, 0x01, 0x00, 0x00, 0x04, 0x00, 0x26, 0x00, 0x4f, 0x00, 0x52, 0x00, 0x7a, 0x00, 0x80, 0x00, 0xb4, 0x00, 0xb6, 0x00, 0xdd, 0x00, 0xf3, 0x00, 0x09, 0x01, 0x0c, 0x01, 0x10, 0x01, 0x8e, 0x01 });
            setBlock (image, 96, { 4, 5, 4 });
            return image;
        }

        if (model.code == "Q2110")
        {
            // Global channel 1, alkaline batteries, the device name "Brasko
            // Studio" and zero bytes up to byte 33, both octave offsets 0 (64),
            // curves "Normal" (2) with constant velocities 127, pad sensitivity
            // 0, note-on velocity 127, return speed 2, clock auto, 120.0 BPM
            // (1200, low byte first), the USB (72-76) and battery (80-84) power
            // settings, byte 88 zero. Unused bytes are erased (FF).
            DeviceMemory::Block image (128, 0xff);
            image[0] = 0;
            image[1] = 0;
            const std::string name = "Brasko Studio";
            for (std::size_t i = 0; i < 26; ++i)
                image[8 + i] = i < name.size() ? static_cast<std::uint8_t> (name[i]) : 0;
            setBlock (image, 40, { 64, 64 });
            setBlock (image, 48, { 2, 127, 2, 127, 0, 127, 2 });
            setBlock (image, 56, { 0, 0xb0, 0x04 });
            setBlock (image, 72, { 0, 0, 2, 1, 0 });
            setBlock (image, 80, { 3, 1, 1, 0, 0 });
            image[88] = 0;
            return image;
        }

        if (model.code == "Q2120")
            return makeQ2120GlobalImage();

        return makePattern (model.globalSize, model.familyId + 0x55);
    }

    void resetControllerMemory (DeviceMemory& memory, const ModelInfo& model)
    {
        for (const auto& name : memory.getBlockNames())
            memory.removeBlock (name);

        for (int scene = 0; scene < model.sceneCount; ++scene)
            memory.setBlock (controllerBlocks::scene (scene), makeFactorySceneImage (model, scene));

        if (model.sceneCount > 0)
            memory.setBlock (controllerBlocks::editBuffer, makeFactorySceneImage (model, 0));

        if (model.globalSize > 0)
            memory.setBlock (controllerBlocks::global, makeFactoryGlobalImage (model));

        memory.setCurrentScene (0);
    }

} // namespace emulator
