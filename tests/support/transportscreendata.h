#pragma once

class FakeServer;

// Sample answers of the transport server for the full edition's transport
// pages (launcher and screenshots): three stations around one city, their
// sensors, one station's history and the dashboard's shipments.
namespace TransportScreenData {

void install(FakeServer &server);

} // namespace TransportScreenData
