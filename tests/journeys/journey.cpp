/*
 * Runs the fenwa_3 program on a private, headless X desktop and drives it the way a user would,
 * for end-to-end journeys. Desktop::start brings up Xvfb, a session bus of its own, the
 * accessibility bus launcher and a Python reader that answers JSON commands about the
 * accessibility tree, one line each way. After that the screen is read through find, waitFor and
 * dump, and worked through xdotool and import via run. Client starts the program in a temporary
 * home with the environment Desktop gives it, so Desktop::start must have succeeded first. Both
 * classes keep the text of their last failure in m_error.
 */
#include "journey.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace journey {

// Only the demo host comes from the caller. The broker, the cloud API and the status feed all
// point at `nowhere`, with both URLs on port 9.
QStringList hostArguments(const QString &demoHost, const QString &nowhere) {
    return {
        QStringLiteral("--demo-host"),   demoHost,
        QStringLiteral("--broker-host"), nowhere,
        QStringLiteral("--cloud-api"),   QStringLiteral("https://%1:9/api").arg(nowhere),
        QStringLiteral("--status-feed"), QStringLiteral("https://%1:9/brelvo.json").arg(nowhere)};
}

namespace {

// Waits for one more line (or the end) of `process`, keeping the event loop
// running; false when the time ran out.
bool waitForOutput(QProcess &process, const QDeadlineTimer &deadline) {
    // A true result only means the loop ran. The caller checks canReadLine again and calls back,
    // and once the deadline has passed or the process has ended the next call returns false.
    if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
        return false;
    // A nested loop keeps the process's signals and the test's other events handled while waiting.
    // New output, the process ending or the deadline each end it.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
    loop.exec();
    return true;
}

// Asks first with terminate(), which is SIGTERM on Linux, and kills only after graceMs. It then
// waits up to 5 s more for the end.
void stopProcess(QProcess &process, int graceMs = 5000) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Turns one item of a reader reply into a Node. Absent keys give empty texts and a zero rect.
// value is set only when the item carries a number, so a caller can tell a missing value from 0.
Node nodeOf(const QJsonObject &item) {
    Node node;
    node.role = item.value(QStringLiteral("role")).toString();
    node.name = item.value(QStringLiteral("name")).toString();
    node.description = item.value(QStringLiteral("description")).toString();
    node.rect =
        QRect(item.value(QStringLiteral("x")).toInt(), item.value(QStringLiteral("y")).toInt(),
              item.value(QStringLiteral("w")).toInt(), item.value(QStringLiteral("h")).toInt());
    const QJsonValue value = item.value(QStringLiteral("value"));
    if (value.isDouble())
        node.value = value.toDouble();
    for (const QJsonValue &state : item.value(QStringLiteral("states")).toArray())
        node.states.append(state.toString());
    return node;
}

} // namespace

Desktop::Desktop(int display)
    : m_display(display)
    , m_displayName(QStringLiteral(":%1").arg(display)) {}

Desktop::~Desktop() {
    // Stops every helper process, however far start got.
    stop();
}

bool Desktop::startProcess(QProcess &process, const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &environment) {
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Waits up to 10 s. On failure m_error names the program and Qt's reason.
    if (!process.waitForStarted(10000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program, process.errorString());
        return false;
    }
    return true;
}

bool Desktop::start() {
    // Every tool is checked before anything starts, so a missing package fails with one message
    // and leaves no half-built desktop.
    for (const char *program : {"Xvfb", "xdotool", "import", "dbus-daemon"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            m_error = QStringLiteral("%1 is needed (scripts/packages.txt)").arg(program);
            return false;
        }
    }
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(launcher) || !QFile::exists(python)) {
        m_error =
            QStringLiteral("at-spi2-core and Debian's python3 are needed (scripts/packages.txt)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Owner-only access. The folder is also XDG_RUNTIME_DIR for every process given this desktop's
    // environment, and the session bus puts its socket here.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A display left over by a crashed run is in the way: the program would
    // draw there, not on ours.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display);
    if (QFile::exists(socket)) {
        m_error = QStringLiteral("the X display %1 is in use (%2)").arg(m_displayName, socket);
        return false;
    }
    m_xvfb.setStandardOutputFile(QProcess::nullDevice());
    m_xvfb.setStandardErrorFile(m_dir.filePath(QStringLiteral("xvfb.log")));
    // A 1280x900 screen at 24 bits, with no TCP listener. -noreset keeps the server up when its
    // last client disconnects.
    if (!startProcess(m_xvfb, QStringLiteral("Xvfb"),
                      {m_displayName, QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset")},
                      QProcessEnvironment::systemEnvironment()))
        return false;
    // Xvfb is ready once its socket exists. An exit also ends the wait with success, so the state
    // is checked a second time.
    if (!QTest::qWaitFor(
            [&] { return QFile::exists(socket) || m_xvfb.state() == QProcess::NotRunning; },
            15000) ||
        m_xvfb.state() == QProcess::NotRunning) {
        QFile log(m_dir.filePath(QStringLiteral("xvfb.log")));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("Xvfb did not start on %1: %2")
                      .arg(m_displayName, QString::fromLocal8Bit(log.readAll()).trimmed());
        return false;
    }

    // A session bus of our own: it prints its address once it listens.
    m_bus.setStandardErrorFile(QProcess::nullDevice());
    if (!startProcess(m_bus, QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nosyslog"), QStringLiteral("--print-address=1"),
                       QStringLiteral("--address=unix:dir=") + m_dir.path()},
                      QProcessEnvironment::systemEnvironment()))
        return false;
    const QDeadlineTimer busDeadline(15000);
    // dbus-daemon prints its address on standard output (fd 1). The loop ends when a line is there
    // or waitForOutput gives up.
    while (!m_bus.canReadLine() && waitForOutput(m_bus, busDeadline)) {
    }
    m_busAddress = QString::fromLatin1(m_bus.readLine().trimmed());
    if (m_busAddress.isEmpty()) {
        m_error = QStringLiteral("the session bus did not start");
        return false;
    }

    // The accessibility bus, announced on the session bus; the registry
    // daemon starts on it when the first application joins.
    const QProcessEnvironment environment = this->environment(m_dir.path());
    // Announced on the session bus only: with a display the launcher also
    // writes the address on the X root window, and a Qt program that finds
    // both joins twice, racing its own names.
    QProcessEnvironment launcherEnvironment = environment;
    launcherEnvironment.remove(QStringLiteral("DISPLAY"));
    m_accessibilityBus.setStandardOutputFile(QProcess::nullDevice());
    m_accessibilityBus.setStandardErrorFile(QProcess::nullDevice());
    if (!startProcess(m_accessibilityBus, launcher, {QStringLiteral("--launch-immediately")},
                      launcherEnvironment))
        return false;

    m_reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The reader's standard error goes to the test's own; its standard output carries one JSON
    // object per line.
    if (!startProcess(m_reader, python,
                      {QStringLiteral(FENWA_JOURNEYS_DIR "/atspi_reader.py"),
                       QStringLiteral("--app"), QStringLiteral("fenwa_3")},
                      environment))
        return false;
    const QDeadlineTimer deadline(20000);
    while (!m_reader.canReadLine() && waitForOutput(m_reader, deadline)) {
    }
    // The reader's first line must be a ready event. Anything else, including no line within 20 s,
    // fails the start.
    const QJsonObject ready = QJsonDocument::fromJson(m_reader.readLine()).object();
    if (ready.value(QStringLiteral("event")).toString() != QLatin1String("ready")) {
        m_error = QStringLiteral("the accessibility reader did not start");
        return false;
    }
    return true;
}

void Desktop::stop() {
    if (m_reader.state() != QProcess::NotRunning) {
        // A quit command lets the reader end by itself, and closing the channel ends its input.
        // After 3 s it is stopped by force.
        m_reader.write("{\"cmd\":\"quit\"}\n");
        m_reader.closeWriteChannel();
        if (!m_reader.waitForFinished(3000))
            stopProcess(m_reader);
    }
    // The rest stop in the reverse of their start order, with the display last.
    stopProcess(m_accessibilityBus);
    stopProcess(m_bus);
    stopProcess(m_xvfb);
}

// Builds the environment for programs that join this desktop: its display through xcb, its session
// bus, and home and XDG folders under `home`. It copies m_busAddress, so it is only useful after
// start has read the address. AT_SPI_BUS_ADDRESS is removed so the accessibility bus is looked up
// on the session bus. The Qt variables turn accessibility on.
QProcessEnvironment Desktop::environment(const QString &home) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    return environment;
}

// Sends one JSON command with a fresh id and waits up to timeoutMs for the reply with that id. A
// reply whose ok is false puts its error text in m_error. Either failure gives nullopt, and only
// whole lines are parsed.
std::optional<QJsonObject> Desktop::readerCommand(QJsonObject command, int timeoutMs) {
    if (m_reader.state() != QProcess::Running) {
        m_error = QStringLiteral("the accessibility reader is not running");
        return std::nullopt;
    }
    // Ids only grow, so a late answer to an earlier command does not match this one.
    const int id = m_nextId++;
    command[QStringLiteral("id")] = id;
    m_reader.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (m_reader.canReadLine()) {
            const QJsonObject reply = QJsonDocument::fromJson(m_reader.readLine()).object();
            // Answers of commands that timed out earlier are skipped.
            if (reply.value(QStringLiteral("id")).toInt() != id)
                continue;
            if (!reply.value(QStringLiteral("ok")).toBool()) {
                m_error = reply.value(QStringLiteral("error")).toString();
                return std::nullopt;
            }
            return reply;
        }
        if (!waitForOutput(m_reader, deadline)) {
            m_error = QStringLiteral("no answer from the accessibility reader");
            return std::nullopt;
        }
    }
}

QList<Node> Desktop::find(const QString &role, const QString &name) {
    QJsonObject command{{"cmd", "find"}};
    // A null name leaves the name out and matches any name; an empty but non-null name is still
    // sent.
    if (!name.isNull())
        command[QStringLiteral("name")] = name;
    if (!role.isEmpty())
        command[QStringLiteral("role")] = role;
    // A failed command gives an empty list, with the reason in m_error.
    QList<Node> nodes;
    if (const auto reply = readerCommand(command))
        for (const QJsonValue &item : reply->value(QStringLiteral("items")).toArray())
            nodes.append(nodeOf(item.toObject()));
    return nodes;
}

QList<Node> Desktop::findContaining(const QString &role, const QString &part) {
    // Like find, except that `part` is always sent under contains and no name is sent.
    QJsonObject command{{"cmd", "find"}, {"contains", part}};
    if (!role.isEmpty())
        command[QStringLiteral("role")] = role;
    QList<Node> nodes;
    if (const auto reply = readerCommand(command))
        for (const QJsonValue &item : reply->value(QStringLiteral("items")).toArray())
            nodes.append(nodeOf(item.toObject()));
    return nodes;
}

std::optional<Node> Desktop::waitFor(const QString &role, const QString &name, int timeoutMs) {
    // Polls every 100 ms until the first node with a size reports the same rect twice in a row, or
    // the deadline passes. No node is returned on the first poll: a rect at 0,0 of 100x40 is
    // stored, and only a second poll with that rect returns it.
    const QDeadlineTimer deadline(timeoutMs);
    std::optional<QRect> before;
    for (;;) {
        const QList<Node> nodes = find(role, name);
        // A node that is still being laid out has no size yet, and one on a
        // page that slides in moves: it counts once it stays put.
        for (const Node &node : nodes) {
            if (node.rect.width() <= 0 || node.rect.height() <= 0)
                continue;
            if (before == node.rect)
                return node;
            before = node.rect;
            // Only the first node with a size is looked at. If it moved, the next poll compares
            // against its new rect.
            break;
        }
        // Checked after the poll, so even a zero timeout polls once.
        if (deadline.hasExpired())
            return std::nullopt;
        QTest::qWait(100);
    }
}

QString Desktop::cardStatus(const QString &name) {
    // The description of the first push button with that name, empty when none shows or the reader
    // fails.
    const QList<Node> icons = find(QStringLiteral("push button"), name);
    return icons.isEmpty() ? QString() : icons.first().description;
}

QString Desktop::dump() {
    // With FENWA_SCREENS_DIR set, the screen of the moment is kept too.
    const QString keep = qEnvironmentVariable("FENWA_SCREENS_DIR");
    // Pictures are numbered per Desktop, for example <application name>-1.png and then -2.png, and
    // each is taken before the reader's dump.
    if (!keep.isEmpty() && QDir().mkpath(keep))
        picture().save(QStringLiteral("%1/%2-%3.png")
                           .arg(keep, QCoreApplication::applicationName())
                           .arg(++m_dumps));
    const auto reply = readerCommand({{"cmd", "dump"}}, 60000);
    // On failure the error text is returned in place of the dump.
    return reply ? reply->value(QStringLiteral("dump")).toString() : m_error;
}

// Runs a helper on this display only: the environment adds DISPLAY but not the bus or
// accessibility settings. Standard output is dropped and standard error is forwarded. The result
// is true only for a normal exit with code 0, and m_error is left alone.
bool Desktop::run(const QString &program, const QStringList &arguments, int timeoutMs) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Keeps the event loop running: the peers' records arrive meanwhile.
    if (!process.waitForStarted(5000))
        return false;
    // A helper that runs past timeoutMs is killed and counts as a failure.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool Desktop::click(QPoint at) {
    // Button 1 is the left button; the move and the click are one xdotool call.
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool Desktop::click(const QString &role, const QString &name, int timeoutMs) {
    const std::optional<Node> node = waitFor(role, name, timeoutMs);
    if (!node) {
        m_error = QStringLiteral("no %1 '%2' showed").arg(role, name);
        return false;
    }
    return click(node->centre());
}

bool Desktop::press(QPoint at) {
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("mousedown"), QStringLiteral("1")});
}

bool Desktop::moveTo(QPoint at) {
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

bool Desktop::release() {
    return run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool Desktop::drag(QPoint from, QPoint to) {
    if (!press(from))
        return false;
    // A long press picks a card up after half a second; the hold is part
    // of the gesture, not a wait for the program.
    QTest::qWait(900);
    // Twelve steps, 40 ms apart. For example, from (0,0) to (120,60) the first step goes to
    // (10,5). A failed move ends the motion early, but the button is still released.
    constexpr int Steps = 12;
    for (int step = 1; step <= Steps; ++step) {
        if (!moveTo(from + (to - from) * step / Steps))
            break;
        QTest::qWait(40);
    }
    QTest::qWait(200);
    return release();
}

// Moves a slider to `value` percent. It presses at the handle's current value, moves to the target
// and corrects one pixel at a time from the value the reader reports.
bool Desktop::slide(const Node &slider, double value) {
    if (!slider.value) {
        m_error = QStringLiteral("the slider tells no value");
        return false;
    }
    // The track of a slider of the Basic style: its padding (6) and half
    // its handle (10) in from either end, 0 to 100.
    const double left = slider.rect.left() + 16;
    const double width = slider.rect.width() - 32;
    const int y = slider.centre().y();
    // For example, a rect at left 100 with width 232 gives a track from 116 over 200 pixels, so 50
    // maps to x 216.
    auto xOf = [&](double v) { return int(std::lround(left + v / 100 * width)); };
    // Pressing at the handle's current value grabs it where it stands.
    if (!press({xOf(*slider.value), y}))
        return false;
    int x = xOf(value);
    // Half a percent either way reads as the same percentage on screen.
    bool there = false;
    for (int attempt = 0; attempt < 8 && !there; ++attempt) {
        if (!moveTo({x, y}))
            break;
        const QDeadlineTimer settle(5000);
        std::optional<double> now;
        // The value follows the pointer once the program has the motion.
        while (!settle.hasExpired()) {
            // The slider is found again by role, name and the same rect, since another slider may
            // share its name.
            const QList<Node> sliders = find(slider.role, slider.name);
            for (const Node &node : sliders)
                if (node.rect == slider.rect)
                    now = node.value;
            // Waits until the reported value is within one percent of the pointer's place on the
            // track, so a value from before the move is not taken as the result.
            if (now && std::abs(*now - (x - left) / width * 100) < 1.0)
                break;
            QTest::qWait(50);
        }
        // No reading within 5 s ends the attempts; the button is still released.
        if (!now)
            break;
        there = std::abs(*now - value) < 0.5;
        if (!there)
            x += (value > *now) ? 1 : -1;
    }
    if (!release())
        return false;
    if (!there)
        m_error = QStringLiteral("the slider did not reach %1").arg(value);
    return there;
}

bool Desktop::type(const QString &text) {
    // Twenty milliseconds between keys, with 30 s for the whole text.
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text},
               30000);
}

bool Desktop::key(const QString &keys) {
    return run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

bool Desktop::setUpLocally(const QString &host) {
    // Each failure keeps the step's name plus the accessibility dump, in place of the error of the
    // call that failed.
    const auto failed = [this](const QString &step) {
        m_error = step + QLatin1Char('\n') + dump();
        return false;
    };
    if (!click(QStringLiteral("push button"), QStringLiteral("Next")))
        return failed(QStringLiteral("no Next on the first screen"));
    if (!click(QStringLiteral("push button"), QStringLiteral("I have a local installation.")))
        return failed(QStringLiteral("no local installation choice"));
    // The first text field with a size, whatever its name.
    const std::optional<Node> field = waitFor(QStringLiteral("text"), QString());
    if (!field)
        return failed(QStringLiteral("no address field"));
    // The click focuses the field and ctrl+a selects its text, so the typed host replaces whatever
    // was there.
    if (!click(field->centre()) || !key(QStringLiteral("ctrl+a")) || !type(host))
        return failed(QStringLiteral("the address could not be typed"));
    if (!click(QStringLiteral("push button"), QStringLiteral("Connect")))
        return failed(QStringLiteral("no Connect"));
    // Complete gets 30 s instead of the default wait.
    if (!click(QStringLiteral("push button"), QStringLiteral("Complete"), 30000))
        return failed(QStringLiteral("no Complete"));
    return true;
}

bool Desktop::makeFavourite(const QString &name) {
    const auto failed = [this](const QString &step) {
        m_error = step + QLatin1Char('\n') + dump();
        return false;
    };
    const std::optional<Node> icon = waitFor(QStringLiteral("push button"), name);
    if (!icon)
        return failed(QStringLiteral("no card named ") + name);
    // The click lands 100 pixels right of the icon's centre, on the card, to open the sheet that
    // holds Favourite.
    if (!click(icon->centre() + QPoint(100, 0)))
        return failed(QStringLiteral("the card could not be clicked"));
    if (!click(QStringLiteral("push button"), QStringLiteral("Favourite")))
        return failed(QStringLiteral("no Favourite in the sheet"));
    if (!key(QStringLiteral("Escape")))
        return failed(QStringLiteral("Escape could not be pressed"));
    // The sheet counts as closed once no Favourite button shows, within 10 s.
    if (!QTest::qWaitFor(
            [this] { return !showing(QStringLiteral("push button"), QStringLiteral("Favourite")); },
            10000))
        return failed(QStringLiteral("the sheet stayed open"));
    return true;
}

QImage Desktop::picture() {
    const QString file = m_dir.filePath(QStringLiteral("screen.png"));
    // Removed first, so a failed capture cannot return an earlier screen.
    QFile::remove(file);
    // Captures the whole root window; the result is an empty image on failure.
    if (!run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
        return {};
    return QImage(file);
}

Client::Client() {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Output is gathered as it arrives. The connection's context is m_process, so it ends with it.
    QObject::connect(&m_process, &QProcess::readyRead, &m_process,
                     [this] { m_output += m_process.readAll(); });
}

Client::~Client() {
    stop(5000);
}

QString Client::dataFolder() const {
    // Lies under the home's data folder, which environment sets as XDG_DATA_HOME.
    return m_home.filePath(QStringLiteral("data/Korvane/fenwa_3"));
}

bool Client::start(Desktop &desktop, const QStringList &arguments, int timeoutMs) {
    m_error.clear();
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no temporary home folder");
        return false;
    }
    for (const char *folder : {"data", "config", "cache"})
        QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
    m_process.setProcessEnvironment(desktop.environment(m_home.path()));
    // Now and then (more often on a loaded machine) the program joins the
    // accessibility bus in a way that leaves the first screen's buttons
    // without names for good; it is started again then, as it has done
    // nothing yet.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Output from a failed attempt is dropped.
        m_output.clear();
        m_process.start(QStringLiteral(FENWA_HOST_PROGRAM), arguments);
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("fenwa_3 did not start: ") + m_process.errorString();
            return false;
        }
        // The window is in the tree once the program has joined the bus.
        if (!desktop.waitFor(QStringLiteral("frame"), WindowTitle, timeoutMs)) {
            // A missing window fails at once, with no further attempt.
            m_error = QStringLiteral("no window showed: ") + desktop.error() + u'\n' +
                      QString::fromLocal8Bit(output());
            return false;
        }
        // A push button with a non-empty name within 15 s counts as a good start.
        const bool named = QTest::qWaitFor(
            [&] {
                const QList<Node> buttons = desktop.find(QStringLiteral("push button"), QString());
                return std::any_of(buttons.cbegin(), buttons.cend(),
                                   [](const Node &button) { return !button.name.isEmpty(); });
            },
            15000);
        if (named)
            return true;
        std::fprintf(stderr,
                     "journey: fenwa_3's buttons have no accessible names; started again\n");
        kill();
    }
    // All three attempts ended without named buttons.
    m_error = QStringLiteral("fenwa_3's buttons never had accessible names:\n") + desktop.dump();
    return false;
}

// Returns true when the program was not running. After SIGTERM only a normal exit counts, whatever
// its exit code. Past timeoutMs the program is killed and m_error says so.
bool Client::stop(int timeoutMs) {
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.terminate();
    if (m_process.waitForFinished(timeoutMs))
        return m_process.exitStatus() == QProcess::NormalExit;
    m_process.kill();
    m_process.waitForFinished(5000);
    m_error = QStringLiteral("fenwa_3 did not end on SIGTERM");
    return false;
}

void Client::kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // No grace period, unlike stop.
    m_process.kill();
    m_process.waitForFinished(5000);
}

QByteArray Client::output() {
    // Picks up bytes readyRead has not delivered yet. The result is all output since the last
    // start attempt.
    m_output += m_process.readAll();
    return m_output;
}

} // namespace journey
