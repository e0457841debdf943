// Field codecs of the device protocol, without any device.
#include "devices/usbcodec.h"

#include <QTextCodec>
#include <QtTest>

#include <cmath>
#include <cstring>

// Each slot tests a free function from usbcodec.h on plain byte arrays, so no device or
// application object is needed.
class TestUsbCodec : public QObject
{
    Q_OBJECT

private slots:
    void decodeCenti_data();
    void decodeCenti();
    void encodeCenti_data();
    void encodeCenti();
    void centiRoundTripsEveryHundredth();
    void uid_data();
    void uid();
    void parseUidText_data();
    void parseUidText();
    void names_data();
    void names();
    void nameBytesLoseTheirZeros();
    void radioTable_data();
    void radioTable();
    void radioUnlisted_data();
    void radioUnlisted();
    void radioOnWire();
    void radioOfDevice_data();
    void radioOfDevice();
    void lineField_data();
    void lineField();
    void textFieldKeepsWholeCharacters();
    void bridgeReplyFields();
};

void TestUsbCodec::decodeCenti_data()
{
    // A value travels as two signed bytes, the whole part then the hundredths, both carrying the
    // sign. For example, 0xFB and 0xE7 are -5 and -25, giving -5.25; -0.5 needs a zero whole byte
    // with hundredths 0xCE, which is -50.
    QTest::addColumn<int>("b0");
    QTest::addColumn<int>("b1");
    QTest::addColumn<double>("value");
    QTest::newRow("23.45") << 0x17 << 0x2D << 23.45;
    QTest::newRow("zero") << 0 << 0 << 0.0;
    QTest::newRow("-5.25") << 0xFB << 0xE7 << -5.25;
    QTest::newRow("-0.5") << 0x00 << 0xCE << -0.5;
    QTest::newRow("106") << 106 << 0 << 106.0;
    // The range ends at 127.99 and -128.99, the limits of a signed byte in each field.
    QTest::newRow("largest") << 0x7F << 0x63 << 127.99;
    QTest::newRow("smallest") << 0x80 << 0x9D << -128.99;
}

void TestUsbCodec::decodeCenti()
{
    QFETCH(int, b0);
    QFETCH(int, b1);
    QFETCH(double, value);
    const quint8 raw[2] = {quint8(b0), quint8(b1)};
    QCOMPARE(decodeCentiValue(raw), value);
}

void TestUsbCodec::encodeCenti_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("b0");
    QTest::addColumn<int>("b1");
    // Encoding rounds to the nearest hundredth before splitting, so 23.45 and 0.29 keep their last
    // hundredth, and 2.345 is expected as 2 and 35.
    QTest::newRow("23.45 is not truncated") << 23.45 << true << 23 << 45;
    QTest::newRow("0.29 is not truncated") << 0.29 << true << 0 << 29;
    QTest::newRow("106") << 106.0 << true << 106 << 0;
    QTest::newRow("-0.5") << -0.5 << true << 0x00 << 0xCE;
    QTest::newRow("-5.25") << -5.25 << true << 0xFB << 0xE7;
    QTest::newRow("-40.07") << -40.07 << true << 0xD8 << 0xF9;
    QTest::newRow("thousandths round") << 2.345 << true << 2 << 35;
    QTest::newRow("127.99") << 127.99 << true << 127 << 99;
    QTest::newRow("-128.99") << -128.99 << true << 0x80 << 0x9D;
    // 127.995 rounds to 128.00, which no longer fits.
    QTest::newRow("127.995 rounds out of range") << 127.995 << false << 0 << 0;
    QTest::newRow("128") << 128.0 << false << 0 << 0;
    QTest::newRow("-129") << -129.0 << false << 0 << 0;
    QTest::newRow("1000") << 1000.0 << false << 0 << 0;
    QTest::newRow("not a number") << std::nan("") << false << 0 << 0;
    QTest::newRow("infinity") << HUGE_VAL << false << 0 << 0;
}

void TestUsbCodec::encodeCenti()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(int, b0);
    QFETCH(int, b1);
    // The buffer starts as 0xAA, yet rows that do not fit expect 0 and 0, so a refused value
    // zeroes both bytes rather than leaving them.
    quint8 raw[2] = {0xAA, 0xAA};
    QCOMPARE(encodeCentiValue(value, raw), fits);
    QCOMPARE(int(raw[0]), b0);
    QCOMPARE(int(raw[1]), b1);
}

void TestUsbCodec::centiRoundTripsEveryHundredth()
{
    // Every hundredth from -128.99 to 127.99, 25,699 values, must encode and then decode to the
    // same double.
    for (int n = -12899; n <= 12799; ++n) {
        const double value = n / 100.0;
        quint8 raw[2];
        QVERIFY2(encodeCentiValue(value, raw), qPrintable(QString::number(value)));
        if (decodeCentiValue(raw) != value)
            QFAIL(qPrintable(QStringLiteral("%1 came back as %2").arg(value).arg(decodeCentiValue(raw))));
    }
}

void TestUsbCodec::uid_data()
{
    // UIDs print as eight upper-case hex digits with leading zeros and parse back to the same
    // number.
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "00000000";
    QTest::newRow("leading zeros") << 0xABCu << "00000ABC";
    QTest::newRow("one") << 1u << "00000001";
    QTest::newRow("full") << 0xDEADBEEFu << "DEADBEEF";
    QTest::newRow("top digit zero") << 0x0FFFFFFFu << "0FFFFFFF";
}

void TestUsbCodec::uid()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(uidText(value), text);
    QCOMPARE(parseUid(text), value);
}

void TestUsbCodec::parseUidText_data()
{
    // Parsing accepts lower case and fewer digits. Empty, non-hex or longer-than-eight-digit text
    // gives 0, which is the same result as the UID 00000000.
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");
    QTest::newRow("lower case") << "00a1b2c3" << 0x00A1B2C3u;
    QTest::newRow("short") << "BEEF" << 0xBEEFu;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("not hex") << "XYZ" << 0u;
    QTest::newRow("too long") << "100000000" << 0u;
}

void TestUsbCodec::parseUidText()
{
    QFETCH(QString, text);
    QFETCH(quint32, value);
    QCOMPARE(parseUid(text), value);
}

void TestUsbCodec::names_data()
{
    // Names take exactly six bytes, one per character, padded with zeros and cut after six. wire
    // holds the expected bytes, and readBack what decodes from them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("3 latin") << "Abc" << QByteArray("Abc\0\0\0", 6) << "Abc";
    QTest::newRow("3 cyrillic") << "Хол" << QByteArray("\xD5\xEE\xEB\0\0\0", 6) << "Хол";
    QTest::newRow("6 cyrillic") << "Склад1" << QByteArray("\xD1\xEA\xEB\xE0\xE4" "1", 6) << "Склад1";
    QTest::newRow("7 cut at 6") << "Камера7" << QByteArray("\xCA\xE0\xEC\xE5\xF0\xE0", 6) << "Камера";
    QTest::newRow("empty") << "" << QByteArray(6, '\0') << "";
}

void TestUsbCodec::names()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, wire);
    QFETCH(QString, readBack);
    quint8 raw[8];
    // Eight bytes filled with 0xAA show that encodeName writes no more than six.
    std::memset(raw, 0xAA, sizeof raw);
    encodeName(name, raw);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(raw), 6), wire);
    QCOMPARE(raw[6], quint8(0xAA)); // nothing beyond the field
    QCOMPARE(decodeName(raw), readBack);
}

void TestUsbCodec::nameBytesLoseTheirZeros()
{
    // Zero bytes inside the field are skipped rather than ending the name, so text after them
    // still appears.
    const quint8 raw[6] = {'A', 0, 0xD1, 0, 0, 'Z'};
    QCOMPARE(decodeName(raw), QStringLiteral("AСZ"));
}

namespace {
// One channel as the settings name it, with its frequency in Hz and its two-character code.
struct Row {
    const char *region;
    const char *channel;
    quint32 frequency;
    const char *code;
};
const Row channelRows[] = {
    {"РБ", "1", 868250000, "B1"}, {"РБ", "2", 868750000, "B2"}, {"РБ", "3", 869100000, "B3"},
    {"РБ", "4", 869850000, "B4"}, {"РФ", "1", 864250000, "R1"}, {"РФ", "2", 864750000, "R2"},
    {"РФ", "3", 868950000, "R3"},
};
// A power level, given by its settings text and letter, with a, b and c for each of three channel
// columns.
struct Power {
    const char *text;
    char letter;
    int abc[3][3]; // most channels, B3, B4
};
const Power powerRows[] = {
    {"низкая", 'L', {{3, 7, 60}, {1, 7, 240}, {2, 7, 120}}},
    {"средняя", 'M', {{3, 10, 500}, {1, 8, 500}, {2, 9, 500}}},
    {"высокая", 'H', {{1, 12, 5000}, {1, 12, 5000}, {1, 12, 5000}}},
};
// Picks the column of abc: B3 and B4 each have their own, and every other channel uses the first.
int column(const char *code)
{
    return qstrcmp(code, "B3") == 0 ? 1 : qstrcmp(code, "B4") == 0 ? 2 : 0;
}
} // namespace

void TestUsbCodec::radioTable_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("power");
    QTest::addColumn<quint32>("frequency");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    // One row per channel and power, 7 × 3 = 21 rows, named by code and letter, such as B3 L.
    for (const Row &r : channelRows)
        for (const Power &p : powerRows) {
            const int *abc = p.abc[column(r.code)];
            QTest::addRow("%s %c", r.code, p.letter)
                << QString::fromUtf8(r.region) << QString::fromUtf8(r.channel) << QString::fromUtf8(p.text)
                << r.frequency << QString::fromLatin1(r.code) << QChar::fromLatin1(p.letter) << abc[0] << abc[1]
                << abc[2];
        }
}

void TestUsbCodec::radioTable()
{
    QFETCH(QString, region);
    QFETCH(QString, channel);
    QFETCH(QString, power);
    QFETCH(quint32, frequency);
    QFETCH(QString, code);
    QFETCH(QChar, letter);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    RadioBlock radio;
    QVERIFY(radioParamsFromSettings(region, channel, power, radio));
    QCOMPARE(radio.frequency, frequency);
    QCOMPARE(QString::fromLatin1(radio.code, 2), code);
    QCOMPARE(QChar::fromLatin1(radio.letter), letter);
    QCOMPARE(int(radio.a), a);
    QCOMPARE(int(radio.b), b);
    QCOMPARE(int(radio.c), c);

    // A second-line device reporting these fields reads back as the same settings.
    quint8 reply[64] = {};
    // The block is written into a reply and read back as a ZRX2 device would report it, which must
    // give the same code and letter.
    writeRadioBlock(reply, radio);
    char back[2] = {0, 0};
    char backLetter = 0;
    radioCodeForDevice(reply, back, backLetter, QStringLiteral("ZRX2"));
    QCOMPARE(QString::fromLatin1(back, 2), code);
    QCOMPARE(QChar::fromLatin1(backLetter), letter);
}

void TestUsbCodec::radioUnlisted_data()
{
    // Combinations outside the table must be refused. This includes lower-case or Latin look-alike
    // region text and empty input, so matching is exact.
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("power");
    QTest::newRow("РФ 4") << "РФ" << "4" << "низкая";
    QTest::newRow("channel 5") << "РБ" << "5" << "высокая";
    QTest::newRow("lower case region") << "рб" << "1" << "низкая";
    QTest::newRow("unknown power") << "РБ" << "1" << "максимальная";
    QTest::newRow("latin letters") << "PB" << "1" << "низкая";
    QTest::newRow("empty") << "" << "" << "";
}

void TestUsbCodec::radioUnlisted()
{
    QFETCH(QString, region);
    QFETCH(QString, channel);
    QFETCH(QString, power);
    RadioBlock radio;
    // The preset X marks show that a refusal clears the code and letter to zero.
    radio.code[0] = 'X';
    radio.letter = 'X';
    QVERIFY(!radioParamsFromSettings(region, channel, power, radio));
    QCOMPARE(int(radio.code[0]), 0);
    QCOMPARE(int(radio.code[1]), 0);
    QCOMPARE(int(radio.letter), 0);
}

void TestUsbCodec::radioOnWire()
{
    RadioBlock radio;
    QVERIFY(radioParamsFromSettings(QStringLiteral("РБ"), QStringLiteral("3"), QStringLiteral("низкая"), radio));
    quint8 request[64];
    std::memset(request, 0xAA, sizeof request);
    writeRadioBlock(request, radio);
    // B3 at low power fills offsets 9 to 20 with the frequency in four bytes, a, b, c in two
    // bytes, the code, the letter and a zero. Bytes 8 and 21 keep their 0xAA, so nothing outside
    // the block is touched.
    const QByteArray fields(reinterpret_cast<char *>(request) + 9, 12);
    // 869100000 Hz, a 1, b 7, c 240, "B3", 'L', zero
    QCOMPARE(fields, QByteArray("\xE0\x69\xCD\x33\x01\x07\xF0\x00" "B3L\0", 12));
    QCOMPARE(request[8], quint8(0xAA));
    QCOMPARE(request[21], quint8(0xAA));
}

void TestUsbCodec::radioOfDevice_data()
{
    // ZRX1 and ZRX1C copy the code bytes as they are. ZRX2 models and BRIDGE ignore those bytes
    // and look up the frequency together with a and b. B3 with 3 and 7, the pair of the other
    // channels, matches nothing, and an unlisted frequency leaves the code and letter as they
    // were.
    QTest::addColumn<QString>("type");
    QTest::addColumn<quint32>("frequency");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QByteArray>("codeBytes"); // bytes 17-19 of the reply
    QTest::addColumn<QByteArray>("expected");  // code and letter, "##?" when untouched
    QTest::newRow("first line takes the code bytes") << "ZRX1" << 869100000u << 1 << 12 << QByteArray("R2L") << QByteArray("R2L");
    QTest::newRow("first line ignores frequency") << "ZRX1C" << 0u << 0 << 0 << QByteArray("B4H") << QByteArray("B4H");
    QTest::newRow("B3 high") << "ZRX2" << 869100000u << 1 << 12 << QByteArray("XXX") << QByteArray("B3H");
    QTest::newRow("B3 with the pair of other channels") << "ZRX2B" << 869100000u << 3 << 7 << QByteArray("XXX") << QByteArray("##?");
    QTest::newRow("B4 medium") << "ZRX2C" << 869850000u << 2 << 9 << QByteArray("XXX") << QByteArray("B4M");
    QTest::newRow("R1 low, bridge") << "BRIDGE" << 864250000u << 3 << 7 << QByteArray("XXX") << QByteArray("R1L");
    QTest::newRow("unlisted frequency") << "ZRX2" << 869000000u << 3 << 7 << QByteArray("B1L") << QByteArray("##?");
}

void TestUsbCodec::radioOfDevice()
{
    QFETCH(QString, type);
    QFETCH(quint32, frequency);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QByteArray, codeBytes);
    QFETCH(QByteArray, expected);
    quint8 reply[64] = {};
    writeU32(reply + 9, frequency);
    reply[13] = quint8(a);
    reply[14] = quint8(b);
    std::memcpy(reply + 17, codeBytes.constData(), 3);
    // ## and ? are the untouched values expected when nothing matches.
    char code[2] = {'#', '#'};
    char letter = '?';
    radioCodeForDevice(reply, code, letter, type);
    QCOMPARE(QByteArray(code, 2) + letter, expected);
}

void TestUsbCodec::lineField_data()
{
    // A line field ends at LF, at NUL, or after maxLength bytes, and is decoded as UTF-8.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::newRow("ended by LF") << QByteArray("internet\nrest") << 30 << "internet";
    QTest::newRow("ended by NUL") << QByteArray("gprs\0rest", 9) << 10 << "gprs";
    QTest::newRow("fills its length") << QByteArray(30, 'a') + "overflow" << 30 << QString(30, 'a');
    QTest::newRow("starts with LF") << QByteArray("\nabc") << 30 << "";
    QTest::newRow("cyrillic UTF-8") << QByteArray("Минск\n") << 30 << "Минск";
}

void TestUsbCodec::lineField()
{
    QFETCH(QByteArray, field);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QCOMPARE(readLineField(reinterpret_cast<const quint8 *>(field.constData()), maxLength), text);
}

void TestUsbCodec::textFieldKeepsWholeCharacters()
{
    quint8 field[12];
    std::memset(field, 0xAA, sizeof field);
    // Writing stops at the last whole character that fits: with 5 bytes allowed, two 2-byte
    // letters take 4 bytes. A zero follows them, and byte 5 keeps its 0xAA.
    writeTextField(field, QStringLiteral("Привет"), 5); // 12 bytes of UTF-8
    QCOMPARE(QByteArray(reinterpret_cast<char *>(field), 6), QByteArray("Пр\0\xAA", 6));
    QCOMPARE(readLineField(field, 5), QStringLiteral("Пр"));

    // Text exactly as long as the field gets no terminator, and reading stops at maxLength.
    writeTextField(field, QStringLiteral("exactly10!"), 10);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(field), 10), QByteArray("exactly10!"));
    QCOMPARE(readLineField(field, 10), QStringLiteral("exactly10!"));
}

void TestUsbCodec::bridgeReplyFields()
{
    // Fields sit at fixed offsets. APN is at 5, user at 36 and password at 48. The company name is
    // at 5, phone at 21 and unp at 37. The server address is at 5, for up to 55 bytes.
    quint8 reply[64] = {};
    auto put = [&](int at, const QByteArray &text) { std::memcpy(reply + at, text.constData(), size_t(text.size())); };
    put(5, "apn.example\n");
    put(36, "user\n");
    put(48, "0123456789"); // fills its 10 bytes
    QString apn, user, pwd;
    parseGprsSettings(reply, apn, user, pwd);
    QCOMPARE(apn, QStringLiteral("apn.example"));
    QCOMPARE(user, QStringLiteral("user"));
    QCOMPARE(pwd, QStringLiteral("0123456789"));

    std::memset(reply, 0, sizeof reply);
    put(5, "Velmora");
    put(21, "+375170000000");
    put(37, "1900000019");
    QString name, phone, unp;
    parseCompanyInfo(reply, name, phone, unp);
    QCOMPARE(name, QStringLiteral("Velmora"));
    QCOMPARE(phone, QStringLiteral("+375170000000"));
    QCOMPARE(unp, QStringLiteral("1900000019"));

    std::memset(reply, 0, sizeof reply);
    // 55 bytes with no terminator are read whole, ending at byte 60 of the 64.
    put(5, QByteArray(55, 's'));
    QString server;
    parseServerAddress(reply, server);
    QCOMPARE(server, QString(55, 's'));
}

// QTEST_APPLESS_MAIN creates no application object, and the codecs need none.
QTEST_APPLESS_MAIN(TestUsbCodec)
#include "tst_usbcodec.moc"
