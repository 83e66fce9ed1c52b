/*
 * Test helper that runs a MemoryBasedZipBuilder into a memory stream, fails the current test if
 * writing fails, and returns the written bytes.
 */
#pragma once

#include "sequencer/files/MemoryBasedZip.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace sequencer_test
{
    /** The archive the builder writes, as bytes. */
    inline std::vector<std::uint8_t> archiveOf (plavion_editor::q2150::data::file::MemoryBasedZipBuilder& builder)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE (builder.writeToStream (out));
        return test_support::bytesOf (out);
    }
}
