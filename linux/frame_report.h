#pragma once

// One line on standard output about a frame that has been presented, for the
// cold-start benchmark (bench/bench_cold_start.cpp), which reads it from the
// host program and from the plain Qt Quick program it is compared with:
//
//   frame <n> <monotonic ns> <resident kB> <root|empty>
//
// <n> counts the reported frames from 1, <monotonic ns> is CLOCK_MONOTONIC
// when the frame was reported (the same clock in every process of the
// machine), <resident kB> the process's VmRSS then, and the last word says
// whether the window's root view existed. With the host's --report-stalls:
//
//   stalls <longest ms> <its start, ms after the first frame> <over 50 ms> <ticks> <cpu ms>
//
// once its time is up: the longest pause of the event loop (what a 1 ms
// timer saw between two of its ticks, less its millisecond), when it began,
// how many pauses were longer than 50 ms, how many ticks there were, and the
// most CPU time the event loop's thread used between two ticks (a pause can
// also be waiting: for a core, or for the render thread).
// Header-only, Linux only.

#include <cstdio>
#include <cstring>
#include <ctime>

namespace framereport {

inline long long monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// VmRSS of this process in kB; -1 when /proc cannot be read.
inline long residentKilobytes() {
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    long kilobytes = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            std::sscanf(line + 6, "%ld", &kilobytes);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

inline long long threadCpuNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

inline void printStalls(double longestMs, double atMs, int over50, long long ticks,
                        double busiestCpuMs) {
    std::printf("stalls %.1f %.0f %d %lld %.1f\n", longestMs, atMs, over50, ticks, busiestCpuMs);
    std::fflush(stdout);
}

inline void print(int frame, bool hasRootView) {
    const long long now = monotonicNanoseconds();
    std::printf("frame %d %lld %ld %s\n", frame, now, residentKilobytes(),
                hasRootView ? "root" : "empty");
    std::fflush(stdout);
}

} // namespace framereport
