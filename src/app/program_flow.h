#pragma once

#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/message_box.h"
#include "qt/qt_clipboard.h"
#include "qt/x11_close_request.h"
#include "qt/x11_window_gone.h"

#include "rules/random_source.h"
#include "toolkit/program.h"
#include "toolkit/screen.h"
#include "windows/game_window.h"
#include "windows/title_screen.h"

#include <QObject>

#include <functional>
#include <memory>

namespace app {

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

    windows::TitleScreen* title() const { return title_.get(); }
    qt::FormView* titleView() const { return titleView_.get(); }
    windows::GameWindow* game() const { return game_.get(); }
    qt::FormView* gameView() const { return gameView_.get(); }
    toolkit::Program& program() { return program_; }
    const qt::MessageBox& resultBox() const { return resultBox_; }

    // The game window's close button, pressed while the result box is open:
    // the box closes, the game end finishes (its result stays on the
    // clipboard), then the game window closes and the program ends.  With no
    // box open it does nothing.
    void closeGameOverTheBox();

    // Closes whatever shows as a close request would (an open result box
    // first, its result kept on the clipboard), then ends the program with
    // `status`: for a signal that asks the program to end.
    void closeAll(int status);

private:
    // Another client destroyed one of the windows: one line, then status 1.
    void windowDestroyed(const char* which);
    void showGame();
    void closeGameOnceTheBoxHasClosed();
    void closeGame();
    void dropTitle();
    void dropGame();

    std::function<void(int)> quit_;
    toolkit::Program program_;
    toolkit::Screen screen_;
    qt::QtClipboard clipboard_;
    qt::MessageBox resultBox_;
    bool gameToClose_ = false; // once the result box's open() has returned
    int exitStatus_ = 0;
    rules::RandomSource random_;
    const qt::Look look_;
    // Each view goes before its elements.
    std::unique_ptr<windows::TitleScreen> title_;
    std::unique_ptr<qt::FormView> titleView_;
    std::unique_ptr<windows::GameWindow> game_;
    std::unique_ptr<qt::FormView> gameView_;
    std::unique_ptr<qt::BlockedCloseWatch> gameCloseWatch_;
    std::unique_ptr<qt::WindowGoneWatch> titleGoneWatch_;
    std::unique_ptr<qt::WindowGoneWatch> gameGoneWatch_;
};

} // namespace app
