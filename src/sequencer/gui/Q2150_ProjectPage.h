#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Q2150_ProductComponent_Project;
class Q2150_TitleWithRenameComponent;

/**
    The PROJECT page: the device picture with the 64 project slots and,
    above it, the current project's name, which the user renames in place.
    The page holds no data: it reads the host's current project and the
    project records. The main component owns it and tells it when the
    projects or the selection changed. Message thread only.
*/
class Q2150_ProjectPage : public juce::Component
{
public:
    Q2150_ProjectPage();
    ~Q2150_ProjectPage() override;

    /** Shows the projects and the current project's name again. */
    void refresh();

    /** After a device transfer: a successful one leaves no project selected. */
    void refreshAfterTransfer (int resultCode);

    /** The title for the current project: nothing without one, the caption
        alone for an empty slot, caption and editable name for a project. */
    void updateTitle();

    /** How often the page was told to show the data again. */
    int getRefreshCount() const noexcept { return refreshCount; }

    Q2150_ProductComponent_Project& getPicture() const noexcept { return *picture; }
    Q2150_TitleWithRenameComponent& getTitle() const noexcept { return *title; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 backgroundColour = 0xff646464;
    static constexpr int titleHeight = 87;

private:
    void renameCurrentProject();

    std::unique_ptr<Q2150_ProductComponent_Project> picture;
    std::unique_ptr<Q2150_TitleWithRenameComponent> title;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ProjectPage)
};
