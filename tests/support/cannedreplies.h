#pragma once

#include <QByteArray>

class FakeServer;

// Good answers of the transport server, one per endpoint, with a distinct
// value in every field so that a field read from the wrong key shows.
namespace CannedReplies {

QByteArray ping();
QByteArray identifiedUser(); // user 12, "ivan", both editor roles
QByteArray users();          // users 12 and 15 with their groups; also the single-user answer
QByteArray stations();
QByteArray sensors();
QByteArray series();
QByteArray carTrips();
QByteArray tripPoints();
QByteArray clients();
QByteArray tripTable();
QByteArray subTrips();
QByteArray choice();
QByteArray savedChoice();
QByteArray createdClient(); // client 31
QByteArray createdStock();  // stock 41 of client 3
QByteArray updatedStock();  // stock 40 of client 3
QByteArray updatedSensor();
QByteArray dailyTrips();
QByteArray lastCutOffs();
QByteArray orgCard();
QByteArray cars();
QByteArray car();
QByteArray createdCar();

// Every endpoint above on its path; what is set later on a path replaces it.
void install(FakeServer &server);

} // namespace CannedReplies
