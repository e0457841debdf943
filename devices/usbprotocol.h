#pragma once

#include <QString>
#include <QtGlobal>

// Command codes, buffer sizes and blocks of the protocol spoken by the
// sensors and bridges over their 63-byte HID reports.
namespace UsbProtocol {

inline constexpr int requestSize = 62;  // request bytes after the report id
inline constexpr int reportSize = 63;   // report id 0 + request
inline constexpr int bufferSize = 64;   // reply buffer; its last byte stays 0

enum Command : quint8 {
    GET_IDN = 0x01,         // sub-code 0x00
    GET_VERSION = 0x01,     // sub-code 0x02
    GET_CFG = 0x02,
    SET_CFG = 0x04,
    GET_RADIO = 0x05,
    SET_RADIO = 0x06,
    GET_DEV_CFG = 0x0B,
    SET_DEV_CFG = 0x0C,
    GET_SSID = 0x0D,
    SET_SSID = 0x0E,
    SET_SAVE_TO_FLASH = 0x10,
    GET_GPRS_SETTINGS = 0x11,
    SET_GPRS_SETTINGS = 0x12,
    GET_USSD_REQUESTS = 0x13,
    SET_USSD_REQUESTS = 0x14,
    GET_COMPANY_INFO = 0x15,
    GET_COMPANY_ADDR = 0x17,
    GET_SERVER_ADDR = 0x19,
    SET_SERVER_ADDR = 0x1A,
    RESET_FW = 0x1C,
    FW = 0x1D,              // sub-code: chunk flag, or 0x03 to start
    RESET_DEV = 0x1E,
    LOG_PERIOD = 0x1F,
    LOG_BLOCK = 0x20,
    LOG_SIZE = 0x21,
    SET_UTC = 0x22,
};

inline constexpr quint8 subIdn = 0x00;
inline constexpr quint8 subVersion = 0x02;
inline constexpr quint8 fwStart = 0x03;
inline constexpr quint8 fwFirstChunk = 0;
inline constexpr quint8 fwFullChunk = 1;
inline constexpr quint8 fwShortChunk = 2;
inline constexpr int fwChunkSize = 60;
inline constexpr quint8 logLastBlock = 2;
inline constexpr int logRecordsPerBlock = 5;
inline constexpr int logRecordSize = 11;
inline constexpr int logFirstRecord = 6;
inline constexpr quint32 logUnitsPerBlock = 80; // ring positions one block covers

} // namespace UsbProtocol

// Configuration of a sensor as GET_CFG reports it (reply bytes 1-35).
struct ThbConfigBlock {
    quint32 uid = 0;
    quint32 clock = 0;
    double temp = 0;
    double hum = 0;
    double pres = 0;
    quint8 battery = 0; // × 0.02 V
    QString name;
    double tempLow = 0;
    double tempHigh = 0;
    double humLow = 0;
    double humHigh = 0;
    double presLow = 0;
    double presHigh = 0;
    quint8 measInt = 0;
    quint8 txMultiplier = 0; // measurements per transmission
};

// Device configuration words (GET_DEV_CFG reply and SET_DEV_CFG request bytes 1-12).
struct DevConfigBlock {
    quint32 uid = 0;
    quint32 time = 0;
    quint32 config = 0; // its top byte is the flash flag

    quint8 flashFlag() const { return quint8(config >> 24); }
    void setFlashFlag(quint8 flag) { config = (config & 0x00FFFFFFu) | (quint32(flag) << 24); }
};

// Radio fields of GET_RADIO and SET_RADIO (bytes 9-19).
struct RadioBlock {
    quint32 frequency = 0; // Hz
    quint8 a = 0;
    quint8 b = 0;
    quint16 c = 0;
    char code[2] = {0, 0};
    char letter = 0;
};

// One record of a sensor's measurement log; time 0 marks an empty slot.
struct UsbLogRecord {
    quint32 time = 0;
    quint8 temp[2] = {0, 0};
    quint8 hum[2] = {0, 0};
    quint8 pres[2] = {0, 0};
    quint8 battery = 0;
};

struct BridgeGsmSettings {
    QString apn;
    QString user;
    QString pwd;
    QString server;
    QString ussdBal;
    QString ussdNum;
};

struct BridgeCompanyInfo {
    QString companyName;
    QString companyPhone;
    QString companyUNP;
    QString companyAddr;
};

// How each family of commands judges its reply; `ok` is the exchange's result.
namespace UsbJudge {
inline bool sensorReadAnswered(bool ok, const quint8 *reply) { return ok && reply[0] != 0; }
inline bool bridgeReadAnswered(bool ok, const quint8 *reply) { return ok && reply[0] != 0 && reply[0] != 0xFF; }
inline bool sensorWriteFailed(bool ok, const quint8 *reply) { return !ok || reply[5] != 0 || reply[0] == 0xFF; }
inline bool bridgeWriteFailed(bool ok, const quint8 *reply) { return !ok || reply[0] == 0xFF; }
} // namespace UsbJudge
