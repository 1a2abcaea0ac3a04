// The position of a row of camera pages: where it starts, what the arrows,
// a swipe and a reset do, and a list that gets shorter under it.

#include "modules/main/cameras/camera_carousel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCameraCarousel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void shorterListKeepsTheLastCamera();
};

// Each row starts a fresh carousel of count pages at start; positions holds one entry more than
// there are steps. For the first row, the start is 2 of 4 pages. The steps then give n→3, then n
// stays at 3 (the last page), then p→2, then r→0.
void TestCameraCarousel::moves_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    // p: previous, n: next, r: reset, s<k>: swiped to page k
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("positions"); // the start, then after each step

    QTest::newRow("opened on the third camera") << 4 << 2 << u"nnpr"_s << QList<int>{2, 3, 3, 2, 0};
    QTest::newRow("previous on the first camera does nothing")
        << 3 << 0 << u"pn"_s << QList<int>{0, 0, 1};
    // A start past the end is clamped to the last page (7 becomes 2 of 3), and a next from there
    // stays at 2.
    QTest::newRow("a start beyond the last camera") << 3 << 7 << u"n"_s << QList<int>{2, 2};
    QTest::newRow("a negative start") << 3 << -1 << u"p"_s << QList<int>{0, 0};
    // s9 is clamped to the last page, 2. s0 goes to 0 and s2 back to 2, so every swipe here moves
    // the index.
    QTest::newRow("swipes stay in range") << 3 << 1 << u"s9s0s2"_s << QList<int>{1, 2, 0, 2};
    // With no pages every position is 0, and the arrow checks after the loop compare against count
    // - 1 = -1, so neither arrow may be enabled.
    QTest::newRow("no cameras") << 0 << 2 << u"npr"_s << QList<int>{0, 0, 0, 0};
}

void TestCameraCarousel::moves() {
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QString, steps);
    QFETCH(QList<int>, positions);
    CameraCarousel carousel(count, start);
    // The spy is made after construction, so a clamped start is never counted as a move.
    QSignalSpy moved(&carousel, &CameraCarousel::indexChanged);
    QList<int> seen{carousel.index()};
    int expectedSignals = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const int before = carousel.index();
        switch (steps[i].unicode()) {
        case u'p':
            carousel.previous();
            break;
        case u'n':
            carousel.next();
            break;
        case u'r':
            carousel.reset();
            break;
        case u's':
            // The digit after 's' is taken here by advancing i, so "s9" is one step. digitValue
            // reads a single character, which limits swipe targets in the rows to 0 to 9.
            carousel.setIndex(steps[++i].digitValue());
            break;
        }
        seen.append(carousel.index());
        // A signal is expected only when a step really moved the index; a p on page 0 or an n on
        // the last page expects none.
        if (carousel.index() != before)
            ++expectedSignals;
    }
    QCOMPARE(seen, positions);
    // Only a move is announced.
    QCOMPARE(moved.size(), expectedSignals);
    // Both arrows must agree with the final index alone, whatever steps led there.
    QCOMPARE(carousel.canGoPrevious(), carousel.index() > 0);
    QCOMPARE(carousel.canGoNext(), carousel.index() < count - 1);
}

void TestCameraCarousel::shorterListKeepsTheLastCamera() {
    CameraCarousel carousel(4, 3);
    QSignalSpy bounds(&carousel, &CameraCarousel::boundsChanged);
    // Shrinking from 4 pages to 2 pulls index 3 back to 1, the new last page.
    carousel.setCount(2);
    QCOMPARE(carousel.index(), 1);
    QVERIFY(!carousel.canGoNext());
    // Growing keeps the index where it is and only re-enables next.
    carousel.setCount(5);
    QCOMPARE(carousel.index(), 1);
    QVERIFY(carousel.canGoNext());
    // Exactly one bounds signal per count change so far: 4→2 and 2→5.
    QCOMPARE(bounds.size(), 2);
    carousel.setCount(0);
    QCOMPARE(carousel.index(), 0);
    QVERIFY(!carousel.canGoPrevious() && !carousel.canGoNext());
}

QTEST_MAIN(TestCameraCarousel)
#include "tst_camera_carousel.moc"
