/*
 * Carries the program from the title screen to the game and to its exit. Each screen is a pair, a
 * window object and the Qt view built on its form. The title's showGame hook makes the game's
 * pair, a view's unloading queues the dropping of its own pair, and the last window going quits
 * with status 0.
 */
#include "app/program_flow.h"

#include "app/game_look.h"
#include "screens/toolkit/units.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace app {

namespace {
toolkit::Screen primaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    return {toolkit::pixelsToTwips(float(size.width())), toolkit::pixelsToTwips(float(size.height()))};
}
} // namespace

// An empty quit falls back to ending Qt's event loop. The screen's size and the art are read here,
// so the QGuiApplication must exist first.
ProgramFlow::ProgramFlow(std::function<void(int)> quit)
    : quit_(quit ? std::move(quit) : [](int status) { QCoreApplication::exit(status); }),
      screen_(primaryScreen()),
      random_(rules::RandomSource::systemClock()),
      look_(gameLook())
{
    program_.onLastWindowGone = [this] { quit_(0); };
}

// The members are destroyed after this body; with the hook cleared, no window going then can call
// quit_.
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
}

// The hooks are in place before the form is shown. The window is given the flow's own clipboard,
// message box and random source.
void ProgramFlow::showGame()
{
    game_ = std::make_unique<windows::GameWindow>(
        program_, windows::GameWindow::Desktop{screen_, clipboard_, messageBox_, random_});
    gameView_ = std::make_unique<qt::FormView>(game_->form1, screen_, look_,
                                               std::initializer_list<toolkit::Timer*>{&game_->timer1, &game_->timer2});
    // Queued for the same reason as the title's: the view must not be destroyed inside its own
    // callback.
    gameView_->onUnloaded = [this] { QMetaObject::invokeMethod(this, &ProgramFlow::dropGame, Qt::QueuedConnection); };
    game_->form1.show();
}

void ProgramFlow::dropTitle()
{
    // The view goes before the window, because it was built on a form and a timer that the window
    // holds.
    titleView_.reset();
    title_.reset();
}

void ProgramFlow::dropGame()
{
    gameView_.reset();
    game_.reset();
}

} // namespace app
