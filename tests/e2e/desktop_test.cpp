// The fixture that starts the game on a fresh desktop, and its helpers for
// keeping screenshots, waiting for the face to jump and moving the box aside.
#include "tests/e2e/desktop_test.h"

#include "art/faces.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;
using namespace x11kit;

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void DesktopTest::SetUp()
{
    std::vector<std::string> missing = Desktop::missingTools(windowManager());
    for (const std::string& tool : extraTools())
        if (!onPath(tool))
            missing.push_back(tool);
    if (!missing.empty()) {
        std::string list;
        for (const std::string& tool : missing)
            list += " " + tool;
        GTEST_SKIP() << "not installed:" << list << " (scripts/setup.sh test installs them)";
    }
    DesktopOptions options = desktopOptions();
    options.windowManager = windowManager();
    desktop = std::make_unique<Desktop>(std::move(options));
    game = std::make_unique<Game>(*desktop, wrapper());
}

void DesktopTest::keepShot(const Image& shot, const std::string& what) const
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(test->test_suite_name()) + "." + test->name() + "-" + what + ".ppm";
    shot.savePpm(path);
    std::cout << "screenshot kept in " << path << "\n";
}

namespace {
// A jump repaints two places; a shot between the two shows them both. A jump
// lands wholly inside the window: a face that its edge cuts is a first
// placement, whose centre cannot be told from the part that shows.
bool wholeFace(const std::optional<x11kit::Face>& face, const Image& shot)
{
    if (!face || face->skin.width > art::faceWidth || face->skin.height > art::faceHeight)
        return false;
    const x11kit::Point corner = face->corner();
    return corner.x >= 0 && corner.y >= 0 && corner.x + art::faceWidth <= shot.width() &&
           corner.y + art::faceHeight <= shot.height();
}
} // namespace

std::optional<x11kit::Face> DesktopTest::waitForFirstJump(WindowId window, Clock::time_point* at)
{
    // Until its first frame the window shows its bare background, and the
    // first placement that the frame then shows would pass for a jump. Every
    // frame of a game draws the time bar, which no face can hide whole.
    std::optional<Image> firstFrame;
    const bool painted = waitUntil(
        [&] {
            firstFrame = game->shot(window);
            return game_screen::timeBarLength(*firstFrame) > 0;
        },
        5s, 2ms);
    if (!painted)
        return std::nullopt;
    return waitForJump(window, findFace(*firstFrame), at);
}

std::optional<x11kit::Face> DesktopTest::waitForJump(WindowId window, const std::optional<x11kit::Face>& from,
                                                     Clock::time_point* at, std::chrono::milliseconds timeout)
{
    std::optional<x11kit::Face> face;
    const bool jumped = waitUntil(
        [&] {
            const Image shot = game->shot(window);
            face = findFace(shot);
            if (!wholeFace(face, shot) || sameSpot(face, from))
                return false;
            if (at)
                *at = Clock::now();
            std::this_thread::sleep_for(5ms);
            return sameSpot(face, findFace(game->shot(window)));
        },
        timeout, 2ms);
    return jumped ? face : std::nullopt;
}

void DesktopTest::moveAside(WindowId box, WindowId window)
{
    desktop->xdotool({"windowmove", "--sync", std::to_string(box), "0", "0"});
    const auto boxArea = desktop->x().clientArea(box);
    const auto gameArea = desktop->x().clientArea(window);
    ASSERT_TRUE(boxArea && gameArea);
    ASSERT_LT(boxArea->x + boxArea->width, gameArea->x) << "the result box still covers the game window";
}

void GameWindowTest::SetUp()
{
    DesktopTest::SetUp();
    if (IsSkipped())
        return;
    titleScreen = game->waitForTitleScreen();
    window = game->start(titleScreen);
}

} // namespace e2e
