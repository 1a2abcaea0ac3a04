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

// Sixteen alphanumeric characters (A-Z, a-z, 0-9), each picked with equal
// probability: a random value at or above the largest multiple of 62 that
// fits in 32 bits is rejected and redrawn, so no character is favoured.
QString generateDevicePassword(const SecureRandom &random);
