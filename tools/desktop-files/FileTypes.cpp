/*
 * Builds the list of file types the desktop should treat as the editor's, and looks up each kind's
 * icon and describing words. A private table holds one row per FileKind, and a compile-time check
 * keeps the rows in enum order so lookups can index it directly. collectFileTypes first takes the
 * three extensions of each registry model, then the step sequencer's device file and its menu-only
 * files. Empty or repeated extensions are skipped, so the first model that names an extension
 * keeps it.
 */
#include "FileTypes.h"

#include "DesktopNames.h"
#include "core/registry/SupportedModels.h"

#include <algorithm>
#include <cctype>

namespace desktop_files
{
    namespace
    {
        /** What the desktop says about files of one kind. */
        struct KindFacts
        {
            FileKind kind;
            const char* typeSuffix; ///< ends the MIME type's name
            const char* icon;
            const char* englishWords;
            const char* japaneseWords;
        };

        // clang-format off
        constexpr KindFacts kindFacts[] {
            { FileKind::sceneSet,                "scene-set",       desktop_names::sceneSetIcon,      "scene set file",       "シーン・セット・ファイル" },
            { FileKind::sceneData,               "scene-data",      desktop_names::sceneDataIcon,     "scene data file",      "シーン・データ・ファイル" },
            { FileKind::globalData,              "global-data",     desktop_names::globalDataIcon,    "global data file",     "グローバル・データ・ファイル" },
            { FileKind::sequencerDevice,         "device",          desktop_names::sequencerFileIcon, "device file",          "デバイス・ファイル" },
            { FileKind::sequencerProject,        "project",         desktop_names::sequencerFileIcon, "project file",         "プロジェクト・ファイル" },
            { FileKind::sequencerScale,          "scale",           desktop_names::sequencerFileIcon, "scale file",           "スケール・ファイル" },
            { FileKind::sequencerControlMapping, "control-mapping", desktop_names::sequencerFileIcon, "control mapping file", "コントロール・マッピング・ファイル" },
        };
        // clang-format on

        constexpr bool tableFollowsTheKinds()
        {
            // Row i must carry the kind whose enum value is i, because factsOf indexes by that
            // value.
            for (size_t i = 0; i < std::size (kindFacts); ++i)
                if ((size_t) kindFacts[i].kind != i)
                    return false;
            return true;
        }
        // Inserting or reordering a row out of enum order stops the build here, instead of
        // silently giving one kind another kind's icon and words.
        static_assert (tableFollowsTheKinds());

        // The kind must be one of the seven enumerators, since the value is used unchecked as the
        // array index.
        const KindFacts& factsOf (FileKind kind) noexcept { return kindFacts[(size_t) kind]; }

        std::string lowerCase (std::string text)
        {
            // The lambda takes unsigned char because passing a negative char to std::tolower is
            // undefined.
            std::transform (text.begin(), text.end(), text.begin(),
                            [] (unsigned char c) { return (char) std::tolower (c); });
            return text;
        }

        FileType makeType (const char* extension, FileKind kind, const ModelTraits& model, bool opensWhenHandedOver)
        {
            // For a model whose code is Q2010 and the sceneSet kind, this gives extension in lower
            // case and "application/x-telm-q2010-scene-set".
            return { lowerCase (extension),
                     "application/x-telm-" + lowerCase (model.code) + "-" + factsOf (kind).typeSuffix,
                     kind,
                     &model,
                     opensWhenHandedOver };
        }

        bool contains (const std::vector<FileType>& types, const std::string& extension)
        {
            return std::any_of (types.begin(), types.end(), [&] (const FileType& t) { return t.extension == extension; });
        }

        // The step sequencer's own files besides the whole-device file, which the
        // registry knows. Their readers live in the step sequencer's file menu.
        struct SequencerFile
        {
            const char* extension;
            FileKind kind;
        };

        constexpr SequencerFile sequencerMenuFiles[] {
            { ".ostrproj", FileKind::sequencerProject },
            { ".ostrscale", FileKind::sequencerScale },
            { ".ostrctrl", FileKind::sequencerControlMapping },
        };
    } // namespace

    std::vector<FileType> collectFileTypes()
    {
        std::vector<FileType> types;
        const auto add = [&types] (const char* extension, FileKind kind, const ModelTraits& model, bool opens) {
            // A null or empty extension means the model has no file of that kind. Duplicates are
            // compared in lower case, so ".ABC" after ".abc" is dropped.
            if (extension != nullptr && *extension != 0 && ! contains (types, lowerCase (extension)))
                types.push_back (makeType (extension, kind, model, opens));
        };

        for (const auto* model : model_traits::all)
        {
            // Within each model, scene data comes before scene set and global data, and this order
            // decides which entry comes first in the result.
            add (model->sceneData.extension, FileKind::sceneData, *model, true);
            add (model->sceneSet.extension, FileKind::sceneSet, *model, true);
            add (model->globalData.extension, FileKind::globalData, *model, true);
        }

        // All step sequencer files are tied to the q2150 model, so their MIME types carry that
        // model's code.
        const auto& sequencer = model_traits::q2150;
        add (SupportedModels::stepSequencerExtension, FileKind::sequencerDevice, sequencer, true);
        for (const auto& file : sequencerMenuFiles)
            add (file.extension, file.kind, sequencer, false);

        return types;
    }

    const char* iconName (FileKind kind) noexcept { return factsOf (kind).icon; }
    const char* englishKindWords (FileKind kind) noexcept { return factsOf (kind).englishWords; }
    const char* japaneseKindWords (FileKind kind) noexcept { return factsOf (kind).japaneseWords; }
} // namespace desktop_files
