// Settings kept over a restart: a local installation with two favourites,
// their order changed by dragging one before the other, the dark palette
// and another language chosen in the settings; the cards follow the
// palette and the language at once; after a restart the palette, the
// language and the order are as they were left.
#include "journey.h"

#include "support/fake_central_unit.h"
#include "theme/app_palette.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using journey::Node;
using namespace Qt::StringLiterals;

namespace {

const QString UnitHost = u"127.0.0.205"_s;
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 84;

const QString Light = u"Ceiling light"_s; // the Living room's, a relay
const QString Lamp = u"Reading lamp"_s;   // the Living room's, a dimmer

QStringList arguments() {
    return journey::hostArguments(Nowhere, Nowhere);
}

// A point of a card's surface where nothing is drawn over it: right of the
// icon and below the card's texts.
QPoint cardSurface(const Node &icon) {
    return {icon.rect.right() + 120, icon.rect.bottom() + 10};
}

// Away from every control, so that no hover tints what is looked at.
const QPoint Aside(1200, 880);

// A point of the dashboard's own background, below the one row of cards.
const QPoint PageBackground(600, 500);

// `over` drawn with its alpha onto the opaque `under`.
QColor composite(const QColor &over, const QColor &under) {
    const auto mix = [a = over.alphaF()](double top, double bottom) {
        return top * a + bottom * (1 - a);
    };
    return QColor::fromRgbF(float(mix(over.redF(), under.redF())),
                            float(mix(over.greenF(), under.greenF())),
                            float(mix(over.blueF(), under.blueF())));
}

bool near(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

class TestSettingsJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void paletteLanguageAndOrderAreKept();

private:
    // The favourites' names on the dashboard, in reading order.
    QStringList favourites(const QStringList &names);
    // Whether the card whose icon is `icon` shows the card colour of
    // `palette` (translucent, so over the page's background).
    bool cardIn(const Node &icon, const AppPalette &palette) {
        const QImage screen = m_desktop.picture();
        return near(screen.pixelColor(cardSurface(icon)),
                    composite(palette.colour(31), screen.pixelColor(PageBackground)));
    }
    void choose(const QString &setting, const QString &choice);

    journey::Desktop m_desktop{XDisplay};
    testsupport::FakeCentralUnit m_unit;
    journey::Client m_client;
};

void TestSettingsJourney::initTestCase() {
    QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error()));
    QVERIFY2(m_unit.start(UnitHost, {u"--demo"_s}), qPrintable(m_unit.errorString()));
}

QStringList TestSettingsJourney::favourites(const QStringList &names) {
    QList<Node> icons;
    for (const QString &name : names)
        icons += m_desktop.find(u"push button"_s, name);
    std::sort(icons.begin(), icons.end(), [](const Node &a, const Node &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                            : a.rect.left() < b.rect.left();
    });
    QStringList order;
    for (const Node &icon : icons)
        order.append(icon.name);
    return order;
}

// Menu, App settings, the setting's screen, the choice, Save, and back to
// the dashboard. The names are the English ones: the language is changed
// last.
void TestSettingsJourney::choose(const QString &setting, const QString &choice) {
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Menu"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"App settings"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, setting));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, choice));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Save"_s));
    // Back on the settings screen (in the new language, maybe), closed to
    // the dashboard with its top-left button.
    JOURNEY_TRY(!m_desktop.showing(u"push button"_s, u"Save"_s) &&
                    m_desktop.showing(u"push button"_s, QString()),
                20000);
    std::optional<Node> close;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const Node &button : m_desktop.find(u"push button"_s, QString()))
                if (button.rect.topLeft() == QPoint(14, 14) && button.rect.size() == QSize(48, 48))
                    close = button;
            return close.has_value();
        }(),
        10000);
    const QString closeName = close->name;
    QVERIFY(m_desktop.click(close->centre()));
    // The dashboard's top-left button is the menu.
    JOURNEY_TRY(!m_desktop.showing(u"push button"_s, closeName), 20000);
}

void TestSettingsJourney::paletteLanguageAndOrderAreKept() {
    const AppPalette light = AppPalette::fromVariant(AppPaletteVariant::BrelvoLight);
    const AppPalette dark = AppPalette::fromVariant(AppPaletteVariant::BrelvoDark);
    QVERIFY2(m_client.start(m_desktop, arguments()), qPrintable(m_client.error()));

    // A local setup with the unit's one configuration, two favourites.
    QVERIFY2(m_desktop.setUpLocally(UnitHost), qPrintable(m_desktop.error()));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Rooms"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Living room"_s));
    QVERIFY2(m_desktop.makeFavourite(Light), qPrintable(m_desktop.error()));
    QVERIFY2(m_desktop.makeFavourite(Lamp), qPrintable(m_desktop.error()));
    QVERIFY(m_desktop.click(u"push button"_s, u"Dashboard"_s));
    QTRY_COMPARE_WITH_TIMEOUT(favourites({Light, Lamp}), (QStringList{Light, Lamp}), 20000);

    // The lamp's card held, dragged before the light's and let go.
    const std::optional<Node> lightIcon = m_desktop.waitFor(u"push button"_s, Light);
    const std::optional<Node> lampIcon = m_desktop.waitFor(u"push button"_s, Lamp);
    QVERIFY(lightIcon && lampIcon);
    QVERIFY2(
        m_desktop.drag(lampIcon->centre() + QPoint(100, 0), lightIcon->centre() + QPoint(40, 0)),
        qPrintable(m_desktop.error()));
    QTRY_COMPARE_WITH_TIMEOUT(favourites({Light, Lamp}), (QStringList{Lamp, Light}), 20000);

    // The dark palette: the cards follow at once.
    QVERIFY(m_desktop.moveTo(Aside));
    const std::optional<Node> before = m_desktop.waitFor(u"push button"_s, Lamp);
    QVERIFY(before);
    JOURNEY_TRY(cardIn(*before, light), 10000);
    choose(u"Theme"_s, u"Dark"_s);
    QVERIFY(m_desktop.moveTo(Aside));
    JOURNEY_TRY(cardIn(*before, dark), 10000);

    // Another language: the cards' status texts change at once.
    JOURNEY_TRY(m_desktop.cardStatus(Light) == u"ON"_s, 10000);
    choose(u"Language"_s, u"German (DE)"_s);
    JOURNEY_TRY(m_desktop.cardStatus(Light) == u"EIN"_s, 10000);

    // Closed and started again: all as it was left.
    QVERIFY2(m_client.stop(), qPrintable(m_client.error()));
    QVERIFY2(m_client.start(m_desktop, arguments()), qPrintable(m_client.error()));
    JOURNEY_VERIFY(m_desktop.waitFor(u"push button"_s, Lamp, 30000));
    JOURNEY_TRY(m_desktop.cardStatus(Light) == u"EIN"_s, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(favourites({Light, Lamp}), (QStringList{Lamp, Light}), 20000);
    QVERIFY(m_desktop.moveTo(Aside));
    const std::optional<Node> after = m_desktop.waitFor(u"push button"_s, Lamp);
    QVERIFY(after);
    JOURNEY_TRY(cardIn(*after, dark), 10000);
}

QTEST_GUILESS_MAIN(TestSettingsJourney)
#include "tst_settings.moc"
