#pragma once

#include "core/registry/ModelTraits.h"

#include <string>
#include <vector>

/*
    Every kind of file the desktop should know as the editor's: the registry's
    scene-set, scene-data and global-data extensions of every model and the
    step sequencer's files, each with its MIME type, its document icon and the
    words that describe it.
*/
namespace desktop_files
{
    enum class FileKind {
        sceneSet,
        sceneData,
        globalData,
        sequencerDevice, ///< everything the step sequencer holds, in one archive
        sequencerProject,
        sequencerScale,
        sequencerControlMapping
    };

    struct FileType
    {
        std::string extension; ///< with its dot, lower case
        std::string mimeType; ///< "application/x-telm-q2010-scene-set"
        FileKind kind = FileKind::sceneSet;
        const ModelTraits* model = nullptr;

        /** The editor opens the file when the desktop hands it over. The step
            sequencer's project, scale and control-mapping files are read only
            through its own menus, so the desktop entry must not claim them. */
        bool opensWhenHandedOver = false;
    };

    /** The registry's extensions in its order (the first model keeps an
        extension two models might name), then the step sequencer's files. */
    std::vector<FileType> collectFileTypes();

    /** Icon of the documents of that kind in the hicolor theme. */
    const char* iconName (FileKind kind) noexcept;

    /** "scene set file", "シーン・セット・ファイル": what follows the device
        name in the type's comment. */
    const char* englishKindWords (FileKind kind) noexcept;
    const char* japaneseKindWords (FileKind kind) noexcept;
} // namespace desktop_files
