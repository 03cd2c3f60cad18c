#pragma once

#include <QObject>
#include <QTimer>

#include <bitset>
#include <cstdint>
#include <functional>

namespace qt {

// Learns, without waiting for it, when the display server has taken in every
// request sent so far (what has been drawn included), and which keys were
// down at that moment: a request for the keyboard's state goes out behind
// them, and a timer looks for the answer now and then, so that the event
// loop runs on meanwhile.  Off X11, where nothing lies between the program
// and its screen, the answer counts as come at once, with no key down.
class ServerAcknowledgement : public QObject {
public:
    // By X key code, as QKeyEvent::nativeScanCode gives it on X11.
    using KeysDown = std::bitset<256>;

    ServerAcknowledgement();
    ~ServerAcknowledgement() override;
    ServerAcknowledgement(const ServerAcknowledgement&) = delete;
    ServerAcknowledgement& operator=(const ServerAcknowledgement&) = delete;

    // Runs `done` from the event loop once the server has answered; a later
    // call replaces an earlier one that has not yet been answered.
    void await(std::function<void(const KeysDown&)> done);

private:
    void lookForTheAnswer();

    std::function<void(const KeysDown&)> done_;
    std::uint32_t request_ = 0;
    bool waiting_ = false;
    QTimer poll_;
};

} // namespace qt
