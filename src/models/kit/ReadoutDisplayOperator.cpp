/*
 * Turns a box's readouts description into its display lines. First an optional gate is checked.
 * Then the readout for the parameter type is picked and its parameter id resolved. A case is then
 * chosen by the switch parameter's value, and the chosen text's kind decides whether a dash,
 * nothing, fixed lines, a value or a list item is added.
 */
#include "models/kit/ReadoutDisplayOperator.h"

#include "core/data/Data.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/resources/StringTable.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/util/CoreUtilities.h"

namespace
{
    // The single line shown wherever a box has no value to show.
    const juce::String dash ("---");

    // A caption tied to the controller's type overrides the text's default caption. The result may
    // be null, and then no caption line is added.
    const char* captionFor (const BoxText& text, int controllerType)
    {
        for (const auto& other : text.captionsOfTypes)
            if (other.controllerType == controllerType)
                return other.caption;
        return text.caption;
    }
}

void ReadoutDisplayOperator::getDisplayLines (juce::StringArray& lines, int parameterType,
                                              ParameterInformation* target, DeviceEnvironment* environment)
{
    auto* scene = getCurrentSceneData (environment);
    auto* accessor = getSceneDataAccessor (environment);
    // If the scene, accessor or target is missing, no line is added at all.
    if (scene == nullptr || accessor == nullptr || target == nullptr)
        return;

    const auto type = target->controllerType;
    const auto index = target->controllerIndex;

    // A negative controllerType turns the gate off. Otherwise the named parameter must hold
    // exactly condition.value, or the box shows only a dash.
    if (const auto& condition = readouts.onlyWhile; condition.controllerType >= 0)
    {
        if (accessor->getValue (scene, condition.controllerType, condition.controllerIndex, condition.parameterId) != condition.value)
        {
            lines.add (dash);
            return;
        }
    }

    // A parameter type beyond the readouts shows a dash only where dashPastReadouts asks for it,
    // and nothing otherwise.
    if (parameterType < 0 || parameterType >= (int) readouts.byParameterType.size())
    {
        if (readouts.dashPastReadouts)
            lines.add (dash);
        return;
    }

    const auto& readout = readouts.byParameterType[(size_t) parameterType];
    int parameterId = readout.parameterId;
    // The shownParameter marker makes the accessor choose the parameter for this type. If it finds
    // none, a dash is shown.
    if (parameterId == BoxReadout::shownParameter && ! accessor->findParameterOfType (parameterId, scene, type, index, parameterType))
    {
        lines.add (dash);
        return;
    }

    // Without a switch parameter the value is 0, so a case covering 0 still applies.
    const int switchValue = readouts.switchParameterId == BoxReadouts::noSwitch
        ? 0
        : accessor->getValue (scene, type, index, readouts.switchParameterId);
    const BoxText* text = &readout.otherwise;
    for (const auto& shownCase : readout.cases)
    {
        // Ranges include both ends and the first match wins; a case from 1 to 2 matches a switch
        // value of 2.
        if (switchValue >= shownCase.from && switchValue <= shownCase.to)
        {
            text = &shownCase.text;
            break;
        }
    }

    // The value is read lazily, only by the kinds that need it.
    const auto value = [&] { return accessor->getValue (scene, type, index, parameterId); };

    switch (text->kind)
    {
        case BoxText::Kind::dash:
            lines.add (dash);
            return;

        case BoxText::Kind::nothing:
            return;

        case BoxText::Kind::lines:
            for (const auto* line : text->lines)
                lines.add (line);
            return;

        case BoxText::Kind::value:
        {
            const int shown = value();
            // A negative dashFrom turns this check off. With a dashFrom of 128, a value of 255
            // shows a dash.
            if (text->dashFrom >= 0 && shown >= text->dashFrom)
            {
                lines.add (dash);
                return;
            }

            juce::String valueText;
            switch (text->form)
            {
                case ValueForm::text: valueText = accessor->getCurrentValueText (scene, type, index, parameterId); break;
                case ValueForm::noteName: valueText = noteNumberToName (shown); break;
                // Values below 1 are clamped, so 0 shows the text of 1. plusOne, by contrast,
                // shows 0 as "1".
                case ValueForm::textFromOne: valueText = accessor->getValueText (scene, type, index, parameterId, std::max (shown, 1)); break;
                case ValueForm::plusOne: valueText = juce::String (shown + 1); break;
            }

            if (const auto* caption = captionFor (*text, type))
                lines.add (caption);
            lines.add (valueText);
            return;
        }

        case BoxText::Kind::valueName:
        {
            const int shown = value();
            // A negative or out-of-range value falls back to otherValueName, and adds nothing if
            // that is null.
            if (shown >= 0 && shown < (int) text->valueNames.size())
                lines.add (text->valueNames[(size_t) shown]);
            else if (text->otherValueName != nullptr)
                lines.add (text->otherValueName);
            return;
        }

        case BoxText::Kind::listItem:
        {
            // The operator's own strings are preferred, then the environment's string table; with
            // neither, a dash is shown.
            const auto* table = strings != nullptr ? strings : (environment != nullptr ? environment->getStringTable() : nullptr);
            lines.add (table != nullptr ? table->getText (text->list, value()) : dash);
            return;
        }
    }
}
