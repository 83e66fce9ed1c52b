// The device select page in the editor's window: a click into its list
// gives the list the keyboard focus, and the list keeps it when the window
// then takes the focus itself, as it does when it gets the window system's
// focus back with that very click (after a box of its own had it, say). The
// arrow keys then move the selection. The focus is the display's: this runs
// on a display of its own.

#include "app/files/FileCommandsFixture.h"
#include "gui/browser/MouseDriver.h"
#include "support/ModelIds.h"

#include "core/registry/ConnectedDeviceIdList.h"
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "gui/main/MainComponent.h"
#include "gui/window/MainWindow.h"

namespace
{
    using namespace file_commands_test;

    DeviceId connectedDevice (int modelId, const char* port)
    {
        return DeviceId (modelId, true, 0, juce::String (port) + " Out", 0, juce::String (port) + " In", 1, 0, 0);
    }

    class DeviceSelectFocusRoad : public FileCommandsTest
    {
    };
}

TEST_F (DeviceSelectFocusRoad, AClickIntoTheListKeepsTheFocusWhenTheWindowTakesItBack)
{
    auto* gui = host->getMasterGuiManager();
    ASSERT_TRUE (gui->createMainWindow());
    auto* window = gui->getMainWindow();
    ASSERT_NE (window, nullptr);

    auto* devices = ConnectedDeviceIdList::peek();
    devices->clear();
    devices->add (connectedDevice (test_support::q2010Id, "A"));
    devices->add (connectedDevice (test_support::q2020Id, "B"));
    devices->add (connectedDevice (test_support::q2050Id, "C"));
    gui->showDeviceSelectPage();

    auto* page = dynamic_cast<DeviceSelectComponent*> (gui->getMainComponent()->getDeviceSelectComponent());
    ASSERT_NE (page, nullptr);
    juce::ListBox* list = nullptr;
    for (auto* child : page->getChildren())
        if (child->getName() == "DeviceList")
            list = dynamic_cast<juce::ListBox*> (child);
    ASSERT_NE (list, nullptr);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return list->isShowing(); }));
    ASSERT_EQ (page->getRows().size(), 3u);

    browser_test::MouseDriver mouse (*list);
    mouse.click (*list, list->getRowPosition (1, true).getCentre());
    EXPECT_EQ (list->getSelectedRow(), 1);
    ASSERT_TRUE (test_support::pumpUntil ([&] { return list->hasKeyboardFocus (true); })) << "the click gave the list the focus";

    // What the window does as it gets the window system's focus back with
    // no component of its own holding the keyboard.
    window->grabKeyboardFocus();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return list->hasKeyboardFocus (true); })) << "the list has the focus back";

    ASSERT_NE (list->getPeer(), nullptr);
    list->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (list->getSelectedRow(), 2);
    EXPECT_EQ (page->getChosenDevice().getModelId(), test_support::q2050Id);
}
