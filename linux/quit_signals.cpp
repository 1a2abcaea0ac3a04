/*
 * Turns termination signals into an orderly Qt quit by way of a pipe. install creates a
 * non-blocking pipe, watches its read end with a QSocketNotifier, publishes the write end in
 * g_writeFd and sets the handler for the three signals. A handler writes one byte; received, run
 * later by the event loop, drains the pipe and calls QCoreApplication::quit. g_writeFd is
 * process-wide, so only one instance can be installed.
 */
#include "quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The write end of the installed instance's pipe. A signal handler may only
// do async-signal-safe work: it writes one byte, the event loop does the rest.
volatile sig_atomic_t g_writeFd = -1;

extern "C" void onQuitSignal(int) {
    // write may change errno, so it is saved and restored for the code the signal interrupted.
    const int saved = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds a wake-up, so a failed write loses nothing.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent) {}

QuitSignals::~QuitSignals() {
    // Handlers are restored and g_writeFd is cleared before the pipe closes, so a late signal
    // cannot write into a closed descriptor number.
    if (m_installed) {
        for (const int number : kSignals)
            std::signal(number, SIG_DFL);
        g_writeFd = -1;
    }
    // The notifier is dropped before the descriptor it watches is closed.
    m_notifier.reset();
    for (const int fd : m_fds) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool QuitSignals::install() {
    if (m_installed)
        return true;
    if (g_writeFd >= 0) {
        std::fprintf(stderr, "fenwa_3: the quit signals are handled already\n");
        return false;
    }
    if (::pipe2(m_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "fenwa_3: cannot watch the quit signals: %s\n", std::strerror(errno));
        return false;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::received);
    // The write end is published before any handler is set, so a signal that arrives during
    // install already finds the pipe.
    g_writeFd = m_fds[1];

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by one of these signals resume rather than failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        if (::sigaction(number, &action, nullptr) != 0) {
            std::fprintf(stderr, "fenwa_3: cannot handle signal %d: %s\n", number,
                         std::strerror(errno));
            for (const int undo : kSignals)
                std::signal(undo, SIG_DFL);
            g_writeFd = -1;
            return false;
        }
    }
    m_installed = true;
    return true;
}

void QuitSignals::received() {
    std::array<char, 64> drained{};
    // The read end is non-blocking, so the loop stops once the pipe is empty; several signals in a
    // row lead to a single quit.
    while (::read(m_fds[0], drained.data(), drained.size()) > 0) {
    }
    QCoreApplication::quit();
}
