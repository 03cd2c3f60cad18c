// Plays a program's window as the probe's options say: clicks at a steady
// rate, each press held as long as asked; counts the CPU of the program and
// of the X server over a span of the play; with a latency log, times each
// click to the window's first changed pixels. Play ends when the end window
// maps or after the given time.
#pragma once

#include "bench/probe/options.h"
#include "bench/probe/press_watch.h"
#include "x11kit/child_process.h"
#include "x11kit/face_finder.h"
#include "x11kit/x_connection.h"

#include <chrono>
#include <optional>
#include <vector>

#include <sys/types.h>

struct Play {
    double endS = -1; // from the play window's map to the end
    double cpuS = -1;
    double serverCpuS = -1;  // the X server's, over the same span
    double sessionCpuS = -1; // from exec to the end of the CPU's span of play
    int clicks = 0;
    int missed = 0;    // periods in which no face was found to click
    int unchanged = 0; // clicks after which no pixel changed in time
};

// One click's press to the first pixels it changed: server milliseconds,
// microseconds as the probe heard it, and server milliseconds from the
// release (below zero when the pixels changed while the button was down).
struct Latency {
    std::uint32_t serverMs = 0;
    double heardUs = 0;
    long afterReleaseMs = 0;
};

class Player {
public:
    Player(const Options& options, x11kit::XConnection& display, PressWatch& presses, x11kit::ChildProcess& child,
           pid_t server, x11kit::Mapped window);

    Play run(x11kit::Clock::time_point deadline);
    const std::vector<Latency>& latencies() const { return latencies_; }

private:
    using Clock = x11kit::Clock;

    void step(Clock::time_point endBy);
    Clock::time_point nextSample() const;
    void noteMap(const x11kit::Mapped& map);
    void sample(Clock::time_point now);
    void click();
    void timeAnswer(const x11kit::Press& press, Clock::time_point answerBy);
    std::optional<x11kit::Point> aim();
    std::optional<x11kit::Face> stillThere(const x11kit::Rect& window);
    void layGrid();

    const Options& options_;
    x11kit::XConnection& display_;
    PressWatch& presses_;
    x11kit::ChildProcess& child_;
    pid_t server_;
    x11kit::Mapped window_;
    Clock::duration interval_;
    std::chrono::milliseconds hold_;
    Clock::time_point nextClick_, cpuFrom_, cpuTo_, sessionTo_, nextSearch_;
    long long cpuStart_ = -1, cpuEnd_ = -1, sessionEnd_ = -1, serverStart_ = -1, serverEnd_ = -1;
    bool phased_ = false;
    std::optional<x11kit::Face> face_; // where the face was last seen, in the window
    Play result_;
    std::vector<Latency> latencies_;
};
