// Report to screen and tap to wire, in the host program's own window (the
// application library loaded by the Linux host's HostWindow) with the
// demonstration house's dashboard open, against the fake unit in demo mode.
// Not a Google Benchmark program: it prints medians and 99th percentiles
// next to their floors.
//
//   bench_report_to_screen [--reports N] [--taps N]
//
// Report to screen: the unit writes a report of the dashboard's dimmer with
// a new level (its write time, CLOCK_MONOTONIC, comes back on the control
// channel); the time runs to the presentation (QQuickWindow::frameSwapped)
// of the first frame whose synchronised scene has the card's status text
// showing that level. Floor: one frame interval of the screen. The time is
// also split at the moment the card's text changes (the program's own work
// before it, the scene graph's after it).
//
// Tap to wire: a click synthesised on the card's icon (press and release
// handed to the window as the platform would); the time runs to the
// kernel's receive time stamp of the command frame at the unit. Floor: the
// round trip of a bare TCP echo on loopback, measured here.
//
// From the dashboard's first showing on, all waiting runs the program's
// event loop, never QTest::qWait: its 10 ms sleeps between rounds of events
// would hold up each queued step of the report's way to the card and be
// measured with it.
//
// Xvfb when installed (else Qt's offscreen platform); the unit on
// 127.0.0.215, the echo on 127.0.0.216.

#include "engine_library.h"
#include "event_wait.h"
#include "host_window.h"
#include "xvfb_display.h"

#include "support/fake_central_unit.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace {

const QString UnitHost = u"127.0.0.215"_s;
const char *const EchoHost = "127.0.0.216";
const QString Nowhere = u"127.0.0.209"_s;
// The demonstration house's dimmer on the dashboard, at 1/2/4.
const QString Dimmer = u"Dining table"_s;

double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Figures {
    double median = 0;
    double p99 = 0;
    std::size_t count = 0;
};

Figures figures(std::vector<double> values) {
    Figures f;
    f.count = values.size();
    if (values.empty())
        return f;
    std::sort(values.begin(), values.end());
    f.median = values[values.size() / 2];
    f.p99 = values[std::min(values.size() - 1, std::size_t(double(values.size()) * 0.99))];
    return f;
}

QList<QQuickItem *> allItems(QQuickItem *root) {
    QList<QQuickItem *> items;
    if (!root)
        return items;
    items.append(root);
    for (QQuickItem *child : root->childItems())
        items += allItems(child);
    return items;
}

QQuickItem *named(QQuickItem *root, const QString &objectName) {
    for (QQuickItem *item : allItems(root))
        if (item->objectName() == objectName && item->isVisible())
            return item;
    return nullptr;
}

// The card (objectName functionCard) whose name text reads `name`.
QQuickItem *cardNamed(QQuickItem *root, const QString &name) {
    for (QQuickItem *item : allItems(root)) {
        if (item->objectName() != u"functionCard"_s || !item->isVisible())
            continue;
        QQuickItem *label = named(item, u"functionCardName"_s);
        if (label && label->property("text").toString() == name)
            return item;
    }
    return nullptr;
}

// Round trips of 6 bytes over a loopback TCP connection to an echo thread.
std::vector<double> echoRoundTrips(int count) {
    std::vector<double> times;
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, EchoHost, &address.sin_addr);
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(server, 1) != 0)
        return times;
    socklen_t length = sizeof address;
    ::getsockname(server, reinterpret_cast<sockaddr *>(&address), &length);
    std::thread echo([server] {
        const int peer = ::accept(server, nullptr, nullptr);
        const int one = 1;
        ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        char buffer[64];
        ssize_t n = 0;
        while ((n = ::read(peer, buffer, sizeof buffer)) > 0)
            if (::write(peer, buffer, std::size_t(n)) != n)
                break;
        ::close(peer);
    });
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        const char frame[6] = {'\xaa', 6, 7, 1, 2, 0};
        char back[6];
        for (int i = 0; i < count; ++i) {
            const double start = nowMs();
            if (::write(client, frame, sizeof frame) != sizeof frame)
                break;
            std::size_t got = 0;
            while (got < sizeof back) {
                const ssize_t n = ::read(client, back + got, sizeof back - got);
                if (n <= 0)
                    break;
                got += std::size_t(n);
            }
            times.push_back(nowMs() - start);
        }
    }
    ::close(client);
    echo.join();
    ::close(server);
    return times;
}

void print(const char *what, const Figures &measured, double floor, const char *floorName) {
    std::printf("%-16s %6zu   median %7.2f ms   p99 %7.2f ms   floor (%s) %6.2f ms\n", what,
                measured.count, measured.median, measured.p99, floorName, floor);
}

// Notes the time at which a watched property's notify signal fires.
class ChangeClock : public QObject {
    Q_OBJECT
public:
    double at = -1;
public Q_SLOTS:
    void changed() { at = nowMs(); }
};

} // namespace

int main(int argc, char **argv) {
    int reports = 200;
    int taps = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--reports") == 0)
            reports = std::max(1, std::atoi(argv[i + 1]));
        else if (qstrcmp(argv[i], "--taps") == 0)
            taps = std::max(1, std::atoi(argv[i + 1]));
    }

    Platform platform = startXvfb();
    if (platform.xvfb > 0) {
        qputenv("QT_QPA_PLATFORM", platform.qpa.toLatin1());
        qputenv("DISPLAY", platform.display.toLatin1());
    } else {
        platform.name = u"Qt's offscreen platform (no Xvfb)"_s;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(u"data"_s).toLocal8Bit());
    QGuiApplication application(argc, argv);

    testsupport::FakeCentralUnit unit;
    if (!unit.start(UnitHost, {u"--demo"_s})) {
        std::fprintf(stderr, "bench_report_to_screen: %s\n", qPrintable(unit.errorString()));
        return 1;
    }
    EngineLibrary library(QStringLiteral(FENWA_APP_LIBRARY));
    if (!library.load()) {
        std::fprintf(stderr, "bench_report_to_screen: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    HostWindow host(library.api(),
                    {u"--demo-host"_s, UnitHost, u"--broker-host"_s, Nowhere, u"--cloud-api"_s,
                     u"https://%1:9/api"_s.arg(Nowhere), u"--status-feed"_s,
                     u"https://%1:9/brelvo.json"_s.arg(Nowhere)});
    if (!host.open(u"KORVANE BRELVO"_s, QPoint(0, 0), QSize(1040, 786))) {
        std::fprintf(stderr, "bench_report_to_screen: the window did not open\n");
        return 1;
    }
    auto *view = qobject_cast<QQuickView *>(host.window());
    QQuickItem *demo = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            demo = view && view->rootObject() ? named(view->rootObject(), u"welcomeDemoButton"_s)
                                              : nullptr;
            return demo != nullptr;
        },
        30000);
    if (!demo) {
        std::fprintf(stderr, "bench_report_to_screen: no welcome screen\n");
        return 1;
    }
    QTest::qWait(500);
    QTest::mouseClick(view, Qt::LeftButton, {},
                      demo->mapToScene(QPointF(demo->width() / 2, demo->height() / 2)).toPoint());
    // The card, once it shows the unit's level (its status text shows then).
    QQuickItem *card = nullptr;
    QQuickItem *status = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            card = cardNamed(view->rootObject(), Dimmer);
            status = card ? named(card, u"functionCardStatus"_s) : nullptr;
            return status != nullptr;
        },
        30000);
    QQuickItem *icon = card ? named(card, u"functionCardIconCircle"_s) : nullptr;
    if (!status || !icon || !unit.waitForConnections(1, 10000)) {
        std::fprintf(stderr, "bench_report_to_screen: no dimmer card on the dashboard\n");
        return 1;
    }
    runFor(1000);
    {
        // Frames presented in a second of standing still: anything above
        // none is something animating on its own.
        int idleFrames = 0;
        const QMetaObject::Connection counting = QObject::connect(
            view, &QQuickWindow::frameSwapped, view, [&] { ++idleFrames; }, Qt::DirectConnection);
        runFor(1000);
        QObject::disconnect(counting);
        std::printf("frames presented in a second of standing still: %d\n", idleFrames);
    }

    // What the scene graph took over at the last synchronisation, and when
    // the frame with the awaited text was presented.
    QMutex lock;
    QString synced;
    QString awaited;
    double presentedAt = -1;
    QEventLoop presentation; // left when the awaited frame is presented
    const auto presented = [&] {
        QMutexLocker locked(&lock);
        return presentedAt >= 0;
    };
    ChangeClock textClock;
    {
        const QMetaObject *meta = status->metaObject();
        const QMetaProperty text = meta->property(meta->indexOfProperty("text"));
        QObject::connect(
            status, text.notifySignal(), &textClock,
            textClock.metaObject()->method(textClock.metaObject()->indexOfSlot("changed()")));
    }
    QObject::connect(
        view, &QQuickWindow::afterSynchronizing, view,
        [&] {
            const QString text = status->property("text").toString();
            QMutexLocker locked(&lock);
            synced = text;
        },
        Qt::DirectConnection);
    QObject::connect(
        view, &QQuickWindow::frameSwapped, view,
        [&] {
            const double now = nowMs();
            QMutexLocker locked(&lock);
            if (presentedAt < 0 && !awaited.isEmpty() && synced == awaited) {
                presentedAt = now;
                QMetaObject::invokeMethod(&presentation, &QEventLoop::quit, Qt::QueuedConnection);
            }
        },
        Qt::DirectConnection);

    std::vector<double> toScreen;
    std::vector<double> toText;       // the unit's write to the card's new text
    std::vector<double> textToScreen; // the new text to its presented frame
    for (int i = 0; i < reports; ++i) {
        const int level = 10 + (i % 80) + (i % 80 >= 60 ? 1 : 0); // never the level before
        {
            QMutexLocker locked(&lock);
            awaited = u"%1%"_s.arg(level);
            presentedAt = -1;
            textClock.at = -1;
        }
        const QJsonObject sent =
            unit.command({{"cmd", "push"},
                          {"address", QJsonArray{1, 2, 4}},
                          {"body", QString::fromLatin1(QByteArray(1, char(level)).toHex())}});
        const double writtenAt = sent.value(u"t"_s).toDouble(-1);
        if (!presented())
            runFor(2000, &presentation);
        QMutexLocker locked(&lock);
        if (writtenAt >= 0 && presentedAt >= 0)
            toScreen.push_back(presentedAt - writtenAt);
        if (writtenAt >= 0 && presentedAt >= 0 && textClock.at >= 0) {
            toText.push_back(textClock.at - writtenAt);
            textToScreen.push_back(presentedAt - textClock.at);
        }
        locked.unlock();
        runFor(40 + i % 17);
    }

    std::vector<double> toWire;
    const QPoint iconAt =
        icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
    for (int i = 0; i < taps; ++i) {
        unit.clearFrames();
        const double tappedAt = nowMs();
        QTest::mouseClick(view, Qt::LeftButton, {}, iconAt);
        // The program sends the command from its own event loop; the unit's
        // receive stamp is the end of the time, so asking only afterwards
        // adds nothing to it.
        runFor(100);
        const QList<testsupport::ReceivedFrame> frames = unit.waitForFrames(1, 0x07, 3000);
        if (!frames.isEmpty())
            toWire.push_back(frames.first().timeMs - tappedAt);
        runFor(300 + i % 23);
    }

    const double refresh = view->screen() ? view->screen()->refreshRate() : 60;
    const Figures echo = figures(echoRoundTrips(1000));
    std::printf("fenwa_3's window (HostWindow), demonstration house dashboard, %s, "
                "renderer loop: %s\n",
                qPrintable(platform.name),
                qgetenv("QSG_RENDER_LOOP").isEmpty() ? "Qt's choice"
                                                     : qgetenv("QSG_RENDER_LOOP").constData());
    print("report to screen", figures(toScreen), 1000.0 / refresh, "frame interval");
    const Figures text = figures(toText);
    const Figures shown = figures(textToScreen);
    std::printf("  of which: to the card's text median %7.2f / p99 %7.2f ms, "
                "text to presentation median %7.2f / p99 %7.2f ms\n",
                text.median, text.p99, shown.median, shown.p99);
    print("tap to wire", figures(toWire), echo.median, "loopback echo median");
    std::printf("loopback echo     %6zu   median %7.3f ms   p99 %7.3f ms\n", echo.count,
                echo.median, echo.p99);
    host.close();
    stopXvfb(platform);
    return 0;
}

#include "bench_report_to_screen.moc"
