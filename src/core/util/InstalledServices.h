#pragma once

/**
    The one implementation of a services interface that a lower layer asks
    of the layer above it: the upper layer installs it for as long as it
    lives and removes it (installs null) before it goes; until then the lower
    layer finds none and does without. An interface derives from
    InstalledServices<itself>. Message thread only.
*/
template <typename Services>
class InstalledServices
{
public:
    /** The installed services, or null. */
    static Services* get() noexcept { return installed; }

    /** Installs the services (null removes them). The caller keeps ownership
        and must remove them before they go. */
    static void install (Services* services) noexcept { installed = services; }

protected:
    InstalledServices() = default;
    ~InstalledServices() = default;

private:
    inline static Services* installed = nullptr;
};
