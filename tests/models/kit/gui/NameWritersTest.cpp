// The wireless device name in its two forms, typed into the kit's name
// editors as a user types: in the global data (bytes 8-33, blank-padded, the
// device's "SetDeviceName" undo step per keystroke) and in a scene (bytes
// 208-233, zero-padded with the last byte 0, one undo step of 26 byte writes
// per keystroke). Every case is a row: the texts the editor holds after each
// keystroke, then the bytes, the editor's text and the undo steps.

#include "KitPages.h"

#include <gtest/gtest.h>

namespace
{
    using namespace wireless_model;
    using Bytes = std::vector<juce::uint8>;

    Bytes ascii (const std::string& text) { return { text.begin(), text.end() }; }

    Bytes followedBy (Bytes bytes, const Bytes& more)
    {
        bytes.insert (bytes.end(), more.begin(), more.end());
        return bytes;
    }

    Bytes padded (const std::string& text, juce::uint8 pad)
    {
        auto bytes = ascii (text);
        bytes.resize ((size_t) deviceNameLength, pad);
        return bytes;
    }

    /** Each keystroke as the editor's whole text after it. */
    std::vector<juce::String> typedLetterByLetter (const juce::String& text)
    {
        std::vector<juce::String> keystrokes;
        for (int i = 1; i <= text.length(); ++i)
            keystrokes.push_back (text.substring (0, i));
        return keystrokes;
    }

    const juce::String thirtyCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    const juce::String accented = juce::String::fromUTF8 ("\xc3\xa9");

    struct NameCase
    {
        const char* what;
        std::vector<juce::String> keystrokes;
        Bytes bytes; ///< the name field afterwards
        juce::String shown; ///< the editor's text once the page has shown the data again
        int steps; ///< undo steps the keystrokes made
    };

    struct NameWritersTest : ::testing::Test
    {
        OpenModel model;

        void type (juce::TextEditor& editor, const std::vector<juce::String>& keystrokes)
        {
            for (const auto& text : keystrokes)
            {
                editor.setText (text, true);
                deliverPosted();
            }
        }

        int undoSteps()
        {
            int steps = 0;
            for (; model.undoManager.canUndo(); ++steps)
                model.undoManager.undo();
            for (int i = 0; i < steps; ++i)
                model.undoManager.redo();
            return steps;
        }
    };
}

TEST_F (NameWritersTest, TheGlobalFormReadsTheFactoryNameAndCutsLongNames)
{
    EXPECT_EQ (model.bytes (model.global(), deviceNameInGlobal, deviceNameLength),
               (Bytes { 0x42, 0x72, 0x61, 0x73, 0x6b, 0x6f, 0x20, 0x53, 0x74, 0x75, 0x64, 0x69, 0x6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    auto& accessor = *model.environment->getGlobalParameterDataAccessor();
    EXPECT_EQ (accessor.getName (model.global()), "Brasko Studio");

    accessor.setName (model.global(), thirtyCharacters);
    EXPECT_EQ (model.bytes (model.global(), deviceNameInGlobal, deviceNameLength), followedBy (ascii (thirtyCharacters.substring (0, 25).toStdString()), { 0x20 })) << "25 characters and one blank";
    EXPECT_EQ (accessor.getName (model.global()), thirtyCharacters.substring (0, 25));
}

TEST_F (NameWritersTest, TheGlobalFormIsOneDeviceNameStepPerKeystrokeThatStoresSomething)
{
    const auto lead = typedLetterByLetter ("Lead Pad");

    const NameCase cases[] {
        // The blank stores nothing until "P" follows it.
        { "Lead Pad typed", lead, padded ("Lead Pad", 0x20), "Lead Pad", 7 },
        { "ab typed", typedLetterByLetter ("ab"), padded ("ab", 0x20), "ab", 2 },
        { "30 characters at once", { thirtyCharacters }, padded (thirtyCharacters.substring (0, 25).toStdString(), 0x20), thirtyCharacters.substring (0, 25), 1 },
        { "an accented letter", { accented }, padded ("Brasko Studio", 0x00), "Brasko Studio", 0 },
        { "an accented letter after the name", { "Brasko Studio" + accented }, padded ("Brasko Studio", 0x00), "Brasko Studio", 0 },
        { "the stored name again", { "Brasko Studio" }, padded ("Brasko Studio", 0x00), "Brasko Studio", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        model.global().initialise();
        model.document().globalModified = false;
        model.undoManager.clearUndoHistory();

        ParameterInformation common (1, 0, 0);
        GlobalPage page (&common);
        type (*page.deviceName, c.keystrokes);
        page.load(); // as on the data-changed message the undo manager's change brings

        EXPECT_EQ (model.bytes (model.global(), deviceNameInGlobal, deviceNameLength), c.bytes);
        EXPECT_EQ (page.deviceName->getText(), c.shown);
        EXPECT_EQ (undoSteps(), c.steps);
        EXPECT_EQ (model.document().globalModified, c.steps > 0);
        EXPECT_FALSE (model.document().isModified()) << "a global rename leaves the scenes' flag";
        if (c.steps > 0)
        {
            EXPECT_EQ (model.undoManager.getUndoDescription(), "SetDeviceName");
        }
    }
}

TEST_F (NameWritersTest, TheSceneFormIsOneStepOfTwentySixByteWritesPerKeystroke)
{
    const auto lead = typedLetterByLetter ("Lead Pad");

    const NameCase cases[] {
        { "ab typed", typedLetterByLetter ("ab"), padded ("ab", 0x00), "ab", 2 },
        // The blank is stored at once, as 20.
        { "Lead Pad typed", lead, padded ("Lead Pad", 0x00), "Lead Pad", 8 },
        { "30 characters at once", { thirtyCharacters }, padded (thirtyCharacters.substring (0, 25).toStdString(), 0x00), thirtyCharacters.substring (0, 25), 1 },
        { "an accented letter", { accented }, padded ("", 0x00), "", 0 },
        { "an accented letter after a name", { "ab", "ab" + accented }, padded ("ab", 0x00), "ab", 1 },
        { "the same name twice", { "ab", "ab" }, padded ("ab", 0x00), "ab", 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        model.scene().initialise();
        model.document().clearModified();
        model.undoManager.clearUndoHistory();

        ParameterInformation wirelessController (5, wireless, 0);
        WirelessPage page (juce::Array<ParameterInformation*> { &wirelessController });
        type (*page.deviceName, c.keystrokes);
        page.load(); // as on the data-changed message the undo manager's change brings

        const auto bytes = model.bytes (model.scene(), deviceNameInScene, deviceNameLength);
        EXPECT_EQ (bytes, c.bytes);
        EXPECT_EQ (bytes.back(), 0) << "byte 233";
        EXPECT_EQ (page.deviceName->getText(), c.shown);
        EXPECT_EQ (model.document().isModified(), c.steps > 0);
        if (c.steps > 0)
        {
            EXPECT_EQ (model.undoManager.getNumActionsInCurrentTransaction(), deviceNameLength);
            EXPECT_EQ (model.undoManager.getUndoDescription(), "SetParameterByEditPage");
        }
        EXPECT_EQ (undoSteps(), c.steps);
    }
}

TEST_F (NameWritersTest, UndoingASceneFormKeystrokeShowsTheNameBefore)
{
    ParameterInformation wirelessController (5, wireless, 0);
    WirelessPage page (juce::Array<ParameterInformation*> { &wirelessController });
    type (*page.deviceName, typedLetterByLetter ("abc"));

    ASSERT_TRUE (model.undoManager.undo());
    deliverPosted();
    page.load();
    EXPECT_EQ (page.deviceName->getText(), "ab");
    EXPECT_EQ (model.bytes (model.scene(), deviceNameInScene, deviceNameLength), padded ("ab", 0x00));
    EXPECT_TRUE (model.undoManager.canRedo()) << "showing the name again makes no step";
}
