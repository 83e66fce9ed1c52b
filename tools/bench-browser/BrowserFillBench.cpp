// Fills the file browser with a folder of many data files (20,000 by default,
// made here in a scratch folder) in a window, and measures how the message
// thread fares meanwhile: a 10 ms timer records the longest gap between its
// calls, and a component that asks for a repaint on every call counts how
// often it is painted. Both are measured first with the window idle, then
// while the folder is read, and the figures are printed.
//
//   plavion-browser-bench [--files N] [--framework] [--limit SECONDS]
//
// --framework fills the framework's own folder list and tree
// (juce::DirectoryContentsList, juce::FileTreeComponent) with the same
// folder and filter instead, for comparison; --limit ends a run that has not
// filled by then (default 120 s).

#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "gui/browser/BrowserComponent.h"
#include "platform/BareXServer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace
{
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    double now() { return juce::Time::getMillisecondCounterHiRes(); }

    /** Asks for a repaint every 10 ms and counts the paints and the longest
        pause between its timer calls. */
    class Probe : public juce::Component,
                  private juce::Timer
    {
    public:
        Probe() { startTimer (10); }

        void reset()
        {
            paints = 0;
            longestGap = 0;
            last = now();
        }

        void paint (juce::Graphics& g) override
        {
            ++paints;
            g.fillAll (juce::Colour (0xff000000u | ((juce::uint32) paints * 2654435761u)));
        }

        int paints = 0;
        double longestGap = 0;

    private:
        void timerCallback() override
        {
            const auto t = now();
            longestGap = juce::jmax (longestGap, t - last);
            last = t;
            repaint();
        }

        double last = now();
    };

    /** The window: the browser (or the framework's tree) with the probe beside it. */
    class BenchWindow : public juce::DocumentWindow
    {
    public:
        explicit BenchWindow (std::unique_ptr<juce::Component> viewToShow)
            : juce::DocumentWindow ("Browser fill", juce::Colours::black, 0), view (std::move (viewToShow))
        {
            content.addAndMakeVisible (*view);
            content.addAndMakeVisible (probe);
            content.setSize (420, 600);
            view->setBounds (0, 0, 300, 600);
            probe.setBounds (310, 0, 100, 100);
            setContentNonOwned (&content, true);
            setVisible (true);
        }

        ~BenchWindow() override { clearContentComponent(); }

        void closeButtonPressed() override {}

        std::unique_ptr<juce::Component> view;
        juce::Component content;
        Probe probe;
    };

    /** Runs the message loop until the condition holds or the time is up. */
    bool pumpUntil (const std::function<bool()>& done, double limitMilliseconds)
    {
        const auto start = now();
        while (! done())
        {
            if (now() - start > limitMilliseconds)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }
        return true;
    }

    juce::File makeFolder (int numFiles)
    {
        // Scene-set files of every model: all of them are listed whatever
        // model is open.
        const char* extensions[] = { ".brasko_st_set", ".srnek_st_set", ".dunmar2_data", ".dunmar25air_data",
                                     ".wexlo_set", ".qn_wexlo_set", ".brasko2_data", ".tolvin2_set",
                                     ".srnek2_data", ".dunmar25_data", ".dunmar_data", ".brasko_data",
                                     ".tolvin_set", ".srnek_set" };

        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("browser-bench", {}, false);
        folder.createDirectory();

        for (int i = 0; i < numFiles; ++i)
            folder.getChildFile ("Scene " + juce::String (i) + extensions[i % 14]).create();

        return folder;
    }

    struct Figures
    {
        double idleGap = 0, idlePaintsPerSecond = 0;
        double fillMilliseconds = 0, fillGap = 0, fillPaintsPerSecond = 0;
        int listed = 0;
        bool filled = false;
    };

    void measureIdle (BenchWindow& window, Figures& figures)
    {
        window.probe.reset();
        const auto start = now();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
        figures.idleGap = window.probe.longestGap;
        figures.idlePaintsPerSecond = window.probe.paints * 1000.0 / (now() - start);
    }

    void measureFill (BenchWindow& window, Figures& figures, const std::function<void()>& start,
                      const std::function<int()>& listed, int wanted, double limit)
    {
        window.probe.reset();
        const auto t0 = now();
        start();
        figures.filled = pumpUntil ([&] { return listed() >= wanted; }, limit);
        figures.fillMilliseconds = now() - t0;
        figures.fillGap = window.probe.longestGap;
        figures.fillPaintsPerSecond = window.probe.paints * 1000.0 / figures.fillMilliseconds;
        figures.listed = listed();
    }

    Figures runBrowser (const juce::File& folder, int numFiles, double limit)
    {
        auto browser = std::make_unique<BrowserComponent>();
        auto& b = *browser;
        BenchWindow window (std::move (browser));
        pumpUntil ([&] { return ! b.getFileTree()->isLoading(); }, 10000); // the documents folder it starts at

        Figures figures;
        measureIdle (window, figures);
        measureFill (
            window, figures, [&] { b.setRoot (folder); },
            [&] { return b.getFileTree()->isLoading() ? 0 : b.getFileTree()->getNumRowsInTree(); }, numFiles, limit);
        return figures;
    }

    Figures runFramework (const juce::File& folder, int numFiles, double limit)
    {
        SupportedFileFilter filter ([] { return std::optional<int> (12); });
        juce::TimeSliceThread thread ("framework-list");
        juce::DirectoryContentsList list (&filter, thread);
        thread.startThread();

        auto tree = std::make_unique<juce::FileTreeComponent> (list);
        auto& t = *tree;

        Figures figures;
        {
            BenchWindow window (std::move (tree));
            measureIdle (window, figures);
            measureFill (
                window, figures, [&] { list.setDirectory (folder, true, true); },
                [&] { return list.isStillLoading() ? 0 : t.getNumRowsInTree(); }, numFiles, limit);
            figures.listed = list.getNumFiles();
        }

        list.setDirectory ({}, true, true);
        thread.stopThread (-1);
        return figures;
    }
}

int main (int argc, char** argv)
{
    int numFiles = 20000;
    bool framework = false;
    double limitSeconds = 120;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--files" && i + 1 < argc)
            numFiles = juce::String (argv[++i]).getIntValue();
        else if (arg == "--framework")
            framework = true;
        else if (arg == "--limit" && i + 1 < argc)
            limitSeconds = juce::String (argv[++i]).getDoubleValue();
        else
        {
            std::fprintf (stderr, "usage: %s [--files N] [--framework] [--limit SECONDS]\n", argv[0]);
            return 2;
        }
    }

    platform::prepareBareXServer();
    XSetErrorHandler (&ignoreXError);

    juce::ScopedJuceInitialiser_GUI gui;
    MessageEngine::acquire();
    SupportedModels::acquire();

    // The browser lists for the open model: a Q2010 that knows only its id.
    auto environment = std::make_unique<DeviceEnvironment> (DeviceId (12, false, 0, {}, 0, {}, 0, 0, 0));
    setCurrentDeviceEnvironment (environment.get());

    std::printf ("making %d files...\n", numFiles);
    const auto folder = makeFolder (numFiles);

    const auto figures = framework ? runFramework (folder, numFiles, limitSeconds * 1000)
                                   : runBrowser (folder, numFiles, limitSeconds * 1000);

    std::printf ("%s, %d files\n", framework ? "framework list and tree" : "file browser", numFiles);
    std::printf ("  idle:    longest message-thread gap %6.1f ms, %5.1f paints/s\n", figures.idleGap, figures.idlePaintsPerSecond);
    std::printf ("  filling: longest message-thread gap %6.1f ms, %5.1f paints/s\n", figures.fillGap, figures.fillPaintsPerSecond);
    if (figures.filled)
        std::printf ("  filled:  %d rows in %.0f ms\n", numFiles, figures.fillMilliseconds);
    else
        std::printf ("  NOT filled after %.0f ms: %d of %d listed\n", figures.fillMilliseconds, figures.listed, numFiles);

    setCurrentDeviceEnvironment (nullptr);
    environment.reset();
    folder.deleteRecursively();
    SupportedModels::release();
    MessageEngine::release();
    return figures.filled ? 0 : 1;
}
