/*
 * Builds the Q2100's five-tab global window. MIDI, Favorite and Sound use this model's pages,
 * while Velocity and Common reuse the Q2090's.
 */
#include "models/q2100/gui/Q2100GlobalEditComponent.h"

#include "models/families/wexlo/Q2090GlobalPages.h"
#include "models/families/wexlo/WexloLayout.h"
#include "models/q2100/Q2100GlobalData.h"
#include "models/q2100/gui/Q2100GlobalPages.h"

namespace
{
    using namespace wexlo;

    // A factory that creates a tab's page for the target it edits.
    template <typename Page>
    std::unique_ptr<juce::Component> makePage (ParameterInformation* target)
    {
        return std::make_unique<Page> (target);
    }

    /** The window's tabs in their order, each with its page and target. */
    std::vector<TabbedGlobalEditComponent::Tab> globalTabs()
    {
        // The Favorite and Sound tabs use q2100 edit types 18 and 19. The accessor grants blocks
        // only to these and the three shared types, so they must stay in step.
        return {
            { "MIDI", { globalMidiPage, globalMidi, 0 }, &makePage<Q2100GlobalGlobalMIDIEditComponent> },
            { "Velocity", { globalVelocityPage, globalVelocity, 0 }, &makePage<Q2090GlobalVelocityEditComponent> },
            { "Common", { globalCommonPage, globalCommon, 0 }, &makePage<Q2090GlobalScaledChord_EditComponent> },
            { "Favorite", { q2100::globalFavoritePage, q2100::globalFavorite, 0 }, &makePage<Q2100GlobalFavoriteEditComponent> },
            { "Sound", { q2100::globalSoundPage, q2100::globalSound, 0 }, &makePage<Q2100GlobalSoundEditComponent> },
        };
    }
}

Q2100GlobalEditComponent::Q2100GlobalEditComponent() : TabbedGlobalEditComponent (globalTabs()) {}
