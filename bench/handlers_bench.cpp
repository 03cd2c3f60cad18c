// What one event of the game costs on bare elements, without a display.
#include "bench/null_desktop.h"
#include "rules/clock.h"
#include "rules/result_text.h"
#include "windows/game_window.h"

#include <benchmark/benchmark.h>

namespace {

struct Bare : BenchGame {
    Bare() { window.form1.show(); }
};

void click(benchmark::State& state)
{
    Bare bare;
    for (auto _ : state) {
        bare.window.game().picture1Click();
        // Keep the Hit in the range a game reaches.
        if (bare.window.game().state().clickCount % 64 == 0)
            bare.window.picture1.setTag("0");
    }
}
BENCHMARK(click);

void jump(benchmark::State& state)
{
    Bare bare;
    for (auto _ : state)
        bare.window.game().timer1Timer();
}
BENCHMARK(jump);

void clockTick(benchmark::State& state)
{
    Bare bare;
    bare.window.picture1.setTag("25");
    for (auto _ : state) {
        bare.window.game().timer2Timer();
        // Keep the time from running out: the game end has its own figure.
        bare.window.shape2.setWidth(rules::timeBarFullWidth);
        bare.window.picture1.setTag("25");
    }
}
BENCHMARK(clockTick);

void resultText(benchmark::State& state)
{
    rules::RandomSource random;
    const rules::GameResult result{1234567890123, 812, 57, 51};
    for (auto _ : state)
        benchmark::DoNotOptimize(rules::composeResult(result, random));
}
BENCHMARK(resultText);

void gameEnd(benchmark::State& state)
{
    Bare bare;
    bare.window.form1.setTag("1234567890123");
    for (auto _ : state)
        bare.window.game().gameEnd();
}
BENCHMARK(gameEnd);

} // namespace

BENCHMARK_MAIN();
