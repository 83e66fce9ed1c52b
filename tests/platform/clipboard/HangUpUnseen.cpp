// Loaded into the clipboard tests (LD_PRELOAD) so that poll() never reports a
// closed connection: the clipboard's worker then meets a server that has gone
// inside an Xlib call, as it does when a call of ours comes first.

#include <dlfcn.h>
#include <poll.h>

extern "C" int poll (pollfd* fds, nfds_t count, int timeout)
{
    using Poll = int (*) (pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll> (dlsym (RTLD_NEXT, "poll"));
    const int result = real (fds, count, timeout);
    for (nfds_t i = 0; i < count; ++i)
        if ((fds[i].revents & (POLLHUP | POLLERR)) != 0)
            fds[i].revents = (short) ((fds[i].revents & ~(POLLHUP | POLLERR)) | (fds[i].events & POLLIN));
    return result;
}
