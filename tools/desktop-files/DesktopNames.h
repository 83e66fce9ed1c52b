#pragma once

#include <array>

/*
    The names the desktop knows the editor by: its icon and the icons of its
    documents in the hicolor theme, and the sizes they are drawn in. The
    pictures tool draws them under these names and the MIME package refers
    to them, so both read them here.
*/
namespace desktop_names
{
    inline constexpr const char* applicationIcon = "telm-plavion-editor";

    inline constexpr const char* sceneSetIcon = "telm-plavion-scene-set";
    inline constexpr const char* sceneDataIcon = "telm-plavion-scene-data";
    inline constexpr const char* globalDataIcon = "telm-plavion-global-data";
    inline constexpr const char* sequencerFileIcon = "telm-plavion-sequencer-file";

    /** Square sizes in pixels, each one folder "NxN" of the hicolor theme. */
    inline constexpr std::array<int, 8> iconSizes { 16, 22, 24, 32, 48, 64, 128, 256 };
} // namespace desktop_names
