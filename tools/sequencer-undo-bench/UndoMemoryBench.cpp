// plavion-sequencer-undo-bench: the memory the step sequencer's undo history
// keeps on the core's undo manager (30,000 units, at least 30 transactions).
// Runs 200 gestures alternating Reset All Projects with an edit and reports,
// every 20 gestures, the transactions kept and the heap the history holds
// (glibc's count of allocated bytes, against the state before the first
// gesture). Two runs: the edits are project renames, the largest edit a user
// makes often (two whole project records), and then global value changes,
// the smallest. The run fails when the heap held passes the stated bound:
// the budget of 30,000 KiB plus one transaction beyond it (a rename,
// 486 KiB), plus 1 MiB for the allocator's own bookkeeping.

#include "core/environment/CurrentEnvironment.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/files/Files.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

namespace
{
    using namespace plavion_editor::q2150;

    constexpr int gestures = 200;
    constexpr double kib = 1024.0, mib = 1024.0 * 1024.0;
    constexpr double bound = 30000 * kib + 486 * kib + mib;

    double heapInUse()
    {
        const auto info = mallinfo2();
        return (double) (info.uordblks + info.hblkhd);
    }

    std::string peakResident()
    {
        std::ifstream status ("/proc/self/status");
        for (std::string line; std::getline (status, line);)
            if (line.rfind ("VmHWM:", 0) == 0)
                return line.substr (6);
        return "?";
    }

    /** One run; true when the history stayed under the bound. */
    bool run (const char* editName, const std::function<void (ApplicationHost&, int)>& edit)
    {
        juce::UndoManager undo (30000, 30);
        setCurrentUndoManager (&undo);
        auto* host = ApplicationHost::getInstance();
        data::file::loadFactoryDefaults();

        std::printf ("\nReset All Projects alternating with %s\n", editName);
        std::printf ("%9s %13s %16s\n", "gestures", "transactions", "history (MiB)");

        const auto baseline = heapInUse();
        double largest = 0;

        for (int i = 1; i <= gestures; ++i)
        {
            if (i % 2 == 1)
                host->projectEditor.resetAllProjects();
            else
                edit (*host, i);

            const auto held = heapInUse() - baseline;
            largest = juce::jmax (largest, held);
            if (i % 20 == 0)
                std::printf ("%9d %13d %16.2f\n", i, undo.getUndoDescriptions().size(), held / mib);
        }

        std::printf ("largest %.2f MiB, bound %.2f MiB: %s\n", largest / mib, bound / mib, largest <= bound ? "under" : "OVER");

        undo.clearUndoHistory();
        setCurrentUndoManager (nullptr);
        ApplicationHost::deleteInstance();
        return largest <= bound;
    }
}

int main()
{
    juce::MessageManager::getInstance();

    bool ok = run ("project renames", [] (ApplicationHost& host, int i) {
        host.currentProject.set (i % numProjects);
        host.projectEditor.renameCurrentProject ("EDIT " + juce::String (i));
    });

    ok = run ("global value changes", [] (ApplicationHost& host, int i) {
             host.globalEditor.changeGlobalValue (29, i % 200);
         })
        && ok;

    std::printf ("\npeak resident set:%s\n", peakResident().c_str());

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return ok ? 0 : 1;
}
