/*
 * Tests the editor's application host singleton and the lazy-singleton template it is built on. It
 * covers reentrant and repeated creation, the starting values of the host's selections and how
 * their listeners are called, and that a new host leaves container data such as the scales
 * untouched. It also covers the window title built from the file, undo and change state, and the
 * rule that decides whether an input and output MIDI port pair is configured. The fixture deletes
 * any host before each test, and afterwards also clears the global undo manager and the current
 * file.
 */
#include "sequencer/data/ApplicationHost.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/FileProxy.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstring>
#include <vector>

using namespace plavion_editor::q2150;

namespace
{
    struct HostFixture : ::testing::Test
    {
        void SetUp() override
        {
            // Deleting first drops any host left by an earlier test, so the values checked are
            // those of a new one.
            ApplicationHost::deleteInstance();
            host = ApplicationHost::getInstance();
            ASSERT_NE (host, nullptr);
        }

        void TearDown() override
        {
            ApplicationHost::deleteInstance();
            // The undo manager is set globally; left in place, it would point at a test's local
            // UndoManager after that object is destroyed.
            setCurrentUndoManager (nullptr);
            data::file::FileProxy::getInstance()->setFile ({});
        }

        ApplicationHost* host = nullptr;
    };

    // Something to put on the undo manager.
    struct NoOpAction : juce::UndoableAction
    {
        bool perform() override { return true; }
        bool undo() override { return true; }
    };

    // A singleton whose constructor asks for itself, as a part of the host
    // might while the host is being built.
    struct SelfAsking : LazySingleton<SelfAsking, true>
    {
        // getInstance is called while the instance is still being built; it must answer null
        // instead of building a second one or recursing.
        SelfAsking() { answeredNull = getInstance() == nullptr; }
        static inline bool answeredNull = false;
    };

    // The false parameter marks a kind that is not made again once deleted, as the test below
    // requires.
    struct NotRecreated : LazySingleton<NotRecreated, false>
    {
    };
}

TEST (SequencerSingletons, ReentrantGetInstanceAnswersNull)
{
    auto* made = SelfAsking::getInstance();
    ASSERT_NE (made, nullptr);
    EXPECT_TRUE (SelfAsking::answeredNull);
    // Later calls return the same object, not a new one.
    EXPECT_EQ (SelfAsking::getInstance(), made);
    SelfAsking::deleteInstance();
    // peekInstance reports the instance without creating one.
    EXPECT_EQ (SelfAsking::peekInstance(), nullptr);

    // Made again after deletion, for a kind that allows it...
    auto* again = SelfAsking::getInstance();
    EXPECT_NE (again, nullptr);
    SelfAsking::deleteInstance();

    // ...and never for one that does not (the container).
    ASSERT_NE (NotRecreated::getInstance(), nullptr);
    NotRecreated::deleteInstance();
    // After deletion getInstance answers null instead of building a new one.
    EXPECT_EQ (NotRecreated::getInstance(), nullptr);
}

TEST_F (HostFixture, InitialValuesAndSelections)
{
    EXPECT_EQ (host->currentProject.get(), -1);
    EXPECT_EQ (host->copySourceProject.get(), -1);
    EXPECT_EQ (host->cutSourceProject.get(), -1);
    EXPECT_EQ (host->currentScale.get(), 0);
    EXPECT_EQ (host->getMappingSlot(), 0);
    EXPECT_EQ (host->getKnobBank(), 0);
    EXPECT_FALSE (host->isChanged());
    EXPECT_FALSE (host->isItemLoaded());

    std::vector<int> calls;
    host->currentProject.addListener ([&] (int v) { calls.push_back (v); });
    host->currentProject.addListener ([&] (int v) { calls.push_back (100 + v); });
    // The empty function is not added, so each set below calls two listeners, not three.
    host->currentProject.addListener ({}); // refused

    host->currentProject.set (5);
    host->currentProject.set (5); // the same value calls every listener again
    // Listeners run in the order they were added: 5 then 105, once for each set.
    EXPECT_EQ (calls, (std::vector<int> { 5, 105, 5, 105 }));
    EXPECT_EQ (host->currentProject.get(), 5);

    std::vector<int> slots, banks;
    int dataCalls = 0;
    host->addMappingSlotListener ([&] (int s) { slots.push_back (s); });
    host->addKnobBankListener ([&] (int b) { banks.push_back (b); });
    host->addMappingDataListener ([&] { ++dataCalls; });
    host->setMappingSlot (9);
    host->setKnobBank (2);
    host->setKnobBank (2);
    // Only notifyMappingDataChanged calls the data listener; setting the slot or the bank does
    // not, so the count stays at 1.
    host->notifyMappingDataChanged();
    EXPECT_EQ (slots, (std::vector<int> { 9 }));
    // Setting the same bank twice notifies twice, as the value fields do.
    EXPECT_EQ (banks, (std::vector<int> { 2, 2 }));
    EXPECT_EQ (dataCalls, 1);
}

TEST_F (HostFixture, AListenerMayAddAnother)
{
    std::vector<int> calls;
    // Each run of this listener adds another listener while the list is being walked.
    host->currentScale.addListener ([&] (int v) {
        calls.push_back (v);
        host->currentScale.addListener ([&] (int w) { calls.push_back (10 + w); });
    });
    host->currentScale.set (1);
    host->currentScale.set (2);
    // Only the first and last entries are checked. After set 2 the last call comes from a listener
    // added during an earlier call: 10 + 2 = 12. This holds whether or not a listener added during
    // a set runs in that same set.
    EXPECT_EQ (calls.front(), 1);
    EXPECT_EQ (calls.back(), 12);
}

TEST_F (HostFixture, AFreshHostAfterTheEditorWentLeavesTheScalesAlone)
{
    host->currentProject.set (12);
    host->setMappingSlot (4);
    host->setChanged (true);

    auto* scales = data::getScales();
    ASSERT_NE (scales, nullptr);
    // Scale data lives in the container; marking scale 2 lets the test see whether it survives the
    // host being rebuilt.
    std::memcpy (scales[2].bytes, "BASS 1", 6);
    scales[2].bytes[ScaleRecord::enableOffset (3)] = 1;

    // Rebuilding the host must reset the host's own fields but not the scales.
    ApplicationHost::deleteInstance();
    auto* fresh = ApplicationHost::getInstance();
    ASSERT_NE (fresh, nullptr);

    EXPECT_EQ (fresh->currentProject.get(), -1);
    EXPECT_EQ (fresh->copySourceProject.get(), -1);
    EXPECT_EQ (fresh->cutSourceProject.get(), -1);
    EXPECT_EQ (fresh->currentScale.get(), 0);
    EXPECT_EQ (fresh->getMappingSlot(), 0);
    EXPECT_EQ (fresh->getKnobBank(), 0);
    EXPECT_FALSE (fresh->isChanged());

    EXPECT_EQ (0, std::memcmp (scales[2].bytes, "BASS 1", 6));
    EXPECT_EQ (scales[2].bytes[ScaleRecord::enableOffset (3)], 1);
    // The container lasts for the whole test program, so the scales are zeroed again for the tests
    // after this one.
    std::memset (scales, 0, sizeof (ScaleRecord) * numScales);
}

TEST_F (HostFixture, WindowTitle)
{
    juce::UndoManager undo;
    // The title reads this undo manager, so a performed action counts as an unsaved change.
    setCurrentUndoManager (&undo);

    struct Case
    {
        const char* file;
        bool undoable, changed, itemLoaded;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        { "",                 false, false, false, "TELM PLAVION Editor - Untitled" },
        { "",                 true,  false, false, "TELM PLAVION Editor - Untitled *" },
        { "",                 false, true,  false, "TELM PLAVION Editor - Untitled *" },
        { "",                 false, false, true,  "TELM PLAVION Editor - Untitled *" },
        { "/tmp/song.ostr",   false, false, false, "TELM PLAVION Editor - song.ostr" },
        { "/tmp/song.ostr",   true,  true,  true,  "TELM PLAVION Editor - song.ostr *" },
    };
    // clang-format on

    juce::String shown;
    // The handler receives whatever updateWindowTitle produces.
    ApplicationHost::setWindowTitleHandler ([&] (const juce::String& title) { shown = title; });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.file) + " " + juce::String ((int) c.undoable) + juce::String ((int) c.changed) + juce::String ((int) c.itemLoaded));
        // An empty path gives a default File, which the title shows as Untitled; otherwise only
        // the file name, song.ostr, appears.
        data::file::FileProxy::getInstance()->setFile (juce::String (c.file).isEmpty() ? juce::File() : juce::File (c.file));
        // Clearing the history first means each row's undoable flag is the only source of undo
        // state.
        undo.clearUndoHistory();
        if (c.undoable)
            undo.perform (new NoOpAction());
        host->setChanged (c.changed);
        host->setItemLoaded (c.itemLoaded);

        // Any one of undoable, changed or item loaded adds the trailing " *"; with none of them
        // there is no mark.
        EXPECT_EQ (host->makeWindowTitle(), c.title);
        host->updateWindowTitle();
        EXPECT_EQ (shown, c.title);
    }

    // An empty handler is set back so later tests do not write into this test's local string.
    ApplicationHost::setWindowTitleHandler ({});
}

TEST_F (HostFixture, WindowTitleTranslatesUntitled)
{
    // The mapping translates Untitled, so the title must use the translated word. false makes the
    // keys case-sensitive.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 ("language: Japanese\n\"Untitled\" = \"\xe5\x90\x8d\xe7\xa7\xb0\xe6\x9c\xaa\xe8\xa8\xad\xe5\xae\x9a\"\n"), false));
    host->setChanged (true);
    EXPECT_EQ (host->makeWindowTitle(), juce::String::fromUTF8 ("TELM PLAVION Editor - \xe5\x90\x8d\xe7\xa7\xb0\xe6\x9c\xaa\xe8\xa8\xad\xe5\xae\x9a *"));
    // Clearing the mappings brings back the untranslated text for later tests.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

TEST (SequencerApplicationHost, MidiPortPairConfigured)
{
    // Each row sets optional preferences (manual flag and preferred names), an optional device
    // environment with its in and out port names, and the expected answer. The rows show two
    // cases. With the manual setting off, or no preferences, only the device's two names count,
    // and both must be non-empty. With it on, only the two preferred names count, and both must be
    // non-empty.
    struct Case
    {
        bool preferences, manual;
        const char *preferredIn, *preferredOut;
        bool environment;
        const char *deviceIn, *deviceOut;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        { false, false, "",    "",     false, "",     "",      false },
        { false, false, "",    "",     true,  "In",   "Out",   true  },
        { false, false, "",    "",     true,  "In",   "",      false },
        { true,  false, "",    "",     true,  "In",   "Out",   true  },
        { true,  false, "PIn", "POut", true,  "",     "Out",   false },
        { true,  false, "PIn", "POut", false, "",     "",      false },
        { true,  true,  "PIn", "POut", false, "",     "",      true  },
        { true,  true,  "PIn", "",     true,  "In",   "Out",   false }, // the device's ports do not count
        { true,  true,  "",    "POut", false, "",     "",      false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // The row's index is traced, so a failure names its row.
        SCOPED_TRACE (&c - cases);
        if (c.preferences)
        {
            // acquire and release are paired within each row, so preferences exist only in rows
            // that ask for them.
            auto* preferences = PreferencesData::acquire();
            ASSERT_NE (preferences, nullptr);
            preferences->setMidiPortManualSetting (c.manual);
            preferences->setMidiInPortName (c.preferredIn);
            preferences->setMidiOutPortName (c.preferredOut);
        }

        std::unique_ptr<DeviceEnvironment> environment;
        if (c.environment)
            environment = std::make_unique<DeviceEnvironment> (DeviceId (0, true, 0, c.deviceIn, 0, c.deviceOut, 1, 0, 0));
        setCurrentDeviceEnvironment (environment.get());

        EXPECT_EQ (ApplicationHost::isMidiPortPairConfigured(), c.expected);

        // The environment pointer is cleared before the unique_ptr destroys its object at the end
        // of the row.
        setCurrentDeviceEnvironment (nullptr);
        if (c.preferences)
            PreferencesData::release();
    }
}
