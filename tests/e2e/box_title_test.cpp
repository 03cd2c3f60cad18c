// The result box's title shows whole in its frame's title bar, beside the
// frame's buttons, under each window manager that draws a title: the box's
// title ink matches that of a wide window of the same title and kind.
#include "tests/e2e/desktop_test.h"

#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <iostream>
#include <thread>

using namespace e2e;
using namespace std::chrono_literals;
using namespace x11kit;

namespace {

// A client of the test's own: it gives any window a title, as the window's
// owner would, and makes a window to compare with.
class TitleClient {
public:
    // A connection separate from the desktop's; screen_ is filled here and gives mapDialog() its
    // root window and visual.
    explicit TitleClient(const std::string& display) { connection_ = connectTo(display, screen_); }
    ~TitleClient() { xcb_disconnect(connection_); }
    TitleClient(const TitleClient&) = delete;
    TitleClient& operator=(const TitleClient&) = delete;

    // Writes both the newer and the older title property. If only one were cleared, a window
    // manager could go on showing the other, and titleInk() would see no change.
    void setTitle(WindowId window, const std::string& title)
    {
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), utf8, 8,
                            std::uint32_t(title.size()), title.data());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, utf8, 8,
                            std::uint32_t(title.size()), title.data());
        xcb_flush(connection_);
    }

    // A fixed-size modal dialog over `over`, as the result box is, only far
    // wider, with this title.
    WindowId mapDialog(WindowId over, int width, const std::string& title)
    {
        // The type, state, hints and title are all in place before the window is mapped, because a
        // window manager reads them when it first frames the window.
        const WindowId window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, 0, 0, std::uint16_t(width), 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        setAtoms(window, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"});
        setAtoms(window, "_NET_WM_STATE", {"_NET_WM_STATE_MODAL"});
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                            1, &over);
        // WM_SIZE_HINTS with a minimum and a maximum of the window's size.
        std::array<std::uint32_t, 18> hints{};
        // The flags announce both limits. For a width of 600, entries 5 and 7 hold 600 and entries
        // 6 and 8 hold 100, so minimum equals maximum and the window cannot be resized.
        hints[0] = 16 | 32;
        hints[5] = hints[7] = std::uint32_t(width);
        hints[6] = hints[8] = 100;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, std::uint32_t(hints.size()), hints.data());
        setTitle(window, title);
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        return window;
    }

private:
    // Gives XCB_ATOM_NONE when the request fails; the reply is freed here, so callers keep only
    // the number.
    xcb_atom_t atom(const char* name)
    {
        const auto reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    void setAtoms(WindowId window, const char* property, std::initializer_list<const char*> names)
    {
        std::vector<xcb_atom_t> atoms;
        for (const char* name : names)
            atoms.push_back(atom(name));
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_ATOM, 32,
                            std::uint32_t(atoms.size()), atoms.data());
    }

    // Owned by this object and closed in its destructor, which is why copying is deleted.
    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
};

// The title bar: the frame's rows above the client area.
std::optional<Image> titleBar(XConnection& x, WindowId client)
{
    // Gives nothing when the window has no frame yet, the frame has no rows on top, or the capture
    // fails, so callers can poll it until a bar appears. A frame 200 wide with a top extent of 24
    // gives an image of 200 by 24.
    const auto frame = x.topLevelOf(client);
    const auto extents = x.frameExtents(client);
    if (!frame || !extents || extents->top <= 0)
        return std::nullopt;
    const auto shot = x.capture(*frame);
    if (!shot)
        return std::nullopt;
    Image bar(shot->width(), extents->top);
    for (int y = 0; y < bar.height(); ++y)
        for (int x0 = 0; x0 < bar.width(); ++x0)
            bar.set(x0, y, shot->at(x0, y));
    return bar;
}

// The title's ink: where the bar with the title differs from the bar without.
std::optional<Image> titleInk(TitleClient& owner, XConnection& x, WindowId client, const std::string& title)
{
    // Taken before the title is cleared, so the window must already be showing it when this
    // function is called.
    const auto with = titleBar(x, client);
    if (!with)
        return std::nullopt;
    owner.setTitle(client, "");
    std::optional<Image> without;
    // Waits until the bar is redrawn without its title. If it never changes, the two images stay
    // equal, no ink is found and the result is empty.
    waitUntil([&] { return (without = titleBar(x, client)) && !(*without == *with); }, 3s, 20ms);
    // Put back before any of the returns below, so the window keeps its title whatever the
    // outcome.
    owner.setTitle(client, title);
    if (!without || without->width() != with->width())
        return std::nullopt;
    // The bounds start inside out, so the first differing pixel sets all four, and right stays -1
    // if there is none. Ink from column 40 to 99 gives a patch 60 wide.
    int left = with->width(), right = -1, top = with->height(), bottom = -1;
    for (int y = 0; y < with->height(); ++y)
        for (int x0 = 0; x0 < with->width(); ++x0)
            if (!(with->at(x0, y) == without->at(x0, y))) {
                left = std::min(left, x0), right = std::max(right, x0);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    Image patch(right - left + 1, bottom - top + 1);
    // Copies from the bar with the title, so the patch also holds the background between the
    // letters.
    for (int y = 0; y < patch.height(); ++y)
        for (int x0 = 0; x0 < patch.width(); ++x0)
            patch.set(x0, y, with->at(left + x0, top + y));
    return patch;
}

// Each test parameter is a window manager, which the fixture learns through this override.
class BoxTitleTest : public GameWindowTest, public testing::WithParamInterface<WindowManager> {
protected:
    WindowManager windowManager() const override { return GetParam(); }
};

} // namespace

TEST_P(BoxTitleTest, ShowsWholeBesideTheFramesButtons)
{
    XConnection& x = desktop->x();
    const auto box = game->waitForResultBox(40s);
    ASSERT_TRUE(box) << "no result box";
    // The box's title first, while the box has the focus.
    ASSERT_TRUE(waitUntil([&] { return titleBar(x, *box).has_value(); }, 5s)) << "the box has no title bar";
    // A title bar can be captured as soon as the frame exists, perhaps before its text is painted.
    // The pause gives the window manager time to finish, since titleInk() starts from a bar that
    // must show the title.
    std::this_thread::sleep_for(500ms);
    TitleClient client(desktop->display());
    const auto boxInk = titleInk(client, x, *box, resultTitle);
    ASSERT_TRUE(boxInk) << "no title found in the box's title bar";

    // The same title in a dialog 600 pixels wide, meant to leave room for all of it, gives the
    // size that the box's ink is measured against.
    const WindowId reference = client.mapDialog(window, 600, resultTitle);
    ASSERT_TRUE(waitUntil([&] { return x.viewable(reference) && titleBar(x, reference).has_value(); }, 5s))
        << "the window to compare with never mapped";
    // The box was measured while it had the focus, so this window gets it too: a window manager
    // may draw active and inactive titles differently.
    desktop->xdotool({"windowactivate", "--sync", std::to_string(reference)});
    std::this_thread::sleep_for(500ms);
    const auto referenceInk = titleInk(client, x, reference, resultTitle);
    ASSERT_TRUE(referenceInk) << "no title found in the title bar of the window to compare with";

    // Used only for the log line, where -1 stands for an area that could not be read.
    const auto boxArea = x.clientArea(*box);
    std::cout << nameOf(GetParam()) << ": the box " << (boxArea ? boxArea->width : -1) << " px wide, its title "
              << boxInk->width() << " px, the title whole " << referenceInk->width() << " px\n";
    // A shortened title leaves narrower ink: 90 pixels against 120 would fail. Both checks are
    // EXPECT, so a failure still reaches the code that saves the images.
    EXPECT_EQ(boxInk->width(), referenceInk->width()) << "the box's title is cut short";
    EXPECT_EQ(boxInk->height(), referenceInk->height());
    // The files go to the working directory, with the window manager's name in theirs, so one case
    // does not overwrite another's.
    if (HasFailure()) {
        const std::string prefix = "box-title-" + nameOf(GetParam());
        boxInk->savePpm(prefix + "-box.ppm");
        referenceInk->savePpm(prefix + "-whole.ppm");
        std::cout << "title shots kept in " << prefix << "-box.ppm and " << prefix << "-whole.ppm\n";
    }
}

// The last argument names each case after its window manager instead of a bare index, so a failing
// run shows which one cut the title.
INSTANTIATE_TEST_SUITE_P(Desktop, BoxTitleTest,
                         testing::Values(WindowManager::Openbox, WindowManager::Xfwm4, WindowManager::Metacity),
                         [](const testing::TestParamInfo<WindowManager>& info) { return nameOf(info.param); });
