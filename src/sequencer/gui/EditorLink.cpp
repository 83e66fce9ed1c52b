/*
 * Keeps the single installed EditorLink in a function-local static: setEditorLink moves a new link
 * into it, and getEditorLink returns it by reference.
 */
#include "sequencer/gui/EditorLink.h"

namespace plavion_editor::q2150
{
    namespace
    {
        EditorLink& link()
        {
            static EditorLink installed;
            return installed;
        }
    }

    void setEditorLink (EditorLink newLink)
    {
        link() = std::move (newLink);
    }

    const EditorLink& getEditorLink()
    {
        return link();
    }
}
