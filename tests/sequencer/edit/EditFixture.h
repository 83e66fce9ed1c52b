/*
 * Gives the edit tests a shared setup in which each test gets a host from
 * ApplicationHost::getInstance after any earlier instance is deleted, with a RecordingView as its
 * main component, the fixture's undo manager made current and the container loaded with factory
 * defaults. TearDown unlinks the undo manager and deletes the host again. RecordingView stores
 * each notification it receives as a string in calls, so tests can compare the exact sequence. The
 * static helpers fill, copy and name project records straight from the container, without going
 * through the editors under test.
 */
#pragma once

#include "core/environment/CurrentEnvironment.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/Files.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstring>
#include <string>
#include <vector>

namespace sequencer_test
{
    using namespace plavion_editor::q2150;

    /** Stands in for the editor's main component and writes down what it is told. */
    struct RecordingView : EditorView
    {
        int getCurrentPage() const override { return page; }
        /* Stores the page so getCurrentPage returns it, and logs it with its number, e.g.
           "selectPage 3". */
        void selectPage (int p) override
        {
            page = p;
            calls.push_back ("selectPage " + std::to_string (p));
        }

        void onProjectLoaded() override { record ("projectLoaded"); }
        void onScaleLoaded() override { record ("scaleLoaded"); }
        void onControlMappingLoaded() override { record ("controlMappingLoaded"); }
        void onGlobalLoaded() override { record ("globalLoaded"); }
        void onProjectDuplicated() override { record ("projectDuplicated"); }
        void onProjectReplaced() override { record ("projectReplaced"); }
        void onProjectsChanged() override { record ("projectsChanged"); }
        void onScalesChanged() override { record ("scalesChanged"); }
        void onGlobalChanged() override { record ("globalChanged"); }
        /* Counts the call and, when a host exists, copies its window title so a test can check
           what an update would show; with no host only the count changes. */
        void postTitleUpdate() override
        {
            ++titleUpdates;
            if (auto* host = ApplicationHost::peekInstance())
                title = host->makeWindowTitle();
        }

        /* Each notification except selectPage goes through here, so each logged call is followed
           by one title update. */
        void record (const char* what)
        {
            calls.push_back (what);
            postTitleUpdate();
        }

        int page = 0;
        std::vector<std::string> calls;
        int titleUpdates = 0;
        juce::String title;
    };

    /**
        A fresh host with a recording view, a real undo manager of the core's
        size (30,000 units, at least 30 transactions) and the container in the
        factory state.
    */
    struct EditFixture : ::testing::Test
    {
        void SetUp() override
        {
            /* Deleting first keeps state left in a host by an earlier test out of this one. */
            ApplicationHost::deleteInstance();
            host = ApplicationHost::getInstance();
            ASSERT_NE (host, nullptr);
            host->setMainComponent (&view);
            setCurrentUndoManager (&undo);
            /* A nonzero result fails the test at once, so no test body runs on a container that
               did not reach the factory state. */
            ASSERT_EQ (data::file::loadFactoryDefaults(), 0);
        }

        void TearDown() override
        {
            /* The reverse of SetUp: the undo manager is unlinked before the host is deleted. */
            setCurrentUndoManager (nullptr);
            ApplicationHost::deleteInstance();
        }

        /** Fills project n with bytes that differ from every other project's,
            flags and patterns included. */
        static void fillProject (int n)
        {
            /* Seeding with 1000 + n makes the bytes repeatable for a project and different between
               projects; project 3, for instance, always gets the sequence of seed 1003.
               setExists(true) is applied after the random bytes. */
            auto& p = data::getProjects()[n];
            juce::Random random (1000 + n);
            for (auto& b : p.bytes)
                b = (Byte) random.nextInt (256);
            p.setExists (true);
        }

        /* Copies all ProjectRecord::size bytes into a vector, so a snapshot can be compared with
           == after later edits. */
        static std::vector<Byte> bytesOf (const ProjectRecord& p) { return { p.bytes, p.bytes + ProjectRecord::size }; }
        static std::vector<Byte> projectBytes (int n) { return bytesOf (data::getProjects()[n]); }

        static juce::String projectName (int n)
        {
            /* strnlen stops at the first zero or at nameFieldSize, so a name that fills the whole
               field with no zero byte still reads correctly. */
            const auto* name = data::getProjects()[n].block() + ProjectRecord::nameOffsetInBlock;
            const auto* text = reinterpret_cast<const char*> (name);
            return juce::String::fromUTF8 (text, (int) strnlen (text, (size_t) ProjectRecord::nameFieldSize));
        }

        juce::UndoManager undo { 30000, 30 };
        /* The host holds a pointer to this member through setMainComponent, which is why TearDown
           deletes the host before the fixture goes. */
        RecordingView view;
        ApplicationHost* host = nullptr;
    };
}
