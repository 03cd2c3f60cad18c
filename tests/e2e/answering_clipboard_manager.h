// A clipboard manager of the test's own that does what xfsettingsd's and
// GNOME's do when a program ends: it owns CLIPBOARD_MANAGER, answers a
// SAVE_TARGETS request by fetching the clipboard's text, taking the
// clipboard over and saying so, and then hands the text out itself.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace e2e {

class AnsweringClipboardManager {
public:
    // Returns once it owns CLIPBOARD_MANAGER; throws std::runtime_error when
    // it cannot connect.
    explicit AnsweringClipboardManager(const std::string& display);
    ~AnsweringClipboardManager();
    AnsweringClipboardManager(const AnsweringClipboardManager&) = delete;
    AnsweringClipboardManager& operator=(const AnsweringClipboardManager&) = delete;

private:
    void run();

    struct State;
    std::unique_ptr<State> state_;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace e2e
