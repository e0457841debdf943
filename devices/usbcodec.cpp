/*
 * Converts between raw protocol report bytes and Qt values with free functions, keeping no state
 * beyond one codec found on first use. Integers are little-endian and measurements and limits are
 * centi-values of two signed bytes. Sensor names are Windows-1251 and bridge texts UTF-8, each at
 * the fixed offsets given in the header. Two constant tables tie the radio settings texts (region,
 * channel, power) to a frequency, three power parameters, a two-letter channel code and a power
 * letter. radioParamsFromSettings goes from texts to fields, and radioCodeForDevice goes back from
 * a device reply.
 */
#include "devices/usbcodec.h"

#include <QTextCodec>

#include <cmath>
#include <cstring>

namespace {

QTextCodec *cp1251()
{
    // Looked up once on first use; this one static serves every name encode and decode.
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

struct RadioChannel {
    const char *region; // UTF-8
    const char *channel;
    quint32 frequency;
    char code[2];
};

// Each region and channel pair appears once, so the first match is the only one.
const RadioChannel channels[] = {
    {"РБ", "1", 868250000, {'B', '1'}},
    {"РБ", "2", 868750000, {'B', '2'}},
    {"РБ", "3", 869100000, {'B', '3'}},
    {"РБ", "4", 869850000, {'B', '4'}},
    {"РФ", "1", 864250000, {'R', '1'}},
    {"РФ", "2", 864750000, {'R', '2'}},
    {"РФ", "3", 868950000, {'R', '3'}},
};

struct RadioPower {
    const char *text; // UTF-8
    char letter;
    // a, b, c: most channels, B3, B4
    quint8 a[3];
    quint8 b[3];
    quint16 c[3];
};

// Within every column b differs between the three powers, which lets radioCodeForDevice tell them
// apart from a and b.
const RadioPower powers[] = {
    {"низкая", 'L', {3, 1, 2}, {7, 7, 7}, {60, 240, 120}},
    {"средняя", 'M', {3, 1, 2}, {10, 8, 9}, {500, 500, 500}},
    {"высокая", 'H', {1, 1, 1}, {12, 12, 12}, {5000, 5000, 5000}},
};

// Which column of the power table a channel uses.
int powerColumn(const char *code)
{
    // Example: B3 uses column 1, so power L gives a = 1, b = 7, c = 240. R1 falls to column 0.
    if (code[0] == 'B' && code[1] == '3')
        return 1;
    if (code[0] == 'B' && code[1] == '4')
        return 2;
    return 0;
}

bool isFirstLine(const QString &type)
{
    // radioCodeForDevice reads code and letter straight from the reply for these types; other
    // types are matched by frequency.
    return type == QLatin1String("ZRX1") || type == QLatin1String("ZRX1B") || type == QLatin1String("ZRX1C");
}

} // namespace

int sensorModelCode(const QString &type)
{
    static const struct {
        const char *name;
        int code;
    } codes[] = {{"ZRX1", 2}, {"ZRX1B", 4}, {"ZRX1C", 6}, {"ZRX2", 8}, {"ZRX2B", 12}, {"ZRX2C", 14}};
    for (const auto &c : codes)
        if (type == QLatin1String(c.name))
            return c.code;
    return 8;
}

quint32 readU32(const quint8 *b)
{
    // Byte 0 is least significant: bytes 78 56 34 12 (hex) give 0x12345678.
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

quint16 readU16(const quint8 *b)
{
    // Bytes 01 02 give 0x0201; the shift happens in int before the cast.
    return quint16(b[0] | b[1] << 8);
}

void writeU32(quint8 *b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[i] = quint8(v >> (8 * i));
}

void writeU16(quint8 *b, quint16 v)
{
    b[0] = quint8(v);
    b[1] = quint8(v >> 8);
}

// Bytes 23, 45 give 2345 / 100 = 23.45. Both bytes are read as signed, so -23, -45 give -23.45.
double decodeCentiValue(const quint8 *bytes)
{
    // One division keeps 23.45 the double nearest to 23.45.
    return (qint8(bytes[0]) * 100 + qint8(bytes[1])) / 100.0;
}

bool encodeCentiValue(double value, quint8 *bytes)
{
    bytes[0] = bytes[1] = 0;
    if (!std::isfinite(value))
        return false;
    // std::round goes half away from zero: 23.456 becomes 2346.
    const double hundredths = std::round(value * 100.0);
    // These bounds keep n / 100 within a signed byte: 12799 is 127 and 99, -12899 is -128 and -99.
    if (hundredths < -12899.0 || hundredths > 12799.0)
        return false;
    // Division truncates toward zero: -550 gives -5 and -50, written as 0xFB and 0xCE.
    const int n = int(hundredths);
    bytes[0] = quint8(qint8(n / 100)); // both parts carry the sign
    bytes[1] = quint8(qint8(n % 100));
    return true;
}

QString uidText(quint32 value)
{
    // 0xAB12 gives "0000AB12".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

quint32 parseUid(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // A failed parse and "00000000" both give 0.
    return ok ? value : 0;
}

QString decodeName(const quint8 *bytes, int length)
{
    QByteArray raw(reinterpret_cast<const char *>(bytes), length);
    // Every NUL is dropped, not only the padding at the end.
    raw.replace('\0', QByteArray());
    return cp1251()->toUnicode(raw);
}

void encodeName(const QString &name, quint8 *bytes)
{
    // Windows-1251 uses one byte per character, so cutting at nameLength bytes never splits one. A
    // full six-byte name carries no terminating 0.
    const QByteArray raw = cp1251()->fromUnicode(name).left(nameLength);
    std::memset(bytes, 0, nameLength);
    std::memcpy(bytes, raw.constData(), size_t(raw.size()));
}

QString readDeviceText(const quint8 *reply)
{
    const char *text = reinterpret_cast<const char *>(reply + 6);
    // strnlen keeps the scan inside a bufferSize-byte reply when no NUL is present.
    return cp1251()->toUnicode(text, int(strnlen(text, UsbProtocol::bufferSize - 6)));
}

// Limits and measurements are decoded as centi-values, while battery and the two interval bytes
// are taken as they are.
ThbConfigBlock copyConfigBlock(const quint8 *reply)
{
    ThbConfigBlock block;
    block.uid = readU32(reply + CfgField::uid);
    block.clock = readU32(reply + CfgField::clock);
    block.temp = decodeCentiValue(reply + CfgField::temp);
    block.hum = decodeCentiValue(reply + CfgField::hum);
    block.pres = decodeCentiValue(reply + CfgField::pres);
    block.battery = reply[CfgField::battery];
    block.name = decodeName(reply + CfgField::name);
    block.tempLow = decodeCentiValue(reply + CfgField::tempLow);
    block.tempHigh = decodeCentiValue(reply + CfgField::tempHigh);
    block.humLow = decodeCentiValue(reply + CfgField::humLow);
    block.humHigh = decodeCentiValue(reply + CfgField::humHigh);
    block.presLow = decodeCentiValue(reply + CfgField::presLow);
    block.presHigh = decodeCentiValue(reply + CfgField::presHigh);
    block.measInt = reply[CfgField::measInt];
    block.txMultiplier = reply[CfgField::txMultiplier];
    return block;
}

void copyDevConfigWords(const quint8 *reply, DevConfigBlock &block)
{
    block.uid = readU32(reply + WordField::uid);
    block.time = readU32(reply + WordField::time);
    block.config = readU32(reply + WordField::config);
}

void writeDevConfigWords(quint8 *request, const DevConfigBlock &block)
{
    writeU32(request + WordField::uid, block.uid);
    writeU32(request + WordField::time, block.time);
    writeU32(request + WordField::config, block.config);
}

// The network id shares offset 9 with the config word; which one it is depends on the reply being
// read.
quint32 readSsidWord(const quint8 *reply)
{
    return readU32(reply + WordField::ssid);
}

// A log record is 11 bytes: time at 0, three centi-values at 4, 6 and 8 copied undecoded, and
// battery at 10.
UsbLogRecord readLogRecord(const quint8 *bytes)
{
    UsbLogRecord record;
    record.time = readU32(bytes);
    std::memcpy(record.temp, bytes + 4, 2);
    std::memcpy(record.hum, bytes + 6, 2);
    std::memcpy(record.pres, bytes + 8, 2);
    record.battery = bytes[10];
    return record;
}

bool radioParamsFromSettings(const QString &region, const QString &channel, const QString &power, RadioBlock &radio)
{
    // Code and letter are cleared first, so a failed lookup leaves them 0. Frequency and a, b, c
    // keep their old values.
    radio.code[0] = radio.code[1] = 0;
    radio.letter = 0;
    for (const RadioChannel &ch : channels) {
        if (region != QString::fromUtf8(ch.region) || channel != QLatin1String(ch.channel))
            continue;
        for (const RadioPower &pw : powers) {
            if (power != QString::fromUtf8(pw.text))
                continue;
            const int col = powerColumn(ch.code);
            radio.frequency = ch.frequency;
            radio.a = pw.a[col];
            radio.b = pw.b[col];
            radio.c = pw.c[col];
            radio.code[0] = ch.code[0];
            radio.code[1] = ch.code[1];
            radio.letter = pw.letter;
            return true;
        }
        // Region and channel matched but the power text did not. No other channel can match, so
        // the lookup gives up.
        return false;
    }
    return false;
}

// Example, channel R2 with power letter M: bytes 9-12 hold 864750000 little-endian, 13 is 3, 14 is
// 10, 15-16 hold 500, 17-18 are 'R', '2', 19 is 'M' and 20 is 0.
void writeRadioBlock(quint8 *request, const RadioBlock &radio)
{
    writeU32(request + RadioField::frequency, radio.frequency);
    request[RadioField::a] = radio.a;
    request[RadioField::b] = radio.b;
    writeU16(request + RadioField::c, radio.c);
    request[RadioField::code] = quint8(radio.code[0]);
    request[RadioField::code + 1] = quint8(radio.code[1]);
    request[RadioField::letter] = quint8(radio.letter);
    request[RadioField::end] = 0;
}

void radioCodeForDevice(const quint8 *reply, char *code, char &letter, const QString &deviceType)
{
    if (isFirstLine(deviceType)) {
        code[0] = char(reply[RadioField::code]);
        code[1] = char(reply[RadioField::code + 1]);
        letter = char(reply[RadioField::letter]);
        return;
    }
    // Here the channel is found by frequency, then the power by the a and b bytes in that
    // channel's column; c is not compared.
    const quint32 frequency = readU32(reply + RadioField::frequency);
    for (const RadioChannel &ch : channels) {
        if (ch.frequency != frequency)
            continue;
        const int col = powerColumn(ch.code);
        for (const RadioPower &pw : powers) {
            if (pw.a[col] == reply[RadioField::a] && pw.b[col] == reply[RadioField::b]) {
                code[0] = ch.code[0];
                code[1] = ch.code[1];
                letter = pw.letter;
                return;
            }
        }
        // A known frequency with no matching power also leaves code and letter untouched.
        return;
    }
}

QString readLineField(const quint8 *bytes, int maxLength)
{
    int n = 0;
    // The scan also stops at maxLength, so a field filled to its length needs no terminator.
    while (n < maxLength && bytes[n] != '\n' && bytes[n] != '\0')
        ++n;
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes), n);
}

void writeTextField(quint8 *bytes, const QString &text, int length)
{
    QByteArray raw = text.toUtf8();
    if (raw.size() > length) {
        // raw.at(cut) is the first byte to be dropped. While it is a UTF-8 continuation byte, cut
        // moves back onto the lead byte. Example: length 5 and "abcdé" (a b c d C3 A9) stop at A9,
        // step back to C3, and keep "abcd".
        int cut = length;
        // Never leave half a character at the end.
        while (cut > 0 && (quint8(raw.at(cut)) & 0xC0) == 0x80)
            --cut;
        raw.truncate(cut);
    }
    // Zeroing the whole field first pads shorter texts and leaves no old bytes behind.
    std::memset(bytes, 0, size_t(length));
    std::memcpy(bytes, raw.constData(), size_t(raw.size()));
}

void parseGprsSettings(const quint8 *reply, QString &apn, QString &user, QString &pwd)
{
    // Offsets and lengths come from BridgeField; fields sharing an offset belong to different
    // replies.
    apn = readLineField(reply + BridgeField::apn, BridgeField::apnLength);
    user = readLineField(reply + BridgeField::user, BridgeField::userLength);
    pwd = readLineField(reply + BridgeField::pwd, BridgeField::pwdLength);
}

void parseUssdRequests(const quint8 *reply, QString &bal, QString &num)
{
    bal = readLineField(reply + BridgeField::ussdBal, BridgeField::ussdBalLength);
    num = readLineField(reply + BridgeField::ussdNum, BridgeField::ussdNumLength);
}

void parseCompanyInfo(const quint8 *reply, QString &name, QString &phone, QString &unp)
{
    name = readLineField(reply + BridgeField::companyName, BridgeField::companyNameLength);
    phone = readLineField(reply + BridgeField::companyPhone, BridgeField::companyPhoneLength);
    unp = readLineField(reply + BridgeField::companyUnp, BridgeField::companyUnpLength);
}

void parseCompanyAddress(const quint8 *reply, QString &addr)
{
    addr = readLineField(reply + BridgeField::companyAddr, BridgeField::companyAddrLength);
}

void parseServerAddress(const quint8 *reply, QString &server)
{
    server = readLineField(reply + BridgeField::server, BridgeField::serverLength);
}
