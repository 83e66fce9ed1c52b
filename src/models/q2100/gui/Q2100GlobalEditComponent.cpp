#include "models/q2100/gui/Q2100GlobalEditComponent.h"

#include "models/families/wexlo/Q2090GlobalPages.h"
#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;

    template <typename Page>
    std::unique_ptr<juce::Component> makePage (ParameterInformation* target)
    {
        return std::make_unique<Page> (target);
    }

    /** The window's tabs in their order, each with its page and target. */
    std::vector<TabbedGlobalEditComponent::Tab> globalTabs()
    {
        return {
            { "Velocity", { globalVelocityPage, globalVelocity, 0 }, &makePage<Q2090GlobalVelocityEditComponent> },
            { "Common", { globalCommonPage, globalCommon, 0 }, &makePage<Q2090GlobalScaledChord_EditComponent> },
        };
    }
}

Q2100GlobalEditComponent::Q2100GlobalEditComponent() : TabbedGlobalEditComponent (globalTabs()) {}
