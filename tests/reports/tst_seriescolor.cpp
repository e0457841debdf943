#include "reports/seriescolor.h"

#include <QSet>
#include <QtTest>

#include <random>

class TestSeriesColor : public QObject
{
    Q_OBJECT

private slots:
    void readability_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("readable");
        const QColor white(Qt::white);
        const QColor dark("#3A3A3A");
        QTest::newRow("limit red") << QColor(255, 0, 0) << white << false;
        QTest::newRow("dark red") << QColor(150, 10, 10) << white << false;
        QTest::newRow("brick") << QColor(192, 57, 43) << white << false;
        QTest::newRow("pink on dark") << QColor(240, 120, 150) << dark << false;
        QTest::newRow("crimson, hue 348") << QColor(220, 20, 60) << white << false;
        QTest::newRow("yellow on white") << QColor(240, 230, 40) << white << false;
        QTest::newRow("pale grey on white") << QColor(200, 200, 200) << white << false;
        QTest::newRow("navy on dark") << QColor(20, 30, 110) << dark << false;
        QTest::newRow("navy on white") << QColor(20, 30, 110) << white << true;
        QTest::newRow("dark green on white") << QColor(30, 120, 40) << white << true;
        QTest::newRow("dark grey on white") << QColor(90, 90, 90) << white << true;
        QTest::newRow("yellow on dark") << QColor(240, 230, 40) << dark << true;
        QTest::newRow("sky blue on dark") << QColor(120, 190, 250) << dark << true;
        QTest::newRow("greyish brown, low saturation") << QColor(110, 95, 90) << white << true;
    }

    void readability()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(bool, readable);
        QCOMPARE(seriesColorReadable(color, background), readable);
    }

    void contrastIsTheWcagRatio()
    {
        QVERIFY(qAbs(contrastRatio(Qt::black, Qt::white) - 21.0) < 1e-9);
        QVERIFY(qAbs(contrastRatio(Qt::white, Qt::white) - 1.0) < 1e-9);
        // #777777 on white is the usual borderline example, 4.48:1.
        QVERIFY(qAbs(contrastRatio(QColor("#777777"), Qt::white) - 4.48) < 0.01);
    }

    void pickedColorsAreRandomAndReadable_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("light") << QColor("#FFFFFF");
        QTest::newRow("dark") << QColor("#3A3A3A");
        QTest::newRow("no background set") << QColor();
    }

    void pickedColorsAreRandomAndReadable()
    {
        QFETCH(QColor, background);
        const QColor back = background.isValid() ? background : QColor(Qt::white);
        std::mt19937 engine(7);
        int draws = 0;
        const auto next = [&] {
            ++draws;
            return int(engine() & 0x7fffffff);
        };
        QSet<QRgb> seen;
        for (int i = 0; i < 500; ++i) {
            const QColor c = pickSeriesColor(background, next);
            QVERIFY2(seriesColorReadable(c, back), qPrintable(c.name()));
            QVERIFY(c.red() < 255 && c.green() < 255 && c.blue() < 255);
            seen.insert(c.rgb());
        }
        QVERIFY(seen.size() > 450);
        // Few draws are thrown away: the choice stays cheap.
        QVERIFY2(draws < 500 * 3 * 4, qPrintable(QString::number(draws)));
    }

    void aSourceThatNeverPassesEndsInAFixedColour()
    {
        // Always white on white, always black on a dark grey.
        QVERIFY(seriesColorReadable(pickSeriesColor(Qt::white, [] { return 254; }), Qt::white));
        QVERIFY(seriesColorReadable(pickSeriesColor(QColor("#3A3A3A"), [] { return 0; }), QColor("#3A3A3A")));
    }
};

QTEST_GUILESS_MAIN(TestSeriesColor)
#include "tst_seriescolor.moc"
