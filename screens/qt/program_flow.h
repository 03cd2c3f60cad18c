#pragma once

#include "form_view.h"
#include "qt_clipboard.h"
#include "qt_message_box.h"

#include "game_window.h"
#include "rules/random_source.h"
#include "title_screen.h"
#include "toolkit/program.h"
#include "toolkit/screen.h"

#include <QObject>

#include <functional>
#include <memory>

namespace qtview {

// The program from start-up to exit: the title screen first, then the game
// window in its place; the program ends with its last window.
class ProgramFlow : public QObject {
    Q_OBJECT
public:
    // quit(status) ends the program; by default it leaves Qt's event loop.
    explicit ProgramFlow(std::function<void(int)> quit = {});
    ~ProgramFlow() override;

    // Opens the title screen, and nothing else.
    void start();

    TitleScreen* title() const { return title_.get(); }
    FormView* titleView() const { return titleView_.get(); }
    GameWindow* game() const { return game_.get(); }
    FormView* gameView() const { return gameView_.get(); }
    toolkit::Program& program() { return program_; }

private:
    void showGame();
    void dropTitle();
    void dropGame();

    std::function<void(int)> quit_;
    toolkit::Program program_;
    toolkit::Screen screen_;
    QtClipboard clipboard_;
    QtMessageBox messageBox_;
    rules::RandomSource random_;
    // Each view goes before its elements.
    std::unique_ptr<TitleScreen> title_;
    std::unique_ptr<FormView> titleView_;
    std::unique_ptr<GameWindow> game_;
    std::unique_ptr<FormView> gameView_;
};

} // namespace qtview
