#pragma once

#include "core/roles/ParameterInformation.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <set>
#include <vector>

class ParameterEditComponent;
class GlobalEditComponent;
class ParameterDisplayComponent;
class ParameterDisplayComponentHolder;

/** The selected controllers: indices into the GUI controller's list, sorted. */
class ControllerSelectedSet
{
public:
    bool isSelected (int controllerIndex) const { return indices.count (controllerIndex) != 0; }

    /** Adds the index; no effect when it is already selected. */
    void select (int controllerIndex) { indices.insert (controllerIndex); }

    void clear() noexcept { indices.clear(); }

private:
    std::set<int> indices;
};

/**
    A model's GUI description: one ParameterInformation per panel box (the
    list order is the controller index the selection uses), the selection, and
    the factories of the model's edit pages and panel boxes. Message thread
    only.
*/
class GuiController : public juce::MessageListener
{
public:
    ~GuiController() override;

    /** Models leave it empty. */
    void handleMessage (const juce::Message&) override {}

    /** A new edit page of that type showing the targets, or null for an edit
        type the model does not have. The caller owns the page. (The component
        factories return plain pointers so that this header needs none of the
        GUI's types.) */
    virtual ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) = 0;

    /** A new global edit page the caller owns, or null when the model has no
        global editor. */
    virtual GlobalEditComponent* createGlobalEditComponent() = 0;

    /** The model's panel picture; a null image in the base. */
    virtual juce::Image getPanelImage() { return {}; }

    /** Appends one display box per controller at the model's panel
        coordinates. Callers ignore the result. */
    virtual int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>& displays, ParameterDisplayComponentHolder* holder) = 0;

    virtual int getNumParameterTypes() = 0;
    virtual juce::String getParameterTypeName (int index) = 0;
    virtual int getNumEditTypes() = 0;
    virtual juce::String getEditTypeName (int index) = 0;

    /** The parameter type shown in the panel boxes when the editor opens. */
    virtual int getDefaultParameterType() = 0;

    /** True in the base; models that hide boxes by an assign mode override it. */
    virtual bool isControllerVisible (const ParameterInformation&) { return true; }

    int getNumControllers() const noexcept { return (int) controllers.size(); }

    /** Null for an index out of range. */
    ParameterInformation* getController (int index) const noexcept;

    ControllerSelectedSet* getSelection() noexcept { return &selection; }

    /** Appends a panel box; the controller owns it. Null is ignored. */
    void addController (std::unique_ptr<ParameterInformation> controller);
    void addController (ParameterInformation* controllerToOwn) { addController (std::unique_ptr<ParameterInformation> (controllerToOwn)); }

protected:
    GuiController() = default;

private:
    std::vector<std::unique_ptr<ParameterInformation>> controllers;
    ControllerSelectedSet selection;

    JUCE_DECLARE_NON_COPYABLE (GuiController)
};
