#pragma once

#include "devices/usbprotocol.h"

#include <QString>
#include <QtGlobal>

// Field codecs of the device protocol: pure functions over raw report bytes.

// Model code of a device type text: ZRX1 2, ZRX1B 4, ZRX1C 6, ZRX2 8,
// ZRX2B 12, ZRX2C 14, anything else 8.
int sensorModelCode(const QString &type);

// Little-endian integers.
quint32 readU32(const quint8 *bytes);
quint16 readU16(const quint8 *bytes);
void writeU32(quint8 *bytes, quint32 value);
void writeU16(quint8 *bytes, quint16 value);

// Centi-value: signed whole part and signed hundredths, one byte each.
double decodeCentiValue(const quint8 *bytes);
// Rounds to hundredths; false (and both bytes 0) when the whole part does not
// fit a signed byte or the value is not a number.
bool encodeCentiValue(double value, quint8 *bytes);

// UIDs and network ids: 8 upper-case hexadecimal digits; an unparsable text gives 0.
QString uidText(quint32 value);
quint32 parseUid(const QString &text);

// Sensor names travel in Windows-1251, at most nameLength bytes padded with 0.
inline constexpr int nameLength = 6;
QString decodeName(const quint8 *bytes, int length = nameLength); // NUL bytes removed
void encodeName(const QString &name, quint8 *bytes);

// Identification and version texts: from reply byte 6 up to the first NUL.
QString readDeviceText(const quint8 *reply);

ThbConfigBlock copyConfigBlock(const quint8 *reply);
void copyDevConfigWords(const quint8 *reply, DevConfigBlock &block);
void writeDevConfigWords(quint8 *request, const DevConfigBlock &block);
quint32 readSsidWord(const quint8 *reply);
UsbLogRecord readLogRecord(const quint8 *bytes);

// The radio settings texts to radio fields; false when the combination is
// not in the table (code and letter then stay 0).
bool radioParamsFromSettings(const QString &region, const QString &channel, const QString &power, RadioBlock &radio);
// Radio fields at request bytes 9-20.
void writeRadioBlock(quint8 *request, const RadioBlock &radio);
// A GET_RADIO reply to radio code and power letter; leaves both as they are
// when the reply matches nothing in the table.
void radioCodeForDevice(const quint8 *reply, char *code, char &letter, const QString &deviceType);

// Bridge text fields: up to a line feed, a NUL or maxLength bytes, UTF-8.
QString readLineField(const quint8 *bytes, int maxLength);
// UTF-8, cut at length on a character boundary, padded with 0.
void writeTextField(quint8 *bytes, const QString &text, int length);

void parseGprsSettings(const quint8 *reply, QString &apn, QString &user, QString &pwd);
void parseUssdRequests(const quint8 *reply, QString &bal, QString &num);
void parseCompanyInfo(const quint8 *reply, QString &name, QString &phone, QString &unp);
void parseCompanyAddress(const quint8 *reply, QString &addr);
void parseServerAddress(const quint8 *reply, QString &server);

// Byte offsets of the configuration block in a GET_CFG reply.
namespace CfgField {
inline constexpr int uid = 1, clock = 5;
inline constexpr int temp = 9, hum = 11, pres = 13; // centi-values
inline constexpr int battery = 15;
inline constexpr int name = 16;                     // nameLength bytes
inline constexpr int tempLow = 22, tempHigh = 24, humLow = 26, humHigh = 28, presLow = 30, presHigh = 32;
inline constexpr int measInt = 34, txMultiplier = 35;
} // namespace CfgField

// Byte offsets of a SET_CFG request.
namespace SetCfgField {
inline constexpr int uid = 1, time = 5;
inline constexpr int name = 9;    // nameLength bytes
inline constexpr int limits = 15; // six centi-values: temperature, humidity, pressure, each low then high
inline constexpr int measInt = 27, txMultiplier = 28;
} // namespace SetCfgField

// Words of the device configuration (GET_DEV_CFG, SET_DEV_CFG) and the
// network id (GET_SSID, SET_SSID); the uid and time words also open the
// other write requests.
namespace WordField {
inline constexpr int uid = 1, time = 5, config = 9, ssid = 9;
} // namespace WordField

// Byte offsets of the radio fields (GET_RADIO, SET_RADIO).
namespace RadioField {
inline constexpr int frequency = 9, a = 13, b = 14, c = 15, code = 17, letter = 19, end = 20;
} // namespace RadioField

// Field offsets and lengths of the bridge texts, shared by requests and replies.
namespace BridgeField {
inline constexpr int apn = 5, apnLength = 30;
inline constexpr int user = 36, userLength = 10;
inline constexpr int pwd = 48, pwdLength = 10;
inline constexpr int ussdBal = 5, ussdBalLength = 15;
inline constexpr int ussdNum = 21, ussdNumLength = 15;
inline constexpr int companyName = 5, companyNameLength = 15;
inline constexpr int companyPhone = 21, companyPhoneLength = 15;
inline constexpr int companyUnp = 37, companyUnpLength = 10;
inline constexpr int companyAddr = 5, companyAddrLength = 30;
inline constexpr int server = 5, serverLength = 55;
} // namespace BridgeField
