/*
 * Writes a scale the device sent into the scale table and marks the data as unsaved.
 */
#include "sequencer/data/ReceivedData.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"

#include <cstring>

namespace plavion_editor::q2150::data
{
    void storeReceivedScale (int n, const ScaleRecord* received)
    {
        // An index outside 0-5 is ignored without calling getScales.
        auto* scales = juce::isPositiveAndBelow (n, numScales) ? getScales() : nullptr;
        if (scales == nullptr)
            return;

        if (received != nullptr)
            scales[n] = *received;
        else
            std::memset (scales[n].bytes, 0, ScaleRecord::size);

        if (auto* host = ApplicationHost::peekInstance())
            host->setChanged (true);
    }
}
