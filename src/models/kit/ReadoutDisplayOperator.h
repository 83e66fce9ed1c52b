#pragma once

#include "gui/panel/ParameterDisplayOperator.h"

#include <span>

/** What a box shows for one parameter type while its controller is switched on. */
struct BoxReadout
{
    enum class Kind {
        dash, ///< "---": the controller has no such parameter
        captionAndValue, ///< the caption, then the value text of the parameter
        valueName ///< one line naming the parameter's value
    };

    Kind kind = Kind::dash;
    int parameterId = 0;
    const char* caption = nullptr;
    std::span<const char* const> valueNames {}; ///< valueName: the text of value n
    const char* otherValueName = ""; ///< valueName: the text of a value past the names (or negative)
};

/** How a model's box reads its controller: the parameter that switches the
    controller on (an assign type, an enable), what the box shows for that
    switch, and a readout per parameter type (entry n for type n). */
struct BoxReadouts
{
    static constexpr int alwaysOn = -1;

    int switchParameterId = alwaysOn;
    int switchOnValue = 1;
    int switchParameterType = -1; ///< the parameter type that shows the switch itself (-1: none)
    std::span<const char* const> switchOnLines {};
    std::span<const char* const> switchOffLines {};
    std::span<const BoxReadout> byParameterType;
    bool dashPastReadouts = false; ///< a parameter type past the readouts shows "---" rather than nothing
};

/**
    A panel box that reads its controller from the current scene, described
    as data: a parameter type past the readouts gives no line (or "---"
    where the readouts ask for it); the switch's own type shows its on or
    off lines; while the controller is switched off every other type shows
    "---"; otherwise the type's readout.

    No line without a current scene, a scene accessor or a target. The
    readouts must outlive the operator (models keep them constant).
*/
class ReadoutDisplayOperator : public ParameterDisplayOperator
{
public:
    explicit ReadoutDisplayOperator (const BoxReadouts& readoutsToUse) noexcept : readouts (readoutsToUse) {}

    void getDisplayLines (juce::StringArray& lines, int parameterType,
                          ParameterInformation* target, DeviceEnvironment* environment) override;

private:
    const BoxReadouts& readouts;
};
