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

    void distanceIsCie76()
    {
        QCOMPARE(colorDistance(QColor(10, 20, 30), QColor(10, 20, 30)), 0.0);
        QVERIFY(qAbs(colorDistance(Qt::black, Qt::white) - 100.0) < 0.01);
        // Two blues a user mistakes for one another, and a blue and a green he does not.
        QVERIFY(colorDistance(QColor(30, 60, 200), QColor(40, 70, 210)) < distinctSeriesDistance);
        QVERIFY(colorDistance(QColor(30, 60, 200), QColor(30, 140, 60)) > distinctSeriesDistance);
    }

    void chartColoursStandApart_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("sensors");
        QTest::newRow("light chart, 3 sensors") << QColor("#FFFFFF") << 3;
        QTest::newRow("light chart, 8 sensors") << QColor("#FFFFFF") << 8;
        QTest::newRow("light page, 8 sensors") << QColor("#F0F3F6") << 8;
        QTest::newRow("dark chart, 3 sensors") << QColor("#3A3A3A") << 3;
        QTest::newRow("dark chart, 8 sensors") << QColor("#3A3A3A") << 8;
        QTest::newRow("dark page, 8 sensors") << QColor("#303030") << 8;
        QTest::newRow("no background set") << QColor() << 8;
    }

    // Many random draws: every line reads on the background, is no limit red
    // and is told apart from every other line, yet the colours stay random.
    void chartColoursStandApart()
    {
        QFETCH(QColor, background);
        QFETCH(int, sensors);
        const QColor back = background.isValid() ? background : QColor(Qt::white);
        QStringList keys;
        for (int i = 0; i < sensors; ++i)
            keys << QStringLiteral("mac:%1").arg(i);
        QSet<QRgb> firstColours;
        for (int run = 0; run < 300; ++run) {
            std::mt19937 engine(run + 1);
            SeriesPalette palette([&] { return int(engine() & 0x7fffffff); });
            const QVector<QColor> colors = palette.colors(keys, background);
            QCOMPARE(colors.size(), sensors);
            for (int i = 0; i < sensors; ++i) {
                const QColor c = colors.at(i);
                QVERIFY2(contrastRatio(c, back) >= 3.0, qPrintable(c.name()));
                QVERIFY2(!readsAsRed(c) && colorDistance(c, QColor(255, 0, 0)) >= distinctSeriesDistance,
                         qPrintable(c.name()));
                for (int j = 0; j < i; ++j)
                    QVERIFY2(colorDistance(c, colors.at(j)) >= distinctSeriesDistance,
                             qPrintable(QString("run %1: %2 and %3").arg(run).arg(c.name(), colors.at(j).name())));
            }
            firstColours.insert(colors.first().rgb());
        }
        QVERIFY2(firstColours.size() > 250, qPrintable(QString::number(firstColours.size())));
    }

    void eachSensorKeepsItsColour()
    {
        std::mt19937 engine(3);
        SeriesPalette palette([&] { return int(engine() & 0x7fffffff); });
        const QColor light("#FFFFFF"), dark("#3A3A3A");
        const QVector<QColor> all = palette.colors({"a", "b", "c"}, light);
        // The next charts of the same sensors, also those that lack one of them.
        QCOMPARE(palette.colors({"a", "b", "c"}, light), all);
        QCOMPARE(palette.colors({"a", "c"}, light), (QVector<QColor>{all[0], all[2]}));
        QCOMPARE(palette.colors({"c", "a"}, light), (QVector<QColor>{all[2], all[0]}));
        // A sensor listed twice is one line colour.
        QCOMPARE(palette.colors({"b", "b"}, light), (QVector<QColor>{all[1], all[1]}));

        // On the dark background the colours suit it, and stay the sensors' own there.
        const QVector<QColor> onDark = palette.colors({"a", "b", "c"}, dark);
        for (const QColor &c : onDark)
            QVERIFY2(seriesColorDistinct(c, dark, {}), qPrintable(c.name()));
        QCOMPARE(palette.colors({"b"}, dark), QVector<QColor>{onDark[1]});
        QCOMPARE(palette.colors({"a", "b", "c"}, light), all);
    }

    // Among many series some colours are only the best of poor draws: asked
    // again for the same sensors, the palette still gives the same colours.
    void manySensorsKeepTheirColoursWhenAskedAgain()
    {
        std::mt19937 engine(11);
        SeriesPalette palette([&] { return int(engine() & 0x7fffffff); });
        QStringList keys;
        for (int i = 0; i < 80; ++i)
            keys << QString("id:%1").arg(i);
        const QVector<QColor> first = palette.colors(keys, Qt::white);
        palette.colors(keys.mid(0, 3), Qt::white);
        QCOMPARE(palette.colors(keys, Qt::white), first);
    }

    // A chart of many sensors asks its colours a step's worth at a time: the
    // same colours as one whole answer, and the same answer when asked again.
    void askedAFewAtATimeGivesTheWholeAnswer()
    {
        QStringList keys;
        for (int i = 0; i < 120; ++i)
            keys << QString("id:%1").arg(i % 100); // a few sensors listed twice
        const QColor back("#3A3A3A");
        std::mt19937 wholeEngine(17), stepEngine(17);
        SeriesPalette whole([&] { return int(wholeEngine() & 0x7fffffff); });
        SeriesPalette inSteps([&] { return int(stepEngine() & 0x7fffffff); });
        const QVector<QColor> expected = whole.colors(keys, back);

        SeriesPalette::Request request(inSteps, keys, back);
        QVector<QColor> got;
        for (int count : {0, 7, 7, 31, 24 * 4, 500}) {
            got = request.first(count);
            QCOMPARE(got, expected.mid(0, qMin(count, keys.size())));
        }
        QCOMPARE(inSteps.colors(keys, back), expected);
        QCOMPARE(SeriesPalette::Request(inSteps, keys, back).first(3), expected.mid(0, 3));
    }

    void aColourTooCloseToAnotherIsChosenAgain()
    {
        // Two sensors first drawn apart, each given the same grey: drawn together, the second changes.
        bool fixed = true;
        std::mt19937 engine(5);
        SeriesPalette palette([&] { return fixed ? 40 : int(engine() & 0x7fffffff); });
        const QColor light("#FFFFFF");
        const QColor a = palette.colors({"a"}, light).first();
        const QColor b = palette.colors({"b"}, light).first();
        QCOMPARE(a, QColor(40, 40, 40));
        QCOMPARE(b, a);
        fixed = false;
        const QVector<QColor> together = palette.colors({"a", "b"}, light);
        QCOMPARE(together[0], a);
        QVERIFY(colorDistance(together[0], together[1]) >= distinctSeriesDistance);
        QCOMPARE(palette.colors({"b"}, light).first(), together[1]);
    }
};

QTEST_GUILESS_MAIN(TestSeriesColor)
#include "tst_seriescolor.moc"
