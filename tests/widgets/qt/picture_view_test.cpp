// A picture box with the standard border, as a window's view paints it: two
// rings of fixed greys round the picture, dark above and left, light below
// and right, whatever the desktop's palette says.
#include "tests/support/test_screen.h"
#include "tests/support/widgets/view_helpers.h"

#include "qt/look.h"
#include "qt/window_view.h"
#include "toolkit/controls.h"
#include "toolkit/program.h"
#include "toolkit/units.h"
#include "toolkit/window.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Pixels of the box at (10, 10), 12 pixels square, on a black window.
constexpr int boxLeft = 10, boxTop = 10, boxSize = 12;

QPixmap whitePicture(const std::string&)
{
    QPixmap picture(8, 8);
    picture.fill(Qt::white);
    return picture;
}

struct Ring {
    const char* name;
    int inset; // 0: the outer ring, 1: the inner one
    QRgb topLeft, bottomRight;
};

void PrintTo(const Ring& ring, std::ostream* out) { *out << ring.name; }

class PictureBorder : public testing::TestWithParam<Ring> {};

TEST_P(PictureBorder, IsSunkenInFixedGreys)
{
    toolkit::Program program;
    const toolkit::Screen screen = testScreen();
    toolkit::Window window(program, "Form", {.caption = "", .clientWidth = 600, .clientHeight = 600});
    const float twips = toolkit::twipsPerPixel;
    toolkit::PictureBox box(window, "Picture", {boxLeft * twips, boxTop * twips, boxSize * twips, boxSize * twips},
                            true, {{"white", 8, 8}, false, true});
    const qt::Look look{whitePicture, qt::FontMap({{"", {}, QFont::SansSerif}}), {}, {}};
    qt::WindowView view(window, screen, look);
    window.show();
    const QImage shot = viewtest::grab(view);

    const Ring ring = GetParam();
    const int first = ring.inset, last = boxSize - 1 - ring.inset;
    auto at = [&](int x, int y) { return shot.pixel(boxLeft + x, boxTop + y) & 0xFFFFFFu; };
    for (int i = first; i < last; ++i) {
        EXPECT_EQ(at(i, first), ring.topLeft) << "top edge at " << i;
        EXPECT_EQ(at(first, i), ring.topLeft) << "left edge at " << i;
    }
    for (int i = first; i <= last; ++i) {
        EXPECT_EQ(at(i, last), ring.bottomRight) << "bottom edge at " << i;
        EXPECT_EQ(at(last, i), ring.bottomRight) << "right edge at " << i;
    }
    EXPECT_EQ(at(2, 2), 0xFFFFFFu) << "the picture starts inside both rings";
}

INSTANTIATE_TEST_SUITE_P(Rings, PictureBorder,
                         testing::Values(Ring{"outer", 0, 0x808080u, 0xFFFFFFu},
                                         Ring{"inner", 1, 0x404040u, 0xD4D0C8u}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
