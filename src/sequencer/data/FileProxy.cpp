/*
 * Holds the current file singleton; save answers notSaved and writes nothing.
 */
#include "sequencer/data/FileProxy.h"

namespace plavion_editor::q2150
{
    JUCE_IMPLEMENT_SINGLETON (FileProxy)

    FileProxy::~FileProxy()
    {
        clearSingletonInstance();
    }

    int FileProxy::save()
    {
        return notSaved;
    }
}
