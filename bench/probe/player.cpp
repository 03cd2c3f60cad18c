#include "bench/probe/player.h"

#include "bench/probe/server_process.h"

#include <algorithm>
#include <stdexcept>

using namespace x11kit;
using Seconds = std::chrono::duration<double>;
using std::chrono::milliseconds;

namespace {
Clock::duration seconds(double s) { return std::chrono::duration_cast<Clock::duration>(Seconds(s)); }

// Long past any answer a program gives, short of the next click at ten a second.
constexpr milliseconds answerWithin{40};

// Before each click the probe looks again at the spot it aims at, a face's
// size and a little more, and takes the whole window only when the face has
// gone from there: both programs get the same small look, so that the X
// server's share of the CPU stays the programs' own.
constexpr int lookMargin = 2;
constexpr int faceWidth = 29, faceHeight = 33;

Rect around(const Rect& area, int margin, const Rect& window)
{
    const int left = std::max(0, area.x - margin), top = std::max(0, area.y - margin);
    const int right = std::min(window.width, area.x + area.width + margin);
    const int bottom = std::min(window.height, area.y + area.height + margin);
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}
} // namespace

Player::Player(const Options& options, XConnection& display, PressWatch& presses, ChildProcess& child, pid_t server,
               Mapped window)
    : options_(options),
      display_(display),
      presses_(presses),
      child_(child),
      server_(server),
      window_(window),
      interval_(seconds(1 / options.rate)),
      hold_(options.holdMs),
      nextClick_(window.at + interval_),
      cpuFrom_(window.at + seconds(options.settle)),
      cpuTo_(cpuFrom_ + seconds(options.cpu)),
      sessionTo_(window.at + seconds(options.cpu))
{
    if (!options.latencyLog.empty())
        presses_.watch(window.window);
}

Play Player::run(Clock::time_point deadline)
{
    const Clock::time_point endBy = options_.endWindow.empty() ? window_.at + seconds(options_.endAfter) : deadline;
    while (result_.endS < 0)
        step(endBy);
    if (cpuEnd_ < 0 || sessionEnd_ < 0 || serverEnd_ < 0)
        throw std::runtime_error("play ended before the CPU was counted");
    result_.cpuS = double(cpuEnd_ - cpuStart_) / 1e9;
    result_.serverCpuS = double(serverEnd_ - serverStart_) / 1e9;
    result_.sessionCpuS = double(sessionEnd_) / 1e9;
    return result_;
}

// Waits for whatever comes first: a map, a click, a CPU reading, the end.
void Player::step(Clock::time_point endBy)
{
    if (const auto map = display_.nextMap(std::min({nextClick_, nextSample(), endBy})))
        noteMap(*map);
    const Clock::time_point now = Clock::now();
    if (now >= endBy && result_.endS < 0) {
        if (!options_.endWindow.empty())
            throw std::runtime_error("the end window never mapped");
        result_.endS = Seconds(now - window_.at).count();
    }
    sample(now);
    if (now >= nextClick_)
        click();
}

Clock::time_point Player::nextSample() const
{
    Clock::time_point next = Clock::time_point::max();
    if (sessionEnd_ < 0)
        next = sessionTo_;
    if (cpuEnd_ < 0)
        next = std::min(next, cpuStart_ < 0 ? cpuFrom_ : cpuTo_);
    return next;
}

void Player::noteMap(const Mapped& map)
{
    if (!options_.endWindow.empty() && display_.name(map.window) == options_.endWindow)
        result_.endS = Seconds(map.at - window_.at).count();
}

void Player::sample(Clock::time_point now)
{
    if (sessionEnd_ < 0 && now >= sessionTo_)
        sessionEnd_ = child_.cpuNs();
    if (cpuStart_ < 0 && now >= cpuFrom_) {
        cpuStart_ = child_.cpuNs();
        serverStart_ = processCpuNs(server_);
    } else if (cpuStart_ >= 0 && cpuEnd_ < 0 && now >= cpuTo_) {
        cpuEnd_ = child_.cpuNs();
        serverEnd_ = processCpuNs(server_);
    }
}

void Player::click()
{
    if (!phased_) {
        phased_ = true;
        if (!options_.latencyLog.empty()) {
            layGrid();
            return;
        }
    }
    nextClick_ += interval_;
    if (result_.endS >= 0)
        return;
    const auto at = aim();
    if (!at) {
        ++result_.missed;
        return;
    }
    const Clock::time_point answerBy = Clock::now() + hold_ + answerWithin;
    const auto press = presses_.press(at->x, at->y, hold_, answerBy);
    ++result_.clicks;
    if (!options_.latencyLog.empty()) {
        if (press)
            timeAnswer(*press, answerBy);
        else
            ++result_.unchanged;
    }
}

void Player::timeAnswer(const Press& press, Clock::time_point answerBy)
{
    const auto changed = presses_.nextDamage(answerBy);
    const auto release = changed ? presses_.release(answerBy) : std::nullopt;
    if (!changed || !release) {
        ++result_.unchanged;
        return;
    }
    latencies_.push_back({changed->serverMs - press.serverMs,
                          std::chrono::duration<double, std::micro>(changed->heardAt - press.sentAt).count(),
                          long(changed->serverMs) - long(*release)});
}

std::optional<Face> Player::stillThere(const Rect& window)
{
    if (!face_)
        return std::nullopt;
    const Rect look = around(face_->skin, lookMargin, window);
    const auto patch = presses_.patch(window_.window, look);
    const auto seen = patch ? findFace(*patch) : std::nullopt;
    if (!seen)
        return std::nullopt;
    const Face here{{seen->skin.x + look.x, seen->skin.y + look.y, seen->skin.width, seen->skin.height}};
    if (here.skin.x != face_->skin.x || here.skin.y != face_->skin.y || here.skin.width != face_->skin.width ||
        here.skin.height != face_->skin.height)
        return std::nullopt;
    return here;
}

std::optional<Point> Player::aim()
{
    const auto at = display_.clientArea(window_.window);
    if (!at)
        return std::nullopt;
    if (!options_.aimAtFace) {
        const Point centre{at->width / 2, at->height / 2};
        const Rect spot{centre.x - faceWidth / 2, centre.y - faceHeight / 2, faceWidth, faceHeight};
        presses_.patch(window_.window, around(spot, lookMargin, *at));
        return Point{at->x + centre.x, at->y + centre.y};
    }
    face_ = stillThere(*at);
    // Out of sight (a first placement may lie off the window), the face is
    // looked for again only at the pace of the program's own clock.
    if (!face_ && Clock::now() >= nextSearch_) {
        const auto shot = display_.capture(window_.window);
        face_ = shot ? findFace(*shot) : std::nullopt;
        nextSearch_ = Clock::now() + milliseconds(100);
    }
    if (!face_)
        return std::nullopt;
    return Point{at->x + face_->centre().x, at->y + face_->centre().y};
}

// Lays the click grid halfway between two of the program's repaints:
// before the first click only its clock changes its pixels.
void Player::layGrid()
{
    const Clock::time_point waitUntil = Clock::now() + milliseconds(150);
    std::optional<Damage> last;
    while (const auto damage = presses_.nextDamage(Clock::now()))
        last = damage;
    if (const auto fresh = presses_.nextDamage(waitUntil))
        last = fresh;
    nextClick_ = last ? last->heardAt + milliseconds(50) : Clock::now();
    while (nextClick_ < Clock::now())
        nextClick_ += interval_;
}
