// The PIN sheets' key pad: digits, the back key, the failure after a wrong
// code and what clears it, OK at any length, the keyboard keys that stand
// for pad keys, and the pad's geometry in the application's window and in a
// small one.

#include "pincode_pad.h"

#include "services/pin_code_rules.h"

#include <QTest>

namespace {

const QString Code = QStringLiteral("4711");

// Puts calculateHash(code) in the request, not the code itself, so typed digits can only match by
// hashing them the same way; the caller owns the request and passes the pad a raw pointer, and
// each test declares the request before the pad so the pad is destroyed first.
std::unique_ptr<PincodeRequest> request(PincodeRequest::Kind kind, const QString &code = Code) {
    return std::make_unique<PincodeRequest>(kind, calculateHash(code), nullptr, 7,
                                            QStringLiteral("Holiday house"), nullptr);
}

// Each character goes through digitValue(), so a non-digit character would reach the pad as -1,
// which addDigit() ignores as backKeyAndShownCode shows.
void type(PincodePad &pad, const QString &digits) {
    for (const QChar digit : digits)
        pad.addDigit(digit.digitValue());
}

} // namespace

class TestPincodePad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wrongCodeFailsUntilTheNextDigit_data();
    void wrongCodeFailsUntilTheNextDigit();
    void backKeyAndShownCode();
    void okWithoutDigitsChecksTheEmptyCode();
    void keyboardKeysActAsPadKeys();
    void geometry_data();
    void geometry();
};

// Each row pairs a request kind with the help text key the pad shows while nothing has failed, and
// the same key must come back after a failure is cleared.
void TestPincodePad::wrongCodeFailsUntilTheNextDigit_data() {
    QTest::addColumn<PincodeRequest::Kind>("kind");
    QTest::addColumn<QString>("helpText");
    QTest::newRow("function") << PincodeRequest::FunctionCode << "pincodeHelpText";
    QTest::newRow("installation") << PincodeRequest::InstallationCode
                                  << "pincodeHelpTextInstallation";
}

void TestPincodePad::wrongCodeFailsUntilTheNextDigit() {
    QFETCH(PincodeRequest::Kind, kind);
    QFETCH(QString, helpText);
    // Only an installation code request shows the location name, and only while the pad is not in
    // the failed state.
    const bool installation = kind == PincodeRequest::InstallationCode;
    const auto asked = request(kind);
    PincodePad pad;
    pad.setRequest(asked.get());
    QCOMPARE(pad.helpTextKey(), helpText);
    QCOMPARE(pad.showsLocationName(), installation);

    type(pad, QStringLiteral("1234"));
    // The hash of 1234 differs from that of 4711, so submit() returns false and the typed digits
    // are cleared.
    QVERIFY(!pad.submit());
    QCOMPARE(pad.length(), 0);
    QVERIFY(pad.failed());
    QCOMPARE(pad.helpTextKey(), QStringLiteral("pincodeHelpTextFailure"));
    QVERIFY(!pad.showsLocationName());
    // A wrong code does not answer the request, so it stays open for another try on the same pad.
    QVERIFY(asked->isOpen());

    // The back key has nothing to remove and changes nothing.
    pad.removeDigit();
    QVERIFY(pad.failed());
    // The next digit brings the normal help text back.
    pad.addDigit(4);
    QVERIFY(!pad.failed());
    QCOMPARE(pad.helpTextKey(), helpText);
    QCOMPARE(pad.showsLocationName(), installation);
    // The 4 typed just above plus 711 makes 4711, the code the request was hashed from.
    type(pad, QStringLiteral("711"));
    QVERIFY(pad.submit());
    // A correct submit answers the request with true, not just a return value from submit().
    QCOMPARE(asked->result(), std::optional<bool>(true));
}

void TestPincodePad::backKeyAndShownCode() {
    const auto asked = request(PincodeRequest::FunctionCode);
    PincodePad pad;
    pad.setRequest(asked.get());
    // On an empty pad the back key is disabled, and removeDigit() still leaves the length at zero
    // rather than going below it.
    QVERIFY(!pad.backEnabled());
    pad.removeDigit();
    QCOMPARE(pad.length(), 0);

    type(pad, QStringLiteral("123"));
    // Codes are hidden by default, one star per typed digit.
    QCOMPARE(pad.shownCode(), QStringLiteral("***"));
    QVERIFY(pad.backEnabled());
    // Three digits leave OK plain and the fourth highlights it; this is only a cue, since submit()
    // works at any length.
    QVERIFY(!pad.okHighlighted());
    pad.addDigit(4);
    QVERIFY(pad.okHighlighted());
    pad.setHideCode(false);
    QCOMPARE(pad.shownCode(), QStringLiteral("1234"));
    pad.removeDigit();
    QCOMPARE(pad.shownCode(), QStringLiteral("123"));
    // No length limit.
    type(pad, QStringLiteral("4567890"));
    // 1234 minus the last digit plus 4567890 gives ten digits, past the four that highlight OK.
    QCOMPARE(pad.shownCode(), QStringLiteral("1234567890"));
    // Not a digit.
    pad.addDigit(10);
    pad.addDigit(-1);
    // 10 and -1 are outside 0 to 9 and are dropped, so the length stays at the ten digits typed.
    QCOMPARE(pad.length(), 10);
}

// With no digits, submit() still compares the empty code's hash with the stored one, so it passes
// only for a request made for the empty code.
void TestPincodePad::okWithoutDigitsChecksTheEmptyCode() {
    const auto empty = request(PincodeRequest::FunctionCode, QString());
    PincodePad pad;
    pad.setRequest(empty.get());
    QVERIFY(pad.submit());

    const auto coded = request(PincodeRequest::FunctionCode);
    PincodePad other;
    other.setRequest(coded.get());
    // The same empty submit against the 4711 request fails and sets the failed state like any
    // wrong code.
    QVERIFY(!other.submit());
    QVERIFY(other.failed());
}

// keyPressed() returns true for keys the pad uses, so a caller can pass on the rest; Enter submits
// like OK.
void TestPincodePad::keyboardKeysActAsPadKeys() {
    const auto asked = request(PincodeRequest::InstallationCode);
    PincodePad pad;
    pad.setRequest(asked.get());
    pad.setHideCode(false);
    for (const int key : {Qt::Key_4, Qt::Key_7, Qt::Key_1, Qt::Key_9})
        QVERIFY(pad.keyPressed(key));
    QVERIFY(pad.keyPressed(Qt::Key_Backspace));
    QVERIFY(!pad.keyPressed(Qt::Key_A));
    QVERIFY(!pad.keyPressed(Qt::Key_Escape));
    // 4, 7, 1, 9 then Backspace gives 471, and the refused A and Escape changed nothing.
    QCOMPARE(pad.shownCode(), QStringLiteral("471"));
    QVERIFY(pad.keyPressed(Qt::Key_1));
    // The added 1 makes 4711, so Enter answers the request with true.
    QVERIFY(pad.keyPressed(Qt::Key_Enter));
    QCOMPARE(asked->result(), std::optional<bool>(true));
}

// Each row gives a window size and the pad width and key size expected for it.
void TestPincodePad::geometry_data() {
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("key");
    QTest::newRow("the application's window") << QSizeF(1040, 786) << 280 << 64;
    QTest::newRow("400 by 300") << QSizeF(400, 300) << 240 << 48;
    QTest::newRow("a phone") << QSizeF(500, 900) << 244 << 48;
    // A tall 600 by 1000 window gets the same 280 and 64 as the application's window, while 500 by
    // 900 gets 48-pixel keys, so width alone does not decide the result.
    QTest::newRow("a narrow tablet") << QSizeF(600, 1000) << 280 << 64;
}

void TestPincodePad::geometry() {
    QFETCH(QSizeF, window);
    QFETCH(int, width);
    QFETCH(int, key);
    // Both are static and take the window's width and height, so no pad or window is built here.
    QCOMPARE(PincodePad::padWidth(window.width(), window.height()), width);
    QCOMPARE(PincodePad::keySize(window.width(), window.height()), key);
}

QTEST_MAIN(TestPincodePad)
#include "tst_pincode_pad.moc"
