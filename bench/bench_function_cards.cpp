// A page of 500 function cards on one FunctionList, on the real core and the
// fake central unit. Not a Google Benchmark program: it prints a table.
//
//   bench_function_cards [--runs N] [--seconds N]
//
// Building: the time from creating the page until the first frame that shows
// it, and the resident memory the page added, next to the floor: 500 plain
// QML items of the card's layout (the card, its circle with a glyph, three
// lines of text) with fixed texts. Each build runs in a process of its own,
// so that neither inherits the other's heap; the medians of N runs.
//
// Live: the page of cards for N seconds with nothing reported, then for N
// seconds while the unit reports 2,000 times a second, spread over the 500
// functions (every report changes what its card shows: relays on and off,
// dimmers between two levels). A small animation keeps frames coming in
// both windows. Frame time is the time between two frames as they come out
// (median and 99th percentile); the UI thread's CPU share is its CPU time
// over the window's wall time.
//
// The window is drawn offscreen in software unless QT_QPA_PLATFORM and
// QT_QUICK_BACKEND say otherwise. The fake unit listens on 127.0.0.30. It
// needs the tests' support library: an optimised build configured with
// `cmake --preset release -DFENWA_BUILD_TESTS=ON`.

#include "event_wait.h"
#include "ui/app_stage.h"

#include "support/fake_central_unit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

const QString kUnitHost = QStringLiteral("127.0.0.30");
constexpr int kCards = 500;
constexpr int kReportsPerSecond = 2000;
const QSize kWindow(1040, 786);

// Half relays, half dimmers, in twenty rooms.
QList<VexoFunction> functions() {
    QList<VexoFunction> list;
    for (int i = 0; i < kCards; ++i) {
        const bool relay = i % 2 == 0;
        VexoFunction f;
        f.name = (relay ? QStringLiteral("Relay %1") : QStringLiteral("Dimmer %1")).arg(i / 2 + 1);
        f.room = QStringLiteral("Room %1").arg(i % 20 + 1);
        f.vexoFunctionType = relay ? FunctionType::RELAY : FunctionType::DIMMER;
        f.vexoFunctionCategory = FunctionCategory::LIGHTS;
        f.address = {1, relay ? 1 : 2, i / 2 + 1};
        list.append(f);
    }
    return list;
}

QJsonArray addressesOfType(int type) {
    QJsonArray addresses;
    for (const VexoFunction &f : functions()) {
        if (f.address.vexoFunctionType == type)
            addresses.append(QJsonArray{f.address.centralUnit, type, f.address.load});
    }
    return addresses;
}

// The unit knows every function, so that every subscription is answered.
QString writeState(QTemporaryFile &file) {
    QJsonArray list;
    for (const VexoFunction &f : functions()) {
        const bool relay = f.address.vexoFunctionType == 1;
        QJsonObject entry{{"address", QJsonArray{f.address.centralUnit, f.address.vexoFunctionType,
                                                 f.address.load}},
                          {"name", f.name}};
        entry.insert(relay ? "state" : "level", 0);
        list.append(entry);
    }
    file.open();
    file.write(QJsonDocument(QJsonObject{{"functions", list}}).toJson());
    file.flush();
    return file.fileName();
}

const QByteArray kCardsPage = R"(
import QtQuick
import Fenwa

Item {
    width: 1040
    height: 786
    Rectangle {
        anchors.fill: parent
        color: Theme.palette.background
    }
    Flickable {
        anchors.fill: parent
        contentHeight: list.implicitHeight
        FunctionList {
            id: list
            objectName: "list"
            width: parent.width
            model: AppContext.functions
            showRoom: true
        }
    }
}
)";

// The card's layout with fixed texts: the card, its circle with a glyph, the
// name, the room and the status.
const QByteArray kFloorPage = R"(
import QtQuick

Item {
    width: 1040
    height: 786
    Rectangle {
        anchors.fill: parent
        color: "#fffbff"
    }
    Flickable {
        anchors.fill: parent
        contentHeight: flow.implicitHeight
        Flow {
            id: flow
            objectName: "list"
            readonly property int count: cards.count
            width: parent.width
            Repeater {
                id: cards
                model: 500
                Item {
                    required property int index
                    width: 204
                    height: 92
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 4
                        radius: 12
                        antialiasing: true
                        color: "#fbf4fb"
                        Row {
                            anchors.left: parent.left
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle {
                                width: 48
                                height: 48
                                radius: 24
                                antialiasing: true
                                color: "#e7e0ec"
                                Text {
                                    anchors.centerIn: parent
                                    text: "\ue80c"
                                    font.pixelSize: 24
                                    color: "#7d5260"
                                }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 124
                                Text {
                                    width: parent.width
                                    text: "Function " + index
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    width: parent.width
                                    text: "Room " + (index % 20 + 1)
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 14
                                }
                                Text {
                                    width: parent.width
                                    text: "OFF"
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 14
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
)";

// Keeps frames coming while nothing else changes.
const QByteArray kTicker = R"(
import QtQuick

Rectangle {
    width: 2
    height: 2
    color: "transparent"
    NumberAnimation on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
}
)";

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// The times between the window's frames, and the UI thread's CPU share.
struct Window {
    std::vector<double> frames;
    double cpuShare = 0;
};

Window measureFrames(QQuickWindow &window, int seconds) {
    Window result;
    QElapsedTimer clock;
    qint64 last = -1;
    const QMetaObject::Connection counting =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                result.frames.push_back(double(now - last) / 1e6);
            last = now;
        });
    const double cpuBefore = threadCpuMs();
    clock.start();
    runFor(seconds * 1000);
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    result.cpuShare = (threadCpuMs() - cpuBefore) / wall;
    QObject::disconnect(counting);
    return result;
}

// Puts the page `create` makes in `window` and waits for the first frame
// that shows its list with every card; the milliseconds that took, or a
// negative number.
double build(QQuickWindow &window, const std::function<QObject *()> &create) {
    QQuickItem *list = nullptr;
    bool drawn = false;
    QEventLoop drawing; // left at the first frame with every card
    const QMetaObject::Connection watching =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &drawing, [&] {
            drawn = list && list->property("count").toInt() == kCards;
            if (drawn)
                drawing.quit();
        });
    QElapsedTimer clock;
    clock.start();
    auto *root = qobject_cast<QQuickItem *>(create());
    if (root) {
        list = root->findChild<QQuickItem *>(QStringLiteral("list"));
        root->setParentItem(window.contentItem());
    }
    if (root && !drawn)
        runFor(60000, &drawing);
    const bool shown = root && drawn;
    const double took = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(watching);
    return shown ? took : -1;
}

// One measurement in this process; its results as "name=value" lines.
int runOne(const QString &what, int seconds) {
    QQuickWindow window;
    window.resize(kWindow);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    std::map<QString, double> results;

    if (what == QLatin1String("floor")) {
        QQmlEngine engine;
        std::unique_ptr<QObject> page;
        const double before = residentKb();
        const double took = build(window, [&] {
            QQmlComponent component(&engine);
            component.setData(kFloorPage, QUrl(QStringLiteral("qrc:/bench/Floor.qml")));
            page.reset(component.create());
            return page.get();
        });
        if (took < 0) {
            std::fprintf(stderr, "the floor page was not drawn\n");
            return 1;
        }
        results["build_ms"] = took;
        results["resident_kb"] = residentKb() - before;
    } else {
        QTemporaryFile state;
        testsupport::FakeCentralUnit unit;
        if (!unit.start(kUnitHost, {QStringLiteral("--state"), writeState(state)})) {
            std::fprintf(stderr, "fake central unit: %s\n", qPrintable(unit.errorString()));
            return 1;
        }
        uitest::AppStage stage;
        if (!stage.start(unit, functions(), kCards)) {
            std::fprintf(stderr, "not every function reported\n");
            return 1;
        }
        // The application has its module loaded before it shows any cards.
        stage.load("import QtQml\nimport Fenwa\nQtObject {}");
        const double before = residentKb();
        const double took = build(window, [&] { return stage.load(kCardsPage); });
        if (took < 0) {
            std::fprintf(stderr, "the page of cards was not drawn\n");
            return 1;
        }
        results["build_ms"] = took;
        results["resident_kb"] = residentKb() - before;

        if (what == QLatin1String("live")) {
            QObject *ticker = stage.load(kTicker);
            qobject_cast<QQuickItem *>(ticker)->setParentItem(window.contentItem());
            runFor(1000);
            const Window idle = measureFrames(window, seconds);

            int published = 0;
            QObject::connect(stage.fixture.connection.get(), &BlocBase::stateChanged,
                             [&] { ++published; });
            const int each = kReportsPerSecond / 2;
            for (const auto &[type, bodies] :
                 {std::pair{1, QJsonArray{"ff", "00"}}, std::pair{2, QJsonArray{"1e", "46"}}}) {
                unit.command({{"cmd", "stream"},
                              {"addresses", addressesOfType(type)},
                              {"bodies", bodies},
                              {"count", each * seconds},
                              {"per_second", each}});
            }
            const Window live = measureFrames(window, seconds);
            results["idle_frames"] = double(idle.frames.size());
            results["idle_median_ms"] = percentile(idle.frames, 0.5);
            results["idle_p99_ms"] = percentile(idle.frames, 0.99);
            results["idle_cpu_pct"] = idle.cpuShare * 100;
            results["live_frames"] = double(live.frames.size());
            results["live_median_ms"] = percentile(live.frames, 0.5);
            results["live_p99_ms"] = percentile(live.frames, 0.99);
            results["live_cpu_pct"] = live.cpuShare * 100;
            results["reports_published"] = published;
        }
        stage.stop();
    }
    for (const auto &[name, value] : results)
        std::printf("%s=%.3f\n", qPrintable(name), value);
    return 0;
}

// Runs this program again for one measurement and reads its lines.
std::map<QString, double> child(const QString &what, int seconds) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--only"), what, QStringLiteral("--seconds"), QString::number(seconds)});
    std::map<QString, double> values;
    if (!process.waitForFinished(10 * 60 * 1000) || process.exitCode() != 0) {
        std::fprintf(stderr, "the %s run failed\n", qPrintable(what));
        return values;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const qsizetype at = line.indexOf('=');
        if (at > 0)
            values[QString::fromLatin1(line.left(at))] = line.mid(at + 1).toDouble();
    }
    return values;
}

double medianOf(const std::vector<std::map<QString, double>> &runs, const QString &name) {
    std::vector<double> values;
    for (const auto &run : runs) {
        const auto found = run.find(name);
        if (found != run.end())
            values.push_back(found->second);
    }
    return percentile(values, 0.5);
}

const char *verdict(bool met) {
    return met ? "met" : "NOT met";
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    QString only;
    int runs = 3;
    int seconds = 10;
    const QStringList arguments = app.arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--only"))
            only = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--runs"))
            runs = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--seconds"))
            seconds = std::max(1, arguments[i + 1].toInt());
    }
    if (!only.isEmpty())
        return runOne(only, seconds);

    std::vector<std::map<QString, double>> floors, cards;
    for (int i = 0; i < runs; ++i) {
        floors.push_back(child(QStringLiteral("floor"), seconds));
        cards.push_back(child(QStringLiteral("cards"), seconds));
    }
    const std::map<QString, double> live = child(QStringLiteral("live"), seconds);
    auto at = [&](const QString &name) {
        const auto found = live.find(name);
        return found == live.end() ? 0.0 : found->second;
    };

    const double floorMs = medianOf(floors, QStringLiteral("build_ms"));
    const double cardsMs = medianOf(cards, QStringLiteral("build_ms"));
    std::printf("A page of %d cards, %s, %d x %d (medians of %d runs)\n", kCards,
                qPrintable(QGuiApplication::platformName()), kWindow.width(), kWindow.height(),
                runs);
    std::printf("  %-28s %12s %14s\n", "", "build (ms)", "resident (MiB)");
    std::printf("  %-28s %12.1f %14.1f\n", "500 plain items (floor)", floorMs,
                medianOf(floors, QStringLiteral("resident_kb")) / 1024);
    std::printf("  %-28s %12.1f %14.1f\n", "500 function cards", cardsMs,
                medianOf(cards, QStringLiteral("resident_kb")) / 1024);
    std::printf("  building within 2x of the floor: %.2fx, %s\n", cardsMs / floorMs,
                verdict(cardsMs <= 2 * floorMs));

    std::printf("\nThe page for %d s idle, then for %d s with %d reports a second "
                "(%.0f states published)\n",
                seconds, seconds, kReportsPerSecond, at(QStringLiteral("reports_published")));
    std::printf("  %-10s %8s %12s %10s %14s\n", "", "frames", "median (ms)", "p99 (ms)",
                "UI thread (%)");
    for (const char *window : {"idle", "live"}) {
        const QString prefix = QString::fromLatin1(window) + u'_';
        std::printf("  %-10s %8.0f %12.2f %10.2f %14.1f\n", window, at(prefix + "frames"),
                    at(prefix + "median_ms"), at(prefix + "p99_ms"), at(prefix + "cpu_pct"));
    }
    const double idleP99 = at(QStringLiteral("idle_p99_ms"));
    const double liveP99 = at(QStringLiteral("live_p99_ms"));
    const double updates = at(QStringLiteral("live_cpu_pct")) - at(QStringLiteral("idle_cpu_pct"));
    std::printf("  99th percentile with reports within 1.5x of idle: %.2fx, %s\n",
                idleP99 > 0 ? liveP99 / idleP99 : 0.0, verdict(liveP99 <= 1.5 * idleP99));
    std::printf("  the updates under 25 %% of a core: %.1f %%, %s\n", updates,
                verdict(updates < 25));
    return 0;
}
