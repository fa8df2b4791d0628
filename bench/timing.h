// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks measure with: medians of runs, and processor time, which on a shared
// machine varies less than wall time.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

// The number of runs the first argument asks for, at least one; 11 without it.
inline int runsAsked(int argc, char* argv[]) {
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
}

inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Processor milliseconds used so far by this process, or by this thread with
// CLOCK_THREAD_CPUTIME_ID.
inline double cpuMilliseconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall-clock and processor milliseconds of one run of work, added to the lists; the
// processor time of the process, or of this thread with CLOCK_THREAD_CPUTIME_ID.
template <typename Work>
void measure(Work work, std::vector<double>& wall, std::vector<double>& processor,
             clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    QElapsedTimer timer;
    const double start = cpuMilliseconds(clock);
    timer.start();
    work();
    wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    processor.push_back(cpuMilliseconds(clock) - start);
}
