/*
 * Unit tests for DialItem and ImageItem that paint each item straight into an offscreen image and
 * then check its pixels. Each test builds an item, sets its size and properties, and calls render.
 * It then checks the result with colour helpers that allow a tolerance, because drawing is
 * anti-aliased. The tests cover zone colours at tick positions, number text staying inside the
 * tick ring, change signals firing once per distinct value, degenerate inputs finishing quickly,
 * and image stretching. Data-driven tests carry their per-row setup as a Setup lambda.
 */
#include "reports/dialitem.h"
#include "reports/imageitem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// Calls paint directly, with no scene or window. The canvas may be larger than the item, so pixels
// the item does not cover stay transparent.
QImage render(QQuickPaintedItem &item, QSize canvas)
{
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Counts pixels that are nearly opaque (alpha above 200) and within 40 of the target on every
// channel. For example, dark green text (0, 128, 0) is 128 away from black on green, so it never
// counts as black.
int countColour(const QImage &image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

// The colour of a major tick at clock angle a (degrees clockwise from six o'clock) of a w-wide dial.
QColor tickAt(const QImage &image, double a, int w)
{
    // Adding 90 degrees turns "clockwise from six o'clock" into Qt's angle convention, where y
    // grows downward. For w = 300 and a = 0 the sample lands at (150, 294), 6 px inside the bottom
    // edge where the ticks lie.
    const double rad = (a + 90) * M_PI / 180, r = w / 2.0 - 6;
    return image.pixelColor(int(std::lround(w / 2.0 + r * std::cos(rad))), int(std::lround(w / 2.0 + r * std::sin(rad))));
}

// Looser than countColour (alpha above 150, tolerance 60), because a single sampled tick pixel is
// often partly anti-aliased.
bool near(const QColor &c, QColor colour)
{
    return c.alpha() > 150 && qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60
        && qAbs(c.blue() - colour.blue()) < 60;
}

using Setup = std::function<void(DialItem &)>;

} // namespace

// Registers the std::function type so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestDialItem : public QObject
{
    Q_OBJECT

private slots:
    void zones()
    {
        DialItem dial;
        dial.setSize(QSizeF(300, 300));
        dial.setDialColor(Qt::black);
        dial.setWarnColor(Qt::blue);
        dial.setAlarmColor(Qt::red);
        dial.setTextColor(Qt::darkGreen);
        const QImage plain = render(dial, {300, 300});
        QCOMPARE(countColour(plain, Qt::red), 0);
        QCOMPARE(countColour(plain, Qt::blue), 0);
        QVERIFY(countColour(plain, Qt::black) > 100);
        QVERIFY(near(tickAt(plain, 0, 300), Qt::black));  // first tick at six o'clock
        QVERIFY(near(tickAt(plain, 210, 300), Qt::black)); // 11th tick, 210 degrees on

        // Low alarm zone up to 10 (42 degrees), high warning zone from 40 (168 degrees),
        // high alarm zone from 50 (the end of the scale).
        dial.setMinLimFlag(true);
        // On the default 0 to 50 scale over 210 degrees, each unit is 4.2 degrees, so a tick every
        // 21 degrees is a tick every 5 units.
        dial.setMinAlarm(10);
        dial.setMaxLimFlag(true);
        dial.setMaxAlarm(50);
        dial.setMaxAlarmFlag(true);
        const QImage zoned = render(dial, {300, 300});
        // The sampled angles 21 and 42 are values 5 and 10, 63 and 147 are 15 and 35, and 168 and
        // 189 are 40 and 45.
        QVERIFY(near(tickAt(zoned, 21, 300), Qt::red));
        QVERIFY(near(tickAt(zoned, 42, 300), Qt::red));
        QVERIFY(near(tickAt(zoned, 63, 300), Qt::black));
        QVERIFY(near(tickAt(zoned, 147, 300), Qt::black));
        QVERIFY(near(tickAt(zoned, 168, 300), Qt::blue));
        QVERIFY(near(tickAt(zoned, 189, 300), Qt::blue));
        // The plain dial had no red at all, so at least 50 extra red pixels shows that a zone arc
        // is drawn, not only recoloured ticks.
        QVERIFY(countColour(zoned, Qt::red) > countColour(plain, Qt::red) + 50); // the arc
    }

    // The numbers keep inside the ticks whatever font stands in for the scale's own,
    // at the scales and sizes the gauges use.
    void numbersStayInsideTheTicks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        // Three sizes times three scales give nine rows, named like "100 px, temperature".
        for (int size : {100, 160, 240}) {
            const QByteArray px = QByteArray::number(size) + " px, ";
            QTest::newRow(px + "temperature") << size << -40.0 << 60.0;
            QTest::newRow(px + "humidity") << size << 0.0 << 100.0;
            QTest::newRow(px + "pressure") << size << 60.0 << 120.0;
        }
    }
    void numbersStayInsideTheTicks()
    {
        QFETCH(int, size);
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        DialItem dial;
        dial.setSize(QSizeF(size, size));
        dial.setStartAngle(30);
        dial.setSpanAngle(300);
        dial.setTickPrescaler(5);
        dial.setMinValue(minValue);
        dial.setMaxValue(maxValue);
        // With a transparent dial colour, the check below treats every visible pixel as number
        // text.
        dial.setDialColor(Qt::transparent);
        dial.setTextColor(Qt::blue);
        const QImage image = render(dial, {size, size});
        // For size 100 this is a radius of 40 px around the centre.
        const double inner = size / 2.0 - 10; // where the ticks begin
        int drawn = 0;
        QStringList outside;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (image.pixelColor(x, y).alpha() < 60)
                    continue;
                ++drawn;
                // Measures from the pixel's centre, hence the 0.5 offsets.
                if (std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) > inner)
                    outside << QString("(%1, %2)").arg(x).arg(y);
            }
        // Ensures that some text was actually drawn, so a blank image cannot pass.
        QVERIFY(drawn > 50);
        // Lists at most the first ten offending pixels to keep the failure message readable.
        QVERIFY2(outside.isEmpty(), qPrintable("number pixels on the ticks: " + outside.mid(0, 10).join(' ')));
    }

    void writesRepaintAndNotify()
    {
        DialItem dial;
        QSignalSpy changed(&dial, &DialItem::tickPrescalerChanged);
        dial.setTickPrescaler(5);
        // Setting the same value a second time must not emit the signal again.
        dial.setTickPrescaler(5);
        QCOMPARE(changed.count(), 1);
        // Reading through property() also checks that the values are exposed as Qt properties. The
        // defaults are a maxValue of 50 and an invalid background colour.
        QCOMPARE(dial.property("tickPrescaler").toDouble(), 5.0);
        QCOMPARE(dial.property("maxValue").toDouble(), 50.0);
        QCOMPARE(dial.property("backgroundColor").value<QColor>().isValid(), false);
    }

    void degenerateInputsDrawNothingHarmful_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<Setup>("setup");
        // When false, no near-black pixel may appear anywhere on the canvas.
        QTest::addColumn<bool>("ticks"); // whether ticks may still be drawn
        QTest::newRow("zero size") << QSizeF(0, 0) << Setup([](DialItem &) {}) << false;
        QTest::newRow("tiny") << QSizeF(3, 3) << Setup([](DialItem &d) { d.setDialWidth(40); d.setMinLimFlag(true); }) << true;
        QTest::newRow("prescaler 0") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setTickPrescaler(0); }) << false;
        QTest::newRow("prescaler negative") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setTickPrescaler(-3); }) << false;
        // A huge step can still leave a single tick at the start of the scale, so black is allowed
        // here.
        QTest::newRow("prescaler huge") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setTickPrescaler(1e12); }) << true;
        QTest::newRow("prescaler NaN") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setTickPrescaler(qQNaN()); }) << false;
        QTest::newRow("min equals max") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setMaxValue(0); }) << false;
        QTest::newRow("max infinite") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setMaxValue(qInf()); }) << false;
        QTest::newRow("min NaN") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setMinValue(qQNaN()); }) << false;
        QTest::newRow("scale of no length") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setStartAngle(30); d.setSpanAngle(0); }) << false;
        QTest::newRow("alarm NaN") << QSizeF(200, 200)
                                   << Setup([](DialItem &d) { d.setMinLimFlag(true); d.setMaxLimFlag(true); d.setMinAlarm(qQNaN()); d.setMaxAlarm(1e300); })
                                   << true;
        QTest::newRow("negative width") << QSizeF(200, 200) << Setup([](DialItem &d) { d.setDialWidth(-7); }) << true;
    }
    void degenerateInputsDrawNothingHarmful()
    {
        QFETCH(QSizeF, size);
        QFETCH(Setup, setup);
        QFETCH(bool, ticks);
        DialItem dial;
        dial.setSize(size);
        setup(dial);
        QElapsedTimer timer;
        timer.start();
        // The canvas is always 200 x 200, even when the item is zero-sized or tiny.
        const QImage image = render(dial, {200, 200});
        // A step of zero, a negative step or a NaN step could otherwise loop forever, so a time
        // limit stands in for a hang.
        QVERIFY(timer.elapsed() < 2000); // no runaway loop
        if (!ticks)
            QCOMPARE(countColour(image, Qt::black), 0);
    }

    void imageStretchedAndCentred_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QSize>("drawn");
        // The 10 x 10 picture must fill the whole item rect, offset to (1, 1) on the 110 x 70
        // canvas.
        QTest::newRow("100 x 60") << QSizeF(100, 60) << QPoint(1, 1) << QSize(100, 60);
        QTest::newRow("8 x 4") << QSizeF(8, 4) << QPoint(1, 1) << QSize(8, 4);
    }
    void imageStretchedAndCentred()
    {
        QFETCH(QSizeF, size);
        QFETCH(QPoint, topLeft);
        QFETCH(QSize, drawn);
        ImageItem item;
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        item.setImage(picture);
        item.setSize(size);
        const QImage out = render(item, {110, 70});
        const QRect expected(topLeft, drawn);
        // Checks both ways: every pixel inside the expected rect is red and every pixel outside it
        // is not.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                QCOMPARE(out.pixelColor(x, y) == QColor(Qt::red), expected.contains(x, y));
    }

    void imageChanges()
    {
        ImageItem item;
        QVERIFY(!item.image().isNull()); // the default room picture
        QSignalSpy changed(&item, &ImageItem::imageChanged);
        QImage a(4, 4, QImage::Format_RGB32);
        a.fill(Qt::blue);
        item.setImage(a);
        // A copy with equal content must not emit, so the item compares images by content.
        item.setImage(a.copy());
        QCOMPARE(changed.count(), 1);
        // The picture's own size, from which screens scale what they place on it.
        QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), QSizeF(4, 4));
        // Clearing to a null image emits, and the implicit size drops to zero.
        item.setImage(QImage());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(item.implicitWidth(), 0.0);
        item.setSize(QSizeF(50, 50));
        // With no image, nothing blue may be painted at all.
        QCOMPARE(countColour(render(item, {50, 50}), Qt::blue), 0);
        item.setImage(a);
        // At half a pixel wide, any blue drawn cannot reach the alpha above 200 that countColour
        // needs.
        item.setSize(QSizeF(0.5, 50));
        const QImage out = render(item, {50, 50});
        QCOMPARE(countColour(out, Qt::blue), 0);
    }
};

// Generates main, which creates the application object and runs every private slot as a test.
QTEST_MAIN(TestDialItem)
#include "tst_dialitem.moc"
