/*
 * Each scale action edits one user-scale record through changeScale, which applies the change only
 * when the container has that scale and then tells the view through onScalesChanged either way.
 * Rename and its undo keep bytes, not text, so an old name comes back unchanged.
 */
#include "sequencer/actions/ScaleActions.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"

#include <cstring>

namespace plavion_editor::q2150::scale
{
    namespace
    {
        /** Runs the change on scale n and tells the main component. */
        template <typename Change>
        bool changeScale (int n, Change&& change)
        {
            if (auto* record = data::getScale (n))
                change (*record);

            if (const auto* host = ApplicationHost::peekInstance())
                host->notifyView (&EditorView::onScalesChanged);
            return true;
        }
    }

    void writeScaleName (ScaleRecord& scale, const juce::String& name) noexcept
    {
        std::memset (scale.bytes, 0, ScaleRecord::nameSize);

        const auto length = juce::jmin (name.length(), ScaleRecord::nameSize);
        // name[i] is a full character, so only its low byte is kept: U+00E9 becomes 0xE9 and
        // U+0141 becomes 0x41; a 16-character name keeps its first 12.
        for (int i = 0; i < length; ++i)
            scale.bytes[i] = static_cast<Byte> (name[i] & 0xff);
    }

    //==============================================================================
    ScaleClearAction::ScaleClearAction (int scaleIn, const ScaleRecord& oldRecordIn) : scale (scaleIn), oldRecord (oldRecordIn) {}

    bool ScaleClearAction::perform()
    {
        // Zeroes every byte, the name's included, so the cleared scale has an empty name.
        return changeScale (scale, [] (ScaleRecord& r) { std::memset (r.bytes, 0, sizeof (r.bytes)); });
    }

    bool ScaleClearAction::undo()
    {
        return changeScale (scale, [this] (ScaleRecord& r) { r = oldRecord; });
    }

    //==============================================================================
    ScaleRenameAction::ScaleRenameAction (int scaleIn, const ScaleRecord& before, const juce::String& newNameIn)
        : scale (scaleIn), newName (newNameIn)
    {
        // Copying stops at the first zero and the array starts zeroed, so name bytes "AB", 0, "C"
        // are kept as "AB" followed by ten zeros.
        for (size_t i = 0; i < oldName.size() && before.bytes[i] != 0; ++i)
            oldName[i] = before.bytes[i];
    }

    std::size_t ScaleRenameAction::getKeptBytes() const
    {
        // An estimate: the object, the new name's UTF-8 length, one terminator byte and two
        // pointers of string storage; a 5-byte name on a 64-bit build adds 5 + 1 + 16 = 22 bytes.
        return sizeof (*this) + newName.getNumBytesAsUTF8() + sizeof (void*) * 2 + 1;
    }

    bool ScaleRenameAction::perform()
    {
        return changeScale (scale, [this] (ScaleRecord& r) { writeScaleName (r, newName); });
    }

    bool ScaleRenameAction::undo()
    {
        // All 12 bytes are written, so the zeros behind the old name also overwrite any longer new
        // name.
        return changeScale (scale, [this] (ScaleRecord& r) { std::memcpy (r.bytes, oldName.data(), oldName.size()); });
    }

    //==============================================================================
    ScaleEnableChangeAction::ScaleEnableChangeAction (int scaleIn, int noteIn, bool oldEnabledIn, bool newEnabledIn)
        : scale (scaleIn), note (noteIn), oldEnabled (oldEnabledIn), newEnabled (newEnabledIn)
    {
    }

    bool ScaleEnableChangeAction::perform()
    {
        return changeScale (scale, [this] (ScaleRecord& r) {
            // A note that isValidNote rejects writes nothing, but the view is still told.
            if (ScaleRecord::isValidNote (note))
                r.bytes[ScaleRecord::enableOffset (note)] = newEnabled ? 1 : 0;
        });
    }

    bool ScaleEnableChangeAction::undo()
    {
        return changeScale (scale, [this] (ScaleRecord& r) {
            if (ScaleRecord::isValidNote (note))
                r.bytes[ScaleRecord::enableOffset (note)] = oldEnabled ? 1 : 0;
        });
    }

    //==============================================================================
    ScaleValueChangeAction::ScaleValueChangeAction (int scaleIn, int noteIn, int oldValueIn, int newValueIn)
        : scale (scaleIn), note (noteIn), oldValue (oldValueIn), newValue (newValueIn)
    {
    }

    bool ScaleValueChangeAction::perform()
    {
        return changeScale (scale, [this] (ScaleRecord& r) {
            if (ScaleRecord::isValidNote (note))
                r.bytes[ScaleRecord::valueOffset (note)] = static_cast<Byte> (newValue & 0xff);
        });
    }

    bool ScaleValueChangeAction::undo()
    {
        return changeScale (scale, [this] (ScaleRecord& r) {
            if (ScaleRecord::isValidNote (note))
                r.bytes[ScaleRecord::valueOffset (note)] = static_cast<Byte> (oldValue & 0xff);
        });
    }
}
