#pragma once

// What a journey needs to use the real host program as a person does: a
// private X display with a session bus and the accessibility bus on it, the
// program started there on a data folder of its own, its accessibility tree
// read from outside, and real pointer and keyboard input at its window.
//
// Controls are found in the accessibility tree (by role and name, as a
// screen reader finds them) and then clicked at their place on the screen
// with xdotool, so that the program gets the same events as from a mouse.
// Every wait is bounded and keeps the calling thread's event loop running.

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>

// QVERIFY2 that makes its message only when the statement failed: the tree
// of the moment (and, with FENWA_SCREENS_DIR set, a picture of the screen).
// Needs the journey's Desktop as `m_desktop`.
#define JOURNEY_VERIFY(statement)                                                                  \
    do {                                                                                           \
        if (!(statement))                                                                          \
            QFAIL(qPrintable(QStringLiteral(#statement "\n") + m_desktop.dump()));                 \
    } while (false)

// Waits up to `timeoutMs` for the statement to hold, then JOURNEY_VERIFY.
#define JOURNEY_TRY(statement, timeoutMs)                                                          \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return bool(statement); }, timeoutMs);                         \
        JOURNEY_VERIFY(statement);                                                                 \
    } while (false)

namespace journey {

// The program's command line for a journey: the demonstration unit at
// `demoHost`, and the broker, the cloud API and the status feed at
// `nowhere`, where nothing listens, so that a journey never leaves the
// machine.
QStringList hostArguments(const QString &demoHost, const QString &nowhere);

// One showing node of the accessibility tree.
struct Node {
    QString role; // as AT-SPI names it: "push button", "label", "slider", ...
    QString name;
    QString description;
    QRect rect; // on the screen
    QStringList states;
    std::optional<double> value; // a slider's

    QPoint centre() const { return rect.center(); }
    bool has(const QString &state) const { return states.contains(state); }
};

class Desktop {
public:
    // `display` is the X display number, one per journey program.
    explicit Desktop(int display);
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // Xvfb, a session bus, the accessibility bus and the tree reader.
    bool start();
    void stop();
    QString error() const { return m_error; }

    // The environment of a program on this desktop whose home is `home`:
    // the display, the buses, and every per-user folder inside `home`.
    QProcessEnvironment environment(const QString &home) const;

    // The showing nodes with that role (any when empty) and name (any when
    // null).
    QList<Node> find(const QString &role, const QString &name);
    // ... whose name contains `part`.
    QList<Node> findContaining(const QString &role, const QString &part);
    // The first such node, once it shows and stays put (nothing when the
    // time ran out).
    std::optional<Node> waitFor(const QString &role, const QString &name, int timeoutMs = 20000);
    bool showing(const QString &role, const QString &name) { return !find(role, name).isEmpty(); }
    // The status text of the card whose icon is named `name` (a card's
    // icon carries its name and, as its description, its status text);
    // empty when no such card shows.
    QString cardStatus(const QString &name);
    // The tree as indented text, for a failure's message (and, with
    // FENWA_SCREENS_DIR set, the screen as a picture there).
    QString dump();

    // Real input through the X server.
    bool click(QPoint at);
    // Waits for the node to show, then clicks its centre.
    bool click(const QString &role, const QString &name, int timeoutMs = 20000);
    bool press(QPoint at);
    bool moveTo(QPoint at);
    bool release();
    // Presses at `from`, holds still long enough to pick up what is there
    // (a card of a reorderable list), moves to `to` and lets go.
    bool drag(QPoint from, QPoint to);
    // Drags the slider's handle (found by the slider's `value` on its track)
    // until the slider says `value`, and lets go there, as a person does
    // who watches the percentage while dragging.
    bool slide(const Node &slider, double value);
    bool type(const QString &text);

    // Steps several journeys share; false, with the step and the tree of
    // the moment in error(), where one failed.
    // From the first screen: a local setup with the unit at `host` and its
    // one configuration, up to and including "Complete".
    bool setUpLocally(const QString &host);
    // From a room's page: the function's sheet (a click beside its icon),
    // its star, and the sheet closed again.
    bool makeFavourite(const QString &name);
    bool key(const QString &keys); // xdotool key names: "ctrl+a", "BackSpace"
    // The whole screen.
    QImage picture();

private:
    std::optional<QJsonObject> readerCommand(QJsonObject command, int timeoutMs = 15000);
    bool run(const QString &program, const QStringList &arguments, int timeoutMs = 10000);
    bool startProcess(QProcess &process, const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment);

    int m_display;
    QString m_displayName;
    QString m_error;
    QTemporaryDir m_dir;
    QString m_busAddress;
    QProcess m_xvfb;
    QProcess m_bus;
    QProcess m_accessibilityBus;
    QProcess m_reader;
    QByteArray m_pending;
    int m_nextId = 1;
    int m_dumps = 0;
};

// One run of the host program fenwa_3 on a desktop. The data folder lives
// as long as the Client, so that a second start finds what the first kept.
class Client {
public:
    Client();
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    QString home() const { return m_home.path(); }
    // Where the program keeps its store.
    QString dataFolder() const;

    // Starts the program with `arguments` and waits until its window shows
    // in the accessibility tree (which also says where it is: there is no
    // window manager, and every node's place is in screen coordinates).
    bool start(Desktop &desktop, const QStringList &arguments, int timeoutMs = 30000);
    // Closes it as a window manager would ask (SIGTERM) and waits.
    bool stop(int timeoutMs = 15000);
    // SIGKILL, as a crash or a power cut does.
    void kill();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    QString error() const { return m_error; }
    // What the program wrote on stderr and stdout so far.
    QByteArray output();

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_output;
    QString m_error;
};

// The window's frame as the accessibility tree names it.
inline const QString WindowTitle = QStringLiteral("KORVANE BRELVO");

} // namespace journey
