#pragma once

// Stand-in: no editor, so nothing to mark changed.
namespace plavion_editor::q2150
{
    class ApplicationHost
    {
    public:
        static ApplicationHost* peekInstance() { return nullptr; }
        void setChanged (bool) noexcept {}
    };
}
