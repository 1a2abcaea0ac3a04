// The password of the cloud device: its length and alphabet, and that every
// character is equally likely (values that would favour some are drawn again).

#include "modules/setup/device_password.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>

namespace {

// Hands out the given values in turn.
SecureRandom sequence(QList<quint32> values) {
    auto next = std::make_shared<qsizetype>(0);
    return [values, next]() { return values.at((*next)++ % values.size()); };
}

// 2^32 is 69273666 × 62 + 4: the four largest values are drawn again.
constexpr quint32 firstRejected = std::numeric_limits<quint32>::max() - 3;

} // namespace

class TestDevicePassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void charactersFollowTheDrawnValues();
    void valuesThatWouldFavourSomeCharactersAreDrawnAgain();
    void systemSourceGivesSixteenLettersAndDigits();
};

void TestDevicePassword::charactersFollowTheDrawnValues() {
    // 0 -> A, 25 -> Z, 26 -> a, 51 -> z, 52 -> 0, 61 -> 9, 62 -> A again.
    const SecureRandom random =
        sequence({0, 25, 26, 51, 52, 61, 62, 63, 123, 124, 125, firstRejected - 1, 7, 8, 9, 10});
    QCOMPARE(generateDevicePassword(random), QStringLiteral("AZaz09AB9AB9HIJK"));
}

void TestDevicePassword::valuesThatWouldFavourSomeCharactersAreDrawnAgain() {
    // Each rejected value is skipped; modulo alone would map them to A..D.
    const SecureRandom random = sequence({firstRejected, 61, firstRejected + 1, firstRejected + 2,
                                          std::numeric_limits<quint32>::max(), 61});
    QCOMPARE(generateDevicePassword(random), QString(16, u'9'));
}

void TestDevicePassword::systemSourceGivesSixteenLettersAndDigits() {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{16}$"));
    const QString first = generateDevicePassword(systemSecureRandom());
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    QVERIFY(generateDevicePassword(systemSecureRandom()) != first);
}

QTEST_GUILESS_MAIN(TestDevicePassword)
#include "tst_device_password.moc"
