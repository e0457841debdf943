/*
 * Declares a painted QML item for a gauge scale whose every property is a plain member with a
 * getter, a setter and a change signal. Each setter goes through assign, which stores the value,
 * schedules a repaint and emits the signal only on a real change; paint then reads the members
 * directly at the next frame. Angles are in degrees and values in the scale's own units. The Lim
 * flags place the bounds and switch the alarm zones, while the Alarm flags switch the warning
 * zones.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

// The scale of a circular gauge: alarm arcs at its ends, major and minor ticks
// coloured by zone, and the numbers. The embedding QML turns a needle over it.
class DialItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int startAngle READ getStartAngle WRITE setStartAngle NOTIFY startAngleChanged)
    Q_PROPERTY(double spanAngle READ getSpanAngle WRITE setSpanAngle NOTIFY spanAngleChanged)
    Q_PROPERTY(double minValue READ getMinValue WRITE setMinValue NOTIFY minValueChanged)
    Q_PROPERTY(double maxValue READ getMaxValue WRITE setMaxValue NOTIFY maxValueChanged)
    Q_PROPERTY(double tickPrescaler READ getTickPrescaler WRITE setTickPrescaler NOTIFY tickPrescalerChanged)
    Q_PROPERTY(int dialWidth READ getDialWidth WRITE setDialWidth NOTIFY dialWidthChanged)
    Q_PROPERTY(QColor dialColor READ getDialColor WRITE setDialColor NOTIFY dialColorChanged)
    Q_PROPERTY(QColor warnColor READ getWarnColor WRITE setWarnColor NOTIFY warnColorChanged)
    Q_PROPERTY(QColor alarmColor READ getAlarmColor WRITE setAlarmColor NOTIFY alarmColorChanged)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool minLimFlag READ getMinLimFlag WRITE setMinLimFlag NOTIFY minLimFlagChanged)
    Q_PROPERTY(bool maxLimFlag READ getMaxLimFlag WRITE setMaxLimFlag NOTIFY maxLimFlagChanged)
    Q_PROPERTY(bool minAlarmFlag READ getMinAlarmFlag WRITE setMinAlarmFlag NOTIFY minAlarmFlagChanged)
    Q_PROPERTY(bool maxAlarmFlag READ getMaxAlarmFlag WRITE setMaxAlarmFlag NOTIFY maxAlarmFlagChanged)
    Q_PROPERTY(double minLimValue READ getMinLimValue WRITE setMinLimValue NOTIFY minLimValueChanged)
    Q_PROPERTY(double maxLimValue READ getMaxLimValue WRITE setMaxLimValue NOTIFY maxLimValueChanged)
    Q_PROPERTY(double minAlarm READ getMinAlarm WRITE setMinAlarm NOTIFY minAlarmChanged)
    Q_PROPERTY(double maxAlarm READ getMaxAlarm WRITE setMaxAlarm NOTIFY maxAlarmChanged)

public:
    explicit DialItem(QQuickItem *parent = nullptr);
    ~DialItem() override;

    // Paints only when width, height, scale length and value range are finite and non-zero;
    // otherwise the item stays blank.
    void paint(QPainter *painter) override;

    // More major ticks than this are drawn as this many.
    static constexpr int maxMajorTicks = 360;

    // startAngle is an int while spanAngle is a double; the scale's angular length is spanAngle
    // minus startAngle plus 30.
    int getStartAngle() const { return m_startAngle; }
    double getSpanAngle() const { return m_spanAngle; }
    double getMinValue() const { return m_minValue; }
    double getMaxValue() const { return m_maxValue; }
    // tickPrescaler is the number of major divisions; a zero, negative or non-finite value leaves
    // only the arcs drawn.
    double getTickPrescaler() const { return m_tickPrescaler; }
    int getDialWidth() const { return m_dialWidth; }
    QColor getDialColor() const { return m_dialColor; }
    QColor getWarnColor() const { return m_warnColor; }
    QColor getAlarmColor() const { return m_alarmColor; }
    QColor getTextColor() const { return m_textColor; }
    QColor getBackgroundColor() const { return m_backgroundColor; }
    bool getMinLimFlag() const { return m_minLimFlag; }
    bool getMaxLimFlag() const { return m_maxLimFlag; }
    bool getMinAlarmFlag() const { return m_minAlarmFlag; }
    bool getMaxAlarmFlag() const { return m_maxAlarmFlag; }
    double getMinLimValue() const { return m_minLimValue; }
    double getMaxLimValue() const { return m_maxLimValue; }
    double getMinAlarm() const { return m_minAlarm; }
    double getMaxAlarm() const { return m_maxAlarm; }

    // Every setter repaints, even when the value is unchanged; only a real change emits the
    // signal.
    void setStartAngle(int v) { assign(m_startAngle, v, &DialItem::startAngleChanged); }
    void setSpanAngle(double v) { assign(m_spanAngle, v, &DialItem::spanAngleChanged); }
    void setMinValue(double v) { assign(m_minValue, v, &DialItem::minValueChanged); }
    void setMaxValue(double v) { assign(m_maxValue, v, &DialItem::maxValueChanged); }
    void setTickPrescaler(double v) { assign(m_tickPrescaler, v, &DialItem::tickPrescalerChanged); }
    void setDialWidth(int v) { assign(m_dialWidth, v, &DialItem::dialWidthChanged); }
    void setDialColor(const QColor &v) { assign(m_dialColor, v, &DialItem::dialColorChanged); }
    void setWarnColor(const QColor &v) { assign(m_warnColor, v, &DialItem::warnColorChanged); }
    void setAlarmColor(const QColor &v) { assign(m_alarmColor, v, &DialItem::alarmColorChanged); }
    void setTextColor(const QColor &v) { assign(m_textColor, v, &DialItem::textColorChanged); }
    void setBackgroundColor(const QColor &v) { assign(m_backgroundColor, v, &DialItem::backgroundColorChanged); }
    void setMinLimFlag(bool v) { assign(m_minLimFlag, v, &DialItem::minLimFlagChanged); }
    void setMaxLimFlag(bool v) { assign(m_maxLimFlag, v, &DialItem::maxLimFlagChanged); }
    void setMinAlarmFlag(bool v) { assign(m_minAlarmFlag, v, &DialItem::minAlarmFlagChanged); }
    void setMaxAlarmFlag(bool v) { assign(m_maxAlarmFlag, v, &DialItem::maxAlarmFlagChanged); }
    void setMinLimValue(double v) { assign(m_minLimValue, v, &DialItem::minLimValueChanged); }
    void setMaxLimValue(double v) { assign(m_maxLimValue, v, &DialItem::maxLimValueChanged); }
    void setMinAlarm(double v) { assign(m_minAlarm, v, &DialItem::minAlarmChanged); }
    void setMaxAlarm(double v) { assign(m_maxAlarm, v, &DialItem::maxAlarmChanged); }

signals:
    // Emitted from assign on a real change; the constructor connects most of them to update() as
    // well.
    void startAngleChanged();
    void spanAngleChanged();
    void minValueChanged();
    void maxValueChanged();
    void tickPrescalerChanged();
    void dialWidthChanged();
    void dialColorChanged();
    void warnColorChanged();
    void alarmColorChanged();
    void textColorChanged();
    void backgroundColorChanged();
    void minLimFlagChanged();
    void maxLimFlagChanged();
    void minAlarmFlagChanged();
    void maxAlarmFlagChanged();
    void minLimValueChanged();
    void maxLimValueChanged();
    void minAlarmChanged();
    void maxAlarmChanged();

private:
    // Stores the value and repaints; the change signal tells bindings that read it.
    template<typename T>
    void assign(T &member, const T &value, void (DialItem::*changed)())
    {
        // Compared with ==, so NaN never equals itself: setting minValue to NaN emits every time,
        // while paint leaves the item blank.
        const bool differs = !(member == value);
        member = value;
        // update() runs before the emit, so the repaint is queued whether or not the signal
        // follows, and handlers already read the new value.
        update();
        if (differs)
            emit(this->*changed)();
    }

    // The defaults describe a 0 to 50 scale over 210 degrees (180 - 0 + 30), in 10 divisions of 5
    // units.
    int m_startAngle = 0;
    double m_spanAngle = 180.0;
    double m_minValue = 0.0;
    double m_maxValue = 50.0;
    // Ten divisions give 11 major and 50 minor ticks, 21 and 4.2 degrees apart.
    double m_tickPrescaler = 10.0;
    // Width 4 gives 3-pixel major ticks and arcs, 2-pixel minor ticks, and arcs inset 2 pixels.
    int m_dialWidth = 4;
    QColor m_dialColor = Qt::black;
    QColor m_warnColor = Qt::black;
    QColor m_alarmColor = Qt::black;
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor;
    // All four flags start off: no alarm arcs are drawn and every tick is in dialColor.
    bool m_minLimFlag = false;
    bool m_maxLimFlag = false;
    bool m_minAlarmFlag = false;
    bool m_maxAlarmFlag = false;
    // Warning bounds; they move off the scale's ends only with minLimFlag or maxLimFlag, and they
    // colour ticks only with the matching Alarm flag.
    double m_minLimValue = 10.0;
    double m_maxLimValue = 40.0;
    // Alarm bounds sit at the scale's ends by default: with minLimFlag set, the low arc has zero
    // span and only the first major tick is alarm-coloured.
    double m_minAlarm = 0.0;
    double m_maxAlarm = 50.0;
};
