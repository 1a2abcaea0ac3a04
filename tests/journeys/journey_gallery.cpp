// The gallery of the real program: every main screen, every sheet of the
// demonstration house and the drawer's screens, in the light palette and
// in the dark one, walked through as a person does (accessibility tree and
// real clicks) and saved as pictures of the window. Not a test: it stops at
// the first step that does not work and says which. Run by
// scripts/screenshots.sh.
//
//   journey_gallery DIR
//
// Its own X display (:86) and demonstration unit (127.0.0.208).
#include "journey.h"

#include "support/fake_central_unit.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>

#include <cstdio>

using journey::Node;
using namespace Qt::StringLiterals;

namespace {

const QString DemoHost = u"127.0.0.208"_s;
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 86;
// The navigation bar's top: a card below it is hidden behind the bar.
constexpr int CardsBottom = 700;

struct Failure {
    QString what;
};

class Gallery {
public:
    Gallery(journey::Desktop &desktop, QString dir)
        : m_desktop(desktop)
        , m_dir(std::move(dir)) {}

    void walk(const QString &palette) {
        m_palette = palette;
        m_sheets.clear();
        dashboardAndSheets();
        tabs();
        drawer();
    }

    void choosePalette(const QString &name) {
        openDrawer();
        click(u"App settings"_s);
        click(u"Theme"_s);
        click(name);
        click(u"Save"_s);
        waitFor(u"Theme"_s);
        click(u"Close"_s);
        waitFor(u"Dashboard"_s);
    }

    int saved() const { return m_saved; }

private:
    void dashboardAndSheets() {
        click(u"Dashboard"_s);
        waitFor(u"Menu"_s);
        settle();
        save(u"main-dashboard"_s);
        sheetsOfTheCards(u"dashboard"_s);
    }

    void tabs() {
        click(u"Search"_s);
        settle();
        save(u"main-search"_s);
        click(u"Rooms"_s);
        click(u"Overview"_s, u"page tab"_s);
        settle();
        save(u"main-rooms"_s);
        // Every room, and the sheets of the cards not seen yet.
        QStringList rooms;
        for (const Node &tab : m_desktop.find(u"page tab"_s, QString()))
            if (!tab.name.isEmpty() && tab.name != u"Overview"_s)
                rooms.append(tab.name);
        for (const QString &room : rooms) {
            click(room, u"page tab"_s);
            settle();
            save(u"main-room-"_s + fileName(room));
            sheetsOfTheCards(room);
        }
        click(u"Categories"_s);
        click(u"Overview"_s, u"page tab"_s);
        settle();
        save(u"main-categories"_s);
        click(u"Cameras"_s);
        settle();
        save(u"main-cameras"_s);
        click(u"Dashboard"_s);
    }

    void drawer() {
        openDrawer();
        save(u"drawer"_s);
        click(u"Locations"_s);
        settle();
        save(u"locations"_s);
        back();
        openDrawer();
        click(u"About"_s);
        settle();
        save(u"about"_s);
        back();
        openDrawer();
        click(u"App settings"_s);
        settle();
        save(u"settings"_s);
        click(u"Language"_s);
        settle();
        save(u"settings-language"_s);
        click(u"Back"_s);
        click(u"Theme"_s);
        settle();
        save(u"settings-theme"_s);
        click(u"Back"_s);
        click(u"Close"_s);
        waitFor(u"Dashboard"_s);
    }

    // Opens the sheet of every card shown whose function has no picture
    // yet, one after the other.
    void sheetsOfTheCards(const QString &where) {
        QStringList names;
        for (const Node &icon : m_desktop.find(u"push button"_s, QString()))
            if (icon.rect.size() == QSize(48, 48) && icon.rect.center().y() < CardsBottom &&
                icon.rect.top() > 66 && !icon.name.isEmpty() && !m_sheets.contains(icon.name))
                names.append(icon.name);
        for (const QString &name : names) {
            const std::optional<Node> icon = m_desktop.waitFor(u"push button"_s, name, 5000);
            if (!icon)
                continue;
            if (!m_desktop.click(icon->centre() + QPoint(100, 0)))
                throw Failure{u"cannot click the card "_s + name};
            // The sheet's header repeats the card's name beside its settings.
            if (!m_desktop.waitFor(u"push button"_s, u"Card Settings"_s, 10000)) {
                // A card that opens no sheet (a scene, a flag) or asks for a
                // code: nothing to keep, and nothing left open.
                m_desktop.key(u"Escape"_s);
                continue;
            }
            m_sheets.insert(name);
            settle();
            save(u"sheet-"_s + fileName(name));
            m_desktop.key(u"Escape"_s);
            (void)QTest::qWaitFor(
                [&] { return !m_desktop.showing(u"push button"_s, u"Card Settings"_s); }, 10000);
        }
        Q_UNUSED(where);
    }

    void openDrawer() {
        click(u"Menu"_s);
        waitFor(u"About"_s);
        settle();
    }

    void back() {
        if (m_desktop.showing(u"push button"_s, u"Back"_s))
            click(u"Back"_s);
        else
            click(u"Close"_s);
        waitFor(u"Dashboard"_s);
    }

    void click(const QString &name, const QString &role = u"push button"_s) {
        if (!m_desktop.click(role, name, 20000))
            throw Failure{u"no %1 '%2' to click:\n%3"_s.arg(role, name, m_desktop.dump())};
    }

    void waitFor(const QString &name) {
        if (!m_desktop.waitFor(u"push button"_s, name, 20000))
            throw Failure{u"no '%1' showed:\n%2"_s.arg(name, m_desktop.dump())};
    }

    // Transitions and sheets run their animations: a picture waits for them.
    void settle() { QTest::qWait(700); }

    void save(const QString &name) {
        const std::optional<Node> window = m_desktop.waitFor(u"frame"_s, journey::WindowTitle);
        const QImage screen = m_desktop.picture();
        if (!window || screen.isNull())
            throw Failure{u"no picture of "_s + name};
        const QString file = u"%1/%2-%3.png"_s.arg(m_dir, m_palette, name);
        if (!screen.copy(window->rect).save(file))
            throw Failure{u"cannot write "_s + file};
        std::printf("%s\n", qPrintable(file));
        ++m_saved;
    }

    static QString fileName(const QString &name) {
        QString out;
        for (const QChar c : name.toLower())
            out += c.isLetterOrNumber() ? c : u'-';
        return out;
    }

    journey::Desktop &m_desktop;
    QString m_dir;
    QString m_palette;
    QSet<QString> m_sheets;
    int m_saved = 0;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: journey_gallery DIR\n");
        return 2;
    }
    const QString dir = QDir(arguments.at(1)).absolutePath();
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "journey_gallery: cannot make %s\n", qPrintable(dir));
        return 1;
    }

    journey::Desktop desktop(XDisplay);
    testsupport::FakeCentralUnit unit;
    journey::Client client;
    try {
        if (!desktop.start())
            throw Failure{desktop.error()};
        if (!unit.start(DemoHost, {u"--demo"_s}))
            throw Failure{unit.errorString()};
        if (!client.start(desktop, journey::hostArguments(DemoHost, Nowhere)))
            throw Failure{client.error()};
        if (!desktop.click(u"push button"_s, u"Try demo version"_s))
            throw Failure{u"no demo to try:\n"_s + desktop.dump()};
        Gallery gallery(desktop, dir);
        gallery.walk(u"light"_s);
        gallery.choosePalette(u"Dark"_s);
        gallery.walk(u"dark"_s);
        std::printf("%d pictures in %s\n", gallery.saved(), qPrintable(dir));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "journey_gallery: %s\n", qPrintable(failure.what));
        return 1;
    }
    return 0;
}
