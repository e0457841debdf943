// The radio receiver, GSM and SMS alert settings of IniSettings: read from the
// per-user copy, written to the public file and reconciled like the other
// machine-wide keys. The status flags "Radio" and "GSM" are only read.
#include "app/inisettings.h"

#include "app/inisettingskeys.h"

namespace {

struct SmsContent {
    const char *token;
    const char *piece;
};

// Name, temperature, humidity, pressure, battery: the order of the flags.
const SmsContent smsContents[] = {
    {"$sens", "THB $sens\n"},
    {"$temp", "T=$temp*C ($temp_low...$temp_high)\n"},
    {"$hum", "H=$hum% ($hum_low...$hum_high)\n"},
    {"$pres", "P=$preskPa ($pres_low...$pres_high)\n"},
    {"$vbat", "bat=$vbatV\n"},
};

QString mapped(const QString &shown, std::initializer_list<std::pair<const char *, const char *>> table)
{
    for (const auto &entry : table) {
        if (shown == QString::fromUtf8(entry.first))
            return QString::fromLatin1(entry.second);
    }
    return shown;
}

// Too short to be a USSD request: the page gets the usual one instead.
QString ussdOrDefault(const QString &text, const char *fallback)
{
    return text.size() <= 3 ? QString::fromLatin1(fallback) : text;
}

} // namespace

QVector<bool> IniSettings::smsFlagsFromPattern(const QString &pattern)
{
    QVector<bool> flags;
    for (const SmsContent &content : smsContents)
        flags.append(pattern.contains(QLatin1String(content.token)));
    return flags;
}

QString IniSettings::smsPatternFromFlags(const QVector<bool> &flags)
{
    QString pattern;
    int index = 0;
    for (const SmsContent &content : smsContents) {
        // A flag the caller did not send counts as not set.
        if (flags.value(index++, false))
            pattern += QLatin1String(content.piece);
    }
    pattern.chop(1);
    return pattern;
}

void IniSettings::getRadioSettings()
{
    emit sendRadioSettings(read(IniKeys::region), read(IniKeys::channel), read(IniKeys::power), read(IniKeys::ssid),
                           trueOnly(read(IniKeys::radio)));
}

void IniSettings::setRadioSettings(QString reg, QString chan, QString pwr, QString ssid)
{
    const QString region = mapped(reg, {{"РБ", "BELARUS"}, {"РФ", "RUSSIA"}});
    const QString power = mapped(pwr, {{"низкая", "min"}, {"средняя", "med"}, {"высокая", "max"}});
    announceWrite(write({{&IniKeys::region, region},
                         {&IniKeys::channel, chan},
                         {&IniKeys::power, power},
                         {&IniKeys::ssid, ssid}}));
}

void IniSettings::getGSMSettings()
{
    const QString pattern = read(IniKeys::smsPattern);
    const bool sms = trueOnly(read(IniKeys::sms));
    const bool smsTry = trueOnly(read(IniKeys::smsTry));
    const QString ussdNum = ussdOrDefault(read(IniKeys::ussdNum), IniKeys::ussdNum.defaultValue);
    const QString ussdBal = ussdOrDefault(read(IniKeys::ussdBal), IniKeys::ussdBal.defaultValue);
    const int tryCount = read(IniKeys::smsTryCnt).toInt();
    const bool gsm = trueOnly(read(IniKeys::gsm));
    const QVector<bool> flags = pattern.isEmpty() ? QVector<bool>(5, false) : smsFlagsFromPattern(pattern);
    emit sendGsmParam(sms, smsTry, tryCount, ussdNum, ussdBal, flags, gsm);
}

void IniSettings::setGsmSettings(bool fSms, bool fTryRadio, int tryCnt, QString ussdNum, QString ussdBal)
{
    announceWrite(write({{&IniKeys::sms, boolText(fSms)},
                         {&IniKeys::smsTry, boolText(fTryRadio)},
                         {&IniKeys::smsTryCnt, QString::number(tryCnt)},
                         {&IniKeys::ussdNum, ussdNum},
                         {&IniKeys::ussdBal, ussdBal}}));
}

void IniSettings::setGsmMessage(QVector<bool> flag)
{
    announceWrite(write(IniKeys::smsPattern, smsPatternFromFlags(flag)));
}

void IniSettings::setUSSDs(QString bal, QString num)
{
    announceWrite(write({{&IniKeys::ussdBal, bal}, {&IniKeys::ussdNum, num}}));
}

void IniSettings::setSmsTryFlag(bool flag)
{
    write(IniKeys::smsTry, boolText(flag));
}

void IniSettings::setSmsTryCnt(QString cnt)
{
    write(IniKeys::smsTryCnt, cnt);
}
