// Draws the rows of a file list of 500 names, as the file dialogs draw them,
// into a picture, and prints the median time of a whole list over several
// runs for three lists: ASCII names alone, half of them Japanese names the
// embedded Japanese face has, and half of them names in letters no embedded
// face has (kanji outside JIS X 0208, simplified Chinese, a kanji beyond the
// BMP, Hangul), drawn with installed faces. The last list's figure over the
// first's is the cost of those names; the first draw of that list, which
// opens the installed faces, is printed apart.
//
//   plavion-file-names-bench [--runs N] [--japanese]
//
// --japanese draws under a Japanese interface (LC_ALL=ja_JP.UTF-8) instead
// of an English one. It draws into pictures and needs no display.

#include "gui/lookandfeel/CommonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
    constexpr int numNames = 500, rowWidth = 600, rowHeight = 20;

    double now() { return juce::Time::getMillisecondCounterHiRes(); }

    struct Display : juce::DirectoryContentsDisplayComponent
    {
        using DirectoryContentsDisplayComponent::DirectoryContentsDisplayComponent;
        int getNumSelectedFiles() const override { return 0; }
        juce::File getSelectedFile (int) const override { return {}; }
        void deselectAllFiles() override {}
        void scrollToTop() override {}
        void setSelectedFile (const juce::File&) override {}
    };

    /** Every second name one of `others` (with the row's number), the rest
        ASCII names of as many characters. */
    juce::StringArray makeNames (const juce::StringArray& others)
    {
        juce::StringArray names;
        for (int i = 0; i < numNames; ++i)
        {
            const auto number = "-" + juce::String (i) + ".brasko_data";
            const auto& other = others.isEmpty() ? juce::String ("takahashi") : others[i % others.size()];
            names.add (i % 2 == 1 && ! others.isEmpty() ? other + number
                                                        : juce::String ("takahashi").substring (0, other.length()) + number);
        }
        return names;
    }

    double drawList (juce::LookAndFeel& lookAndFeel, juce::DirectoryContentsDisplayComponent& display, const juce::StringArray& names)
    {
        juce::Image picture (juce::Image::RGB, rowWidth, rowHeight, true);
        juce::Graphics g (picture);
        const auto start = now();
        for (int i = 0; i < names.size(); ++i)
        {
            g.fillAll (juce::Colours::black);
            lookAndFeel.drawFileBrowserRow (g, rowWidth, rowHeight, {}, names[i], nullptr, "1 KB", "1/1/2026 12:00", false,
                                            false, i, display);
        }
        return now() - start;
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }
}

int main (int argc, char* argv[])
{
    int runs = 15;
    bool japanese = false;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--runs" && i + 1 < argc)
            runs = juce::jmax (1, juce::String (argv[++i]).getIntValue());
        else if (arg == "--japanese")
            japanese = true;
        else
        {
            std::fprintf (stderr, "usage: plavion-file-names-bench [--runs N] [--japanese]\n");
            return 2;
        }
    }
    setenv ("LC_ALL", japanese ? "ja_JP.UTF-8" : "en_US.UTF-8", 1);
    // The framework opens a display as it starts, ":0" when none is named:
    // whoever's that is. A name Xlib cannot parse opens none.
    if (const auto* named = std::getenv ("DISPLAY"); named == nullptr || *named == 0)
        setenv ("DISPLAY", ":no-display", 1);

    juce::ScopedJuceInitialiser_GUI gui;
    ParameterLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    juce::TimeSliceThread thread ("unused");
    juce::DirectoryContentsList list (nullptr, thread);
    Display display (list);

    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
    const auto ascii = makeNames ({});
    const auto embedded = makeNames ({ utf8 ("\xe8\xa8\xad\xe5\xae\x9a\xe3\x81\xa8\xe5\xb1\xb1"),
                                       utf8 ("\xe6\x96\xb0\xe3\x81\x97\xe3\x81\x84\xe8\xa8\xad\xe5\xae\x9a") });
    const auto beyond = makeNames ({ utf8 ("\xe9\xab\x99\xe6\xa9\x8b\xe3\x81\xa8\xe5\xb1\xb1\xef\xa8\x91"),
                                     utf8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"),
                                     utf8 ("\xf0\xa0\xae\xb7\xe9\x87\x8e\xe5\xae\xb6"),
                                     utf8 ("\xed\x95\x9c\xea\xb8\x80\xed\x8c\x8c\xec\x9d\xbc") });

    // The first draws: faces opened, glyphs made and cached.
    drawList (lookAndFeel, display, ascii);
    drawList (lookAndFeel, display, embedded);
    const auto firstBeyond = drawList (lookAndFeel, display, beyond);

    std::vector<double> asciiTimes, embeddedTimes, beyondTimes;
    for (int run = 0; run < runs; ++run)
    {
        asciiTimes.push_back (drawList (lookAndFeel, display, ascii));
        embeddedTimes.push_back (drawList (lookAndFeel, display, embedded));
        beyondTimes.push_back (drawList (lookAndFeel, display, beyond));
    }

    const auto asciiMedian = median (asciiTimes), embeddedMedian = median (embeddedTimes), beyondMedian = median (beyondTimes);
    std::printf ("%s interface, %d names, median of %d runs:\n", japanese ? "Japanese" : "English", numNames, runs);
    std::printf ("  ASCII names                          %8.2f ms\n", asciiMedian);
    std::printf ("  half Japanese, in the embedded face  %8.2f ms  (%.2fx)\n", embeddedMedian, embeddedMedian / asciiMedian);
    std::printf ("  half beyond the embedded faces       %8.2f ms  (%.2fx)\n", beyondMedian, beyondMedian / asciiMedian);
    std::printf ("  first draw of that list              %8.2f ms\n", firstBeyond);

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return 0;
}
