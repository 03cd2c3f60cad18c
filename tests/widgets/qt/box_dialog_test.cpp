// The result box's own window: it shows its text and one OK button drawn as
// the desktop style draws a push button, and nothing else; OK takes the
// mouse as a push button does.
#include "qt/box_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

const QString resultText = QString::fromUtf8("スコア 36点\nパスワード 12345678\n総クリック数 3回\n最高Hit数 3Hit");

QImage shotOf(QWidget& box) { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(BoxDialog, DrawsItsTextAndAnOkButtonAsTheStyleDrawsOneAndNothingElse)
{
    qt::BoxDialog box(nullptr, resultText, 0ms);
    // The desktop's own push button reading OK, as the default button of a
    // dialog, drawn on the box's background.
    QDialog dialog;
    QPushButton stock(qt::BoxDialog::okText(), &dialog);
    stock.setDefault(true);
    EXPECT_EQ(box.okRect().size(), stock.sizeHint()) << "OK is not the size the style gives a push button";
    stock.resize(box.okRect().size());
    QImage stockShot(box.okRect().size(), QImage::Format_RGB32);
    stockShot.fill(box.palette().color(QPalette::Window));
    stock.render(&stockShot);

    const QImage shot = shotOf(box);
    EXPECT_EQ(shot.copy(box.okRect()), stockShot) << "OK is not drawn as the style draws a push button";

    // A glyph may reach a pixel or two past the text's advance and line.
    const QRect textArea = box.textRect().adjusted(-2, -2, 2, 2);
    const QRgb background = shot.pixel(0, 0);
    int textInk = 0, stray = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background && !box.okRect().contains(x, y))
                ++(textArea.contains(x, y) ? textInk : stray);
    EXPECT_GT(textInk, 0) << "no text drawn";
    EXPECT_EQ(stray, 0) << "pixels drawn besides the text and OK, as an icon would be";
    EXPECT_GT(box.okRect().top(), box.textRect().bottom()) << "OK stands over the text";
    EXPECT_TRUE(box.rect().contains(box.okRect()) && box.rect().contains(box.textRect()));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the box can be resized";
}

// A press, a move with the left button held, or a release, on OK or beside it.
struct Step {
    QEvent::Type type;
    bool onOk;
    Qt::MouseButton button = Qt::LeftButton;
};

struct MouseCase {
    const char* name;
    std::vector<Step> steps;
    bool closes;
    bool downAfter;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

constexpr auto press = QEvent::MouseButtonPress;
constexpr auto move = QEvent::MouseMove;
constexpr auto release = QEvent::MouseButtonRelease;

const MouseCase mouseCases[] = {
    {"ClickOnOk", {{press, true}, {release, true}}, true, false},
    {"HeldOnOk", {{press, true}}, false, true},
    {"HeldAndMovedOff", {{press, true}, {move, false}}, false, false},
    {"ReleasedBeside", {{press, true}, {move, false}, {release, false}}, false, false},
    {"MovedOffAndBack", {{press, true}, {move, false}, {move, true}, {release, true}}, true, false},
    {"PressedBesideReleasedOnOk", {{press, false}, {move, true}, {release, true}}, false, false},
    {"RightClickOnOk", {{press, true, Qt::RightButton}, {release, true, Qt::RightButton}}, false, false},
};

class BoxDialogMouse : public ::testing::TestWithParam<MouseCase> {};

TEST_P(BoxDialogMouse, PressesOkAsAPushButton)
{
    qt::BoxDialog box(nullptr, resultText, 0ms);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(box.settled());
    const QPoint ok = box.okRect().center();
    const QPoint beside(box.okRect().left() - 2, box.okRect().center().y());
    ASSERT_FALSE(box.okRect().contains(beside));
    ASSERT_TRUE(box.rect().contains(beside));

    Qt::MouseButtons held;
    for (const Step& step : GetParam().steps) {
        const QPoint at = step.onOk ? ok : beside;
        if (step.type == press)
            held |= step.button;
        else if (step.type == release)
            held &= ~step.button;
        QMouseEvent event(step.type, at, box.mapToGlobal(at), step.type == move ? Qt::NoButton : step.button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(!box.isVisible(), GetParam().closes);
    EXPECT_EQ(box.accepted(), GetParam().closes);
    EXPECT_EQ(box.okDown(), GetParam().downAfter);
}

INSTANTIATE_TEST_SUITE_P(BoxDialog, BoxDialogMouse, ::testing::ValuesIn(mouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The box waits inside the game's clock tick; a game window that goes
// meanwhile takes its box with it, and the wait must end rather than run on
// over a deleted box.
TEST(BoxDialog, EndsItsWaitWhenItsOwnerGoes)
{
    auto* owner = new QWidget;
    owner->show();
    QPointer<qt::BoxDialog> box = new qt::BoxDialog(owner, resultText, 0ms);
    QTimer::singleShot(0, owner, [owner] { delete owner; });
    // Should the wait not end, this ends every event loop after a while.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(box->exec());
    EXPECT_TRUE(box.isNull());
    EXPECT_LT(waited.elapsed(), 2500) << "the wait outlived the box";
}

} // namespace
