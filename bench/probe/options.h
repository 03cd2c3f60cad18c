// What the probe is asked to measure, read off its command line.
#pragma once

#include <string>
#include <vector>

struct Options {
    bool startupOnly = false;
    bool firstText = false;
    bool startClick = false;
    bool aimAtFace = false;
    double rate = 10; // clicks a second
    int holdMs = 0;   // how long each press is held down
    double settle = 1;
    double cpu = 20;
    std::string endWindow;
    double endAfter = 0;
    double boxIdle = 0;
    double idleFrom = 0;
    double idleFor = 0;
    std::string latencyLog;
    double timeout = 90;
    std::vector<std::string> program;
};
