#pragma once

class GuiController;

/**
    After a change of the model's controller selection (panel or controller
    list): sets the current environment's edit type to the common edit type of
    the selected controllers (walking them in index order, the first selected
    one fixes it, any other type makes it 0; 0 with nothing selected), then
    posts message 15 with `sender` as its data so the other views re-sync.
    Nothing happens without a current environment.

    This is the GuiController's selection update; it lives here because it
    reaches the environment. Message thread only.
*/
void updateSelection (GuiController& controller, const void* sender);

/** The common edit type of the selected controllers, as described above. */
int commonEditTypeOfSelection (GuiController& controller);
