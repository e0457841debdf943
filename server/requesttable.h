#pragma once

#include <QString>
#include <QVector>

// What the server client has pending: 0 to 33 the rows of the REST table,
// 34 to 38 the update-server downloads, 39 nothing.
namespace RequestType {
enum : int {
    Ping = 0,
    IdentifyUser = 1,
    UsersArray = 2,
    BsArray = 3,
    Bs = 4,
    SensArray = 5,
    Sens = 6,
    SensMeas = 7,
    TripsBsArray = 8,
    MeasFromTrip = 9,
    ClientArray = 10,
    TripBsTable = 11,
    SupTripBsTable = 12,
    ReportPdf = 13,
    ReportMail = 14,
    SetClientAuto = 15,
    ClientSaveChoice = 16,
    DeleteClient = 17,
    CreateClient = 18,
    UpdateClient = 19,
    DeleteStock = 20,
    CreateStock = 21,
    UpdateStock = 22,
    UpdateBs = 23,
    UpdateSensor = 24,
    UpdateUser = 25,
    GetUser = 26,
    DailyTrips = 27,
    LastCutOff = 28,
    OrgCard = 29,
    AllCar = 30,
    CarUpdate = 31,
    CarDelete = 32,
    CarCreate = 33,
    FtpFwVersion = 34,
    FtpFwImage = 35,
    FtpVersionList = 36,
    FtpReleaseNotes = 37,
    FtpInstaller = 38,
    None = 39,
};
inline constexpr int restCount = 34;
} // namespace RequestType

// One REST operation of the transport server: its path with the fixed query
// text, and a short name for the logs.
struct RequestRow {
    QString path;
    QString label;
};

// The 34 REST operations, indexed by request type.
const QVector<RequestRow> &requestTable();
