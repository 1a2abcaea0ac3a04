// A tap on a room's tab in the main shell, to the first frame that shows
// the room's 100 cards, next to the floor: a tap that switches between two
// empty tabs of a plain Qt Quick tab bar in a window of the same size. Not
// a Google Benchmark program: it shows the real shell on the application's
// state holders and a real store, taps as a user does, and prints a table.
//
//   bench_main_tabs [--runs N]
//
// The location is the one of shell_installation.h (500 functions in 25
// rooms, "Hall" with 100 of them), a local location at 127.0.0.77 where
// nothing listens: the cards are the real cards with their state holders,
// without reports. Three cases, each run N times:
//   - room, first opening: a new shell on its rooms tab, then a tap on the
//     Hall tab, which makes the room's page and its cards;
//   - room, opened again: from the overview back to Hall, whose page and
//     cards stay alive;
//   - floor: a tap between the two empty tabs.
// A time runs from just before the tap's press to the presentation of the
// first frame after its release (QQuickWindow::frameSwapped), and, beside
// it, to the end of the tap's handling (which makes a page), on the
// software renderer and whichever platform QT_QPA_PLATFORM names (Qt's
// offscreen platform when none is named).

#include "shell_installation.h"

#include "app_context.h"
#include "app_navigator.h"
#include "main_bloc_adaptor.h"
#include "video/camera_reader_types.h"

#include "data/changelog.h"
#include "modules/app/app_bloc.h"
#include "modules/main/cameras/cameras_bloc.h"
#include "persistence/store.h"
#include "protocol/src/connection/connection_bloc.h"
#include "repositories/boxes.h"
#include "repositories/build_no_repository.h"
#include "repositories/card_icon_repository.h"
#include "repositories/cloud_account_repository.h"
#include "repositories/location_repository.h"
#include "repositories/pincodes_repository.h"
#include "repositories/preferences_repository.h"
#include "repositories/status_message_feed.h"
#include "repositories/status_messages_repository.h"
#include "services/camera/camera_readers.h"
#include "services/toast_service.h"
#include "theme/app_palette.h"
#include "translations/src/translation_service.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const QString UnreachableHost = QStringLiteral("127.0.0.66");
const QString UnitAddress = QStringLiteral("127.0.0.77");

template<class T>
void finish(QCoro::Task<T> task) {
    while (!task.isReady())
        QCoreApplication::processEvents();
}

QList<QQuickItem *> shownItems(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    if (!root || !root->isVisible())
        return found;
    if (root->objectName() == name)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(shownItems(child, name));
    return found;
}

// The times of the window's presented frames, noted on whichever thread
// presents them.
class FrameClock {
public:
    explicit FrameClock(QQuickWindow &window) {
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] { m_last.store(Clock::now().time_since_epoch().count()); },
            Qt::DirectConnection);
    }

    // Waits, the event loop running, for the first frame presented after
    // `since`; its time, or nothing after 10 s.
    std::optional<Clock::time_point> frameAfter(Clock::time_point since) const {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            const Clock::time_point last{Clock::duration(m_last.load())};
            if (last > since)
                return last;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return std::nullopt;
    }

    // Lets the window settle: runs the event loop for `time`. (The cards
    // of a location without a connection spin their loading indicators, so
    // frames never stop coming.)
    static void settle(std::chrono::milliseconds time = std::chrono::milliseconds(300)) {
        const Clock::time_point until = Clock::now() + time;
        while (Clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

private:
    std::atomic<long long> m_last{0};
};

// A press and release of the left button at `at`, as the window gets them.
void tap(QQuickWindow &window, QPoint at) {
    const QPointF local(at);
    const QPointF global = window.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

// How long a tap took: until its events were handled (the page and its
// cards made), and until the first frame after it was presented.
struct TapTime {
    double handledMs = 0;
    double shownMs = 0;
};

// The tap on the centre of the item that `target` finds once the window
// has settled (its layout in place), timed to the first frame after it.
std::optional<TapTime> timedTap(QQuickWindow &window, const FrameClock &frames,
                                const std::function<QQuickItem *()> &target) {
    FrameClock::settle();
    QQuickItem *item = target();
    if (!item)
        return std::nullopt;
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    const Clock::time_point start = Clock::now();
    tap(window, centre);
    const Clock::time_point handled = Clock::now();
    const std::optional<Clock::time_point> shown = frames.frameAfter(start);
    if (!shown)
        return std::nullopt;
    const auto ms = [start](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - start).count();
    };
    return TapTime{ms(handled), ms(*shown)};
}

// The application's core on a store holding the shell's location, and the
// shell of "/main" in a window of the product's size.
class Shell {
public:
    bool start() {
        if (!m_dir.isValid())
            return false;
        m_store.init(m_dir.path());
        m_boxes = openBoxes(m_store);
        m_preferences = std::make_unique<PreferencesRepository>(m_boxes.preferences);
        m_locations = std::make_unique<LocationRepository>(m_boxes.location);
        m_cloudAccount = std::make_unique<CloudAccountRepository>(m_boxes.cloudAccount);
        m_buildNo = std::make_unique<BuildNoRepository>(m_boxes.buildNo);
        m_statusMessages = std::make_unique<StatusMessagesRepository>(
            m_boxes.statusMessages,
            StatusMessageFeed(
                QUrl(QStringLiteral("https://%1:9/brelvo.json").arg(UnreachableHost))));
        m_pincodes = std::make_unique<PincodesRepository>(m_boxes.pincodes);
        m_cardIcon = std::make_unique<CardIconRepository>(m_boxes.cardIcon);
        finish(m_locations->saveAll({shellinstallation::location(UnitAddress)}));
        finish(m_buildNo->save(currentBuildNo()));

        m_connection = std::make_unique<ConnectionBloc>(CloudBrokerSettings{});
        AppRepositories repositories{*m_preferences,    *m_locations, *m_cloudAccount, *m_buildNo,
                                     *m_statusMessages, *m_pincodes,  *m_cardIcon};
        m_app = std::make_unique<AppBloc>(repositories, *m_connection, CardIconCatalogue(),
                                          m_toasts, m_translations);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (!m_app->state().activeLocation && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!m_app->state().activeLocation)
            return false;
        m_cameras = std::make_unique<CamerasBloc>(*m_app, *m_connection);
        m_readers = std::make_unique<CameraReaders>(m_network);
        m_navigator.push(QStringLiteral("/main"));
        m_context.setNavigator(&m_navigator);
        m_context.setTranslationService(&m_translations);
        m_context.setToastService(&m_toasts);
        m_context.setConnectionBloc(m_connection.get());
        m_context.setAppBloc(m_app.get());
        m_context.setCamerasBloc(m_cameras.get());
        m_context.setPalette(
            QVariant::fromValue(AppPalette::fromVariant(AppPaletteVariant::BrelvoLight)));
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppContext::bind(&m_engine, &m_context);
        CameraReadersForeign::bind(&m_engine, m_readers.get());
        return true;
    }

    // Shows the shell on its rooms tab.
    bool show(QQuickWindow &window) {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Fenwa\nMain { width: 1040; height: 786 }",
                          QUrl(QStringLiteral("qrc:/bench/Shell.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root) {
            std::fprintf(stderr, "bench_main_tabs: %s\n", qPrintable(component.errorString()));
            return false;
        }
        m_root->setParentItem(window.contentItem());
        auto *shell = m_root->property("shell").value<MainBlocAdaptor *>();
        if (!shell)
            return false;
        shell->tabChanged(2);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (!rooms() && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return rooms() != nullptr;
    }

    void hide() {
        m_root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickItem *rooms() const {
        const QList<QQuickItem *> found = shownItems(m_root.get(), QStringLiteral("rooms"));
        return found.isEmpty() ? nullptr : found.first();
    }

    // The rooms tab bar's button labelled `label`, or its overview tab for "".
    QQuickItem *roomTab(const QString &label) const {
        if (label.isEmpty()) {
            const QList<QQuickItem *> overview =
                shownItems(rooms(), QStringLiteral("groupOverviewTab"));
            return overview.isEmpty() ? nullptr : overview.first();
        }
        for (QQuickItem *tab : shownItems(rooms(), QStringLiteral("groupTab"))) {
            if (tab->property("text").toString() == label)
                return tab;
        }
        return nullptr;
    }

    int shownCards() const {
        const QList<QQuickItem *> pages = shownItems(rooms(), QStringLiteral("roomPage"));
        return pages.isEmpty()
                   ? 0
                   : int(shownItems(pages.first(), QStringLiteral("functionCell")).size());
    }

private:
    QTemporaryDir m_dir;
    Store m_store;
    Boxes m_boxes;
    std::unique_ptr<PreferencesRepository> m_preferences;
    std::unique_ptr<LocationRepository> m_locations;
    std::unique_ptr<CloudAccountRepository> m_cloudAccount;
    std::unique_ptr<BuildNoRepository> m_buildNo;
    std::unique_ptr<StatusMessagesRepository> m_statusMessages;
    std::unique_ptr<PincodesRepository> m_pincodes;
    std::unique_ptr<CardIconRepository> m_cardIcon;
    TranslationService m_translations;
    ToastService m_toasts;
    std::unique_ptr<ConnectionBloc> m_connection;
    std::unique_ptr<AppBloc> m_app;
    std::unique_ptr<CamerasBloc> m_cameras;
    QNetworkAccessManager m_network;
    std::unique_ptr<CameraReaders> m_readers;
    AppNavigator m_navigator;
    AppContext m_context{nullptr};
    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_root;
};

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
};

Summary summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    Summary s;
    if (values.empty())
        return s;
    const size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    return s;
}

void printRows(const char *what, const std::vector<TapTime> &times) {
    std::vector<double> handled;
    std::vector<double> shown;
    for (const TapTime &time : times) {
        handled.push_back(time.handledMs);
        shown.push_back(time.shownMs);
    }
    for (const auto &[to, values] : {std::pair{"first frame", shown}, {"tap handled", handled}}) {
        const Summary s = summarise(values);
        std::printf("  %-34s %-12s %10.1f %10.1f %10.1f ms\n", what, to, s.median, s.min, s.max);
    }
}

double medianShown(const std::vector<TapTime> &times) {
    std::vector<double> shown;
    for (const TapTime &time : times)
        shown.push_back(time.shownMs);
    return summarise(shown).median;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    int runs = 10;
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--runs"))
        runs = arguments.last().toInt();
    if (!(arguments.isEmpty() || arguments.size() == 2) || runs < 1) {
        std::fprintf(stderr, "usage: bench_main_tabs [--runs N]\n");
        return 2;
    }

    std::printf("a tap on a tab to the first frame that shows it: %d runs of each\n", runs);
    std::printf("platform: %s, software renderer, window 1040 x 786\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("location: %d functions in %d rooms, \"%s\" with %d cards\n",
                shellinstallation::kFunctions, shellinstallation::kRooms,
                qPrintable(shellinstallation::bigRoom), shellinstallation::kBigRoomFunctions);
    std::fflush(stdout);

    std::vector<TapTime> firstOpen;
    std::vector<TapTime> reopen;
    std::vector<TapTime> floor;

    QQuickWindow window;
    window.resize(1040, 786);
    window.show();
    FrameClock frames(window);
    for (int run = 0; run < runs; ++run) {
        Shell shell;
        if (!shell.start() || !shell.show(window)) {
            std::fprintf(stderr, "bench_main_tabs: the shell did not start\n");
            return 1;
        }
        const std::optional<TapTime> first = timedTap(
            window, frames, [&shell] { return shell.roomTab(shellinstallation::bigRoom); });
        if (!first || shell.shownCards() != shellinstallation::kBigRoomFunctions) {
            std::fprintf(stderr, "bench_main_tabs: the room did not open (%d cards)\n",
                         shell.shownCards());
            return 1;
        }
        firstOpen.push_back(*first);
        if (!timedTap(window, frames, [&shell] { return shell.roomTab(QString()); })) {
            std::fprintf(stderr, "bench_main_tabs: the overview did not open\n");
            return 1;
        }
        const std::optional<TapTime> again = timedTap(
            window, frames, [&shell] { return shell.roomTab(shellinstallation::bigRoom); });
        if (!again || shell.shownCards() != shellinstallation::kBigRoomFunctions) {
            std::fprintf(stderr, "bench_main_tabs: the room did not open again\n");
            return 1;
        }
        reopen.push_back(*again);
        shell.hide();
    }

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\n"
                      "Item {\n"
                      "  width: 1040; height: 786\n"
                      "  TabBar { id: bar; width: parent.width\n"
                      "    TabButton { objectName: \"floorTab\"; text: \"One\" }\n"
                      "    TabButton { objectName: \"floorTab\"; text: \"Two\" } }\n"
                      "  StackLayout { anchors.top: bar.bottom; anchors.bottom: parent.bottom\n"
                      "    width: parent.width; currentIndex: bar.currentIndex\n"
                      "    Item {} Item {} } }\n",
                      QUrl(QStringLiteral("floor.qml")));
    std::unique_ptr<QQuickItem> plain(qobject_cast<QQuickItem *>(component.create()));
    if (!plain) {
        std::fprintf(stderr, "bench_main_tabs: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    plain->setParentItem(window.contentItem());
    const QList<QQuickItem *> tabs = shownItems(plain.get(), QStringLiteral("floorTab"));
    for (int run = 0; run < 2 * runs; ++run) {
        const std::optional<TapTime> time =
            timedTap(window, frames, [&tabs, run] { return tabs.value((run + 1) % 2); });
        if (!time) {
            std::fprintf(stderr, "bench_main_tabs: the floor's tab did not switch\n");
            return 1;
        }
        floor.push_back(*time);
    }

    std::printf("\n  %-34s %-12s %10s %10s %10s\n", "a tap", "to", "median", "min", "max");
    printRows("room of 100 cards, first opening", firstOpen);
    printRows("room of 100 cards, opened again", reopen);
    printRows("floor: between two empty tabs", floor);
    const double floorMedian = medianShown(floor);
    if (floorMedian > 0) {
        std::printf("\nfirst opening / floor, medians to the first frame: %.2fx (target: 3x)\n",
                    medianShown(firstOpen) / floorMedian);
        std::printf("opened again / floor, medians to the first frame: %.2fx\n",
                    medianShown(reopen) / floorMedian);
    }
    return 0;
}
