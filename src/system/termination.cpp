/*
 * Turns termination signals into a Qt signal through a nonblocking socket pair. The handler writes
 * each signal number as one byte to one end; a notifier on the other end wakes the event loop,
 * which reads every waiting byte and emits requested once per byte. Only the instance that created
 * the pair installs handlers; its destructor restores the default actions and closes both ends.
 */
#include "system/termination.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tintwise {
namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1}; // written by the handler, read by the event loop

extern "C" void onSignal(int number)
{
    // Only async-signal-safe work here: one byte down the pipe.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Both ends are nonblocking, so with the buffer full the byte is dropped rather than the
    // handler blocking.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationRequests::TerminationRequests(QObject *parent)
    : QObject(parent)
{
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        // Reads until the nonblocking read finds nothing, so several signals that arrived before
        // one wake-up each emit.
        while (::read(g_pipe[0], &byte, 1) == 1)
            emit requested(byte);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationRequests::~TerminationRequests()
{
    if (!m_notifier)
        return;
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace tintwise
