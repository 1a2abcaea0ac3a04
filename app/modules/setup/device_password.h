#pragma once

// The password of the cloud device that stands for this computer: drawn by
// the client, never typed or shown.

#include <QString>

#include <functional>

// A source of uniformly distributed 32-bit values; cryptographically secure
// outside tests.
using SecureRandom = std::function<quint32()>;

// The system's secure source (QRandomGenerator::system()).
SecureRandom systemSecureRandom();

// 16 characters, each drawn uniformly and independently from the 26
// upper-case letters, the 26 lower-case letters and the 10 digits. Values of
// `random` that would favour some characters are drawn again.
QString generateDevicePassword(const SecureRandom &random);
