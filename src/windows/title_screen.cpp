/*
 * Shows the title window, slides the title down and then offers Start and End. Loading centres the
 * window and draws the gradient, which also switches the window to the scale that the slide's
 * positions are measured in. Each tick of timer1 moves label1 until it passes slideStopTop, then
 * the timer stops itself and the two choices appear. Both choices end by unloading form2.
 */
#include "windows/title_screen.h"

#include "rules/number_text.h"
#include "windows/fonts.h"
#include "windows/game_name.h"

namespace windows {

using namespace toolkit;
using namespace toolkit::colors;
using namespace fonts;

namespace {
WindowDesign form2Design()
{
    return {.caption = gameName,
            .clientWidth = 2820,
            .clientHeight = 3150,
            .left = 7740,
            .top = 4305,
            .frame = Frame::None,
            .showInTaskbar = false};
}
} // namespace

TitleScreen::TitleScreen(Program& program, const Screen& screen)
    : form2(program, "Form2", form2Design()),
      label1(form2, "Label1", {0, -240, 2775, 375}, true,
             {gameName, yellow, font(mincho, 15.75f, true), Alignment::Right}),
      label2(form2, "Label2", {1560, 2880, 1335, 255}, true, {"制作 ポロ工房", white, fonts::windowDefault()}),
      label3(form2, "Label3", {975, 1680, 705, 180}, false,
             {"スタート", white, font(gothic, 9, true), Alignment::Centre, true}),
      label4(form2, "Label4", {0, 2400, 2775, 375}, true,
             {"https://example.com/poronetta\u3000info@example.org", white, fonts::windowDefault(), Alignment::Right}),
      label5(form2, "Label5", {960, 2040, 735, 255}, false,
             {"終わる", white, font(gothic, 9, true), Alignment::Centre}),
      timer1("Timer1", slideIntervalMs),
      screen_(screen)
{
    label3.setCursor(Cursor::Hand);
    label5.setCursor(Cursor::Hand);

    form2.onLoad = [this] { formLoad(); };
    // While label3 and label5 are hidden, controlAt() passes over them, so a click where either
    // will appear reaches the window and starts the game.
    form2.onClick = [this] { start(); };
    label3.onClick = [this] { start(); };
    label5.onClick = [this] { end(); };
    timer1.onTimer = [this] { timer1Timer(); };
}

void TitleScreen::formLoad()
{
    centreOnScreen(form2, screen_);
    drawGradient();
}

void TitleScreen::drawGradient()
{
    // Comes before the lines, since line() adds to the persistent drawing only while this is on.
    form2.setAutoRedraw(true);
    form2.setDrawStyle(DrawStyle::InsideSolid);
    form2.setDrawWidth(2);
    // Must precede setScaleHeight(), because changing the mode resets the height.
    form2.setScaleMode(ScaleMode::Pixels);
    form2.setScaleHeight(512);
    // A width in twips used as pixels: far past the right edge, so every
    // band spans the window.
    const auto w = float(rules::integerValue(form2.width()));
    // Each band is two units high: i = 255 covers 510 to 512, and i = 256 begins at the bottom
    // edge.
    for (int i = 0; i <= 256; ++i)
        form2.line(0, float(2 * i), w, float(2 * i + 2), RGB(0, 0, i));
}

void TitleScreen::timer1Timer()
{
    const float t = label1.top() + slideStep;
    label1.setTop(t);
    // The design top of -240 twips reads as about -39 in the 512-unit scale, so the seventh tick,
    // at about 101, ends the slide.
    if (t > slideStopTop) {
        timer1.setInterval(0);
        label3.setVisible(true);
        label5.setVisible(true);
    }
}

// Starts one game: the title screen unloads here, and an unloaded window
// takes no more clicks, so the rest of a double click reaches nothing.
void TitleScreen::start()
{
    // The game window has to open first: unloading the only window would end the program.
    if (showGame)
        showGame();
    form2.unload();
}

void TitleScreen::end() { form2.unload(); }

} // namespace windows
