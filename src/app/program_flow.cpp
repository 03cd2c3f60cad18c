#include "app/program_flow.h"

#include "app/font_check.h"
#include "app/game_look.h"
#include "app/result_box_settle.h"
#include "qt/qt_screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace app {

ProgramFlow::ProgramFlow(std::function<void(int)> quit)
    : quit_(quit ? std::move(quit) : [](int status) { QCoreApplication::exit(status); }),
      screen_(qt::primaryScreen()),
      resultBox_(resultBoxSettleTime),
      random_(rules::RandomSource::systemClock()),
      look_(gameLook())
{
    program_.onLastWindowGone = [this] { quit_(exitStatus_); };
    resultBox_.onClosed = [this] { closeGameOnceTheBoxHasClosed(); };
}

ProgramFlow::~ProgramFlow() { program_.onLastWindowGone = nullptr; }

void ProgramFlow::start()
{
    title_ = std::make_unique<windows::TitleScreen>(program_, screen_);
    titleView_ = std::make_unique<qt::FormView>(title_->form2, screen_, look_,
                                                std::initializer_list<toolkit::Timer*>{&title_->timer1});
    title_->showGame = [this] { showGame(); };
    // Unloading happens inside the title screen's own click: its widget may
    // only go once that click has returned.
    titleView_->onUnloaded = [this] { QMetaObject::invokeMethod(this, &ProgramFlow::dropTitle, Qt::QueuedConnection); };
    title_->form2.show();
    titleGoneWatch_ = std::make_unique<qt::WindowGoneWatch>(*titleView_->window().windowHandle(),
                                                            [this] { windowDestroyed("title screen"); });
    // Windows of the program's own that carry no icon take this one; the
    // game's windows set theirs as they show, and the result box takes the
    // game window's.
    QApplication::setWindowIcon(look_.icon());
    // Without any Japanese font the game still runs, but says why its texts
    // are boxes.  Listing the installed fonts needs fontconfig's whole font
    // list, which the title's labels set up at its first paint: asked after
    // that, not while the window manager maps the window.
    connect(
        &titleView_->window(), &qt::WindowView::firstPainted, this, [] { warnOfMissingFonts(); },
        Qt::SingleShotConnection);
}

void ProgramFlow::showGame()
{
    // One game window for the program's life: replacing it would free the
    // elements under the running views of its timers.
    if (game_)
        return;
    game_ = std::make_unique<windows::GameWindow>(
        program_, windows::GameWindow::Desktop{screen_, clipboard_, resultBox_, random_});
    gameView_ = std::make_unique<qt::FormView>(game_->form1, screen_, look_,
                                               std::initializer_list<toolkit::Timer*>{&game_->timer1, &game_->timer2});
    gameView_->onUnloaded = [this] { QMetaObject::invokeMethod(this, &ProgramFlow::dropGame, Qt::QueuedConnection); };
    resultBox_.setOwnerWidget(&gameView_->window());
    // The title screen unloads once the game window shows; its native window
    // goes first, so that no desktop sees two windows of one caption and
    // numbers the second.
    titleView_->window().hide();
    game_->form1.show();
    gameCloseWatch_ = std::make_unique<qt::BlockedCloseWatch>(*gameView_->window().windowHandle(),
                                                              [this] { closeGameOverTheBox(); });
    gameGoneWatch_ = std::make_unique<qt::WindowGoneWatch>(*gameView_->window().windowHandle(),
                                                           [this] { windowDestroyed("game window"); });
}

void ProgramFlow::closeAll(int status)
{
    exitStatus_ = status;
    if (resultBox_.isOpen())
        closeGameOverTheBox();
    else if (game_)
        closeGame();
    else if (title_)
        title_->form2.unload();
}

void ProgramFlow::windowDestroyed(const char* which)
{
    std::fprintf(stderr, "poronetta: another program destroyed the %s\n", which);
    closeAll(1);
}

void ProgramFlow::closeGameOverTheBox()
{
    if (!resultBox_.isOpen())
        return;
    gameToClose_ = true;
    resultBox_.close();
}

// Posted from inside the game end, so it runs once the tick that waited in
// the box has returned: the window outlives its own handlers.
void ProgramFlow::closeGameOnceTheBoxHasClosed()
{
    if (std::exchange(gameToClose_, false))
        QMetaObject::invokeMethod(this, &ProgramFlow::closeGame, Qt::QueuedConnection);
}

void ProgramFlow::closeGame()
{
    if (game_)
        game_->form1.unload();
}

void ProgramFlow::dropTitle()
{
    titleGoneWatch_.reset();
    titleView_.reset();
    title_.reset();
}

void ProgramFlow::dropGame()
{
    gameCloseWatch_.reset();
    gameGoneWatch_.reset();
    gameView_.reset();
    game_.reset();
}

} // namespace app
