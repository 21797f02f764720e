/*
 * Checks the pure functions that turn control sizes and a form size into the rectangles of two
 * control bars. Each _data function fills a table, and the function it is named after runs once
 * per row on a fixed set of sizes, so a failing row points at one item or one form size. Expected
 * positions follow QRect::right(), which is x + width - 1, so a neighbour placed at right() + 20
 * leaves 19 free pixels between the two.
 */
#include "EditBarLayout.h"

#include <QtTest/QTest>

// Where the Trim tab and the player bar put their controls, from the controls' sizes.
class tst_EditBarLayout : public QObject
{
    Q_OBJECT

    using T = EditBarLayout;

    static std::array<QSize, T::TrimItemCount> trimSizes()
    {
        // The fill gives the plain buttons their common size, and the lines below override the
        // items that differ. An item added to the enum without an override is therefore laid out
        // as a 21 x 23 button.
        std::array<QSize, T::TrimItemCount> s;
        s.fill(QSize(21, 23));
        s[T::TrimSnapshot] = QSize(31, 23);
        s[T::TrimSnapshotMenu] = QSize(16, 23);
        s[T::TrimReset] = QSize(31, 23);
        s[T::TrimChapters] = QSize(164, 22);
        s[T::TrimTime] = QSize(121, 16);
        s[T::TrimPlay] = QSize(15, 16);
        s[T::TrimPause] = QSize(15, 16);
        s[T::TrimSlider] = QSize(401, 16);
        s[T::TrimStartTime] = QSize(81, 16);
        s[T::TrimEndTime] = QSize(81, 16);
        return s;
    }

private slots:
    void trimBar_data()
    {
        QTest::addColumn<bool>("chapters");
        QTest::addColumn<int>("item");
        QTest::addColumn<QRect>("rect");
        // 903 x 193 without chapters: the buttons take 183 px plus 120, centred from x 300; yBase 63.
        QTest::newRow("snapshot") << false << int(T::TrimSnapshot) << QRect(300, 64, 31, 23);
        // The menu starts on the snapshot button's right(), 300 + 31 - 1 = 330, so the two borders
        // share a column.
        QTest::newRow("menu overlaps one pixel") << false << int(T::TrimSnapshotMenu) << QRect(330, 64, 16, 23);
        // From here on each button starts 20 after the right() of its left neighbour: the menu
        // ends at 330 + 16 - 1 = 345, which puts this one at 365.
        QTest::newRow("previous") << false << int(T::TrimPrevious) << QRect(365, 64, 21, 23);
        QTest::newRow("next") << false << int(T::TrimNext) << QRect(405, 64, 21, 23);
        QTest::newRow("section play") << false << int(T::TrimSectionPlay) << QRect(445, 64, 21, 23);
        QTest::newRow("section pause, same spot") << false << int(T::TrimSectionPause) << QRect(445, 64, 21, 23);
        QTest::newRow("stop") << false << int(T::TrimStop) << QRect(485, 64, 21, 23);
        QTest::newRow("trim") << false << int(T::TrimApply) << QRect(525, 64, 21, 23);
        QTest::newRow("reset") << false << int(T::TrimReset) << QRect(565, 64, 31, 23);
        // The time text hangs on the right edge and not on the centred row: 903 - 22 - 121 = 760.
        QTest::newRow("time at the right") << false << int(T::TrimTime) << QRect(760, 68, 121, 16);
        QTest::newRow("play, second row") << false << int(T::TrimPlay) << QRect(22, 95, 15, 16);
        QTest::newRow("pause, same spot") << false << int(T::TrimPause) << QRect(22, 95, 15, 16);
        // The slider's own width of 401 is ignored. It starts 12 after the play button's right()
        // of 36 and stops 15 pixels before the form's edge: 903 - 48 - 15 = 840.
        QTest::newRow("slider fills the row") << false << int(T::TrimSlider) << QRect(48, 95, 840, 16);
        QTest::newRow("start label under the slider")
            << false << int(T::TrimStartTime) << QRect(48, 111, 81, 16);
        // Its x is the slider's right() less the label width, 887 - 81 = 806, so the label's last
        // column is 886.
        QTest::newRow("end label right-aligned") << false << int(T::TrimEndTime) << QRect(806, 111, 81, 16);
        // With the chapter list the row is 164 + 140 wider and starts at 208.
        QTest::newRow("chapters: snapshot") << true << int(T::TrimSnapshot) << QRect(208, 64, 31, 23);
        QTest::newRow("chapters: reset") << true << int(T::TrimReset) << QRect(473, 64, 31, 23);
        // The list follows the reset button by the same step: 473 + 31 - 1 + 20 = 523.
        QTest::newRow("chapters: list") << true << int(T::TrimChapters) << QRect(523, 65, 164, 22);
    }
    void trimBar()
    {
        QFETCH(bool, chapters);
        QFETCH(int, item);
        QFETCH(QRect, rect);
        QCOMPARE(T::trimBar(trimSizes(), QSize(903, 193), chapters)[item], rect);
    }

    // The chapter list keeps clear of the time text at its right: the row moves left, then the list
    // narrows; where there is room the centred row stays as it was.
    void trimBarChaptersClearOfTime_data()
    {
        QTest::addColumn<int>("formWidth");
        QTest::addColumn<int>("timeWidth");
        QTest::addColumn<int>("snapshotX");
        QTest::addColumn<int>("chaptersWidth");
        QTest::newRow("room: centred") << 903 << 121 << 208 << 164;
        // The time text now starts at 903 - 22 - 200 = 681, so the list may reach 661 at most. Its
        // right() lies 478 after the snapshot's x, which gives 183 in place of the centred 208.
        QTest::newRow("long time: row moves left") << 903 << 200 << 183 << 164;
        // The row stops at the left margin of 22, which puts the list at 337. The time starts at
        // 418, and 418 - 20 - 337 leaves 61 pixels.
        QTest::newRow("narrow form: list narrows") << 640 << 200 << 22 << 61;
        // The time starts at 338 and would leave the list a negative width, so the minimum of 60
        // wins over the distance.
        QTest::newRow("narrower: list at its least") << 560 << 200 << 22 << 60;
    }
    void trimBarChaptersClearOfTime()
    {
        QFETCH(int, formWidth);
        QFETCH(int, timeWidth);
        QFETCH(int, snapshotX);
        QFETCH(int, chaptersWidth);
        auto sizes = trimSizes();
        sizes[T::TrimTime] = QSize(timeWidth, 16);
        const T::TrimRects r = T::trimBar(sizes, QSize(formWidth, 193), true);
        QCOMPARE(r[T::TrimSnapshot].x(), snapshotX);
        QCOMPARE(r[T::TrimChapters].width(), chaptersWidth);
        QCOMPARE(r[T::TrimChapters].x() - r[T::TrimReset].right(), 20);
        // At the minimum width the list is allowed to run into the time text, so the distance
        // holds only for wider lists.
        if (chaptersWidth > 60)
            QVERIFY(r[T::TrimTime].x() - r[T::TrimChapters].right() >= 20);
    }

    // A form narrower and lower than its controls: no negative slider width, nothing else to fail.
    void trimBarTooSmall()
    {
        const T::TrimRects r = T::trimBar(trimSizes(), QSize(30, 20), true);
        QCOMPARE(r[T::TrimSlider].width(), 0);
        QCOMPARE(r[T::TrimSlider].height(), 16);
        // The row is still placed from yBase + 1, and yBase goes negative when the form is lower
        // than the controls.
        QCOMPARE(r[T::TrimSnapshot].y(), -23 + 1);
    }

    void playerBar_data()
    {
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<int>("item");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("snapshot") << QSize(923, 134) << int(T::PlayerSnapshot) << QRect(12, 55, 31, 23);
        QTest::newRow("menu") << QSize(923, 134) << int(T::PlayerSnapshotMenu) << QRect(42, 55, 16, 23);
        QTest::newRow("play") << QSize(923, 134) << int(T::PlayerPlay) << QRect(69, 55, 75, 23);
        QTest::newRow("pause, same spot") << QSize(923, 134) << int(T::PlayerPause) << QRect(69, 55, 75, 23);
        QTest::newRow("stop") << QSize(923, 134) << int(T::PlayerStop) << QRect(155, 55, 75, 23);
        // The label keeps 12 pixels from the right edge, 923 - 12 - 120 = 791, and is centred in
        // the height: (134 - 20) / 2 = 57.
        QTest::newRow("time") << QSize(923, 134) << int(T::PlayerTime) << QRect(791, 57, 120, 20);
        // The slider ends 12 pixels before the label.
        QTest::newRow("slider") << QSize(923, 134) << int(T::PlayerSlider) << QRect(241, 59, 538, 16);
        // The controls on the left keep their places, so the slider still starts at 241, beyond
        // the bar's edge, and its width is held at 0.
        QTest::newRow("too narrow") << QSize(100, 30) << int(T::PlayerSlider) << QRect(241, 7, 0, 16);
    }
    void playerBar()
    {
        QFETCH(QSize, bar);
        QFETCH(int, item);
        QFETCH(QRect, rect);
        std::array<QSize, T::PlayerItemCount> s;
        s[T::PlayerSnapshot] = QSize(31, 23);
        s[T::PlayerSnapshotMenu] = QSize(16, 23);
        s[T::PlayerPlay] = QSize(75, 23);
        s[T::PlayerPause] = QSize(75, 23);
        s[T::PlayerStop] = QSize(75, 23);
        s[T::PlayerSlider] = QSize(821, 16);
        s[T::PlayerTime] = QSize(120, 20);
        QCOMPARE(T::playerBar(s, bar)[item], rect);
    }
};

QTEST_APPLESS_MAIN(tst_EditBarLayout)
#include "tst_EditBarLayout.moc"
