#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/kit/ReadoutDisplayOperator.h"
#include "models/q2010/Q2010Layout.h"

/** The Common box, and every other box of a controller without the
    parameter types the boxes show: "---" for each of them. */
class Q2010CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2010CommonParameterDisplayOperator() noexcept : DashDisplayOperator (q2010::numParameterTypes) {}
};

using Q2010KeyboardParameterDisplayOperator = Q2010CommonParameterDisplayOperator;

/** The Mod key and the keys: what the key sends, from the current scene.
    A key that is not assigned shows "No" "Assign" for the assign type and
    "---" for the others. */
class Q2010CcKeysParameterDisplayOperator : public ReadoutDisplayOperator
{
public:
    Q2010CcKeysParameterDisplayOperator() noexcept;
};
