#pragma once

/**
    One controller (one box on the panel picture) as the editor sees it: the
    edit page that edits it (numbered from 1 as in the model's "EditTypes"
    list; 0 is no page), its controller type and its 0-based index within
    that type.
*/
class ParameterInformation
{
public:
    ParameterInformation() = default;
    ParameterInformation (int editTypeToUse, int controllerTypeToUse, int controllerIndexToUse) noexcept
        : editType (editTypeToUse), controllerType (controllerTypeToUse), controllerIndex (controllerIndexToUse) {}

    virtual ~ParameterInformation() = default;

    ParameterInformation (const ParameterInformation&) = default;
    ParameterInformation& operator= (const ParameterInformation&) = default;

    int editType = 0;
    int controllerType = 0;
    int controllerIndex = 0;
};
