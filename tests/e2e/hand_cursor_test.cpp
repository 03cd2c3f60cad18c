// The hand over the face, as the X server shows it: the very pixels of the
// game's hand cursor, opaque black and white and clear, with the hot spot on
// the fingertip.
#include "tests/e2e/desktop_test.h"

#include "art/images/hand_cursor.xpm"

#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {
constexpr int cursorSize = 32;
constexpr int xpmHeaderLines = 4; // the sizes, then one line per colour

struct ShownCursor {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<std::uint32_t> argb;
};

// The cursor the server shows now (XFixes), on a connection of its own.
std::optional<ShownCursor> shownCursor(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(connection, &xcb_disconnect);
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0), nullptr));
    const std::unique_ptr<xcb_xfixes_get_cursor_image_reply_t, decltype(&std::free)> image(
        xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr), &std::free);
    if (!image)
        return std::nullopt;
    const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(image.get());
    return ShownCursor{image->width,
                       image->height,
                       image->xhot,
                       image->yhot,
                       {pixels, pixels + xcb_xfixes_get_cursor_image_cursor_image_length(image.get())}};
}

// The cursor's pixel as its picture draws it: clear, opaque black or white.
std::uint32_t drawn(int x, int y)
{
    switch (hand_cursor_xpm[xpmHeaderLines + y][x]) {
    case 'K': return 0xFF000000u;
    case 'W': return 0xFFFFFFFFu;
    default: return 0;
    }
}
} // namespace

TEST_F(GameWindowTest, TheHandOverTheFaceIsTheGamesOwnCursor)
{
    const auto face = waitForFirstJump(window);
    ASSERT_TRUE(face) << "the face never jumped into view";
    const auto area = desktop->x().clientArea(window);
    ASSERT_TRUE(area);
    const Point at = face->centre();
    desktop->xdotool({"mousemove", std::to_string(area->x + at.x), std::to_string(area->y + at.y)});
    std::optional<ShownCursor> cursor;
    // The theme's arrow until the game has seen the pointer over the face.
    EXPECT_TRUE(waitUntil(
        [&] {
            cursor = shownCursor(desktop->display());
            return cursor && cursor->width == cursorSize && cursor->hotX == 6 && cursor->hotY == 0;
        },
        2s))
        << "the cursor over the face is " << (cursor ? cursor->width : 0) << "x" << (cursor ? cursor->height : 0)
        << " with its hot spot at " << (cursor ? cursor->hotX : -1) << "," << (cursor ? cursor->hotY : -1);
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->height, cursorSize);
    ASSERT_EQ(cursor->argb.size(), std::size_t(cursorSize * cursorSize));
    int differing = 0;
    for (int y = 0; y < cursorSize; ++y)
        for (int x = 0; x < cursorSize; ++x)
            differing += cursor->argb[std::size_t(y * cursorSize + x)] != drawn(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the shown cursor that differ from the hand's picture";
}
