// A second process for the store tests.
//   store_helper hold <dir> <box>        opens the box, puts "held" at key 0, prints
//                                        "open" and keeps the box until stdin closes
//   store_helper write <dir> <seed> <n>  opens box "crash", prints "ready", runs the
//                                        n operations of the seed, printing "ack <i>"
//                                        after each has completed

#include "persistence/store.h"
#include "store_crash_ops.h"
#include "store_test_support.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray &line) {
    const QByteArray out = line + '\n';
    if (::write(STDOUT_FILENO, out.constData(), size_t(out.size())) != out.size())
        std::_Exit(3);
}

int hold(const QString &dir, const QString &name) {
    Store store;
    store.init(dir);
    auto box = store.openBox(name);
    storetest::wait(box->put(0, "held"));
    say("open");
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    storetest::wait(box->close());
    return 0;
}

int write(const QString &dir, unsigned seed, int count) {
    Store store;
    store.init(dir);
    auto box = store.openBox(QStringLiteral("crash"));
    say("ready");
    const QList<crashops::Op> ops = crashops::ops(seed, count);
    for (int i = 0; i < ops.size(); ++i) {
        const crashops::Op &op = ops[i];
        switch (op.kind) {
        case crashops::Op::Put:
            storetest::wait(box->put(op.key, op.value));
            break;
        case crashops::Op::Delete:
            storetest::wait(box->deleteKey(op.key));
            break;
        case crashops::Op::Replace:
            storetest::wait(box->replaceAll(crashops::entriesOf(op.entries)));
            break;
        }
        say("ack " + QByteArray::number(i));
    }
    say("done");
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == u"hold")
            return hold(args[2], args[3]);
        if (args.size() == 5 && args[1] == u"write")
            return write(args[2], args[3].toUInt(), args[4].toInt());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "store_helper: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: store_helper hold <dir> <box> | write <dir> <seed> <n>\n");
    return 2;
}
