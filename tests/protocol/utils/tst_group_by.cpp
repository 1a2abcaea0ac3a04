/*
 * Tests groupBy, which splits a list by a key taken from a member pointer or a callable. Keys keep
 * the order in which they are first seen, and each group keeps its elements in input order. The
 * result offers keys(), value() with an empty list for a missing key, contains(), size(), at()
 * returning a key and list pair, and iteration with structured bindings in the same order.
 */
#include "protocol/src/utils/group_by.h"

#include <QTest>

#include <optional>

namespace {

struct Item {
    QString room;
    int n;
    friend bool operator==(const Item &, const Item &) = default;
};

// Rooms first seen in the order Hall, Kitchen, Attic.
const QList<Item> items{
    {"Hall", 1}, {"Kitchen", 2}, {"Hall", 3}, {"Attic", 4}, {"Kitchen", 5}, {"Hall", 6},
};

} // namespace

class TestGroupBy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysInFirstSeenOrderElementsInInputOrder() {
        const auto groups = groupBy(items, &Item::room);
        QCOMPARE(groups.keys(), QStringList({"Hall", "Kitchen", "Attic"}));
        QCOMPARE(groups.value("Hall"), QList<Item>({{"Hall", 1}, {"Hall", 3}, {"Hall", 6}}));
        QCOMPARE(groups.value("Kitchen"), QList<Item>({{"Kitchen", 2}, {"Kitchen", 5}}));
        QCOMPARE(groups.value("Attic"), QList<Item>({{"Attic", 4}}));
        QVERIFY(!groups.contains("Cellar"));
        QVERIFY(groups.value("Cellar").isEmpty());

        QStringList iterated;
        // Each step yields the key and its member list, in first-seen order.
        for (const auto &[room, members] : groups)
            iterated << room + QString::number(members.size());
        QCOMPARE(iterated, QStringList({"Hall3", "Kitchen2", "Attic1"}));
    }

    // Keys without a qHash are searched instead of hashed; the result is the same.
    void keysWithoutHashGroupAlike() {
        const auto groups = groupBy(items, [](const Item &item) {
            // std::optional<QString> takes the searching path; nullopt still forms a group of its
            // own, third because Attic is first seen after Hall and Kitchen.
            return item.room == "Attic" ? std::nullopt : std::optional<QString>(item.room);
        });
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).first, std::optional<QString>("Hall"));
        QCOMPARE(groups.at(1).first, std::optional<QString>("Kitchen"));
        QCOMPARE(groups.at(2).first, std::optional<QString>());
        QCOMPARE(groups.at(0).second.size(), 3);
        QCOMPARE(groups.value(std::nullopt), QList<Item>({{"Attic", 4}}));
    }

    void emptyInputGivesNoGroups() {
        // Empty input gives no groups, here with an int key.
        const auto groups = groupBy(QList<Item>(), &Item::n);
        QVERIFY(groups.isEmpty());
        QCOMPARE(groups.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGroupBy)
#include "tst_group_by.moc"
