// Undoing a rename gives back the name field's bytes as they were: the
// factory's padding (zero bytes where a rename writes blanks) and bytes the
// name setter would refuse. Checked on a model of the kit sized as the
// latest family's keyboards.

#include "WirelessKitModel.h"

#include "core/undo/UndoActions.h"

#include <cstring>

#include <gtest/gtest.h>

namespace
{
    using namespace wireless_model;
    using Bytes = std::vector<juce::uint8>;

    Bytes repeated (juce::uint8 byte, int count) { return Bytes ((size_t) count, byte); }

    Bytes operator+ (Bytes a, const Bytes& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    Bytes asciiBytes (const char* s) { return { s, s + std::strlen (s) }; }

    const ParameterInformation commonController (1, 0, 0);
}

TEST (RenameUndo, ASceneNameComesBackByteForByte)
{
    OpenModel model;
    const auto factory = repeated (0x20, 11) + Bytes { 0x00 };
    ASSERT_EQ (model.bytes (model.scene(), sceneNameOffset, sceneNameLength), factory);

    ASSERT_TRUE (model.undoManager.perform (new SetSceneNameAction (0, "A", commonController), "SetSceneName"));
    EXPECT_EQ (model.bytes (model.scene(), sceneNameOffset, sceneNameLength), asciiBytes ("A") + repeated (0x20, 11));
    EXPECT_TRUE (model.document().isModified());

    ASSERT_TRUE (model.undoManager.undo());
    EXPECT_EQ (model.bytes (model.scene(), sceneNameOffset, sceneNameLength), factory);
    EXPECT_FALSE (model.document().isModified());

    ASSERT_TRUE (model.undoManager.redo());
    EXPECT_EQ (model.bytes (model.scene(), sceneNameOffset, sceneNameLength), asciiBytes ("A") + repeated (0x20, 11));
}

TEST (RenameUndo, ADeviceNameComesBackWithItsZeroPadding)
{
    OpenModel model;
    const auto factory = asciiBytes ("Brasko Studio") + repeated (0x00, 13);
    ASSERT_EQ (model.bytes (model.global(), deviceNameInGlobal, deviceNameLength), factory);

    ASSERT_TRUE (model.undoManager.perform (new SetDeviceNameAction ("A", commonController), "SetDeviceName"));
    EXPECT_EQ (model.bytes (model.global(), deviceNameInGlobal, deviceNameLength), asciiBytes ("A") + repeated (0x20, 25));
    EXPECT_TRUE (model.document().globalModified);

    ASSERT_TRUE (model.undoManager.undo());
    EXPECT_EQ (model.bytes (model.global(), deviceNameInGlobal, deviceNameLength), factory);
    EXPECT_FALSE (model.document().globalModified);
    EXPECT_FALSE (model.document().isModified());
}

TEST (RenameUndo, BytesTheSetterWouldRefuseComeBackToo)
{
    // A name from a file or a dump may hold bytes of 0x80 and above, which
    // no rename can write; undo puts them back all the same.
    OpenModel model;
    auto* name = model.scene().getData() + sceneNameOffset;
    name[0] = 'K';
    name[1] = 0xe9;
    const auto stored = model.bytes (model.scene(), sceneNameOffset, sceneNameLength);

    ASSERT_TRUE (model.undoManager.perform (new SetSceneNameAction (0, "Kit", commonController), "SetSceneName"));
    ASSERT_TRUE (model.undoManager.undo());
    EXPECT_EQ (model.bytes (model.scene(), sceneNameOffset, sceneNameLength), stored);
}
