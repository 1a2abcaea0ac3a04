// Cold start of the host program to its first frame, next to the floor: a
// plain Qt Quick program that shows one rectangle (cold_start_floor). Not a
// Google Benchmark program: it starts both programs as new processes, one
// after the other, and prints a table.
//
//   bench_cold_start [--runs N] [--warm-up N] [--platform xvfb|offscreen]
//                    [--host FILE] [--floor FILE] [--stalls MS] [--shell]
//   bench_cold_start [--shell] --write-store DIR
//
// The second form only writes the store into DIR (as
// $XDG_DATA_HOME/Korvane/fenwa_3), for profiling one start by hand.
//
// --stalls MS times the host's event loop instead, from its first frame on
// for MS milliseconds (the host's --report-stalls), and prints the longest
// stall of each run, when it began and the most CPU time the event loop's
// thread used between two ticks; the floor is not run then.
//
// The store of the host is a large installation (large_installation.h): 20
// locations of 500 functions each, written once into a template and copied
// into the program's fresh per-user data folder before every run. The most
// recently used location is a local one at 127.0.0.77, where nothing
// listens, so the first route is "/main" and the connection that AppBloc
// starts is refused at once; every server address points at 127.0.0.66.
// With --shell the store holds only the main shell's location instead
// (shell_installation.h: 500 functions in 25 rooms, 24 favourites on the
// dashboard), at the same address, so that the first frame is the shell's
// with its cards.
//
// Each program runs with its own HOME and XDG folders (kept over the runs,
// so that caches are as warm as on a user's machine) under the same platform:
// a private Xvfb display when Xvfb is installed, else Qt's offscreen
// platform. Times run from just before the process is spawned to the frame
// lines it prints (linux/frame_report.h) and to its exit; resident memory is
// what the program reads from /proc/self/status when it reports the frame.
// The host is started with --exit-after-first-frame, which does not change
// what it shows.
#include "large_installation.h"
#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/location_repository.h"
#include "shell_installation.h"
#include "xvfb_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kRunTimeoutMs = 60000;
const char kUnreachableHost[] = "127.0.0.66";
const char kLastUsedLocationAddress[] = "127.0.0.77";

long long monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

template<class T>
void finish(QCoro::Task<T> task) {
    while (!task.isReady())
        QCoreApplication::processEvents();
}

// ---- The store ----

// The large installation as a user who last used a local location has it.
QList<Location> fixtureLocations(bool shell) {
    if (shell)
        return {shellinstallation::location(QString::fromLatin1(kLastUsedLocationAddress))};
    QList<Location> locations = largeinstallation::locations();
    auto last = std::max_element(
        locations.begin(), locations.end(),
        [](const Location &a, const Location &b) { return a.lastUsed < b.lastUsed; });
    last->cloudConnectionOptions.reset();
    last->localConnectionOptions =
        LocalConnectionOptions{QString::fromLatin1(kLastUsedLocationAddress),
                               QDateTime::fromMSecsSinceEpoch(1700000000000), QStringLiteral("1")};
    return locations;
}

void closeAll(const Boxes &boxes) {
    for (const auto &box : {boxes.cloudAccount, boxes.location, boxes.preferences, boxes.buildNo,
                            boxes.pincodes, boxes.statusMessages, boxes.cardIcon})
        finish(box->close());
}

int roomCount(const QList<VexoFunction> &functions) {
    QSet<QString> rooms;
    for (const VexoFunction &function : functions)
        rooms.insert(function.room);
    return int(rooms.size());
}

// Writes the store into `directory` and says what the program will find.
bool writeFixture(const QString &directory, bool shell, QString *summary) {
    if (!QDir().mkpath(directory))
        return false;
    {
        Store store;
        store.init(directory);
        const Boxes boxes = openBoxes(store);
        finish(LocationRepository(boxes.location).saveAll(fixtureLocations(shell)));
        closeAll(boxes);
    }
    Store store;
    store.init(directory);
    const Boxes boxes = openBoxes(store);
    const LocationRepository repository(boxes.location);
    const QList<Location> stored = repository.getAllAndSortViaLastUsed();
    const std::optional<Location> last = repository.getLastUsed();
    qsizetype functions = 0;
    for (const Location &location : stored)
        functions += location.functions.size();
    closeAll(boxes);
    if (!last)
        return false;
    *summary =
        QStringLiteral("%1 locations, %2 functions (%3 in %4 rooms and %5 favourites last "
                       "used), %6 kB; last used \"%7\" (local %8), first route /main")
            .arg(stored.size())
            .arg(functions)
            .arg(last->functions.size())
            .arg(roomCount(last->functions))
            .arg(last->favorites.size())
            .arg(QFileInfo(directory + QStringLiteral("/location.box")).size() / 1024)
            .arg(last->name, last->localConnectionOptions ? last->localConnectionOptions->ipAddress
                                                          : QStringLiteral("none"));
    return true;
}

bool copyDirectory(const QString &from, const QString &to) {
    QDir(to).removeRecursively();
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &file : QDir(from).entryInfoList(QDir::Files)) {
        if (!QFile::copy(file.filePath(), to + u'/' + file.fileName()))
            return false;
    }
    return true;
}

// ---- The platform ----

// ---- One run ----

struct Program {
    QString label;
    QString path;
    QStringList arguments;
    QString home;           // HOME and the XDG folders under it
    QString storeTemplate;  // copied into the data folder before each run; may be empty
    QString storeDirectory; // where the program opens its store
};

struct Run {
    bool ok = false;
    QString problem;
    double firstFrameMs = 0; // the first frame presented
    double rootFrameMs = 0;  // the first frame reported with the root view
    double exitMs = 0;
    long firstFrameRssKb = 0;
    long rootFrameRssKb = 0;
    int framesUntilRoot = 0;
    // With --stalls: the longest pause of the event loop after the first
    // frame, when it began (ms after that frame), and how many passed 50 ms.
    double longestStallMs = -1;
    double longestStallAtMs = 0;
    int stallsOver50 = 0;
    // The most CPU time the event loop's thread used between two ticks.
    double busiestCpuMs = 0;
};

std::vector<std::string> environmentFor(const Program &program, const Platform &platform) {
    static const char *const replaced[] = {
        "HOME=",           "XDG_DATA_HOME=",   "XDG_CONFIG_HOME=",
        "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=",
        "DISPLAY=",        "WAYLAND_DISPLAY="};
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const bool drop = std::any_of(std::begin(replaced), std::end(replaced), [&](const char *p) {
            return std::strncmp(*entry, p, std::strlen(p)) == 0;
        });
        if (!drop)
            environment.emplace_back(*entry);
    }
    const std::string home = program.home.toStdString();
    environment.push_back("HOME=" + home);
    environment.push_back("XDG_DATA_HOME=" + home + "/data");
    environment.push_back("XDG_CONFIG_HOME=" + home + "/config");
    environment.push_back("XDG_CACHE_HOME=" + home + "/cache");
    environment.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    environment.push_back("QT_QPA_PLATFORM=" + platform.qpa.toStdString());
    if (!platform.display.isEmpty())
        environment.push_back("DISPLAY=" + platform.display.toStdString());
    return environment;
}

double millisecondsSince(long long start, long long at) {
    return double(at - start) / 1e6;
}

Run runOnce(const Program &program, const Platform &platform) {
    Run run;
    if (!program.storeTemplate.isEmpty() &&
        !copyDirectory(program.storeTemplate, program.storeDirectory)) {
        run.problem = QStringLiteral("cannot copy the store");
        return run;
    }
    QDir().mkpath(program.home + QStringLiteral("/runtime"));
    QFile::setPermissions(program.home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const std::vector<std::string> environment = environmentFor(program, platform);
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string path = program.path.toStdString();
    std::vector<std::string> arguments{path};
    for (const QString &argument : program.arguments)
        arguments.push_back(argument.toStdString());
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string errors = (program.home + QStringLiteral("/stderr.log")).toStdString();

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.problem = QStringLiteral("no pipe");
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const long long start = monotonicNanoseconds();
    const int spawned =
        posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        run.problem = QStringLiteral("cannot start %1: %2")
                          .arg(program.path, QString::fromLocal8Bit(std::strerror(spawned)));
        return run;
    }

    std::string pending;
    bool sawFirst = false;
    bool sawRoot = false;
    const long long deadline = start + (long long)kRunTimeoutMs * 1000000LL;
    for (;;) {
        const long long left = (deadline - monotonicNanoseconds()) / 1000000LL;
        pollfd wait{out[0], POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, int(left)) <= 0) {
            ::kill(pid, SIGKILL);
            run.problem =
                QStringLiteral("no root-view frame within %1 s").arg(kRunTimeoutMs / 1000);
            break;
        }
        char buffer[512];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break; // the program closed its output: it is ending
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;
             pending.erase(0, end + 1)) {
            double longest = 0;
            double longestAt = 0;
            int over50 = 0;
            long long ticks = 0;
            double cpu = 0;
            if (std::sscanf(pending.c_str(), "stalls %lf %lf %d %lld %lf", &longest, &longestAt,
                            &over50, &ticks, &cpu) == 5) {
                run.longestStallMs = longest;
                run.longestStallAtMs = longestAt;
                run.stallsOver50 = over50;
                run.busiestCpuMs = cpu;
                continue;
            }
            int frame = 0;
            long long at = 0;
            long rss = 0;
            char view[16] = {};
            if (std::sscanf(pending.c_str(), "frame %d %lld %ld %15s", &frame, &at, &rss, view) !=
                4)
                continue;
            if (!sawFirst) {
                sawFirst = true;
                run.firstFrameMs = millisecondsSince(start, at);
                run.firstFrameRssKb = rss;
            }
            if (!sawRoot && std::strcmp(view, "root") == 0) {
                sawRoot = true;
                run.rootFrameMs = millisecondsSince(start, at);
                run.rootFrameRssKb = rss;
                run.framesUntilRoot = frame;
            }
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitMs = millisecondsSince(start, monotonicNanoseconds());
    if (run.problem.isEmpty() && !sawRoot)
        run.problem = QStringLiteral("ended without a root-view frame");
    if (run.problem.isEmpty() && program.arguments.contains(QStringLiteral("--report-stalls")) &&
        run.longestStallMs < 0)
        run.problem = QStringLiteral("ended without a stall report");
    if (run.problem.isEmpty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.problem = QStringLiteral("ended with status %1").arg(status);
    if (!run.problem.isEmpty())
        run.problem += QStringLiteral(" (its errors: %1)").arg(QString::fromStdString(errors));
    run.ok = run.problem.isEmpty();
    return run;
}

// ---- The table ----

struct Summary {
    double median = 0;
    double min = 0;
};

Summary summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    Summary s;
    if (n == 0)
        return s;
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    return s;
}

template<class Field>
Summary summarise(const std::vector<Run> &runs, Field field) {
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(double(field(run)));
    return summarise(values);
}

void printRow(const char *program, const char *what, Summary s, const char *unit) {
    std::printf("  %-16s %-28s %10.1f %10.1f %s\n", program, what, s.median, s.min, unit);
}

void usage() {
    std::fprintf(stderr, "usage: bench_cold_start [--runs N] [--warm-up N] "
                         "[--platform xvfb|offscreen] [--host FILE] [--floor FILE] "
                         "[--stalls MS] [--shell]\n"
                         "       bench_cold_start [--shell] --write-store DIR\n");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    int runs = 10;
    int warmUps = 1;
    int stallsMs = 0;
    bool shell = false;
    QString wanted;
    QString storeOnly;
#ifdef FENWA_HOST_PROGRAM
    QString hostPath = QStringLiteral(FENWA_HOST_PROGRAM);
#else
    QString hostPath;
#endif
#ifdef COLD_START_FLOOR_PROGRAM
    QString floorPath = QStringLiteral(COLD_START_FLOOR_PROGRAM);
#else
    QString floorPath;
#endif
    const QStringList arguments = application.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--runs") && hasValue)
            runs = arguments.at(++i).toInt();
        else if (argument == QLatin1String("--warm-up") && hasValue)
            warmUps = arguments.at(++i).toInt();
        else if (argument == QLatin1String("--platform") && hasValue)
            wanted = arguments.at(++i);
        else if (argument == QLatin1String("--host") && hasValue)
            hostPath = arguments.at(++i);
        else if (argument == QLatin1String("--floor") && hasValue)
            floorPath = arguments.at(++i);
        else if (argument == QLatin1String("--write-store") && hasValue)
            storeOnly = arguments.at(++i);
        else if (argument == QLatin1String("--stalls") && hasValue)
            stallsMs = arguments.at(++i).toInt();
        else if (argument == QLatin1String("--shell"))
            shell = true;
        else {
            usage();
            return 2;
        }
    }
    if (!storeOnly.isEmpty()) {
        QString fixture;
        if (!writeFixture(storeOnly, shell, &fixture)) {
            std::fprintf(stderr, "bench_cold_start: cannot write the store\n");
            return 1;
        }
        std::printf("store: %s\n", qPrintable(fixture));
        return 0;
    }
    if (runs < 1 || warmUps < 0 || stallsMs < 0 || hostPath.isEmpty() || floorPath.isEmpty() ||
        !(wanted.isEmpty() || wanted == QLatin1String("xvfb") ||
          wanted == QLatin1String("offscreen"))) {
        usage();
        return 2;
    }

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "bench_cold_start: no temporary directory\n");
        return 1;
    }
    const QString storeTemplate = work.filePath(QStringLiteral("store"));
    QString fixture;
    if (!writeFixture(storeTemplate, shell, &fixture)) {
        std::fprintf(stderr, "bench_cold_start: cannot write the store\n");
        return 1;
    }

    Platform platform;
    if (wanted != QLatin1String("offscreen")) {
        platform = startXvfb();
        if (platform.xvfb <= 0 && wanted == QLatin1String("xvfb")) {
            std::fprintf(stderr, "bench_cold_start: cannot start Xvfb\n");
            return 1;
        }
    }
    if (platform.xvfb <= 0) {
        platform.qpa = QStringLiteral("offscreen");
        platform.name = QStringLiteral("Qt's offscreen platform (no Xvfb)");
    }

    const QString unreachable = QString::fromLatin1(kUnreachableHost);
    Program floor{
        QStringLiteral("floor"), floorPath, {}, work.filePath(QStringLiteral("floor")), {}, {}};
    const QString hostHome = work.filePath(QStringLiteral("host"));
    Program host{QStringLiteral("fenwa_3"),
                 hostPath,
                 {QStringLiteral("--demo-host"), unreachable, QStringLiteral("--broker-host"),
                  unreachable, QStringLiteral("--cloud-api"),
                  QStringLiteral("https://%1:9/api").arg(unreachable),
                  QStringLiteral("--status-feed"),
                  QStringLiteral("https://%1:9/status.json").arg(unreachable)},
                 hostHome,
                 storeTemplate,
                 hostHome + QStringLiteral("/data/Korvane/fenwa_3")};
    if (stallsMs > 0)
        host.arguments += {QStringLiteral("--report-stalls"), QString::number(stallsMs)};
    else
        host.arguments.prepend(QStringLiteral("--exit-after-first-frame"));

    if (stallsMs > 0)
        std::printf("stalls of the event loop in the %d ms after the first frame: %d runs after "
                    "%d warm-up\n",
                    stallsMs, runs, warmUps);
    else
        std::printf("cold start to the first frame: %d runs of each after %d warm-up\n", runs,
                    warmUps);
    std::printf("platform: %s\n", qPrintable(platform.name));
    std::printf("store:    %s\n", qPrintable(fixture));
    std::printf("host:     %s\nfloor:    %s\n", qPrintable(hostPath), qPrintable(floorPath));
    std::fflush(stdout);

    std::vector<Run> floorRuns;
    std::vector<Run> hostRuns;
    int status = 0;
    for (int i = 0; i < warmUps + runs && status == 0; ++i) {
        // In turns, so that whatever else the machine does weighs on both.
        for (Program *program : {&floor, &host}) {
            if (stallsMs > 0 && program == &floor)
                continue;
            const Run run = runOnce(*program, platform);
            if (!run.ok) {
                std::fprintf(stderr, "bench_cold_start: %s: %s\n", qPrintable(program->label),
                             qPrintable(run.problem));
                status = 1;
                break;
            }
            if (i >= warmUps)
                (program == &floor ? floorRuns : hostRuns).push_back(run);
        }
    }
    stopXvfb(platform);
    if (status != 0)
        return status;

    if (stallsMs > 0) {
        std::printf("\n  %-4s %16s %16s %14s %18s %18s\n", "run", "longest stall", "began at",
                    "over 50 ms", "root-view frame", "CPU, busiest gap");
        for (size_t i = 0; i < hostRuns.size(); ++i) {
            const Run &r = hostRuns[i];
            std::printf("  %-4zu %13.1f ms %13.0f ms %14d %15.0f ms %15.1f ms\n", i + 1,
                        r.longestStallMs, r.longestStallAtMs, r.stallsOver50,
                        r.rootFrameMs - r.firstFrameMs, r.busiestCpuMs);
        }
        const auto longest = [](const Run &r) { return r.longestStallMs; };
        const auto cpu = [](const Run &r) { return r.busiestCpuMs; };
        std::printf("\n  %-16s %-28s %10s %10s\n", "program", "after the first frame", "median",
                    "min");
        printRow("fenwa_3", "longest stall", summarise(hostRuns, longest), "ms");
        printRow("fenwa_3", "CPU in the busiest gap", summarise(hostRuns, cpu), "ms");
        double worst = 0;
        for (const Run &r : hostRuns)
            worst = std::max(worst, r.longestStallMs);
        std::printf("  %-16s %-28s %10.1f ms (the worst run)\n", "fenwa_3", "longest stall", worst);
        return 0;
    }

    const auto first = [](const Run &r) { return r.firstFrameMs; };
    const auto root = [](const Run &r) { return r.rootFrameMs; };
    const auto exit = [](const Run &r) { return r.exitMs; };
    const auto rss = [](const Run &r) { return double(r.rootFrameRssKb) / 1024; };
    const auto firstRss = [](const Run &r) { return double(r.firstFrameRssKb) / 1024; };
    const auto frames = [](const Run &r) { return double(r.framesUntilRoot); };

    std::printf("\n  %-16s %-28s %10s %10s\n", "program", "from spawn to", "median", "min");
    printRow("floor", "first frame", summarise(floorRuns, first), "ms");
    printRow("floor", "exit", summarise(floorRuns, exit), "ms");
    printRow("floor", "RSS at first frame", summarise(floorRuns, rss), "MiB");
    printRow("fenwa_3", "first frame", summarise(hostRuns, first), "ms");
    printRow("fenwa_3", "first frame with root view", summarise(hostRuns, root), "ms");
    printRow("fenwa_3", "exit", summarise(hostRuns, exit), "ms");
    printRow("fenwa_3", "RSS at first frame", summarise(hostRuns, firstRss), "MiB");
    printRow("fenwa_3", "RSS at root-view frame", summarise(hostRuns, rss), "MiB");
    printRow("fenwa_3", "frames until root view", summarise(hostRuns, frames), "");

    const double floorMedian = summarise(floorRuns, first).median;
    const double hostMedian = summarise(hostRuns, root).median;
    const double ratio = floorMedian > 0 ? hostMedian / floorMedian : 0;
    std::printf("\nfenwa_3 / floor, median first frame with the root view: %.2fx (target: 2x)\n",
                ratio);
    std::printf("fenwa_3 / floor, median RSS: %.2fx\n",
                summarise(hostRuns, rss).median / std::max(1e-9, summarise(floorRuns, rss).median));
    return 0;
}
