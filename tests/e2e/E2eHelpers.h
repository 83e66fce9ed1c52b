#pragma once

// What the end-to-end tests share: running the small X tools, and the
// documents they hand to the editor.

#include "ChildProcess.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e
{
    /** Runs a short helper program to its end; its output, or nothing when
        it failed. */
    inline std::optional<std::string> runTool (const std::string& program, const std::vector<std::string>& arguments)
    {
        emulator::harness::ChildProcess tool;
        std::string error;
        if (! tool.start (program, arguments, error) || ! tool.waitForExit (std::chrono::seconds (10))
            || tool.getExitStatus() != 0)
            return std::nullopt;
        return tool.readLog();
    }

    /** A Q2010 scene-set file, written byte by byte: the outer chunk header
        ("2010ScnS", data size 1 x (32 + 256), one item of 256 bytes), the inner
        one ("2010ScnD", 256 bytes, one item of 256), then the scene. */
    inline juce::MemoryBlock q2010SceneSetFile()
    {
        juce::MemoryOutputStream out;
        auto header = [&out] (const char* id, int dataSize, int count, int itemSize) {
            out.write (id, 8);
            out.writeShort (32);
            out.writeInt (dataSize);
            out.writeShort (0);
            out.writeShort (0);
            out.writeShort ((short) -1);
            out.writeInt (count);
            out.writeInt (itemSize);
            out.writeInt (-1);
        };
        header ("2010ScnS", 288, 1, 256);
        header ("2010ScnD", 256, 1, 256);
        out.writeRepeatedByte (0, 256);
        return out.getMemoryBlock();
    }
}
