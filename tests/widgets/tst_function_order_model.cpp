// The order of a function list's cards: one row per function id that
// follows its source with insertions, moves and removals (never a reset, so
// no card loses its delegate), a local move while a card is dragged, and the
// source's order again once the source changes. Also which stored card-icon
// paths a card may read at all.

#include "cards/card_icon_picture.h"
#include "cards/function_order_model.h"

#include "ui/model_changes.h"

#include <QAbstractListModel>
#include <QTest>

namespace {

constexpr int IdRole = Qt::UserRole + 7;

// Function ids as a list model, changed a step at a time.
class Source : public QAbstractListModel {
public:
    explicit Source(const QList<int> &ids)
        : m_ids(ids) {}

    void insert(int row, int id) {
        beginInsertRows({}, row, row);
        m_ids.insert(row, id);
        endInsertRows();
    }
    void remove(int row) {
        beginRemoveRows({}, row, row);
        m_ids.remove(row);
        endRemoveRows();
    }
    // QList::move's meaning of `to`.
    void move(int from, int to) {
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        m_ids.move(from, to);
        endMoveRows();
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_ids.size());
    }
    QVariant data(const QModelIndex &index, int role) const override {
        return role == IdRole ? QVariant(m_ids.value(index.row())) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override {
        return {{IdRole, QByteArrayLiteral("functionId")}};
    }

private:
    QList<int> m_ids;
};

} // namespace

class TestFunctionOrderModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheSourceStepByStep();
    void localMoveHoldsUntilTheSourceChanges();
    void moveRefusesRowsOutOfRange_data();
    void moveRefusesRowsOutOfRange();
    void cardIconPathsStayInsideTheBundle_data();
    void cardIconPathsStayInsideTheBundle();
};

void TestFunctionOrderModel::followsTheSourceStepByStep() {
    Source source({11, 22, 33});
    FunctionOrderModel order;
    order.setSource(&source);
    QCOMPARE(order.ids(), (QList<int>{11, 22, 33}));
    QCOMPARE(order.roleNames().value(FunctionOrderModel::FunctionIdRole), "functionId");

    uitest::ModelChanges changes(order);
    source.insert(1, 44);
    QCOMPARE(order.ids(), (QList<int>{11, 44, 22, 33}));
    source.remove(0);
    QCOMPARE(order.ids(), (QList<int>{44, 22, 33}));
    source.move(2, 0);
    QCOMPARE(order.ids(), (QList<int>{33, 44, 22}));
    QCOMPARE(changes.take(),
             (QStringList{QStringLiteral("insert 1-1"), QStringLiteral("remove 0-0"),
                          QStringLiteral("move 2-2 to 0")}));

    // A new source is reached the same way.
    Source other({22, 55});
    order.setSource(&other);
    QCOMPARE(order.ids(), (QList<int>{22, 55}));
    QVERIFY(!changes.lines().contains(QStringLiteral("reset")));
    order.setSource(nullptr);
    QCOMPARE(order.count(), 0);
}

void TestFunctionOrderModel::localMoveHoldsUntilTheSourceChanges() {
    Source source({1, 2, 3, 4});
    FunctionOrderModel order;
    order.setSource(&source);
    uitest::ModelChanges changes(order);

    // Forwards and backwards, as a dragged card passes its neighbours.
    QVERIFY(order.move(0, 1));
    QVERIFY(order.move(1, 2));
    QVERIFY(order.move(2, 1));
    QVERIFY(order.move(1, 2));
    QCOMPARE(order.ids(), (QList<int>{2, 3, 1, 4}));
    QCOMPARE(changes.take(),
             (QStringList{QStringLiteral("move 0-0 to 2"), QStringLiteral("move 1-1 to 3"),
                          QStringLiteral("move 2-2 to 1"), QStringLiteral("move 1-1 to 3")}));

    // The owner stores the dropped order: nothing moves again.
    source.move(0, 2);
    QCOMPARE(order.ids(), (QList<int>{2, 3, 1, 4}));
    QCOMPARE(changes.take(), QStringList());

    // A drop the owner does not take up lasts until the source changes.
    QVERIFY(order.move(3, 0));
    changes.take();
    source.insert(4, 5);
    QCOMPARE(order.ids(), (QList<int>{2, 3, 1, 4, 5}));
    QVERIFY(!changes.lines().contains(QStringLiteral("reset")));
}

void TestFunctionOrderModel::moveRefusesRowsOutOfRange_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("from before the start") << -1 << 0;
    QTest::newRow("to past the end") << 0 << 3;
    QTest::newRow("from past the end") << 3 << 1;
}

void TestFunctionOrderModel::moveRefusesRowsOutOfRange() {
    QFETCH(int, from);
    QFETCH(int, to);
    Source source({1, 2, 3});
    FunctionOrderModel order;
    order.setSource(&source);
    QVERIFY(!order.move(from, to));
    QCOMPARE(order.ids(), (QList<int>{1, 2, 3}));
}

void TestFunctionOrderModel::cardIconPathsStayInsideTheBundle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("a card icon") << QStringLiteral("2-Lights/bulb-on.svg") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("parent folder") << QStringLiteral("../../secret.svg") << false;
    QTest::newRow("parent inside") << QStringLiteral("2-Lights/../../x.svg") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/icon.svg") << false;
    QTest::newRow("drive or scheme") << QStringLiteral("C:/icon.svg") << false;
    QTest::newRow("back slashes") << QStringLiteral("2-Lights\\..\\x.svg") << false;
    QTest::newRow("empty segment") << QStringLiteral("2-Lights//bulb-on.svg") << false;
    QTest::newRow("not a drawing") << QStringLiteral("2-Lights/bulb-on.png") << false;
}

void TestFunctionOrderModel::cardIconPathsStayInsideTheBundle() {
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(CardIconPicture::isSafePath(path), safe);
}

QTEST_MAIN(TestFunctionOrderModel)
#include "tst_function_order_model.moc"
