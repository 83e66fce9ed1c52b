#include "sequencer/data/ApplicationHost.h"

namespace plavion_editor::q2150
{
    JUCE_IMPLEMENT_SINGLETON (ApplicationHost)

    ApplicationHost::~ApplicationHost()
    {
        clearSingletonInstance();
    }
}
