// The radio receiver, GSM and SMS alert settings of IniSettings: read from the
// per-user copy, written to the public file and reconciled like the other
// machine-wide keys. The status flags "Radio" and "GSM" are only read.
#include "app/inisettings.h"

namespace {

using Key = IniSettings::Key;
using File = IniSettings::File;

const Key kRegion{IniSettings::mainGroup, "Region", "BELARUS", File::User, File::Public, true};
const Key kChannel{IniSettings::mainGroup, "Frequency channel", "1", File::User, File::Public, true};
const Key kPower{IniSettings::mainGroup, "Power", "med", File::User, File::Public, true};
const Key kSsid{IniSettings::mainGroup, "SSID (HEX)", "00000000", File::User, File::Public, true};
const Key kRadio{IniSettings::mainGroup, "Radio", "FALSE", File::User, File::User, false};
const Key kPattern{IniSettings::mainGroup, "SMS Pattern", IniSettings::defaultSmsPattern, File::User,
                   File::Public, true};
const Key kSms{IniSettings::mainGroup, "SMS", "FALSE", File::User, File::Public, true};
const Key kSmsTry{IniSettings::mainGroup, "SMS TRY", "FALSE", File::User, File::Public, true};
const Key kSmsTryCnt{IniSettings::mainGroup, "SMS TRY CNT", "10", File::User, File::Public, true};
const Key kUssdNum{IniSettings::mainGroup, "USSD_Num", "*147#", File::User, File::Public, true};
const Key kUssdBal{IniSettings::mainGroup, "USSD_Bal", "*100#", File::User, File::Public, true};
const Key kGsm{IniSettings::mainGroup, "GSM", "FALSE", File::User, File::User, false};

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
    emit sendRadioSettings(read(kRegion), read(kChannel), read(kPower), read(kSsid), trueOnly(read(kRadio)));
}

void IniSettings::setRadioSettings(QString reg, QString chan, QString pwr, QString ssid)
{
    const QString region = mapped(reg, {{"РБ", "BELARUS"}, {"РФ", "RUSSIA"}});
    const QString power = mapped(pwr, {{"низкая", "min"}, {"средняя", "med"}, {"высокая", "max"}});
    announceWrite(write({{&kRegion, region}, {&kChannel, chan}, {&kPower, power}, {&kSsid, ssid}}));
}

void IniSettings::getGSMSettings()
{
    const QString pattern = read(kPattern);
    const bool sms = trueOnly(read(kSms));
    const bool smsTry = trueOnly(read(kSmsTry));
    const QString ussdNum = ussdOrDefault(read(kUssdNum), kUssdNum.defaultValue);
    const QString ussdBal = ussdOrDefault(read(kUssdBal), kUssdBal.defaultValue);
    const int tryCount = read(kSmsTryCnt).toInt();
    const bool gsm = trueOnly(read(kGsm));
    const QVector<bool> flags = pattern.isEmpty() ? QVector<bool>(5, false) : smsFlagsFromPattern(pattern);
    emit sendGsmParam(sms, smsTry, tryCount, ussdNum, ussdBal, flags, gsm);
}

void IniSettings::setGsmSettings(bool fSms, bool fTryRadio, int tryCnt, QString ussdNum, QString ussdBal)
{
    announceWrite(write({{&kSms, boolText(fSms)},
                         {&kSmsTry, boolText(fTryRadio)},
                         {&kSmsTryCnt, QString::number(tryCnt)},
                         {&kUssdNum, ussdNum},
                         {&kUssdBal, ussdBal}}));
}

void IniSettings::setGsmMessage(QVector<bool> flag)
{
    announceWrite(write(kPattern, smsPatternFromFlags(flag)));
}

void IniSettings::setUSSDs(QString bal, QString num)
{
    announceWrite(write({{&kUssdBal, bal}, {&kUssdNum, num}}));
}

void IniSettings::setSmsTryFlag(bool flag)
{
    write(kSmsTry, boolText(flag));
}

void IniSettings::setSmsTryCnt(QString cnt)
{
    write(kSmsTryCnt, cnt);
}
