/*
 * Checks the Q2010 file accessor against juce memory streams. A scene set written from a fresh
 * data center must be a 320-byte outer set chunk, whose header is followed by a data chunk header
 * and the 256-byte scene. Reading that stream back must restore every scene byte. The single-scene
 * and global-data slots write, read and recognise nothing, and a set header with another model's
 * id makes readSceneSet throw a FileException with the invalid-header key while the set keeps its
 * scene.
 */
#include "core/files/FileException.h"
#include "models/q2010/Q2010SceneData.h"
#include "models/q2010/Q2010Support.h"

#include <gtest/gtest.h>

#include <vector>

using Bytes = std::vector<juce::uint8>;

namespace
{
    // Copies the stream's whole written contents, from its data pointer over getDataSize bytes,
    // into a vector so gtest can compare and print it.
    Bytes bytesOf (const juce::MemoryOutputStream& stream)
    {
        const auto* data = static_cast<const juce::uint8*> (stream.getData());
        return { data, data + stream.getDataSize() };
    }
}

TEST (Q2010FileTest, SceneSetFileIsTheOuterChunkWithTheOneScene)
{
    Q2010DataCenter center;
    Q2010FileAccessor files;
    juce::MemoryOutputStream out;
    files.writeSceneSet (*center.getSceneSet(), out);

    const auto written = bytesOf (out);
    // 320 = 32-byte set header + 32-byte data header + 256-byte scene; ASSERT stops the test
    // before the indexed reads below could run past the end.
    ASSERT_EQ (written.size(), 320u);

    const Bytes headers {
        // "2010ScnS", header size 32, data size 288 (32 + 256), reserved, version,
        // marker, count 1, item size 256, marker
        0x32,
        0x30,
        0x31,
        0x30,
        0x53,
        0x63,
        0x6e,
        0x53,
        0x20,
        0x00,
        0x20,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0xff,
        0xff,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0xff,
        0xff,
        0xff,
        0xff,
        // "2010ScnD", header size 32, data size 256, reserved, version, marker,
        // count 1, item size 256, marker
        0x32,
        0x30,
        0x31,
        0x30,
        0x53,
        0x63,
        0x6e,
        0x44,
        0x20,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0xff,
        0xff,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0xff,
        0xff,
        0xff,
        0xff,
    };
    // Only the first 64 bytes, the two chunk headers, are compared whole; the scene that starts at
    // offset 64 is spot-checked byte by byte.
    EXPECT_EQ (Bytes (written.begin(), written.begin() + 64), headers);

    // Then the scene as it is: pitch-bend speed, transpose, the Mod key...
    EXPECT_EQ (written[64 + 2], 2);
    // Scene byte 8 is the transpose, stored with its bias of 64, so the factory transpose of 0 is
    // written as 64.
    EXPECT_EQ (written[64 + 8], 64);
    // Scene byte 20 is the Mod key's fifth parameter, whose factory value is 127.
    EXPECT_EQ (written[64 + 16 + 4], 127);
    // Scene byte 217 = 24 + 8 × 24 + 1 is key 24's CC number, factory value 87.
    EXPECT_EQ (written[64 + 216 + 1], 87);
}

TEST (Q2010FileTest, SceneSetRoundTripsAndOtherFileKindsAreIgnored)
{
    Q2010DataCenter saved;
    auto* scene = saved.getSceneData (0);
    // Byte i gets 255 - i (byte 0 → 255, byte 255 → 0), so a shifted, truncated or unread scene
    // would not compare equal.
    for (int i = 0; i < scene->getSize(); ++i)
        scene->getData()[i] = (juce::uint8) (255 - i);

    Q2010FileAccessor files;
    juce::MemoryOutputStream out;
    files.writeSceneSet (*saved.getSceneSet(), out);

    Q2010DataCenter opened;
    // With false the stream reads straight from out's buffer without copying it, so out must stay
    // alive while in is used.
    juce::MemoryInputStream in (out.getData(), out.getDataSize(), false);
    files.readSceneSet (*opened.getSceneSet(), in);
    EXPECT_EQ (Bytes (opened.getSceneData (0)->getData(), opened.getSceneData (0)->getData() + 256),
               Bytes (scene->getData(), scene->getData() + 256));

    // The model has no single-scene or global file: those slots do nothing.
    juce::MemoryOutputStream nothing;
    files.writeSceneData (*scene, nothing);
    // Writing a single scene produces no bytes at all.
    EXPECT_EQ (nothing.getDataSize(), 0u);

    juce::MemoryInputStream again (out.getData(), out.getDataSize(), false);
    Q2010SceneData untouched;
    // Reading a single scene from a real set stream leaves the target alone.
    files.readSceneData (untouched, again);
    // Byte 2 still holds its factory value 2, and the stream position is still 0, so nothing was
    // consumed.
    EXPECT_EQ (untouched.getData()[2], 2);
    EXPECT_EQ (again.getPosition(), 0);

    // All three file-kind probes return false for this stream.
    EXPECT_FALSE (files.isSceneSetFile (again));
    EXPECT_FALSE (files.isSceneDataFile (again));
    EXPECT_FALSE (files.isGlobalDataFile (again));
}

TEST (Q2010FileTest, AnotherModelsSetFileIsRefused)
{
    // A Q2030-like set file header: the id decides, the set keeps its scene.
    const Bytes otherModel {
        0x32,
        0x30,
        0x33,
        0x30,
        0x53,
        0x63,
        0x6e,
        0x53,
        0x20,
        0x00,
        0x20,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0xff,
        0xff,
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x00,
        0xff,
        0xff,
        0xff,
        0xff,
    };

    Q2010DataCenter center;
    // Marks scene byte 0 with 7 so the test can see whether the refused read wrote anything into
    // the set.
    center.getSceneData (0)->getData()[0] = 7;
    juce::MemoryInputStream in (otherModel.data(), otherModel.size(), false);

    juce::String key;
    try
    {
        // The stream holds nothing but a set header, so the refusal has to come from the header.
        Q2010FileAccessor().readSceneSet (*center.getSceneSet(), in);
    }
    catch (const FileException& e)
    {
        // Only the message key is kept; if nothing is thrown, key stays empty and the next check
        // fails.
        key = e.getMessageKey();
    }
    EXPECT_EQ (key, "Exception_File_InvalidHeader");
    // The refused read left the scene's first byte at the 7 set above.
    EXPECT_EQ (center.getSceneData (0)->getData()[0], 7);
}
