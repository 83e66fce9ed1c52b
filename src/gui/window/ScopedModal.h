#pragma once

/**
    Holds the core's open-box flag for as long as one box, dialog or file
    chooser is up. `Owner` is whatever keeps the flag: its beginModal() sets
    it and says false when it was set already, its endModal() clears it.

    The flag is cleared again only by the guard that set it: a chooser that
    the file commands show while another box holds the flag leaves it to
    that box. And it is cleared as the guard goes, also when the box throws
    out of its nested message loop: a flag left set would refuse every box
    and every close request of the main window from then on.

    Message thread only.
*/
template <typename Owner>
class ScopedModal
{
public:
    /** Sets the owner's flag when it is clear; a null owner sets nothing. */
    explicit ScopedModal (Owner* ownerToUse)
        : owner (ownerToUse != nullptr && ownerToUse->beginModal() ? ownerToUse : nullptr)
    {
    }

    ~ScopedModal()
    {
        if (owner != nullptr)
            owner->endModal();
    }

    /** Whether this guard set the flag (it was clear). */
    bool began() const noexcept { return owner != nullptr; }

    ScopedModal (const ScopedModal&) = delete;
    ScopedModal& operator= (const ScopedModal&) = delete;

private:
    Owner* const owner;
};
