#pragma once

#include "core/Message4Param.h"

/** The one routing all edit pages share: message 1 refreshes the page, every
    other program-wide message goes to handleOtherMessage (its answer is not
    needed), anything that is not a program-wide message is ignored. */
template <typename Page>
void routeMessageToEditPage (Page& page, const juce::Message& message)
{
    if (const auto* m = dynamic_cast<const Message4Param*> (&message))
    {
        if (m->type == MessageType::documentChanged)
            page.refreshFromData (*m);
        else
            page.handleOtherMessage (*m);
    }
}
