// What a click and a clock tick cost with the game window shown, the repaint
// of the rectangles they change included.  Runs on Qt's offscreen platform.
#include "app/game_look.h"
#include "bench/null_desktop.h"
#include "qt/form_view.h"
#include "qt/pixels.h"
#include "rules/clock.h"
#include "toolkit/program.h"
#include "windows/game_window.h"
#include "windows/title_screen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

namespace {

// Counts the paints a handler causes and the pixels they cover, so the
// figures show that the repaint really was part of the measured work.
class PaintCounter : public QObject {
public:
    long paints = 0;
    long pixels = 0;
    void reset() { paints = pixels = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += long(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The game window with its Qt view, shown.  No timer view: the benchmark
// calls the handlers itself, and no stray tick may land in a measurement.
struct Shown : BenchGame {
    const qt::Look look = app::gameLook();
    qt::FormView view{window.form1, screen, look, {}};
    PaintCounter counter;

    Shown()
    {
        window.form1.show();
        widget().installEventFilter(&counter);
        settle();
        counter.reset();
    }
    ~Shown() { widget().removeEventFilter(&counter); }

    QWidget& widget() { return view.window(); }
    // Paints what the handler marked dirty, now, as the event loop would.
    static void settle() { QCoreApplication::processEvents(); }

    void report(benchmark::State& state) const
    {
        const auto iterations = double(state.iterations());
        state.counters["paints"] = double(counter.paints) / iterations;
        state.counters["px"] = double(counter.pixels) / iterations;
    }
};

// A press and a release on the face, through the window's own routing.
void clickFace(Shown& shown)
{
    const QPointF at = QRectF(qt::pixelRect(shown.window.picture1.twips())).center();
    const QPointF global = shown.widget().mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&shown.widget(), &press);
    QCoreApplication::sendEvent(&shown.widget(), &release);
}

void clickWithView(benchmark::State& state)
{
    Shown shown;
    // The first placement may leave the face outside the window; the first
    // jump brings it in, as 1.5 s into a game.
    shown.window.game().timer1Timer();
    Shown::settle();
    shown.counter.reset();
    for (auto _ : state) {
        clickFace(shown);
        Shown::settle();
        // Keep the Hit in the range a game reaches, as on bare elements.
        if (shown.window.game().state().clickCount % 64 == 0)
            shown.window.picture1.setTag("0");
    }
    shown.report(state);
}
BENCHMARK(clickWithView);

void tickWithView(benchmark::State& state)
{
    Shown shown;
    int hit = 30;
    for (auto _ : state) {
        // Drained by one every tick, the Hit texts and bar change each time.
        shown.window.picture1.setTag(std::to_string(hit));
        hit = hit > 1 ? hit - 1 : 30;
        shown.window.timer2.fire();
        Shown::settle();
        // The game end has its own figure: restart the time bar before it runs out.
        if (shown.window.shape2.width() <= rules::timeBarEndWidth + rules::timeBarDrainPerTick) {
            state.PauseTiming();
            shown.window.shape2.setWidth(rules::timeBarFullWidth);
            Shown::settle();
            state.ResumeTiming();
        }
    }
    shown.report(state);
}
BENCHMARK(tickWithView);

// The title screen made, shown and painted once, its gradient and labels
// drawn: what start-up does past Qt's own, up to the first frame.
void titleShown(benchmark::State& state)
{
    const toolkit::Screen screen{1920 * toolkit::twipsPerPixel, 1080 * toolkit::twipsPerPixel};
    const qt::Look look = app::gameLook();
    for (auto _ : state) {
        toolkit::Program program;
        windows::TitleScreen title(program, screen);
        qt::FormView view(title.form2, screen, look, {&title.timer1});
        title.form2.show();
        benchmark::DoNotOptimize(view.window().grab());
    }
}
BENCHMARK(titleShown);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app::gameFonts().install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
