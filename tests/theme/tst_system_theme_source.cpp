/*
 * Checks the pure helpers in systemtheme that each turn one platform signal into a dark or light
 * answer: a portal colour-scheme number, a GTK settings.ini text, a window colour and an
 * AppsUseLightTheme value. Each helper is driven by a data table of inputs and expected answers.
 * Three of them return the optional Answer, where nullopt means the signal gave no preference,
 * while the window-colour helper returns a plain bool. A last case only asks the shared platform
 * source twice and checks that it is a single instance with a stable answer.
 */
#include "theme/system_theme_source.h"

#include "support/test_metatypes.h"

#include <QTest>

// Declared as a meta-type in support/test_metatypes.h.
using Answer = std::optional<bool>;

namespace {
// Answer is a std::optional<bool>, so unknown (nullopt) is a third outcome distinct from light
// (false).
const Answer dark = true;
const Answer light = false;
const Answer unknown = std::nullopt;
} // namespace

class TestSystemThemeSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void portalColorScheme_data();
    void portalColorScheme();
    void gtkSettings_data();
    void gtkSettings();
    void windowColour_data();
    void windowColour();
    void appsUseLightTheme_data();
    void appsUseLightTheme();
    void platformAnswers();
};

// Only 1 and 2 decide; 0 and any other number, such as 7, give unknown rather than light.
void TestSystemThemeSource::portalColorScheme_data() {
    QTest::addColumn<unsigned>("value");
    QTest::addColumn<Answer>("expected");
    QTest::newRow("no preference") << 0u << unknown;
    QTest::newRow("prefer dark") << 1u << dark;
    QTest::newRow("prefer light") << 2u << light;
    QTest::newRow("unknown value") << 7u << unknown;
}

void TestSystemThemeSource::portalColorScheme() {
    QFETCH(unsigned, value);
    QFETCH(Answer, expected);
    QCOMPARE(systemtheme::darkFromPortalColorScheme(value), expected);
}

void TestSystemThemeSource::gtkSettings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Answer>("expected");
    // An empty file gives unknown, not light.
    QTest::newRow("empty") << QByteArray() << unknown;
    QTest::newRow("prefer dark") << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=1\n")
                                 << dark;
    QTest::newRow("prefer dark, spaced, true")
        << QByteArray("[Settings]\n  gtk-application-prefer-dark-theme = TRUE  \n") << dark;
    QTest::newRow("dark theme name")
        << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << dark;
    QTest::newRow("dark theme variant")
        << QByteArray("[Settings]\ngtk-theme-name=Adwaita:dark\n") << dark;
    // A dark theme name still wins over an explicit preference of 0, so 0 is not read as light.
    QTest::newRow("dark name, no preference")
        << QByteArray("[Settings]\ngtk-application-prefer-dark-theme=0\ngtk-theme-name=Arc-Dark\n")
        << dark;
    // A theme name without a dark marker says nothing either way.
    QTest::newRow("light theme name says nothing")
        << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n") << unknown;
    // Only keys under [Settings] count; the same key in another section is ignored, even with an
    // empty [Settings] after it.
    QTest::newRow("other section")
        << QByteArray("[Other]\ngtk-application-prefer-dark-theme=1\n[Settings]\n") << unknown;
    // Lines starting with # or ; are treated as comments.
    QTest::newRow("commented out")
        << QByteArray("[Settings]\n# gtk-application-prefer-dark-theme=1\n;gtk-theme-name=X-dark\n")
        << unknown;
    QTest::newRow("CRLF lines") << QByteArray(
                                       "[Settings]\r\ngtk-application-prefer-dark-theme=1\r\n")
                                << dark;
    // The explicit length keeps the bytes after the leading zero byte, which the one-argument
    // constructor would cut off; malformed input must give unknown.
    QTest::newRow("garbage") << QByteArray("\x00\xff=\n[[\n=", 8) << unknown;
}

void TestSystemThemeSource::gtkSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(Answer, expected);
    QCOMPARE(systemtheme::darkFromGtkSettings(ini), expected);
}

void TestSystemThemeSource::windowColour_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("expected");
    // The two greys sit on either side of the dark threshold, so they pin it from both ends.
    QTest::newRow("white") << QColor(Qt::white) << false;
    QTest::newRow("light grey") << QColor(0xEF, 0xEF, 0xEF) << false;
    QTest::newRow("dark grey") << QColor(0x35, 0x35, 0x35) << true;
    QTest::newRow("black") << QColor(Qt::black) << true;
    // A default-constructed, invalid QColor counts as light rather than failing.
    QTest::newRow("invalid") << QColor() << false;
}

void TestSystemThemeSource::windowColour() {
    QFETCH(QColor, window);
    QFETCH(bool, expected);
    QCOMPARE(systemtheme::darkFromWindowColour(window), expected);
}

void TestSystemThemeSource::appsUseLightTheme_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Answer>("expected");
    // The setting asks whether apps use the light theme, so 0 means dark and 1 light.
    QTest::newRow("dark") << QVariant(0) << dark;
    QTest::newRow("light") << QVariant(1) << light;
    QTest::newRow("missing") << QVariant() << unknown;
    // A value that is not a number gives unknown.
    QTest::newRow("not a number") << QVariant(QStringLiteral("yes")) << unknown;
}

void TestSystemThemeSource::appsUseLightTheme() {
    QFETCH(QVariant, value);
    QFETCH(Answer, expected);
    QCOMPARE(systemtheme::darkFromAppsUseLightTheme(value), expected);
}

void TestSystemThemeSource::platformAnswers() {
    // Whatever this machine prefers, asking must neither throw nor hang.
    const SystemThemeSource &platform = SystemThemeSource::platform();
    // platform() hands back one shared instance, so both calls give the same address.
    QCOMPARE(&platform, &SystemThemeSource::platform());
    // Only stability is checked, because the answer depends on the machine running the test.
    const bool first = platform.isDarkMode();
    QCOMPARE(platform.isDarkMode(), first);
}

QTEST_GUILESS_MAIN(TestSystemThemeSource)
#include "tst_system_theme_source.moc"
