#pragma once

// Milliseconds on a clock that never jumps (unlike the wall clock), for
// measuring how long ago something happened. Where code reads the time it
// takes a MonotonicClock, so that a test can drive it.

#include <QtGlobal>

#include <chrono>
#include <functional>

using MonotonicClock = std::function<qint64()>;

inline qint64 monotonicNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
