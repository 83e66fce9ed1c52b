/*
 * Edits the user scales held in the data container, each edit becoming an undo action that carries
 * the scale index and the old and new values. Single-note and rename edits only perform their
 * action, so a caller opens the transaction; clear, reset and reset-all open their own first, and
 * a reset is assembled from the same enable, value and rename calls. Presets come from a text
 * table turned into ScalePreset structs on first use. clearAllScales alone writes the records
 * directly.
 */
#include "sequencer/edit/Q2150_ScaleEditor.h"

#include "sequencer/actions/ScaleActions.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/Names.h"

#include <array>
#include <cstring>

namespace plavion_editor::q2150::scale
{
    namespace
    {
        // One preset as text: its name and twelve characters, one per note from C to B.
        struct PresetRow
        {
            const char* name;
            const char* notes; // C C# D D# E F F# G G# A A# B: 'x' enabled
        };

        // clang-format off
        constexpr PresetRow presetRows[numScalePresets] = {
            //                      C D EF G A B
            { "Chromatic",         "xxxxxxxxxxxx" },
            { "Major",             "x.x.xx.x.x.x" },
            { "Minor",             "x.xx.x.xx.x." },
            { "Harmonic Minor",    "x.xx.x.xx..x" },
            { "Melodic Minor",     "x.xx.x.x.x.x" },
            { "Dorian",            "x.xx.x.x.xx." },
            { "Phrygian",          "xx.x.x.xx.x." },
            { "Lydian",            "x.x.x.xx.x.x" },
            { "Mixolydian",        "x.x.xx.x.xx." },
            { "Locrian",           "xx.x.xx.x.x." },
            { "Major Pentatonic",  "x.x.x..x.x.." },
            { "Minor Pentatonic",  "x..x.x.x..x." },
            { "Hirajoshi 1",       "xx...x.xx..." },
            { "Hirajoshi 2",       "x.xx...xx..." },
            { "Iwato",             "xx...xx...x." },
            { "In Sen",            "xx...x.x..x." },
            { "Yo",                "x.x..x.x.x.." },
            { "Augmented",         "x..xx..xx..x" },
            { "Diminished",        "x.xx.xx.xx.x" },
            { "Arabic",            "x.x.xxx.x.x." },
            { "Balinese",          "xx.x...xx..." },
            { "Byzantine",         "xx..xx.xx..x" },
            { "Chinese",           "x...x.xx...x" },
            { "Egyptian",          "x.x..x.x..x." },
            { "Exotic 1",          "xx.x..xxx..x" },
            { "Exotic 2",          "x.x.x.x.x.x." },
            { "Hindu",             "x.x.xx.xx.x." },
            { "Oriental",          "xx..xxx..xx." },
            { "Romanian",          "x.xx..xx.xx." },
        };
        // clang-format on

        const std::array<ScalePreset, numScalePresets>& presets()
        {
            // Built once, on the first call, from presetRows; every value is zero, so presets
            // differ only in which notes are enabled.
            static const auto table = [] {
                std::array<ScalePreset, numScalePresets> made {};
                for (int i = 0; i < numScalePresets; ++i)
                {
                    made[(size_t) i].name = presetRows[i].name;
                    for (int note = 0; note < ScaleRecord::numNotes; ++note)
                    {
                        // Any character other than 'x' means disabled: for "Major", "x.x.xx.x.x.x"
                        // enables notes 0, 2, 4, 5, 7, 9 and 11.
                        made[(size_t) i].enabled[note] = presetRows[i].notes[note] == 'x';
                        made[(size_t) i].values[note] = 0;
                    }
                }
                return made;
            }();
            return table;
        }

    }

    const ScalePreset& getScalePreset (int n)
    {
        // Out-of-range indices are clamped, not refused: -3 gives preset 0 and 40 gives preset 28.
        return presets()[(size_t) juce::jlimit (0, numScalePresets - 1, n)];
    }

    const char* const Q2150_ScaleEditor::allowedNameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz %*+-./";

    Q2150_ScaleEditor::Q2150_ScaleEditor (ApplicationHost& owner) : host (owner) {}

    int Q2150_ScaleEditor::currentScale() const noexcept
    {
        return host.currentScale.get();
    }

    juce::String Q2150_ScaleEditor::getScaleName (int n) const
    {
        const auto* record = data::getScale (n);
        // A missing scale yields an empty name rather than failing.
        return record != nullptr ? data::getScaleName (*record) : juce::String();
    }

    juce::String Q2150_ScaleEditor::getCurrentScaleName() const
    {
        return getScaleName (currentScale());
    }

    void Q2150_ScaleEditor::renameScale (int n, const juce::String& name)
    {
        const auto* record = data::getScale (n);
        if (record == nullptr)
            return;

        // Refused names leave the record alone; notifying the view makes the page show the stored
        // name again.
        if (! name.containsOnly (allowedNameCharacters))
        {
            host.notifyView (&EditorView::onScalesChanged);
            return;
        }

        // Lower-case letters pass the check and are stored upper case, so "bass-1" becomes
        // "BASS-1"; longer names are cut to nameSize characters.
        const auto newName = name.toUpperCase().substring (0, ScaleRecord::nameSize);
        performUndoable (std::make_unique<ScaleRenameAction> (n, *record, newName));
    }

    void Q2150_ScaleEditor::renameCurrentScale (const juce::String& name)
    {
        renameScale (currentScale(), name);
    }

    void Q2150_ScaleEditor::setScaleValue (int n, int note, int value)
    {
        // The action records the note's present value so undo can restore it; an invalid scale or
        // note does nothing.
        if (const auto* record = data::getScale (n); record != nullptr && ScaleRecord::isValidNote (note))
            performUndoable (std::make_unique<ScaleValueChangeAction> (n, note, record->getNoteValue (note), value));
    }

    void Q2150_ScaleEditor::setCurrentScaleValue (int note, int value)
    {
        setScaleValue (currentScale(), note, value);
    }

    int Q2150_ScaleEditor::getCurrentScaleValue (int note) const
    {
        const auto* record = data::getScale (currentScale());
        return record != nullptr && ScaleRecord::isValidNote (note) ? record->getNoteValue (note) : 0;
    }

    void Q2150_ScaleEditor::setScaleEnable (int n, int note, bool enabled)
    {
        if (const auto* record = data::getScale (n); record != nullptr && ScaleRecord::isValidNote (note))
            performUndoable (std::make_unique<ScaleEnableChangeAction> (n, note, record->isNoteEnabled (note), enabled));
    }

    void Q2150_ScaleEditor::toggleCurrentScaleStep (int note)
    {
        // Reads the note's present state and asks for the opposite; with no current scale the read
        // gives false and the set call then does nothing.
        setScaleEnable (currentScale(), note, ! isCurrentScaleStepEnabled (note));
    }

    bool Q2150_ScaleEditor::isCurrentScaleStepEnabled (int note) const
    {
        const auto* record = data::getScale (currentScale());
        return record != nullptr && ScaleRecord::isValidNote (note) && record->isNoteEnabled (note);
    }

    void Q2150_ScaleEditor::clearCurrentScale()
    {
        const auto n = currentScale();
        const auto* record = data::getScale (n);
        if (record == nullptr)
            return;

        beginNewUndoTransaction();
        performUndoable (std::make_unique<ScaleClearAction> (n, *record));
    }

    void Q2150_ScaleEditor::resetScale (int n)
    {
        // A reset is preset 0 plus the name "INIT", made of one enable and one value action per
        // note and one rename, all performed even where the value already matches.
        const auto& preset = getScalePreset (0);
        for (int note = 0; note < ScaleRecord::numNotes; ++note)
        {
            setScaleEnable (n, note, preset.enabled[note]);
            setScaleValue (n, note, preset.values[note]);
        }
        renameScale (n, "INIT");
    }

    void Q2150_ScaleEditor::resetCurrentScale()
    {
        // resetScale opens no transaction, so this one groups every action it makes into a single
        // undo step.
        beginNewUndoTransaction();
        resetScale (currentScale());
    }

    void Q2150_ScaleEditor::resetAllScales()
    {
        // One transaction for all scales, so undoing restores every scale at once.
        beginNewUndoTransaction();
        for (int n = 0; n < numScales; ++n)
            resetScale (n);
    }

    void Q2150_ScaleEditor::clearAllScales()
    {
        // Writes zero bytes straight over all numScales records; no action is made, so nothing can
        // be undone.
        if (auto* scales = data::getScales())
            std::memset (scales, 0, sizeof (ScaleRecord) * numScales);
    }

    juce::String Q2150_ScaleEditor::getPresetName (int n)
    {
        // Out-of-range indices give an empty name here, unlike getScalePreset which clamps them.
        return juce::isPositiveAndBelow (n, numScalePresets) ? getScalePreset (n).name : juce::String();
    }

    void Q2150_ScaleEditor::applyPresetToCurrentScale (int n)
    {
        // The preset's enables and values go onto the current scale, joining the caller's
        // transaction; the name is left as it is.
        if (! juce::isPositiveAndBelow (n, numScalePresets))
            return;

        const auto& preset = getScalePreset (n);
        for (int note = 0; note < ScaleRecord::numNotes; ++note)
        {
            setScaleEnable (currentScale(), note, preset.enabled[note]);
            setScaleValue (currentScale(), note, preset.values[note]);
        }
    }
}
