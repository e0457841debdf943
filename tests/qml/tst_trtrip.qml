import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// The trip page: day, station and trip chosen in the navigation panel, the
// track and markers on the map, the client choice at a marker, the table mode.
TestCase {
    id: tc
    name: "TransportTrip"
    when: windowShown

    ApplicationWindow {
        width: 960
        height: 640
        visible: true
        StackView { id: stack; anchors.fill: parent }
    }
    SignalSpy { id: loginSpy; target: serverApi; signalName: "reqPostIdentifyUserComplete" }
    SignalSpy { id: markerSpy; target: trip; signalName: "showTripMarkerComplete" }

    function init() {
        fakeServer.reset()
        sim.clearWarnings()
        loginSpy.clear()
        serverApi.reqPostIdentifyUser("ivan", "secret")
        loginSpy.wait(3000)
        fakeServer.reset()
        markerSpy.clear()
    }

    function cleanup() {
        if (stack.currentItem)
            tryCompare(stack.currentItem, "waiting", false, 3000)
        stack.clear()
        compare(sim.warnings(), [])
    }

    function openTrips() {
        var page = stack.push(Qt.resolvedUrl("qrc:/tr_activity/PageTrip.qml"))
        tryCompare(stack, "busy", false)
        var nav = findChild(page, "tripNavigation")
        tryCompare(nav, "days", nav.days, 100)
        tryVerify(function() { return fakeServer.count("/web/clients") === 1 && !page.waiting }, 3000)
        return page
    }

    function test_day_station_trip_track_and_markers() {
        var page = openTrips()
        var nav = findChild(page, "tripNavigation")
        // The trips came first, then the clients, one after the other.
        compare(fakeServer.targets()[0].split("?")[0], "/web/trip")
        verify(nav.days.length > 0)
        nav.chooseDay(nav.days[0].date)
        verify(nav.stations.length > 0)
        nav.chooseStation(nav.stations[0].mac)
        verify(nav.trips.length > 0)
        verify(nav.chooseTrip(nav.trips[0].id))
        tryCompare(page, "waiting", false, 3000)
        compare(nav.sensors.length, 1)
        compare(nav.sensors[0].mac, "S1")
        markerSpy.wait(3000)
        var map = findChild(page, "tripMap")
        verify(map.path.length > 0)
        verify(page.tripMarkers.length > 0)
        // Pop-ups are escaped by the parser: the client name "Shop <1>" is no tag.
        var cutOff = page.tripMarkers.filter(function(m) { return m.popup.indexOf("Shop") >= 0 })
        compare(cutOff.length, 1)
        verify(cutOff[0].popup.indexOf("Shop &lt;1&gt;") >= 0, cutOff[0].popup)
        compare(page.measRows.length, 2)

        // A box change asks for the markers again; all clients adds the client markers.
        markerSpy.clear()
        findChild(page, "clientsBox").toggle()
        nav.requestMarkers()
        markerSpy.wait(3000)
        compare(page.clientMarkers.length, 1)
        compare(map.markers.length, page.tripMarkers.length + 1)
    }

    function test_marker_proposes_a_cut_off_and_saves_the_choice() {
        var page = openTrips()
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[0].date)
        nav.chooseStation(nav.stations[0].mac)
        nav.chooseTrip(nav.trips[0].id)
        markerSpy.wait(3000)
        tryCompare(page, "waiting", false, 3000)
        verify(page.proposeCutOff(page.tripMarkers[0]))
        tryCompare(findChild(page, "choicePopup"), "opened", true, 3000)
        var sent = JSON.parse(fakeServer.lastBody("/web/clients/set-auto"))
        compare(sent.lat, page.tripMarkers[0].lat)
        compare(sent.trip, String(nav.tripId))
        page.saveChoice(3)
        tryCompare(findChild(page, "choicePopup"), "opened", false, 3000)
        // The trip is read again with its new point.
        tryVerify(function() { return fakeServer.count("/web/trip/meas") === 2 && !page.waiting }, 3000)
    }

    function test_table_mode_hands_the_day_to_the_trip_table() {
        var page = openTrips()
        var nav = findChild(page, "tripNavigation")
        page.tableMode = true
        nav.chooseDay(nav.days[0].date)
        var list = findChild(page, "tripList")
        compare(list.date, nav.days[0].date)
        tryCompare(list, "waiting", false, 3000)
        compare(fakeServer.count("/web/trip/table"), 1)
        compare(list.trips.length, 1)
    }

    function test_menu_opens_the_trips() {
        var menu = stack.push(Qt.resolvedUrl("qrc:/tr_activity/MenuTransport.qml"))
        tryCompare(stack, "busy", false)
        mouseClick(findChild(menu, "tripsButton"))
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_TRIP")
    }

    function test_failed_trip_list_ends_the_wait() {
        fakeServer.setStatus("/web/trip", 500)
        var page = stack.push(Qt.resolvedUrl("qrc:/tr_activity/PageTrip.qml"))
        tryCompare(page, "waiting", false, 3000)
        compare(findChild(page, "bannerText").text, "Ошибка запроса к серверу.")
        compare(fakeServer.count("/web/clients"), 0)
    }
}
