import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The trip page: day, station and trip chosen in the navigation panel, the
// track and markers on the map, the client choice at a marker, the table mode.
TestCase {
    id: tc
    name: "TransportTrip"
    when: windowShown

    ApplicationWindow {
        id: window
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
        window.width = 960
        window.height = 640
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

    // The trip with the station positions where an unloading can be added shown.
    function tripWithStationPositions() {
        var page = openTrips()
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[0].date)
        nav.chooseStation(nav.stations[0].mac)
        nav.chooseTrip(nav.trips[0].id)
        markerSpy.wait(3000)
        tryCompare(page, "waiting", false, 3000)
        markerSpy.clear()
        findChild(page, "addCutOffBox").toggle()
        nav.requestMarkers()
        markerSpy.wait(3000)
        return page
    }

    // Offered where an unloading can be added, which carries its time; a
    // measurement, start, stop or cut-off has none to send.
    function test_unloading_point_offered_only_at_station_positions() {
        var page = tripWithStationPositions()
        var kinds = page.tripMarkers.map(function(m) { return m.kind })
        verify(kinds.indexOf(0) >= 0 && kinds.indexOf(1) >= 0 && kinds.indexOf(3) >= 0 && kinds.indexOf(4) >= 0,
               kinds)
        var popup = findChild(page, "markerPopup")
        var button = findChild(popup.contentItem, "proposeCutOff")
        fakeServer.clearRequests()
        for (var i = 0; i < page.tripMarkers.length; ++i) {
            var marker = page.tripMarkers[i]
            page.openMarker(i)
            tryCompare(popup, "opened", true)
            waitForRendering(window.contentItem)
            compare(button.visible, marker.kind === 4, "marker of kind " + marker.kind)
            popup.close()
            tryCompare(popup, "visible", false)
            if (marker.kind !== 4)
                verify(!page.proposeCutOff(marker), "marker of kind " + marker.kind)
        }
        compare(fakeServer.count("/web/clients/set-auto"), 0)

        var station = page.tripMarkers.filter(function(m) { return m.kind === 4 })[0]
        page.openMarker(page.tripMarkers.indexOf(station))
        tryCompare(popup, "opened", true)
        mouseClick(button)
        tryCompare(findChild(page, "cutOffPopup"), "opened", true, 3000)
        var sent = JSON.parse(fakeServer.lastBody("/web/clients/set-auto"))
        compare(sent.date, "2024-03-01 10:10:00")
        compare(sent.lat, "53.92")
    }

    // Station positions without a time are neither the end of the line nor a
    // place offered for an unloading: only the timed one shows, with its button.
    function test_station_positions_without_a_time_stay_off_the_track() {
        fakeServer.setReply("/web/trip/meas", JSON.stringify({
            sensors: { "1": { name: "Box 1", mac: "S1", type: 12, meas: {
                a: { date: "2024-03-01 10:00:00", temp: 4, temp_low: 2, temp_high: 8, lat: "53.9", long: "27.5" } } } },
            bsCoords: [{ date: "", lat: "54.9", long: "28.9" }, { date: null, lat: "54.8", long: "28.8" },
                       { lat: "54.7", long: "28.7" }, { date: "2024-03-01 10:10:00", lat: "53.92", long: "27.52" }],
            tripEnd: { date: "2024-03-01 10:20:00", lat: "0", long: "0" } }))
        var page = tripWithStationPositions()
        var path = findChild(page, "tripMap").path
        compare(path[path.length - 1].lat, "53.92")
        var stations = page.tripMarkers.filter(function(m) { return m.kind === 4 })
        compare(stations.length, 1)
        compare(stations[0].time, "2024-03-01 10:10:00")
        // The stop marker stands at the last timed position, not at one without a time.
        var stop = page.tripMarkers.filter(function(m) { return m.popup.indexOf("Stop") >= 0 })
        compare(stop.length, 1)
        compare(stop[0].lat, "53.92")
        var popup = findChild(page, "markerPopup")
        page.openMarker(page.tripMarkers.indexOf(stations[0]))
        tryCompare(popup, "opened", true)
        waitForRendering(window.contentItem)
        verify(findChild(popup.contentItem, "proposeCutOff").visible)
        popup.close()
        tryCompare(popup, "visible", false)
    }

    function test_marker_proposes_a_cut_off_and_saves_the_choice() {
        var page = tripWithStationPositions()
        var nav = findChild(page, "tripNavigation")
        var station = page.tripMarkers.filter(function(m) { return m.kind === 4 })[0]
        verify(page.proposeCutOff(station))
        tryCompare(findChild(page, "cutOffPopup"), "opened", true, 3000)
        var sent = JSON.parse(fakeServer.lastBody("/web/clients/set-auto"))
        compare(sent.lat, station.lat)
        compare(sent.date, station.time)
        compare(sent.trip, String(nav.tripId))
        page.saveChoice(3)
        tryCompare(findChild(page, "cutOffPopup"), "opened", false, 3000)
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
        compare(findChild(page, "bannerText").text, "Не удалось прочитать рейсы. Ошибка запроса к серверу.")
        compare(fakeServer.count("/web/clients"), 0)
    }

    // A click soon after one at the same place would be taken for a double click.
    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
    }

    // Drawn whole inside the window.
    function shownWhole(label) {
        verify(label.visible && label.text !== "" && !label.truncated, label.text)
        var p = label.mapToItem(window.contentItem, 0, 0)
        verify(p.x >= 0 && p.y >= 0 && p.x + label.width <= window.width && p.y + label.height <= window.height,
               label.text + " at " + p.x + "," + p.y)
    }

    // A part of the page that could not be read is named, and said until it is
    // read, whatever else is read meanwhile.
    function test_unread_part_is_named_until_read_data() {
        return [
            { tag: "trips", route: "/web/trip", text: "Не удалось прочитать рейсы. Ошибка запроса к серверу." },
            { tag: "clients", route: "/web/clients", text: "Не удалось прочитать клиентов. Ошибка запроса к серверу." },
            { tag: "trip", route: "/web/trip/meas",
              text: "Не удалось прочитать трек и показания рейса. Ошибка запроса к серверу." }
        ]
    }

    function test_unread_part_is_named_until_read(data) {
        fakeServer.setStatus(data.route, 500)
        var page = stack.push(Qt.resolvedUrl("qrc:/tr_activity/PageTrip.qml"))
        tryCompare(stack, "busy", false)
        var nav = findChild(page, "tripNavigation")
        if (data.tag === "trip") {
            tryVerify(function() { return fakeServer.count("/web/clients") === 1 && !page.waiting }, 3000)
            nav.chooseDay(nav.days[0].date)
            nav.chooseStation(nav.stations[0].mac)
            verify(nav.chooseTrip(nav.trips[0].id))
        }
        tryCompare(findChild(page, "banner"), "kind", "error", 5000)
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        var label = findChild(page, "bannerText")
        compare(label.text, data.text)
        shownWhole(label)
        var retry = findChild(page, "retryButton")
        compare(retry.visible, data.tag !== "trip")
        if (data.tag === "clients") {
            showTrip(page, 0, 0)
            compare(label.text, data.text)
        }

        fakeServer.reset()
        markerSpy.clear()
        if (data.tag === "trip")
            verify(nav.chooseTrip(nav.trips[0].id))
        else
            mouseClick(retry)
        tryVerify(function() { return !page.waiting && fakeServer.clientBusy() === false }, 3000)
        if (data.tag === "trip")
            markerSpy.wait(3000)
        tryCompare(page, "waiting", false, 3000)
        compare(label.text, "")
        verify(!retry.visible)
        verify(nav.days.length > 0)
    }

    // What a marker's pop-up or the unloading points' pop-up asked for and failed is
    // said in that pop-up, whole, not in the banner behind it.
    function test_marker_actions_fail_in_their_pop_up_data() {
        return [
            { tag: "stocks near the point", route: "/web/clients/set-auto", popup: "markerPopup",
              banner: "markerBanner", text: "Не удалось получить склады рядом с точкой. Ошибка запроса к серверу." },
            { tag: "unloading point", route: "/web/clients/save-choice", popup: "cutOffPopup",
              banner: "choiceBanner", text: "Точка разгрузки рейса не сохранена. Ошибка запроса к серверу." }
        ]
    }

    function test_marker_actions_fail_in_their_pop_up(data) {
        var page = tripWithStationPositions()
        var station = page.tripMarkers.filter(function(m) { return m.kind === 4 })[0]
        fakeServer.setStatus(data.route, 500)
        page.openMarker(page.tripMarkers.indexOf(station))
        var markerPopup = findChild(page, "markerPopup")
        tryCompare(markerPopup, "opened", true)
        click(findChild(markerPopup.contentItem, "proposeCutOff"))
        var popup = findChild(page, data.popup)
        if (data.popup === "cutOffPopup") {
            tryCompare(popup, "opened", true, 3000)
            tryCompare(page, "waiting", false, 3000)
            waitForRendering(window.contentItem)
            click(findChild(popup.contentItem, "choiceCard"))
        }
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        verify(popup.opened)
        var told = findChild(findChild(page, data.banner), "bannerText")
        compare(told.text, data.text)
        shownWhole(told)
        compare(findChild(page, "bannerText").text, "")
        popup.close()
        tryCompare(popup, "visible", false)
    }

    function showTrip(page, dayIndex, tripIndex) {
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[dayIndex].date)
        nav.chooseStation(nav.stations[0].mac)
        markerSpy.clear()
        verify(nav.chooseTrip(nav.trips[tripIndex].id))
        markerSpy.wait(3000)
        tryCompare(page, "waiting", false, 3000)
        tryVerify(function() { return page.measRows.length > 0 })
        waitForRendering(window.contentItem)
    }

    // The colour a card draws inside its frame, away from its text.
    function cardColor(card) {
        var shot = { number: -1 }
        verify(card.grabToImage(function(result) { shot.number = pixels.keep(result) }))
        tryVerify(function() { return shot.number >= 0 }, 3000)
        return pixels.at(shot.number, Math.round(card.width - 6), Math.round(card.height / 2))
    }

    function sizeRows() {
        return [{ tag: "960x640", size: [960, 640] }, { tag: "1200x700", size: [1200, 700] }]
    }

    function test_panel_width_table_and_highlight_data() { return sizeRows() }

    // The panel keeps its own width and the rest goes to the map, charts and
    // table; the table names each row's sensor and scrolls sideways to the
    // columns that do not fit; the chosen day, station and trip stand out.
    function test_panel_width_table_and_highlight(data) {
        window.width = data.size[0]
        window.height = data.size[1]
        var page = openTrips()
        showTrip(page, 0, 1)
        var nav = findChild(page, "tripNavigation")
        var view = findChild(page, "tripView")
        verify(Math.abs(nav.width - 280) < 1, "panel " + nav.width)
        verify(view.width >= window.width - 280 - 80, "view " + view.width + " of " + window.width)
        var found = ScreenCheck.problems(window)
        verify(found.length === 0, found.join("\n"))

        var list = findChild(page, "measList")
        var rows = ScreenCheck.rows(list).filter(function(r) { return r !== list.headerItem })
        compare(rows.length, 2)
        for (var i = 0; i < rows.length; ++i)
            compare(ScreenCheck.texts(rows[i])[0], "Box 1 (S1)")
        // The pressure column is reached, scrolling sideways where it does not fit.
        var header = list.headerItem
        var pressure = ScreenCheck.texts(header).filter(function(t) { return t.indexOf("Давление") === 0 })
        compare(pressure.length, 1)
        list.contentX = list.contentWidth - list.width
        waitForRendering(window.contentItem)
        var cells = header.children[0].children
        var last = cells[cells.length - 1]
        var at = last.mapToItem(list, 0, 0)
        verify(at.x >= 0 && at.x + last.width <= list.width + 0.5, "pressure column at " + at.x + " in " + list.width)

        var days = ScreenCheck.rows(findChild(page, "navDays"))
        var trips = ScreenCheck.rows(findChild(page, "navTrips"))
        compare(days.length, 2)
        compare(trips.length, 2)
        verify(cardColor(days[0]) !== cardColor(days[1]), "chosen day not marked")
        verify(cardColor(trips[1]) !== cardColor(trips[0]), "chosen trip not marked")
        var station = ScreenCheck.rows(findChild(page, "navStations"))[0]
        compare(cardColor(station), cardColor(days[0]), "chosen station not marked")
    }

    SignalSpy { id: rangeSpy; signalName: "xRange" }

    // Readings without a time are neither rows of the table nor points of the charts:
    // the table lists the timed ones and the time axis spans them alone.
    function test_readings_without_a_time_are_left_out() {
        var at = { lat: "53.9", long: "27.5", temp_low: 2, temp_high: 40 }
        function point(date, temp) {
            var p = Object.assign({ temp: temp }, at)
            if (date !== undefined)
                p.date = date
            return p
        }
        fakeServer.setReply("/web/trip/meas", JSON.stringify({
            sensors: { "1": { name: "Box 1", mac: "S1", type: 12, meas: {
                a: point("2024-03-01 10:00:00", 4), b: point("2024-03-01 10:05:00", 5), c: point("", 32),
                d: point(null, 32), e: point(undefined, 32) } } } }))
        var page = openTrips()
        rangeSpy.target = findChild(page, "tempChart")
        rangeSpy.clear()
        showTrip(page, 0, 0)
        var list = findChild(page, "measList")
        var rows = ScreenCheck.rows(list).filter(function(r) { return r !== list.headerItem })
        compare(rows.length, 2)
        var shown = rows.map(function(r) { return ScreenCheck.texts(r).join(" ") }).join("\n")
        verify(shown.indexOf("32.00") < 0 && shown.indexOf("2106") < 0, shown)
        tryVerify(function() { return rangeSpy.count > 0 })
        var range = rangeSpy.signalArguments[rangeSpy.count - 1]
        compare(range[1] - range[0], 300)
    }

    // A failed read of another selection leaves nothing of the last one under its
    // label: another day's trips go (no cards, no report buttons, no "Рейсов нет"), and
    // a trip not read leaves the last trip shown and marked as chosen; another try reads it.
    function test_failed_read_of_another_selection_data() {
        return [
            { tag: "day", route: "/web/trip/table", text: "Не удалось прочитать рейсы за день. Ошибка запроса к серверу." },
            { tag: "trip", route: "/web/trip/meas",
              text: "Не удалось прочитать трек и показания рейса. Ошибка запроса к серверу." }
        ]
    }

    function test_failed_read_of_another_selection(data) {
        var page = openTrips()
        var nav = findChild(page, "tripNavigation")
        var list = findChild(page, "tripList")
        if (data.tag === "day") {
            mouseClick(findChild(page, "tableTab"))
            click(ScreenCheck.rows(findChild(nav, "navDays"))[0])
            tryCompare(list, "waiting", false, 3000)
            waitForRendering(window.contentItem)
            compare(ScreenCheck.rows(findChild(list, "tripCards")).length, 1)
            fakeServer.setStatus(data.route, 500)
            click(ScreenCheck.rows(findChild(nav, "navDays"))[1])
            tryCompare(list, "waiting", false, 3000)
            waitForRendering(window.contentItem)
            compare(list.date, nav.days[1].date)
            compare(findChild(list, "bannerText").text, data.text)
            compare(ScreenCheck.rows(findChild(list, "tripCards")).length, 0)
            verify(findChild(list, "mailReport") === null || !ScreenCheck.drawn(findChild(list, "mailReport")))
            verify(!findChild(list, "noTrips").visible)
            fakeServer.reset()
            mouseClick(findChild(list, "retryButton"))
            tryCompare(list, "waiting", false, 3000)
            waitForRendering(window.contentItem)
            compare(ScreenCheck.rows(findChild(list, "tripCards")).length, 1)
            compare(findChild(list, "bannerText").text, "")
            return
        }
        showTrip(page, 0, 0)
        var shownTrip = nav.tripId
        var rows = page.measRows.length
        fakeServer.setStatus(data.route, 500)
        click(ScreenCheck.rows(findChild(nav, "navTrips"))[1])
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        compare(findChild(page, "bannerText").text, data.text)
        // The trip shown is the one marked as chosen, with its own rows.
        compare(nav.tripId, shownTrip)
        var trips = ScreenCheck.rows(findChild(page, "navTrips"))
        verify(cardColor(trips[0]) !== cardColor(trips[1]), "the trip shown is not the one marked")
        compare(page.measRows.length, rows)
        fakeServer.reset()
        markerSpy.clear()
        click(trips[1])
        markerSpy.wait(3000)
        tryCompare(page, "waiting", false, 3000)
        compare(nav.tripId, nav.trips[1].id)
        compare(findChild(page, "bannerText").text, "")
    }

    // Another day leaves nothing of the last trip: no markers, line, curves or rows.
    function test_another_day_clears_the_trip() {
        var page = openTrips()
        showTrip(page, 0, 0)
        var map = findChild(page, "tripMap")
        verify(map.markers.length > 0)
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[1].date)
        waitForRendering(window.contentItem)
        compare(map.markers.length, 0)
        compare(map.path.length, 0)
        tryVerify(function() { return map.mapItems.filter(function(m) { return m.visible }).length === 0 })
        var list = findChild(page, "measList")
        compare(ScreenCheck.rows(list).filter(function(r) { return r !== list.headerItem }).length, 0)
        compare(findChild(page, "tempChart").hasData, false)
        compare(nav.sensors.length, 0)
    }

    function test_trip_cards_keep_their_end_and_report_button_at_960() {
        var page = openTrips()
        mouseClick(findChild(page, "tableTab"))
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[0].date)
        var list = findChild(page, "tripList")
        tryCompare(list, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        var card = ScreenCheck.rows(findChild(list, "tripCards"))[0]
        var heading = findChild(card, "cardHeading")
        verify(heading.text.indexOf("17:30:00") > 0, heading.text)
        verify(!heading.truncated)
        verify(heading.lineCount >= 1)
        var button = findChild(card, "downloadReport")
        verify(button.visible && button.width > 0)
        var found = ScreenCheck.problems(window)
        verify(found.length === 0, found.join("\n"))
    }
}
