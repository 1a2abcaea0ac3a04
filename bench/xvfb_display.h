#pragma once

// A private Xvfb display for the benchmarks that draw: started on a free
// display number (Xvfb picks it and writes it back), stopped by its pid.

#include <QStandardPaths>
#include <QString>

#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

struct Platform {
    QString name;    // what the output says
    QString qpa;     // QT_QPA_PLATFORM
    QString display; // DISPLAY, for xcb
    pid_t xvfb = -1;
};

// A private Xvfb display; -1 pid when it cannot be started.
inline Platform startXvfb() {
    Platform platform;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return platform;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return platform;
    const std::string path = program.toStdString();
    const std::string fd = std::to_string(pipeFds[1]);
    const char *argv[] = {path.c_str(),   "-displayfd", fd.c_str(), "-screen",  "0",
                          "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, path.c_str(), &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return platform;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeFds[0]);
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return platform;
    }
    platform.xvfb = pid;
    platform.qpa = QStringLiteral("xcb");
    platform.display = u':' + QString::fromStdString(number);
    platform.name =
        QStringLiteral("xcb on a private Xvfb display %1 (1280x1024x24)").arg(platform.display);
    return platform;
}

inline void stopXvfb(Platform &platform) {
    if (platform.xvfb <= 0)
        return;
    ::kill(platform.xvfb, SIGTERM);
    ::waitpid(platform.xvfb, nullptr, 0);
    platform.xvfb = -1;
}
