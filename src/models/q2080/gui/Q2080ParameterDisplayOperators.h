#pragma once

#include "gui/panel/DashDisplayOperator.h"
#include "models/q2080/Q2080Layout.h"

#include <array>

/** The Common box: "---" for every parameter type, as it has none of them. */
class Q2080CommonParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2080CommonParameterDisplayOperator() noexcept : DashDisplayOperator (Q2080::numParameterTypes) {}
};

/** The Keyboard box: "---" for every parameter type. */
class Q2080KeyboardParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2080KeyboardParameterDisplayOperator() noexcept : DashDisplayOperator (Q2080::numParameterTypes) {}
};

/** The Arpeggiator box: "---" for every parameter type. */
class Q2080ArpeggiatorParameterDisplayOperator : public DashDisplayOperator
{
public:
    Q2080ArpeggiatorParameterDisplayOperator() noexcept : DashDisplayOperator (Q2080::numParameterTypes) {}
};

/**
    The box of a control that is assigned or not (a joystick direction, a
    button), from the current scene. The assign type shows "CC" while the
    control sends control changes, else "No" "Assign"; every other parameter
    type shows its readout while it does and "---" while it does not (or
    where the control has no such parameter). Nothing without a scene or an
    accessor.
*/
class Q2080AssignedControlDisplayOperator : public ParameterDisplayOperator
{
public:
    /** What one parameter type shows of an assigned control. */
    struct Readout
    {
        enum class Kind {
            dash, ///< "---"
            captionAndValue, ///< the caption, then the parameter's value text
            behaviour ///< "Momt" for momentary (0), else "Tgl"
        };

        Kind kind = Kind::dash;
        const char* caption = nullptr;
        int parameterId = -1;
    };

    /** One readout per parameter type; the assign type's is not used. */
    using Readouts = std::array<Readout, Q2080::numParameterTypes>;

    void getDisplayLines (juce::StringArray& lines, int parameterType,
                          ParameterInformation* target, DeviceEnvironment* environment) override;

protected:
    explicit Q2080AssignedControlDisplayOperator (const Readouts& readoutsToUse) noexcept : readouts (readoutsToUse) {}

private:
    const Readouts& readouts;
};

/** The joystick's upper direction: CC number, centre and top value. */
class Q2080JoystickUpperParameterDisplayOperator : public Q2080AssignedControlDisplayOperator
{
public:
    Q2080JoystickUpperParameterDisplayOperator() noexcept;
};

/** The joystick's lower direction: CC number, centre and bottom value. */
class Q2080JoystickLowerParameterDisplayOperator : public Q2080AssignedControlDisplayOperator
{
public:
    Q2080JoystickLowerParameterDisplayOperator() noexcept;
};

/** The joystick button: CC number, behaviour, off and on value. */
class Q2080JoystickButtonParameterDisplayOperator : public Q2080AssignedControlDisplayOperator
{
public:
    Q2080JoystickButtonParameterDisplayOperator() noexcept;
};

/** The sustain button, shown as the joystick button. */
class Q2080SustainButtonParameterDisplayOperator : public Q2080JoystickButtonParameterDisplayOperator
{
};
