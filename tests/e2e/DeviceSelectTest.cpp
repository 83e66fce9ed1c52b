// The device select page worked by hand: the editor program under this
// test's X display with three devices of the emulator program on a private
// JACK dummy server. A click into the list takes the keyboard focus, so the
// arrow keys move the selection, also when the page came after a save
// question: the window, front again after the question's box, must not hand
// the focus the click gave the list back to what held it before the box.

#include "E2eHelpers.h"
#include "EditorSession.h"

#include <gtest/gtest.h>

namespace
{
    /** A click on row `row` of the list; true once the list holds the focus
        and the down arrow has moved its selection to the next row. */
    bool clickRowThenArrowDown (e2e::EditorHook& hook, int row)
    {
        const auto selected = [] (int r) { return [r] (const e2e::HookAnswer& a) { return a["selected"] == std::to_string (r); }; };
        return hook.click ("DeviceList/row:" + std::to_string (row))
            && hook.waitFor ("DeviceList", [] (const e2e::HookAnswer& a) { return a["focused"] == "1"; }).is ("ok")
            && hook.waitFor ("DeviceList", selected (row)).is ("ok")
            && hook.key ("Down")
            && hook.waitFor ("DeviceList", selected (row + 1)).is ("ok");
    }
}

TEST (DeviceSelectByHand, TheFirstClickIntoTheListTakesTheFocusAlsoRightAfterASaveQuestion)
{
    e2e::EditorSession session ("e2e-device-select");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    ASSERT_TRUE (session.startDevices ({ "Q2010", "Q2020", "Q2030" }, error)) << error;
    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.logged ("Boot (finished scanning devices)")) << session.logs();

    const auto listsAll = [] (const e2e::HookAnswer& a) { return a["showing"] == "1" && a["rows"] == "3"; };

    // At boot.
    ASSERT_TRUE (hook.waitFor ("DeviceList", listsAll).is ("ok")) << session.logs();
    EXPECT_TRUE (clickRowThenArrowDown (hook, 0)) << session.logs();

    // The first device chosen; its scene arrives and leaves the document
    // unsaved, so the page comes back after the save question.
    ASSERT_TRUE (session.chooseDevice (0)) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive scene set succeeded")) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor - Untitled *")) << session.logs();
    ASSERT_TRUE (hook.key ("ctrl+d")) << session.logs();
    ASSERT_TRUE (session.answerBox (1)) << "no save question (Yes, No, Cancel) before the page\n"
                                        << session.logs();
    ASSERT_TRUE (hook.waitFor ("DeviceList", listsAll).is ("ok")) << session.logs();
    EXPECT_TRUE (clickRowThenArrowDown (hook, 1)) << session.logs();
}
