#pragma once

class FakeServer;
class QQmlApplicationEngine;

// Sample answers of the transport server for the full edition's transport
// pages (launcher and screenshots): three stations around one city, their
// sensors, one station's history and the dashboard's shipments.
namespace TransportScreenData {

void install(FakeServer &server);

// The program's transport pages answered from a fake server on this machine
// with these answers, and its maps from a tile host that has no tiles; both
// are owned by the engine. Null when they cannot listen.
FakeServer *serve(QQmlApplicationEngine &engine);

} // namespace TransportScreenData
