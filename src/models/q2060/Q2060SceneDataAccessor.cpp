#include "models/q2060/Q2060SceneDataAccessor.h"

#include "models/q2060/Q2060Data.h"
#include "models/q2060/Q2060ParameterTables.h"

namespace
{
    using namespace q2060;

    // A pad's block keeps its nine parameters in id order.
    constexpr int padOrder[] { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    static_assert (std::size (padOrder) == numPadParameters);

    constexpr BlockOrder sceneBlockOrders[] { { triggerPadPage, padOrder } };

    // The parameter each box type shows, in the order of "ParameterTypes".
    constexpr int padWheel[] { padMidiChannel, assignType, padBehaviour, firstNumber, firstNumber + 1,
                               firstNumber + 2, firstNumber + 3, gateArpEnable, touchScaleGateArpEnable };
    static_assert (std::size (padWheel) == numParameterTypes);

    constexpr WheelMap wheelMaps[] { { triggerPad, padWheel } };
}

Q2060SceneDataAccessor::Q2060SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2060, std::make_unique<Q2060SceneDataParameterTable>(),
                              std::make_unique<Q2060SceneData>(), strings, { sceneBlockOrders, wheelMaps, {} })
{
}

void Q2060SceneDataAccessor::setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    setRawValue (data, controllerType, controllerIndex, parameterId, value);

    // A program change has no behaviour and only one number: what the pad
    // kept of its note or control change would be sent along otherwise.
    if (controllerType == triggerPad && parameterId == assignType && value == assignProgramChange)
    {
        setRawValue (data, controllerType, controllerIndex, padBehaviour, 0);
        for (int n = 1; n < numNumbers; ++n)
            setRawValue (data, controllerType, controllerIndex, firstNumber + n, numberOff);
    }
}

bool Q2060SceneDataAccessor::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    if (controllerType != triggerPad || parameterId == assignType)
        return true;

    switch (getRawValue (data, controllerType, controllerIndex, assignType))
    {
        case noAssign:
            return false;
        case assignProgramChange:
            return parameterId != padBehaviour && (parameterId < firstNumber + 1 || parameterId > firstNumber + 3);
        default:
            return true;
    }
}
