#pragma once

#include "models/kit/TableAccessor.h"

class DataCenter;
class StringTable;

/**
    Reads and writes a scene of the keyboards with pads through their table
    (the Q2090's; the Q2100 runs on this accessor too, and its blocks carry
    the Q2090's model id). A controller that is cleared or cut resets from
    the factory scene of the environment's data centre (the Q2100's pads
    differ from the Q2090's), or from the Q2090's without one.

    Its own rules:
    - The Model controller (type 16) holds the 25- or 49-key layout (0 or 1),
      one value for the whole program: 0 at start, kept across devices,
      scenes and files, stored nowhere. setValue of that type sets it
      (unclamped), getValue reads it; its range is 0..1, it is always
      enabled, and every parameter type finds it (the id given is left as
      it is: the value operations do not look at it).
    - What a controller's assign makes meaningful is enabled (the panel
      wheel steps only that); the pages have rules of their own.
    - Pads, knobs, sliders and buttons are numbered from 1, the transport
      buttons by their names.
    - Blocks of edit types up to 13 keep every parameter of the type; the
      Model controller's has none.
    - The name is at most 11 characters of plain ASCII, blank-padded to 12
      bytes; a text of another character is refused whole.
*/
class Q2090SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2090SceneDataAccessor (const StringTable* strings);
    Q2090SceneDataAccessor (const StringTable* strings, const DataCenter& resetsFrom);

    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;
    int getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    void setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const override;
    int getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    int getMaxValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    bool findParameterOfType (int& parameterId, const Data* data, int controllerType, int controllerIndex, int parameterType) const override;

protected:
    std::span<const int> getBlockOrder (int editType, int controllerType) const override;

private:
    Q2090SceneDataAccessor (const StringTable* strings, std::unique_ptr<Data> defaultScene);

    const StringTable* strings;

    /** The layout of the Model controller, shared by every accessor. */
    static inline int currentModel = 0;
};
