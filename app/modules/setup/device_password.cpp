#include "modules/setup/device_password.h"

#include <QRandomGenerator>

#include <cstdint>

namespace {

constexpr char16_t alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::uint64_t alphabetSize = sizeof(alphabet) / sizeof(alphabet[0]) - 1;
constexpr int passwordLength = 16;
static_assert(alphabetSize == 62);

// The largest multiple of the alphabet's size that 32 bits hold: a value at
// or above it is drawn again, so that every character is equally likely.
constexpr std::uint64_t acceptedBelow =
    (std::uint64_t(1) << 32) - (std::uint64_t(1) << 32) % alphabetSize;

} // namespace

SecureRandom systemSecureRandom() {
    return [] { return QRandomGenerator::system()->generate(); };
}

QString generateDevicePassword(const SecureRandom &random) {
    QString password;
    password.reserve(passwordLength);
    while (password.size() < passwordLength) {
        const std::uint64_t value = random();
        if (value >= acceptedBelow)
            continue;
        password.append(QChar(alphabet[value % alphabetSize]));
    }
    return password;
}
