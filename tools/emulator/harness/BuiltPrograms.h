#pragma once

// Where the build put the programs that tests and benchmarks start. Each
// program that uses one of them gets it from the build
// (plavion_built_paths in cmake/PlavionBuiltPaths.cmake).

namespace built_programs
{
    /** The editor, telm-plavion-editor. */
    extern const char* const editor;
    /** The device emulator program, plavion-device-emulator. */
    extern const char* const deviceEmulator;
}
