// The application library driven through its C interface the way the Linux
// host drives it: loaded at run time, a view made, the host's plug-ins
// registered, the first frame awaited, and everything released again.
#include "engine_library.h"
#include "host_window.h"
#include "plugins/native_plugin.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

namespace {

// A plug-in of the test's own, to see what the engine gives plug-ins.
struct Probe {
    // Counts calls of the release callback; the controller's destruction must bring it to exactly
    // 1, so the engine releases each registrar once.
    int released = 0;
    static void release(void *data) { ++static_cast<Probe *>(data)->released; }
    static void handle(const char *, const char *, FenwaMethodReply *, void *) {}
};

// Counts calls of the next-frame callback, which lets the test show that one registration yields
// one call however many frames follow.
struct FrameCounter {
    int frames = 0;
    static void count(void *data) { ++static_cast<FrameCounter *>(data)->frames; }
};

// A window can outlive its release without being deleted, so the QPointer's null check alone is
// not enough; one no longer among the application's windows counts as gone too.
bool windowExists(QWindow *window) {
    return QGuiApplication::allWindows().contains(window);
}

} // namespace

class TestEngineInterface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onlyTheInterfaceIsExported();
    void theLoaderRefusesWhatIsNotTheLibrary_data();
    void theLoaderRefusesWhatIsNotTheLibrary();
    void aHostRunsTheApplicationAndReleasesIt();
    void theHostWindowIsTitledAndShownByTheApplication();
    void badRequestsGiveNothing();
    void monitorDpi();

private:
    // Loaded once in initTestCase and shared by every test function; the function table it hands
    // out stays usable only while it lives.
    std::unique_ptr<EngineLibrary> m_library;
};

void TestEngineInterface::initTestCase() {
    // The application makes its store directory; not in the real home.
    QStandardPaths::setTestModeEnabled(true);
    // An absolute path, since the loader refuses relative names, as the data rows below check.
    m_library = std::make_unique<EngineLibrary>(QStringLiteral(FENWA_APP_LIBRARY));
    QVERIFY2(m_library->load(), qPrintable(m_library->errorString()));
}

void TestEngineInterface::onlyTheInterfaceIsExported() {
    QProcess nm;
    // With -D and --defined-only, nm lists only the library's own dynamic symbols, one per line as
    // address, type letter and name.
    nm.start("nm", {"-D", "--defined-only", FENWA_APP_LIBRARY});
    QVERIFY(nm.waitForFinished());
    QCOMPARE(nm.exitCode(), 0);
    QStringList functions;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Only code symbols count: T for text, W for weak; data symbols and lines that do not
        // split into three fields are skipped.
        if (fields.size() == 3 && (fields[1] == "T" || fields[1] == "W"))
            functions << QString::fromLatin1(fields[2]);
    }
    QVERIFY(functions.contains("fenwa_view_controller_create"));
    // Exactly 19 exported functions, each with the fenwa_ prefix; exporting one more, or one
    // fewer, changes this count.
    QCOMPARE(functions.size(), 19);
    for (const QString &function : functions)
        QVERIFY2(function.startsWith("fenwa_"), qPrintable(function));
}

void TestEngineInterface::theLoaderRefusesWhatIsNotTheLibrary_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    // A bare file name would go through the dynamic loader's search path, so it is refused before
    // any open, with the same message as an empty path.
    QTest::newRow("a relative name, which would be searched for")
        << "libapp.so"
        << "the application library's location is unknown";
    QTest::newRow("nothing at all") << ""
                                    << "the application library's location is unknown";
    QTest::newRow("a file that does not exist") << "/nonexistent/libapp.so"
                                                << "cannot open";
    // A real shared library found at a Debian-style x86_64 path; it loads, but lacks the version
    // symbol the loader looks for first.
    QTest::newRow("another library") << "/lib/x86_64-linux-gnu/libz.so.1"
                                     << "lacks fenwa_engine_abi_version";
}

void TestEngineInterface::theLoaderRefusesWhatIsNotTheLibrary() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    EngineLibrary library(path);
    QVERIFY(!library.load());
    QVERIFY2(library.errorString().contains(error), qPrintable(library.errorString()));
    // A failed load leaves the function table empty rather than half filled.
    QVERIFY(library.api().fenwa_view_controller_create == nullptr);
}

void TestEngineInterface::aHostRunsTheApplicationAndReleasesIt() {
    const auto &api = m_library->api();
    // The library's ABI version must equal the header constant this test was built against.
    QCOMPARE(api.fenwa_engine_abi_version(), FENWA_ENGINE_ABI_VERSION);

    FenwaEngineProject project{};
    const char *argv[] = {"--demo-host", "127.0.0.196"};
    project.argc = 2;
    project.argv = argv;
    FenwaViewController *controller = api.fenwa_view_controller_create(800, 600, 0, &project);
    QVERIFY(controller);
    FenwaEngine *engine = api.fenwa_view_controller_get_engine(controller);
    FenwaView *view = api.fenwa_view_controller_get_view(controller);
    QVERIFY(engine && view);
    QVERIFY(api.fenwa_view_get_native_window(view) != 0);
    QPointer<QWindow> window = viewWindow(api, view);
    QVERIFY(window);
    QVERIFY(qobject_cast<QQuickWindow *>(window));
    // The view starts at the size asked for, and hidden.
    QCOMPARE(window->size(), QSize(800, 600)); // device pixels at ratio 1
    QVERIFY(!window->isVisible());

    // The same name gives the same registrar, which knows the view.
    FenwaPluginRegistrar *registrar = api.fenwa_engine_get_plugin_registrar(engine, "Probe");
    QCOMPARE(api.fenwa_engine_get_plugin_registrar(engine, "Probe"), registrar);
    QCOMPARE(api.fenwa_plugin_registrar_get_view(registrar), view);
    Probe probe;
    api.fenwa_plugin_registrar_set_release_callback(registrar, &Probe::release, &probe);
    api.fenwa_plugin_registrar_set_method_handler(registrar, "fenwa/probe", &Probe::handle, &probe);

    // The host's plug-ins, then a frame asked for: the application arranges
    // and shows the window through the window-management channel.
    registerNativePlugins(api, engine);
    FrameCounter counter;
    api.fenwa_engine_set_next_frame_callback(engine, &FrameCounter::count, &counter);
    api.fenwa_view_force_redraw(view);
    QTRY_VERIFY(window->isVisible());
    // Size, minimum and maximum all become 1040×786, whatever the 800×600 of creation, so the
    // application fixes the window's size.
    QTRY_COMPARE(window->size(), QSize(1040, 786));
    QTRY_COMPARE(window->maximumSize(), QSize(1040, 786));
    QCOMPARE(window->minimumSize(), QSize(1040, 786));
    QTRY_COMPARE(counter.frames, 1);

    // One frame, one call: later frames do not call again.
    for (int i = 0; i < 3; ++i) {
        api.fenwa_view_force_redraw(view);
        QTest::qWait(30);
    }
    QCOMPARE(counter.frames, 1);
    api.fenwa_engine_set_next_frame_callback(engine, &FrameCounter::count, &counter);
    api.fenwa_view_force_redraw(view);
    QTRY_COMPARE(counter.frames, 2);

    // The engine does not handle this top-level message and answers 0.
    QCOMPARE(api.fenwa_engine_handle_top_level_window_message(engine, 0, 0x001D, 0, 0, nullptr), 0);
    api.fenwa_engine_reload_system_fonts(engine);

    // Destruction calls the release callback of each registrar and takes the window down with it.
    api.fenwa_view_controller_destroy(controller);
    QCOMPARE(probe.released, 1);
    QVERIFY(window.isNull() || !windowExists(window));
    // A null controller is accepted and nothing happens.
    api.fenwa_view_controller_destroy(nullptr);
}

void TestEngineInterface::theHostWindowIsTitledAndShownByTheApplication() {
    // Opens the window titled, placed and sized as asked, but hidden; the application shows it
    // after its first frame, at its own fixed size and with focus.
    HostWindow host(m_library->api(), {});
    QVERIFY(host.open("KORVANE BRELVO", QPoint(10, 10), QSize(1280, 720)));
    QPointer<QWindow> window = host.window();
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("KORVANE BRELVO"));
    QCOMPARE(window->position(), QPoint(10, 10));
    QCOMPARE(window->size(), QSize(1280, 720));
    QVERIFY(!window->isVisible()); // until the application shows it

    bool drawn = false;
    host.afterNextFrame([&drawn] { drawn = true; });
    QTRY_VERIFY(drawn);
    QVERIFY(window->isVisible());
    QCOMPARE(window->size(), QSize(1040, 786));
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.data());

    host.close();
    QVERIFY(window.isNull() || !windowExists(window));
}

void TestEngineInterface::badRequestsGiveNothing() {
    const auto &api = m_library->api();
    // The warning is both expected and kept out of the log; the test fails if it is not emitted. A
    // zero width gives no controller.
    QTest::ignoreMessage(QtWarningMsg, "fenwa_view_controller_create: the view needs a size");
    QVERIFY(api.fenwa_view_controller_create(0, 600, 0, nullptr) == nullptr);
    QVERIFY(api.fenwa_view_controller_get_engine(nullptr) == nullptr);
    QVERIFY(api.fenwa_view_controller_get_view(nullptr) == nullptr);
    QCOMPARE(api.fenwa_view_get_native_window(nullptr), uintptr_t(0));
    QVERIFY(api.fenwa_engine_get_plugin_registrar(nullptr, "A") == nullptr);
    QVERIFY(api.fenwa_plugin_registrar_get_view(nullptr) == nullptr);
}

void TestEngineInterface::monitorDpi() {
    // The offscreen screen is a 96 DPI one; a point far off it counts for
    // the nearest screen.
    const auto &api = m_library->api();
    // The DPI comes back unsigned, hence 96u; a point far outside every screen takes the nearest
    // one's value.
    QCOMPARE(api.fenwa_engine_monitor_dpi(10, 10), 96u);
    QCOMPARE(api.fenwa_engine_monitor_dpi(-100000, 100000), 96u);
}

// The full QTEST_MAIN, not the guiless one of the journeys, because the views need a running GUI
// application in this process.
QTEST_MAIN(TestEngineInterface)
#include "tst_engine_interface.moc"
