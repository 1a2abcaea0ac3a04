// A palette chosen while a screen is up reaches what is already drawn: the
// controls that take their colours by palette position follow the change at
// once, as those that take them by name do.

#include "control_window.h"

using namespace controls;

class TestPaletteFollow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coloursFollowAChangeOfPalette_data();
    void coloursFollowAChangeOfPalette();
};

void TestPaletteFollow::coloursFollowAChangeOfPalette_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("position");

    QTest::newRow("card name") << QByteArray("FunctionCard { }") << "functionCardName" << 21;
    QTest::newRow("card icon circle") << QByteArray("FunctionCardIcon { objectName: \"icon\" }")
                                      << "functionCardIconCircle" << 22;
}

void TestPaletteFollow::coloursFollowAChangeOfPalette() {
    QFETCH(QByteArray, control);
    QFETCH(QString, item);
    QFETCH(int, position);

    const AppPalette light = AppPalette::fromVariant(AppPaletteVariant::BrelvoLight);
    const AppPalette dark = AppPalette::fromVariant(AppPaletteVariant::BrelvoDark);
    QVERIFY(light.colour(position) != dark.colour(position));
    Stage stage;
    QVERIFY(stage.show("import QtQuick\nimport Fenwa\nItem {\n width: 400; height: 200\n " +
                           control + "\n}\n",
                       light));
    QQuickItem *found = stage.item(item);
    QVERIFY2(found, qPrintable(item));
    QCOMPARE(found->property("color").value<QColor>(), light.colour(position));

    stage.setPalette(dark);
    QTRY_COMPARE(found->property("color").value<QColor>(), dark.colour(position));
}

QTEST_MAIN(TestPaletteFollow)
#include "tst_palette_follow.moc"
