/*
 * Paints a circular gauge scale in three passes: the two alarm arcs along the rim, then major and
 * minor ticks turned about the centre and coloured by zone, then the numbers placed inside the
 * ticks. Values map linearly to angles over a scale whose angular length is spanAngle minus
 * startAngle plus 30 degrees. Two file-local helpers turn degrees into QPainter's 1/16-degree arc
 * units and refuse non-finite ones. Nothing is cached between paints; every property change
 * reaches paint through update().
 */
#include "reports/dialitem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// QPainter arc units (1/16 degree) from degrees; false when not drawable.
// Anything beyond a full turn is drawn as a full turn.
bool arcUnits(double degrees, int *units)
{
    // Example: 400 degrees gives 6400 units, clamped to 5760; NaN or infinity fails the check
    // below and the arc is skipped.
    const double u = std::trunc(16.0 * degrees);
    if (!std::isfinite(u))
        return false;
    *units = int(qBound(-5760.0, u, 5760.0));
    return true;
}

// A start angle only matters modulo a full turn.
bool arcStart(double degrees, int *units)
{
    // Example: -450 degrees gives -7200 units, and fmod keeps the sign, leaving -1440, a quarter
    // turn clockwise.
    const double u = std::trunc(16.0 * degrees);
    if (!std::isfinite(u))
        return false;
    *units = int(std::fmod(u, 5760.0));
    return true;
}

} // namespace

DialItem::DialItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Each listed signal schedules a repaint; assign calls update() itself as well, so every
    // setter repaints whether or not its signal is listed here.
    for (auto changed : {&DialItem::startAngleChanged, &DialItem::spanAngleChanged, &DialItem::minValueChanged,
                         &DialItem::maxValueChanged, &DialItem::dialWidthChanged, &DialItem::dialColorChanged,
                         &DialItem::minLimFlagChanged, &DialItem::maxLimFlagChanged, &DialItem::minAlarmFlagChanged,
                         &DialItem::maxAlarmFlagChanged, &DialItem::minLimValueChanged, &DialItem::maxLimValueChanged,
                         &DialItem::minAlarmChanged, &DialItem::maxAlarmChanged})
        connect(this, changed, this, [this] { update(); });
}

DialItem::~DialItem() = default;

void DialItem::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    const double w = box.width(), h = box.height();
    // With the defaults (start 0, span 180, values 0 to 50), R is 210 and range 50, so the lambda
    // below maps 25 to 105 degrees past the start.
    const double R = m_spanAngle - m_startAngle + 30; // angular length of the scale
    const double range = m_maxValue - m_minValue;
    // Nothing has a place on a scale without size, length or value range.
    if (!(w >= 1 && h >= 1) || !std::isfinite(R) || R == 0 || !std::isfinite(m_minValue) || !std::isfinite(range)
        || range == 0)
        return;
    const auto angle = [&](double v) { return (v - m_minValue) * R / range; };

    // The low bounds move off the start only when minLimFlag is set, and the high bounds off the
    // end only with maxLimFlag; inWarning tests the Alarm flags instead.
    const double lowAlarm = m_minLimFlag ? m_startAngle + angle(m_minAlarm) : m_startAngle;
    const double lowWarn = m_minLimFlag ? m_startAngle + angle(m_minLimValue) : m_startAngle;
    const double highAlarm = m_maxLimFlag ? m_startAngle + angle(m_maxAlarm) : m_startAngle + R;
    const double highWarn = m_maxLimFlag ? m_startAngle + angle(m_maxLimValue) : m_startAngle + R;
    // A tick exactly on a bound counts as inside the zone.
    const auto inAlarm = [&](double d) { return (m_minLimFlag && d <= lowAlarm) || (m_maxLimFlag && d >= highAlarm); };
    const auto inWarning = [&](double d) {
        return (m_minAlarmFlag && d <= lowWarn) || (m_maxAlarmFlag && d >= highWarn);
    };

    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen = painter->pen();
    // A width of 4 gives a 3-pixel major pen, a 2-pixel minor pen and a 2-pixel inset.
    const int wide = qMax(0, m_dialWidth - 1);
    const int narrow = qMax(0, m_dialWidth / 2);
    const int half = m_dialWidth / 2;

    pen.setWidth(wide);
    pen.setColor(m_alarmColor);
    // Inset by half the dial width so the stroke stays inside the item: a 200x200 box with width 4
    // gives a 196x196 rect.
    const QRectF arcRect(box.x() + half, box.y() + half, w - 2 * half, h - 2 * half);
    int start = 0, span = 0;
    if (arcRect.width() > 0 && arcRect.height() > 0) {
        if (m_minLimFlag && arcStart(-90.0 - m_startAngle, &start) && arcUnits(-angle(m_minAlarm), &span)) {
            painter->save();
            painter->setPen(pen);
            painter->drawArc(arcRect, start, span);
            painter->restore();
        }
        // The high arc's span is R minus angle(maxAlarm): with the defaults and maxAlarm 40, that
        // is 210 minus 168, so 42 degrees.
        if (m_maxLimFlag && arcStart(-m_spanAngle - 120, &start) && arcUnits(-(angle(m_maxAlarm) - R), &span)) {
            painter->save();
            painter->setPen(pen);
            painter->drawArc(arcRect, start, span);
            painter->restore();
        }
    }

    // Ticks and numbers need a positive, finite number of divisions.
    if (!(m_tickPrescaler > 0) || !std::isfinite(m_tickPrescaler))
        return;
    // The cap keeps a huge prescaler from making the loops below run without bound.
    const double divisions = qMin(m_tickPrescaler, double(maxMajorTicks));

    const double step = R / divisions;
    painter->save();
    pen.setWidth(wide);
    painter->translate(width() / 2, height() / 2);
    painter->rotate(m_startAngle + 90);
    double d = m_startAngle;
    // With whole divisions this runs divisions plus one times: the defaults draw 11 major ticks 21
    // degrees apart, with d tracking the painter's rotation for zone colouring.
    for (int i = 0; i <= divisions; ++i) {
        pen.setColor(inAlarm(d) ? m_alarmColor : inWarning(d) ? m_warnColor : m_dialColor);
        painter->setPen(pen);
        painter->drawLine(QPointF(std::trunc(w / 2 - 10), 0), QPointF(std::trunc(w / 2 - 2), 0));
        painter->rotate(step);
        d += step;
    }
    painter->translate(-width() / 2, -height() / 2);
    painter->restore();

    painter->save();
    pen.setWidth(narrow);
    painter->translate(width() / 2, height() / 2);
    painter->rotate(m_startAngle + 90);
    pen.setColor(m_dialColor);
    // Five minor steps per division give 50 ticks 4.2 degrees apart with the defaults, none drawn
    // inside alarm zones; fewer than 0.2 divisions give no minors.
    const int minors = int(std::trunc(5 * divisions));
    const double minorStep = minors > 0 ? R / minors : 0;
    d = m_startAngle;
    for (int i = 0; i < minors; ++i) {
        if (!inAlarm(d)) {
            pen.setColor(inWarning(d) ? m_warnColor : m_dialColor);
            painter->setPen(pen);
            painter->drawLine(QPointF(std::trunc(w / 2 - 5), 0), QPointF(std::trunc(w / 2 - 2), 0));
        }
        painter->rotate(minorStep);
        d += minorStep;
    }
    painter->translate(-width() / 2, -height() / 2);
    painter->restore();

    painter->save();
    pen.setColor(m_textColor);
    // The scale's font may be missing and a wider one stand in: each number is
    // measured in the font it is drawn with and kept inside the ticks.
    QFont font(QStringLiteral("Ubuntu Condensed"));
    font.setPixelSize(qMax(1, qMin(20, int(w / 8))));
    const QFontMetrics metrics(font);
    const double r = std::trunc(w / 2.9);
    // A 200-pixel box gives a 20-pixel font (w/8 = 25, capped), r of 68 and inner of 88.
    const double inner = qMin(w, h) / 2 - 12; // inside the ticks' inner ends
    const double valueStep = range / divisions;
    double v = m_minValue;
    double a = m_startAngle - 30;
    // Bounded as well, so rounding can never keep the loop going.
    for (int k = 0; a <= m_spanAngle && k <= divisions + 1; ++k) {
        painter->setPen(pen);
        painter->setFont(font);
        const QString text = QString::number(v, 'g', 6);
        v += valueStep;
        const QRect ink = metrics.tightBoundingRect(text);
        const double theta = -90.05 - a * 3.14159265 / 180;
        const double ux = std::cos(theta), uy = -std::sin(theta);
        // reach is the half-extent of the text box along the direction from the centre; pulling rk
        // in by it keeps the label's far edge at inner. A 20x14 label pointing sideways has a
        // reach of 10, so rk stays min(68, 78) = 68.
        const double reach = std::abs(ux) * ink.width() / 2.0 + std::abs(uy) * ink.height() / 2.0;
        const double rk = qMax(0.0, qMin(r, inner - reach));
        const double cx = box.x() + w / 2 + rk * ux, cy = box.y() + h / 2 + rk * uy;
        // drawText takes a baseline origin, so subtracting the ink rect's offset and half its size
        // centres the visible glyphs on (cx, cy).
        painter->drawText(QPointF(std::round(cx - ink.x() - ink.width() / 2.0),
                                  std::round(cy - ink.y() - ink.height() / 2.0)), text);
        a += step;
    }
    painter->restore();
}
