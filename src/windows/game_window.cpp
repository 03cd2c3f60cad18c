/*
 * Builds the game window's elements with their design values and connects their events to the
 * rules. Members are constructed in the order the class declares them: form1 first, since the
 * controls attach to it, and game_ last, since it is handed references to the elements before it.
 * At run time the window's load, a click on picture1 and both timers' ticks each pass through a
 * small lambda into game_.
 */
#include "windows/game_window.h"

#include "rules/clock.h"
#include "windows/faces.h"
#include "windows/fonts.h"
#include "windows/game_name.h"

namespace windows {

using namespace toolkit;
using namespace toolkit::colors;
using namespace fonts;

namespace {
WindowDesign form1Design()
{
    // In twips: 2835 by 3150 is a client area of 189 by 210 pixels. The position holds only until
    // onLoad centres the window.
    return {.caption = gameName,
            .clientWidth = 2835,
            .clientHeight = 3150,
            .left = 5490,
            .top = 3630,
            .backColor = black,
            .frame = Frame::FixedSingle,
            .showInTaskbar = true};
}

// The four holders differ from picture1 in the last design value, which is true here and false
// there.
PictureBox::Design holder(const Picture& face, bool autoSize) { return {face, autoSize, true}; }
} // namespace

GameWindow::GameWindow(Program& program, Desktop desktop)
    : form1(program, "Form1", form1Design()),
      label1(form1, "Label1", {0, 2640, 375, 375}, true, {"Hit", red, font(gothic, 14.25f, true)}),
      shape1(form1, "Shape1", {480, 2640, 15, 255}, true, {yellow, yellow}),
      label2(form1, "Label2", {600, 2640, 2175, 255}, true, {"", red, font(gothic, 14.25f, true, true)}),
      shape2(form1, "Shape2", {0, 3000, rules::timeBarFullWidth, 135}, true, {blue, blue}),
      label3(form1, "Label3", {0, 2880, 615, 255}, true, {"Time", red, font(gothic, 12, true)}),
      label4(form1, "Label4", {0, 0, 870, 180}, true,
             {"スコア\u30000点", white, fonts::windowDefault(), Alignment::Left, true}),
      label5(form1, "Label5", {1200, 1560, 45, 165}, true, {"", white, font(gothic, 8.25f), Alignment::Left, true}),
      label6(form1, "Label6", {600, 210, 60, 180}, true, {"", white, fonts::windowDefault(), Alignment::Left, true}),
      lk(form1, "LK", {720, 840, 1005, 180}, false,
         {"LuckyMove", RGB(255, 128, 255), font(gothic, 9, true), Alignment::Left, true}),
      kome(form1, "kome", {1320, 2160, 330, 960}, true, {"", green, font(mincho, 48, true), Alignment::Centre, true}),
      picture1(form1, "Picture1", {960, 1080, 435, 495}, true, {faces::calm, true, false}),
      picture2(form1, "Picture2", {1560, 1680, 495, 495}, false, holder(faces::shouting, false)),
      picture3(form1, "Picture3", {1680, 2160, 495, 495}, false, holder(faces::calm, false)),
      picture4(form1, "Picture4", {1920, 1080, 495, 555}, false, holder(faces::frantic, true)),
      picture5(form1, "Picture5", {960, 1920, 495, 555}, false, holder(faces::bursting, true)),
      timer1("Timer1", jumpIntervalMs),
      timer2("Timer2", clockIntervalMs),
      screen_(desktop.screen),
      game_({.form1 = form1,
             .picture1 = picture1,
             .picture2 = picture2,
             .picture3 = picture3,
             .picture4 = picture4,
             .picture5 = picture5,
             .label2 = label2,
             .label4 = label4,
             .label5 = label5,
             .label6 = label6,
             .kome = kome,
             .lk = lk,
             .shape1 = shape1,
             .shape2 = shape2,
             .timer1 = timer1,
             .timer2 = timer2,
             .clipboard = desktop.clipboard,
             .messageBox = desktop.messageBox,
             .random = desktop.random})
{
    form1.setTag("0");
    picture1.setTag("0");
    picture1.setCursor(Cursor::Hand);

    // The handlers capture this, so the object must stay where it was built. Both timers have a
    // positive interval from construction, but fire() does nothing until onTimer is set.
    form1.onLoad = [this] {
        centreOnScreen(form1, screen_);
        game_.formLoad();
    };
    picture1.onClick = [this] { game_.picture1Click(); };
    timer1.onTimer = [this] { game_.timer1Timer(); };
    timer2.onTimer = [this] { game_.timer2Timer(); };
}

} // namespace windows
