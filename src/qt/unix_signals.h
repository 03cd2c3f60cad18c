#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qt {

// Hands the process's termination signals to the event loop: a signal that
// arrives runs onSignal(number) later, from the loop, like any other event,
// instead of the signal's default action.  The handler itself only writes
// the signal's number into a pipe that a QSocketNotifier reads.  One at a
// time: a second one while the first lives takes the signals over.
class UnixSignals : public QObject {
public:
    UnixSignals(std::initializer_list<int> numbers, std::function<void(int)> onSignal);
    ~UnixSignals() override;
    UnixSignals(const UnixSignals&) = delete;
    UnixSignals& operator=(const UnixSignals&) = delete;

private:
    void readSignals();

    std::function<void(int)> onSignal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<int> signals_;
};

} // namespace qt
