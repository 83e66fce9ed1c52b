#pragma once

// The application layer as the file browser sees it: a modal flag and file
// readers that record what they were asked for.

#include "gui/browser/BrowserServices.h"

#include "core/data/Data.h"

namespace browser_test
{
    struct FakeBrowserServices : BrowserServices
    {
        bool hasFileManager() const override { return files; }

        bool beginModal() override
        {
            if (modal)
                return false;
            modal = true;
            return true;
        }

        void endModal() override { modal = false; }

        bool openSceneSetFile (const juce::File& f) override
        {
            calls.add ("open " + f.getFileName());
            return true;
        }

        /** A scene read succeeds with every byte 0x55. */
        bool readSceneDataFile (const juce::File& f, SceneData& scene) override
        {
            calls.add ("read " + f.getFileName());
            if (readSucceeds)
                for (int i = 0; i < scene.getSize(); ++i)
                    scene.getData()[i] = 0x55;
            return readSucceeds;
        }

        bool replaceGlobalData (const juce::File& f) override
        {
            calls.add ("global " + f.getFileName());
            return globalSucceeds;
        }

        void showGlobalEditor() override { calls.add ("show global editor"); }

        void refuseNameNotText (const juce::File& f) override { calls.add ("refuse " + f.getFullPathName()); }

        bool files = true, modal = false, readSucceeds = true, globalSucceeds = true;
        juce::StringArray calls;
    };
}
