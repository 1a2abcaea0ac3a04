// The address typed on the local sign-in screen: what is accepted, in which
// form it is used, and what is refused before any request.

#include "modules/setup/local_address.h"

#include <QTest>

#include <optional>

// addresses runs once for each row, checking what localAddressFrom gives for the typed text.
class TestLocalAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addresses_data();
    void addresses();
};

void TestLocalAddress::addresses_data() {
    QTest::addColumn<QString>("typed");
    // An empty optional means the text is refused. Otherwise it holds the exact form in which the
    // address is used.
    QTest::addColumn<std::optional<QString>>("used");

    // as wraps an expected address, and refused stays empty for every rejected row.
    const auto as = [](const char *text) { return std::make_optional(QString::fromUtf8(text)); };
    const std::optional<QString> refused;

    QTest::newRow("IPv4") << QStringLiteral("192.168.0.20") << as("192.168.0.20");
    // Tabs and newlines around the text are trimmed like spaces, but a blank inside the address is
    // refused further down.
    QTest::newRow("blanks around it") << QStringLiteral("  192.168.0.20\t\n") << as("192.168.0.20");
    // A URL reads a leading zero as octal: 010 would become 8.
    QTest::newRow("leading zeros mean decimal")
        << QStringLiteral("192.168.010.005") << as("192.168.10.5");
    QTest::newRow("IPv6") << QStringLiteral("fe80::1") << as("fe80::1");
    // Brackets are removed from the result. They are accepted only around IPv6, since an IPv4
    // address in brackets is refused.
    QTest::newRow("IPv6 in brackets") << QStringLiteral(" [2001:db8::20] ") << as("2001:db8::20");
    // The zone after % is kept in the result.
    QTest::newRow("IPv6 with a zone") << QStringLiteral("fe80::1%eth0") << as("fe80::1%eth0");
    QTest::newRow("host name") << QStringLiteral("zentrale.local") << as("zentrale.local");
    QTest::newRow("single-label host name") << QStringLiteral("centralunit") << as("centralunit");

    QTest::newRow("empty") << QString() << refused;
    QTest::newRow("only blanks") << QStringLiteral("   ") << refused;
    // Text left as the field starts, ending in a dot, must be refused rather than completed.
    QTest::newRow("the field's initial text") << QStringLiteral("192.168.0.") << refused;
    QTest::newRow("three numbers") << QStringLiteral("192.168.0") << refused;
    QTest::newRow("a number above 255") << QStringLiteral("192.168.0.256") << refused;
    QTest::newRow("five numbers") << QStringLiteral("192.168.0.1.2") << refused;
    // A port is refused, both on IPv4 and on bracketed IPv6, and so are a path, a scheme and
    // credentials below.
    QTest::newRow("with a port") << QStringLiteral("192.168.0.20:55959") << refused;
    QTest::newRow("IPv6 with a port") << QStringLiteral("[fe80::1]:55959") << refused;
    QTest::newRow("with a path") << QStringLiteral("192.168.0.20/gui_files") << refused;
    QTest::newRow("a URL") << QStringLiteral("http://192.168.0.20") << refused;
    QTest::newRow("with credentials") << QStringLiteral("admin@192.168.0.20") << refused;
    QTest::newRow("a blank inside") << QStringLiteral("192.168. 0.20") << refused;
    // Host names keep label rules: no hyphen at a label's end and no empty label. A single label
    // alone is accepted above.
    QTest::newRow("a hyphen at a label's end") << QStringLiteral("unit-.local") << refused;
    QTest::newRow("an empty label") << QStringLiteral("unit..local") << refused;
    QTest::newRow("not an IPv6 address") << QStringLiteral("fe80:::1") << refused;
    QTest::newRow("empty brackets") << QStringLiteral("[]") << refused;
    QTest::newRow("IPv4 in brackets") << QStringLiteral("[192.168.0.20]") << refused;
}

void TestLocalAddress::addresses() {
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, used);
    // The whole optional is compared, so a refused row fails if any value comes back, and an
    // accepted row fails on any other form.
    QCOMPARE(localAddressFrom(typed), used);
}

QTEST_GUILESS_MAIN(TestLocalAddress)
#include "support/test_metatypes.h"
#include "tst_local_address.moc"
