#include "FileTypes.h"

#include "DesktopNames.h"
#include "core/registry/SupportedModels.h"

#include <algorithm>
#include <cctype>

namespace desktop_files
{
    namespace
    {
        const char* typeSuffix (FileKind kind) noexcept
        {
            switch (kind)
            {
                case FileKind::sceneSet: return "scene-set";
                case FileKind::sceneData: return "scene-data";
                case FileKind::globalData: return "global-data";
                case FileKind::sequencerDevice: return "device";
                case FileKind::sequencerProject: return "project";
                case FileKind::sequencerScale: return "scale";
                case FileKind::sequencerControlMapping: return "control-mapping";
            }
            return "";
        }

        std::string lowerCase (std::string text)
        {
            std::transform (text.begin(), text.end(), text.begin(),
                            [] (unsigned char c) { return (char) std::tolower (c); });
            return text;
        }

        FileType makeType (const char* extension, FileKind kind, const ModelTraits& model, bool opensWhenHandedOver)
        {
            return { lowerCase (extension),
                     "application/x-telm-" + lowerCase (model.code) + "-" + typeSuffix (kind),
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
            if (extension != nullptr && *extension != 0 && ! contains (types, lowerCase (extension)))
                types.push_back (makeType (extension, kind, model, opens));
        };

        for (const auto* model : model_traits::all)
        {
            add (model->sceneData.extension, FileKind::sceneData, *model, true);
            add (model->sceneSet.extension, FileKind::sceneSet, *model, true);
            add (model->globalData.extension, FileKind::globalData, *model, true);
        }

        const auto& sequencer = model_traits::q2150;
        add (SupportedModels::stepSequencerExtension, FileKind::sequencerDevice, sequencer, true);
        for (const auto& file : sequencerMenuFiles)
            add (file.extension, file.kind, sequencer, false);

        return types;
    }

    const char* iconName (FileKind kind) noexcept
    {
        switch (kind)
        {
            case FileKind::sceneSet: return desktop_names::sceneSetIcon;
            case FileKind::sceneData: return desktop_names::sceneDataIcon;
            case FileKind::globalData: return desktop_names::globalDataIcon;
            case FileKind::sequencerDevice:
            case FileKind::sequencerProject:
            case FileKind::sequencerScale:
            case FileKind::sequencerControlMapping: return desktop_names::sequencerFileIcon;
        }
        return "";
    }

    const char* englishKindWords (FileKind kind) noexcept
    {
        switch (kind)
        {
            case FileKind::sceneSet: return "scene set file";
            case FileKind::sceneData: return "scene data file";
            case FileKind::globalData: return "global data file";
            case FileKind::sequencerDevice: return "device file";
            case FileKind::sequencerProject: return "project file";
            case FileKind::sequencerScale: return "scale file";
            case FileKind::sequencerControlMapping: return "control mapping file";
        }
        return "";
    }

    const char* japaneseKindWords (FileKind kind) noexcept
    {
        switch (kind)
        {
            case FileKind::sceneSet: return "シーン・セット・ファイル";
            case FileKind::sceneData: return "シーン・データ・ファイル";
            case FileKind::globalData: return "グローバル・データ・ファイル";
            case FileKind::sequencerDevice: return "デバイス・ファイル";
            case FileKind::sequencerProject: return "プロジェクト・ファイル";
            case FileKind::sequencerScale: return "スケール・ファイル";
            case FileKind::sequencerControlMapping: return "コントロール・マッピング・ファイル";
        }
        return "";
    }
} // namespace desktop_files
