#pragma once

#include "gui/panel/ParameterDisplayOperator.h"

#include <span>

class StringTable;

/** How a box writes a value after its caption. */
enum class ValueForm {
    text, ///< the value's text from the row's list (a number where the list is "Value")
    noteName, ///< the note name of the value ("C4" for 60)
    textFromOne, ///< the text of the value, or of 1 where it is lower (a velocity never plays as 0)
    plusOne ///< the value plus 1, as a number (a channel counted from 1)
};

/** One caption of a text for the controllers of one type (a knob's "Left"
    where a slider's reads "Lower"). */
struct CaptionOfType
{
    int controllerType = 0;
    const char* caption = nullptr;
};

/** What a box shows in one case. */
struct BoxText
{
    enum class Kind {
        dash, ///< "---"
        nothing, ///< no line
        lines, ///< the fixed lines
        value, ///< the caption (where there is one), then the value in its form
        valueName, ///< one line naming the value: valueNames[value], else otherValueName (none where that is null)
        listItem ///< the item of the model's list `list` numbered by the value ("---" without the list)
    };

    Kind kind = Kind::dash;
    std::span<const char* const> lines {};
    const char* caption = nullptr;
    std::span<const CaptionOfType> captionsOfTypes {}; ///< captions that replace `caption` on those controller types
    ValueForm form = ValueForm::text;
    std::span<const char* const> valueNames {};
    const char* otherValueName = nullptr;
    const char* list = nullptr;
    int dashFrom = -1; ///< a value of at least this shows "---" (a number that is not used); -1: none
};

/** What a box shows for the switch's values from..to (both included). */
struct BoxCase
{
    int from = 0, to = 0;
    BoxText text {};
};

/** What a box shows for one parameter type: the text of the first case
    that holds the value of the box's switch, else `otherwise`. */
struct BoxReadout
{
    static constexpr int noParameter = -2; ///< the texts read no value
    static constexpr int shownParameter = -1; ///< the parameter the type shows on the controller (the accessor's wheel map); "---" where it has none

    int parameterId = noParameter;
    std::span<const BoxCase> cases {};
    BoxText otherwise {};
};

/** A value of another controller the whole box depends on (a DAW mode that
    takes the controller over): while it differs the box shows "---". */
struct BoxCondition
{
    int controllerType = -1; ///< -1: no condition
    int controllerIndex = 0;
    int parameterId = 0;
    int value = 0;
};

/** How a model's box reads its controller: the parameter that switches what
    it shows (an assign type, an enable; its value chooses the cases), and a
    readout per parameter type (entry n for type n). */
struct BoxReadouts
{
    static constexpr int noSwitch = -1;

    int switchParameterId = noSwitch;
    std::span<const BoxReadout> byParameterType {};
    bool dashPastReadouts = false; ///< a parameter type past the readouts shows "---" rather than nothing
    BoxCondition onlyWhile {};
};

/**
    A panel box that reads its controller from the current scene, described
    as data, the one way every model writes its boxes' texts: a parameter
    type past the readouts gives no line (or "---" where the readouts ask for
    it); while the box's condition does not hold, "---"; otherwise the
    type's readout, by the value of the controller's switch.

    No line without a current scene, a scene accessor or a target. The
    readouts must outlive the operator (models keep them constant). A list
    item is read from the string table given, else the environment's.
*/
class ReadoutDisplayOperator : public ParameterDisplayOperator
{
public:
    explicit ReadoutDisplayOperator (const BoxReadouts& readoutsToUse, const StringTable* stringsToUse = nullptr) noexcept
        : readouts (readoutsToUse), strings (stringsToUse)
    {
    }

    void getDisplayLines (juce::StringArray& lines, int parameterType,
                          ParameterInformation* target, DeviceEnvironment* environment) override;

private:
    const BoxReadouts& readouts;
    const StringTable* strings;
};

/** The texts most boxes are written with. */
namespace box_text
{
    inline constexpr BoxText dash {};
    inline constexpr BoxText nothing { .kind = BoxText::Kind::nothing };

    constexpr BoxText lines (std::span<const char* const> texts) { return { .kind = BoxText::Kind::lines, .lines = texts }; }

    /** The caption and the value's text (only the value without a caption). */
    constexpr BoxText value (const char* caption = nullptr, ValueForm form = ValueForm::text)
    {
        return { .kind = BoxText::Kind::value, .caption = caption, .form = form };
    }

    constexpr BoxText named (std::span<const char* const> names, const char* other = nullptr)
    {
        return { .kind = BoxText::Kind::valueName, .valueNames = names, .otherValueName = other };
    }

    /** The same cases for one value of the switch. */
    constexpr BoxCase when (int switchValue, BoxText text) { return { switchValue, switchValue, text }; }

    // The lines most boxes show.
    inline constexpr const char* ccLines[] { "CC" };
    inline constexpr const char* noteLines[] { "Note" };
    inline constexpr const char* notAssignedLines[] { "No", "Assign" };
    inline constexpr const char* enabledLines[] { "Enable" };
    inline constexpr const char* disabledLines[] { "Disable" };
    inline constexpr const char* momentaryOnly[] { "Momt" };

    /** A button's behaviour: "Momt" for 0, "Tgl" for any other. */
    inline constexpr BoxText behaviour = named (momentaryOnly, "Tgl");
}
