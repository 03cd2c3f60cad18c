#include "qt/unix_signals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace qt {

namespace {
// The pipe's writing end.  A signal handler can reach nothing but a global;
// it is set before any handler is installed and cleared after they are gone.
volatile std::sig_atomic_t signalPipe = -1;

void writeSignal(int number)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    // A full pipe already holds signals enough to end the program.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

void handleWith(int number, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A signal must not break off a read or a wait of Qt's or of the X library.
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}
} // namespace

UnixSignals::UnixSignals(std::initializer_list<int> numbers, std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)), signals_(numbers)
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSignals(); });
    signalPipe = pipe_[1];
    for (const int number : signals_)
        handleWith(number, writeSignal);
}

UnixSignals::~UnixSignals()
{
    if (pipe_[0] < 0)
        return;
    for (const int number : signals_)
        handleWith(number, SIG_DFL);
    signalPipe = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void UnixSignals::readSignals()
{
    unsigned char byte = 0;
    while (::read(pipe_[0], &byte, 1) == 1)
        if (onSignal_)
            onSignal_(byte);
}

} // namespace qt
