import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "../qml/screencheck.js" as ScreenCheck

// Every page of the transport side, and each of its pop-ups and dialogs, at
// the smallest window and at a laptop's, filled from the fake transport
// server's sample answers: what the window draws, checked item by item.
WalkCase {
    id: tc
    name: "TransportWalk"
    checks: ({ scrollBars: true })

    SignalSpy { id: identified; target: serverApi; signalName: "reqPostIdentifyUserComplete" }
    SignalSpy { id: markers; target: trip; signalName: "showTripMarkerComplete" }

    // No reply fails twice (a map's first tiles cancelled while they fail).
    // Checked at the next start: a page's map goes after the test's clean-up.
    function noReplyFailedTwice() {
        compare(fakeServer.networkWarnings(), [], "a network reply of the test before failed twice")
    }

    function init() {
        noReplyFailedTwice()
        fakeServer.clearNetworkWarnings()
        sim.clearWarnings()
        fakeServer.reset()
        fakeServer.useScreenData()
        iniASettings.setTransportUrl(fakeServer.host)
    }

    function initTestCase() {
        settingsFixture.watchWarnings()
    }

    function cleanupTestCase() {
        wait(0)
        noReplyFailedTwice()
        settingsFixture.unwatchWarnings()
    }

    function cleanup() {
        if (window)
            window.close()
        window = null
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        verify(sysUser.updateUserInfo("QARNEL"))
        compare(sim.warnings(), [])
    }

    // On the store's main page, logged in on the transport server as well.
    function enterTransport(size) {
        var stack = enter(size)
        identified.clear()
        serverApi.reqPostIdentifyUser("ivan", "secret")
        identified.wait(5000)
        return stack
    }

    function transportPage(size, file, props) {
        return openFile(enterTransport(size), "tr_activity/" + file, props)
    }

    // The transport menu reached through its log-in page, as a user does.
    function menu(size) {
        var stack = enter(size)
        var login = openFile(stack, "tr_activity/PageAuthTransport.qml")
        findChild(login, "loginField").text = "ivan"
        findChild(login, "passwordField").text = "secret"
        mouseClick(findChild(login, "loginButton"))
        tryVerify(function() { return stack.currentItem.objectName === "MenuTransport" }, 5000)
        return settle(stack)
    }

    function settingsSection(size, index) {
        var page = menu(size)
        mouseClick(findChild(page, "settingsButton"))
        var popup = opened(findChild(page, "generalSettings"))
        // The first section's answer is in before another opens.
        tryCompare(popup, "waiting", false, 5000)
        if (index > 0)
            mouseClick(findChild(popup.contentItem, "section" + index))
        var stack = findChild(popup.contentItem, "settingsStack")
        settle(stack)
        tryCompare(popup, "waiting", false, 10000)
        return popup
    }

    // The newest day, its first station and its first trip, with the track and markers.
    function tripShown(size) {
        var page = transportPage(size, "PageTrip.qml")
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[0].date)
        nav.chooseStation(nav.stations[0].mac)
        markers.clear()
        verify(nav.chooseTrip(nav.trips[0].id))
        markers.wait(5000)
        tryCompare(page, "busy", false, 5000)
        tryVerify(function() { return page.measRows.length > 0 })
        rendered()
        return page
    }

    function tripTable(size) {
        var page = transportPage(size, "PageTrip.qml")
        var nav = findChild(page, "tripNavigation")
        mouseClick(findChild(page, "tableTab"))
        nav.chooseDay(nav.days[0].date)
        var list = findChild(page, "tripList")
        tryCompare(list, "busy", false, 5000)
        tryVerify(function() { return list.trips.length > 0 })
        rendered()
        return list
    }

    function clientPage(size) {
        var stack = enterTransport(size)
        var clients = openFile(stack, "tr_activity/PageClients.qml")
        clients.open(3)
        return settle(stack)
    }

    // Each visit opens its page (and pop-up) and returns the lists that must
    // draw rows there: { objectName: least rows }.
    readonly property var visits: ({
        "log-in": function(size) {
            openFile(enter(size), "tr_activity/PageAuthTransport.qml")
            return {}
        },
        "menu": function(size) {
            menu(size)
            return {}
        },
        "map": function(size) {
            transportPage(size, "PageMap.qml")
            // The dashboard lists the sensors on line: two of the three.
            return { sensorRows: 2, shipmentList: 3, cutOffList: 1 }
        },
        "stations": function(size) {
            transportPage(size, "PageBs.qml")
            return { stationList: 3 }
        },
        "station": function(size) {
            transportPage(size, "PageBsAbout.qml", { mac: "B1" })
            return { historyList: 2 }
        },
        "station cars": function(size) {
            var page = transportPage(size, "PageBsAbout.qml", { mac: "B1" })
            var box = findChild(page, "carBox")
            box.popup.open()
            opened(box.popup)
            return {}
        },
        "sensors": function(size) {
            transportPage(size, "PageSensors.qml")
            return { sensorList: 3 }
        },
        "sensor": function(size) {
            transportPage(size, "PageSensAbout.qml", { mac: "A4C1380001" })
            return {}
        },
        "trip": function(size) {
            tripShown(size)
            return { navDays: 2, navStations: 1, navTrips: 1, navSensors: 1, measList: 2 }
        },
        "trip marker": function(size) {
            var page = tripShown(size)
            page.openMarker(0)
            opened(findChild(page, "markerPopup"))
            return {}
        },
        "trip cut-off choice": function(size) {
            var page = tripShown(size)
            markers.clear()
            findChild(page, "addCutOffBox").toggle()
            findChild(page, "tripNavigation").requestMarkers()
            markers.wait(5000)
            var station = page.tripMarkers.filter(function(m) { return m.kind === 4 })[0]
            verify(page.proposeCutOff(station))
            tryCompare(page, "busy", false, 5000)
            opened(findChild(page, "cutOffPopup"))
            return { cutOffChoices: 1 }
        },
        "trip table": function(size) {
            tripTable(size)
            return { tripCards: 1 }
        },
        "sub-trips": function(size) {
            var list = tripTable(size)
            verify(list.openSubTrips(list.trips[0].id))
            tryCompare(list, "busy", false, 5000)
            opened(findChild(list, "subTripPopup"))
            return { subTripCards: 1 }
        },
        "sub-trip client": function(size) {
            var list = tripTable(size)
            verify(list.openSubTrips(list.trips[0].id))
            tryCompare(list, "busy", false, 5000)
            list.chooseClient(list.subTrips[0].hash)
            opened(findChild(list, "choicePopup"))
            return { choiceCards: 2 }
        },
        "clients": function(size) {
            transportPage(size, "PageClients.qml")
            return { clientList: 2 }
        },
        "client": function(size) {
            clientPage(size)
            return { stockList: 1 }
        },
        "client removal": function(size) {
            var page = clientPage(size)
            mouseClick(findChild(page, "deleteClient"))
            opened(findChild(page, "deleteClientDialog"))
            return {}
        },
        "new client": function(size) {
            var clients = transportPage(size, "PageClients.qml")
            clients.open(0)
            settle(clients.StackView.view)
            return {}
        },
        "stock": function(size) {
            var page = clientPage(size)
            mouseClick(findChild(page, "stockCard"))
            opened(findChild(page, "generalStock"))
            return {}
        },
        "new stock": function(size) {
            var page = clientPage(size)
            mouseClick(findChild(page, "addStock"))
            opened(findChild(page, "generalStock"))
            return {}
        },
        "stock removal": function(size) {
            var page = clientPage(size)
            mouseClick(findChild(page, "stockCard"))
            var stock = opened(findChild(page, "generalStock"))
            mouseClick(findChild(stock.contentItem, "deleteStock"))
            opened(findChild(page, "deleteStockDialog"))
            return {}
        },
        "settings profile": function(size) {
            settingsSection(size, 0)
            return { sensorGroups: 1 }
        },
        "settings users": function(size) {
            settingsSection(size, 1)
            return { userList: 2 }
        },
        "settings user card": function(size) {
            var popup = settingsSection(size, 1)
            var stack = findChild(popup.contentItem, "settingsStack")
            mouseClick(findChild(stack.currentItem, "userCard"))
            settle(stack)
            return {}
        },
        "settings organisation": function(size) {
            settingsSection(size, 2)
            return {}
        },
        "settings cars": function(size) {
            settingsSection(size, 3)
            return { carList: 2 }
        },
        "settings car removal": function(size) {
            var popup = settingsSection(size, 3)
            var page = findChild(popup.contentItem, "settingsStack").currentItem
            mouseClick(findChild(page, "deleteCar"))
            opened(findChild(page, "deleteDialog"))
            return {}
        }
    })

    function test_everyPageAndPopup_data() {
        return walkRows(visits)
    }

    function test_everyPageAndPopup(data) {
        checkScreen(visits[data.visit](data.size))
    }
    // What a user meets on the transport side, checked against the fake server.

    readonly property string stationTarget: "/web/bs?expand=sensors,sensors.lastsensmeas,history&mac=B1"
    readonly property string sensorTarget: "/web/sensors?expand=bs,lastsensmeas&mac=A4C1380001"

    function shownTexts(item) {
        return ScreenCheck.texts(item).join("\n")
    }

    function test_recordTheServerNoLongerHasIsNeitherShownNorSaved_data() {
        var pages = [{ tag: "station", file: "PageBsAbout.qml", props: { mac: "B1" }, target: stationTarget,
                       update: "/web/bs/update", name: "Фургон 1" },
                     { tag: "sensor", file: "PageSensAbout.qml", props: { mac: "A4C1380001" }, target: sensorTarget,
                       update: "/web/sensors/update", name: "Камера 1" }]
        var rows = []
        for (var i = 0; i < pages.length; ++i) {
            rows.push(Object.assign({}, pages[i], { tag: pages[i].tag + ", empty answer", failed: false }))
            rows.push(Object.assign({}, pages[i], { tag: pages[i].tag + ", failed answer", failed: true }))
        }
        return rows
    }

    // A good answer, back, then an empty or failed one for the same device:
    // nothing of the first is drawn, no Save, nothing posted.
    function test_recordTheServerNoLongerHasIsNeitherShownNorSaved(data) {
        var stack = enterTransport(sizes[1])
        var page = openFile(stack, "tr_activity/" + data.file, data.props)
        compare(findChild(page, "nameField").text, data.name)
        verify(findChild(page, "saveButton").visible)
        window.goBack()
        tryCompare(stack.currentItem, "objectName", "NAME_CHARTS")
        if (data.failed)
            fakeServer.setStatus(data.target, 500)
        else
            fakeServer.setReply(data.target, "[]")
        fakeServer.clearRequests()
        page = openFile(stack, "tr_activity/" + data.file, data.props)
        compare(fakeServer.targets(), [data.target])
        var shown = shownTexts(page)
        verify(shown.indexOf(data.name) < 0, shown)
        compare(findChild(page, "saveButton").visible, false)
        if (!data.failed)
            verify(findChild(page, "banner").text.indexOf("не найден") > 0, findChild(page, "banner").text)
        page.save()
        wait(0)
        compare(fakeServer.count(data.update), 0)
    }

    // A temperature-only sensor in a trip with one that measures all three.
    readonly property string mixedTrip: JSON.stringify({
        sensors: {
            "1": { name: "Кабина", mac: "S1", type: 2, meas: {
                a: { date: "2024-03-05 08:10:00", temp: 4.5, temp_low: 2, temp_high: 8, hum: 50, hum_low: 30,
                     hum_high: 80, pres: 99.3, pres_low: 95, pres_high: 105, lat: "53.9", long: "27.5" },
                b: { date: "2024-03-05 08:20:00", temp: 5.5, temp_low: 2, temp_high: 8, hum: 52, hum_low: 30,
                     hum_high: 80, pres: 99.5, pres_low: 95, pres_high: 105, lat: "53.91", long: "27.51" } } },
            "2": { name: "Кузов", mac: "S9", type: 12, meas: {
                a: { date: "2024-03-05 08:10:00", temp: 3.5, temp_low: 2, temp_high: 8, lat: "53.9", long: "27.5" },
                b: { date: "2024-03-05 08:20:00", temp: 3.9, temp_low: 2, temp_high: 8, lat: "53.91", long: "27.51" } } }
        },
        bsCoords: [{ date: "2024-03-05 08:15:00", lat: "53.92", long: "27.52" }],
        otsechki: [],
        tripStart: { date: "2024-03-05 08:00:00", lat: "53.89", long: "27.49" },
        tripEnd: { date: "2024-03-05 08:30:00", lat: "53.94", long: "27.54" }
    })

    function legendTexts(chart) {
        return ScreenCheck.rows(findChild(chart, "legend")).map(function(r) { return ScreenCheck.texts(r).join("") })
    }

    // Its humidity and pressure are no zeros: empty cells, no line, no axis
    // stretched to 0, and the limit lines of the sensor that measures them.
    function test_quantityTheSensorDoesNotMeasureIsNotZero() {
        fakeServer.setReply("/web/trip/meas", mixedTrip)
        var page = tripShown(sizes[1])
        var list = findChild(page, "measList")
        function drawnRows() { return ScreenCheck.rows(list).filter(function(r) { return r !== list.headerItem }) }
        tryVerify(function() { return drawnRows().length === 4 }, 5000, "rows drawn: " + drawnRows().length)
        var rows = drawnRows()
        for (var i = 0; i < rows.length; ++i) {
            var cells = ScreenCheck.texts(rows[i])
            var body = cells[0].indexOf("Кузов") === 0
            compare(cells.length, body ? 3 : 5, cells.join(" | "))
        }
        var temp = findChild(page, "tempChart")
        verify(legendTexts(temp).join().indexOf("Кузов") >= 0, legendTexts(temp))
        var charts = ["humChart", "presChart"]
        for (var c = 0; c < charts.length; ++c) {
            var chart = findChild(page, charts[c])
            var legend = legendTexts(chart)
            verify(legend.join().indexOf("Кузов") < 0, charts[c] + ": " + legend)
            verify(legend.join().indexOf("Кабина") >= 0, charts[c] + ": " + legend)
            verify(chart.plot.limitLinesShown, charts[c] + " draws no limit lines")
        }
    }

    // The picture an item draws, kept by the pixel probe.
    function grab(item) {
        var shot = { number: -1 }
        verify(item.grabToImage(function(result) { shot.number = pixels.keep(result) }))
        tryVerify(function() { return shot.number >= 0 }, 3000)
        return shot.number
    }

    // A trip of one reading of a temperature-only sensor: the reading is drawn
    // as a point; the charts of what it does not measure say so, without axes.
    function test_oneReadingTripIsDrawn() {
        fakeServer.setReply("/web/trip/meas", JSON.stringify({
            sensors: { "1": { name: "Кузов", mac: "S9", type: 12, meas: {
                a: { date: "2024-03-05 08:10:00", temp: 3.9, temp_low: 2, temp_high: 8, lat: "53.9", long: "27.5" } } } },
            bsCoords: [], otsechki: [],
            tripStart: { date: "2024-03-05 08:00:00", lat: "53.89", long: "27.49" } }))
        var page = tripShown(sizes[1])
        var temp = findChild(page, "tempChart")
        tryVerify(function() { return temp.hasData }, 5000)
        bringIntoView(temp)
        var legend = ScreenCheck.rows(findChild(temp, "legend")).filter(function(r) { return r.objectName === "legendRow" })
        compare(legend.length, 1)
        var colour = String(legend[0].children[0].color)
        var plot = findChild(temp, "plot")
        verify(plot.visible)
        var ink = pixels.count(grab(plot), colour, 40)
        verify(ink >= 20, "the reading draws " + ink + " pixels of " + colour)
        var charts = ["humChart", "presChart"]
        for (var c = 0; c < charts.length; ++c) {
            var chart = findChild(page, charts[c])
            compare(chart.hasData, false, charts[c])
            compare(findChild(chart, "plot").visible, false, charts[c] + " draws axes")
            verify(ScreenCheck.texts(chart).join("\n").indexOf("Нет данных") >= 0, charts[c])
        }
    }

    function test_pageIsLeftWhileItsRequestWaits_data() {
        return [{ tag: "back to the main page", under: "" },
                { tag: "back to the transport menu", under: "tr_activity/MenuTransport.qml" }]
    }

    // A request that hangs keeps no one on its page; its late answer, or its
    // time-out, reaches no page.
    function test_pageIsLeftWhileItsRequestWaits(data) {
        fakeServer.setReply("/web/report/stat-last-shipments", "[]", 4000)
        var stack = enterTransport(sizes[0])
        if (data.under !== "")
            openFile(stack, data.under)
        var below = stack.currentItem.objectName
        window.openPage("tr_activity/PageMap.qml", {})
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        tryVerify(function() { return fakeServer.count("/web/report/stat-last-shipments") === 1 }, 10000)
        verify(page.waiting)
        rendered()
        var back = findChild(window, "backButton")
        verify(back.enabled)
        mouseClick(back)
        tryCompare(stack.currentItem, "objectName", below)
        // The client gives the request up; no dialog says so over the page the user is on.
        tryVerify(function() { return !fakeServer.clientBusy() }, 10000)
        wait(0)
        var message = findChild(window, "message").item
        verify(message === null || !message.visible, message ? message.text : "")
        // The next page waits for the client, then gets its own answer.
        var stations = openFile(stack, "tr_activity/PageBs.qml")
        checkScreen({ stationList: 3 })
        verify(findChild(stations, "banner").text.indexOf("Ошибка") < 0)
    }

    // The limits say which is which; the steps, which the update does not carry, are values, not fields.
    function test_sensorLimitsCaptionedAndStepsReadOnly() {
        var page = transportPage(sizes[0], "PageSensAbout.qml", { mac: "A4C1380001" })
        var shown = shownTexts(page)
        verify(shown.indexOf("Нижний предел") >= 0 && shown.indexOf("Верхний предел") >= 0
               && shown.indexOf("Шаг") >= 0, shown)
        var step = findChild(page, "tStep")
        compare(step.text, "0.5")
        mouseClick(step)
        keyClick(Qt.Key_9)
        compare(step.text, "0.5")
        var high = findChild(page, "tHigh")
        high.text = "9"
        fakeServer.clearRequests()
        mouseClick(findChild(page, "saveButton"))
        tryVerify(function() { return fakeServer.count("/web/sensors/update") === 1 }, 5000)
        var body = JSON.parse(fakeServer.lastBody("/web/sensors/update"))
        compare(body.Sens_Temp_high, 9)
        compare(Object.keys(body).filter(function(k) { return k.indexOf("step") >= 0 }), [])
        tryCompare(page, "waiting", false, 5000)
        checkScreen({})
    }
    // The page scrolled so that all of the item shows.
    function bringIntoView(item) {
        var flick = item.parent
        while (flick && !ScreenCheck.isFlickable(flick))
            flick = flick.parent
        var top = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top + item.height - flick.height, flick.contentHeight - flick.height))
        rendered()
        var r = item.mapToItem(window.contentItem, 0, 0)
        verify(r.y >= 0 && r.y + item.height <= window.contentItem.height + 0.5, "not in view at " + r.y)
    }

    function test_measurementTableScrollsSideways_data() {
        return sizes.map(function(size) { return { tag: size[0] + "x" + size[1], size: size } })
    }

    // Every column is reached: the bar is dragged and clicked, Shift+wheel
    // turns sideways, and no header is cut.
    function test_measurementTableScrollsSideways(data) {
        var page = tripShown(data.size)
        var list = findChild(page, "measList")
        var bar = findChild(page, "measScrollX")
        var header = list.headerItem
        var cells = header.children[0].children
        for (var i = 0; i < cells.length; ++i)
            verify(!cells[i].visible || cells[i].implicitWidth <= cells[i].width + 0.5, cells[i].text + " is cut")
        if (list.contentWidth <= list.width + 0.5) {
            compare(bar.visible && bar.size < 1, false)
            return
        }
        verify(bar.visible && bar.height > 0)
        bringIntoView(findChild(page, "measTable"))
        compare(list.contentX, 0)
        mouseDrag(bar, 10, bar.height / 2, bar.width / 2, 0)
        tryVerify(function() { return list.contentX > 0 }, 2000, "the bar was dragged")
        list.contentX = 0
        rendered()
        mouseClick(bar, bar.width - 4, bar.height / 2)
        tryVerify(function() { return list.contentX > 0 }, 2000, "the bar was clicked")
        list.contentX = 0
        rendered()
        mouseWheel(list, list.width / 2, list.height / 2, 0, -120, Qt.NoButton, Qt.ShiftModifier)
        tryVerify(function() { return list.contentX > 0 }, 2000, "Shift+wheel")
    }
    readonly property string longWord: "Рефрижератор" + "Ж".repeat(60) + "Конец"

    // A long unbreakable word in a station's name keeps to its card, and map
    // labels keep their markers where they are.
    function test_longStationNameKeepsToItsPlace_data() {
        return sizes.map(function(size) { return { tag: size[0] + "x" + size[1], size: size } })
    }

    function test_longStationNameKeepsToItsPlace(data) {
        fakeServer.setReply("/web/trip", JSON.stringify({
            "10": { car: { car: longWord, carId: 4 },
                    bss: { B1: { bs: { mac: "B1", name: longWord },
                                 trips: [{ trip_id: 77, stDate: "2024-03-05 08:00:00", endDate: "2024-03-05 17:30:00" }] } } }
        }))
        fakeServer.setReply("/web/bs", JSON.stringify([
            { Id_BS: 3, BS_MAC: "B1", BS_name: longWord, BS_lat: "53.9045N", BS_long: "27.5615E", BS_trip_id: 12,
              BS_gsm_signal: 70, batlevel: 88 },
            { Id_BS: 4, BS_MAC: "B2", BS_name: "Фургон 2", BS_lat: "53.8512N", BS_long: "27.6823E", BS_gsm_signal: 35,
              batlevel: 17 }]))
        fakeServer.setReply("/web/report/stat-last-shipments", JSON.stringify([
            { date: "2024-03-01 14:05:00", bs: { mac: "B1", name: longWord }, stock: longWord, address: longWord }]))
        var page = transportPage(data.size, "PageTrip.qml")
        var nav = findChild(page, "tripNavigation")
        nav.chooseDay(nav.days[0].date)
        rendered()
        var cards = ScreenCheck.rows(findChild(page, "navDays")).concat(ScreenCheck.rows(findChild(page, "navStations")))
        verify(cards.length >= 2)
        for (var i = 0; i < cards.length; ++i) {
            verify(cards[i].width <= nav.width + 0.5, "card " + i + " is " + cards[i].width + " wide in " + nav.width)
            var texts = ScreenCheck.texts(cards[i])
            verify(texts.length > 0)
        }
        checkScreen({ navDays: 1, navStations: 1 })

        window.goBack()
        var map = openFile(findChild(window.contentItem, "stack"), "tr_activity/PageMap.qml")
        var trMap = findChild(map, "map")
        tryVerify(function() { return trMap.markers.length === 2 }, 5000)
        tryCompare(map, "busy", false, 5000)
        rendered()
        // Both markers inside the map, off its edges.
        for (var m = 0; m < 2; ++m) {
            var marker = findChild(trMap, "marker" + m)
            var at = marker.mapToItem(trMap, marker.anchorPoint.x, marker.anchorPoint.y)
            verify(at.x > 20 && at.x < trMap.width - 20 && at.y > 20 && at.y < trMap.height - 20,
                   "marker " + m + " at " + at.x + "," + at.y + " in " + trMap.width + "x" + trMap.height)
        }
        checkScreen({ cutOffList: 1 })
    }
    function bannerText(page) {
        return findChild(page, "banner").text
    }

    function test_longNamesInListsElideAndKeepTheMac_data() {
        var rows = []
        for (var s = 0; s < sizes.length; ++s) {
            rows.push({ tag: "stations " + sizes[s][0], size: sizes[s], file: "PageBs.qml", list: "stationList",
                        card: "bsCard_" })
            rows.push({ tag: "sensors " + sizes[s][0], size: sizes[s], file: "PageSensors.qml", list: "sensorList",
                        card: "sensorCard_" })
        }
        return rows
    }

    // A name too long for the card ends in "…" with its MAC beside it; a short
    // one is whole; every line keeps to its card. A station without an
    // operator ends its line at the signal.
    function test_longNamesInListsElideAndKeepTheMac(data) {
        fakeServer.setReply("/web/bs", JSON.stringify([
            { Id_BS: 3, BS_MAC: "B1", BS_name: longWord, BS_lat: "53.9045N", BS_long: "27.5615E", BS_gsm_signal: 70,
              BS_gsm_opname: "MTS", batlevel: 88, car: { id: 4, number: longWord } },
            { Id_BS: 4, BS_MAC: "B2", BS_name: "Фургон 2", BS_lat: "53.8512N", BS_long: "27.6823E", BS_gsm_signal: 40,
              batlevel: 17 }]))
        fakeServer.setReply("/web/sensors", JSON.stringify([
            { Id_sens: 5, Sens_MAC: "A4C1380001", Sens_NAME: longWord, Sens_type: 8, batlevel: 90,
              bs: { BS_MAC: "B1", BS_name: longWord } },
            { Id_sens: 6, Sens_MAC: "A4C1380002", Sens_NAME: "Камера 2", Sens_type: 8, batlevel: 80 }]))
        var page = transportPage(data.size, data.file)
        checkScreen(JSON.parse('{"' + data.list + '": 2}'))
        var macs = data.file === "PageBs.qml" ? ["B1", "B2"] : ["A4C1380001", "A4C1380002"]
        for (var i = 0; i < 2; ++i) {
            var card = findChild(page, data.card + macs[i])
            var name = findChild(card, "cardName")
            var mac = findChild(card, "cardMac")
            compare(name.truncated, i === 0, name.text)
            compare(mac.text, "(" + macs[i] + ")")
            var labels = ScreenCheck.texts(card)
            verify(labels.length >= 2)
            var right = card.mapToItem(window.contentItem, card.width - card.rightPadding, 0).x
            function inside(item) {
                var at = item.mapToItem(window.contentItem, 0, 0)
                var width = item.contentWidth !== undefined ? Math.min(item.width, item.contentWidth) : item.width
                verify(at.x + width <= right + 0.5, (item.text || item.objectName) + " ends at " + (at.x + width)
                       + " past " + right)
            }
            inside(mac)
            verify(mac.mapToItem(card, 0, 0).x >= name.mapToItem(card, name.width, 0).x, "MAC over the name")
            var state = findChild(card, data.file === "PageBs.qml" ? "stationState" : "reading")
            inside(state)
        }
        if (data.file === "PageBs.qml") {
            var second = findChild(findChild(page, "bsCard_B2"), "stationState").text
            verify(second.indexOf("GSM: 40") >= 0 && second.indexOf("GSM: 40,") < 0, second)
        }
    }

    // "Настройки применены" comes and goes without moving the fields under the pointer.
    function test_sensorPageKeepsItsPlaceAfterSave() {
        var record = { Id_sens: 5, Sens_MAC: "A4C1380001", Sens_NAME: "Камера 1", Sens_type: 8, batlevel: 90,
                       Sens_New_Sett_Apply: true, Sens_Temp_low: 2, Sens_Temp_high: 8, Sens_Meas_interval: 5,
                       Sens_TX_Interval: 2 }
        fakeServer.setReply(sensorTarget, JSON.stringify([record]))
        record.Sens_New_Sett_Apply = false
        fakeServer.setReply("/web/sensors/update", JSON.stringify(record))
        var page = transportPage(sizes[1], "PageSensAbout.qml", { mac: "A4C1380001" })
        compare(findChild(page, "settingsLabel").text, "Настройки применены")
        var save = findChild(page, "saveButton")
        var field = findChild(page, "tHigh")
        var before = field.mapToItem(window.contentItem, 0, 0).y
        mouseClick(save)
        tryCompare(page, "waiting", false, 5000)
        compare(bannerText(page), "Настройки датчика сохранены")
        rendered()
        compare(findChild(page, "settingsLabel").text, "")
        compare(field.mapToItem(window.contentItem, 0, 0).y, before)
    }

    function test_dashboardStatisticRowsAlign_data() {
        return sizes.map(function(size) { return { tag: size[0] + "x" + size[1], size: size } })
    }

    // The sensor statistics start where the station statistics do, on one line with their counts.
    function test_dashboardStatisticRowsAlign(data) {
        var page = transportPage(data.size, "PageMap.qml")
        tryCompare(findChild(page, "bsAll"), "text", "Станции: 3", 5000)
        tryCompare(page, "busy", false, 5000)
        rendered()
        var stations = findChild(page, "bsAll"), sensors = findChild(page, "sensAll"), first = findChild(page, "sensConfig")
        function textLeft(item) { return item.mapToItem(window.contentItem, item.leftPadding, 0).x }
        function middle(item) { return item.mapToItem(window.contentItem, 0, item.height / 2).y }
        compare(textLeft(sensors), textLeft(stations))
        compare(middle(sensors), middle(first))
        compare(sensors.font.pixelSize, first.font.pixelSize)
    }

    // A user whose profile is null is known by the login, not a blank card.
    function test_userWithoutProfileShowsLogin() {
        fakeServer.setReply("/adm/user?expand=roles,profile,rsGroups", JSON.stringify([
            { id: 12, username: "ivan", email: "ivan@x.by", profile: { first_name: "Ivan", last_name: "Petrov",
              name_by_father: "Ivanovich", phone: "+375 29 1" }, roles: [{ item_name: "DeviceEditor" }] },
            { id: 16, username: "nobody", email: "", profile: null, roles: [] }]))
        settingsSection(sizes[0], 1)
        checkScreen({ userList: 2 })
        var rows = ScreenCheck.rows(findChild(window, "userList"))
        compare(rows.length, 2)
        compare(ScreenCheck.texts(rows[1]), ["nobody"])
    }

    function test_stationLineOfASensor_data() {
        return [{ tag: "no station", bs: undefined, page: "Не привязан к станции", list: "" },
                { tag: "station without a name", bs: { BS_MAC: "B1", BS_name: "" }, page: "Станция B1",
                  list: ", станция B1" },
                { tag: "named station", bs: { BS_MAC: "B1", BS_name: "Фургон 1" }, page: "Станция Фургон 1 (B1)",
                  list: ", станция Фургон 1 (B1)" }]
    }

    // The list and the page name the sensor's station alike, and say nothing stray without one.
    function test_stationLineOfASensor(data) {
        var record = { Id_sens: 5, Sens_MAC: "A4C1380001", Sens_NAME: "Камера 1", Sens_type: 8, batlevel: 90 }
        if (data.bs)
            record.bs = data.bs
        fakeServer.setReply("/web/sensors", JSON.stringify([record]))
        fakeServer.setReply(sensorTarget, JSON.stringify([record]))
        var stack = enterTransport(sizes[0])
        var list = openFile(stack, "tr_activity/PageSensors.qml")
        var card = findChild(list, "sensorCard_A4C1380001")
        compare(findChild(card, "reading").text, "Показаний ещё нет" + data.list)
        mouseClick(card)
        var page = settle(stack)
        compare(page.objectName, "PageSensAbout")
        var shown = shownTexts(page)
        verify(shown.indexOf(data.page) >= 0, shown)
        verify(shown.indexOf("()") < 0 && shown.indexOf(" (") !== 0 && shown.indexOf("\n (") < 0, shown)
        checkScreen({})
    }

    // Opening the clients asks for them once; coming back from a client asks again.
    function test_clientsAreAskedForOnce() {
        var stack = enterTransport(sizes[1])
        fakeServer.clearRequests()
        var clients = openFile(stack, "tr_activity/PageClients.qml")
        checkScreen({ clientList: 2 })
        compare(fakeServer.count("/web/clients"), 1)
        clients.open(3)
        settle(stack)
        window.goBack()
        tryCompare(stack.currentItem, "objectName", "NAME_CLIENTS")
        tryVerify(function() { return fakeServer.count("/web/clients") === 2 }, 5000)
        settle(stack)
        compare(fakeServer.count("/web/clients"), 2)
    }

    function test_longFieldTextsShowTheirStart_data() {
        return [{ tag: "sensor", file: "PageSensAbout.qml", props: { mac: "A4C1380001" }, target: sensorTarget,
                  fields: ["nameField"] },
                { tag: "client", file: "PageClients.qml", fields: ["unp", "shortName", "fullName", "fio", "email", "phone"] }]
    }

    // A text longer than its field shows its first characters, as typed.
    function test_longFieldTextsShowTheirStart(data) {
        var longText = "Начало" + " длинного текста".repeat(12)
        if (data.target)
            fakeServer.setReply(data.target, JSON.stringify([{ Id_sens: 5, Sens_MAC: "A4C1380001", Sens_NAME: longText,
                                                               Sens_type: 8 }]))
        else
            fakeServer.setReply("/web/clients", JSON.stringify([{ client_id: 3, unp: longText, contact_fio: longText,
                name: longText, full_name: longText, emails: longText, phones: longText, stocks: [] }]))
        var stack = enterTransport(sizes[0])
        var page = openFile(stack, "tr_activity/" + data.file, data.props)
        if (!data.target) {
            page.open(3)
            page = settle(stack)
        }
        for (var i = 0; i < data.fields.length; ++i) {
            var field = findChild(page, data.fields[i])
            if (field.field)
                field = field.field
            compare(field.text, longText)
            var first = field.positionToRectangle(0)
            verify(first.x >= 0 && first.x < field.width / 2, data.fields[i] + " starts at " + first.x)
        }
    }

    // Creating and deleting a client are confirmed, like the stocks.
    function test_clientCreationAndRemovalConfirmed() {
        var stack = enterTransport(sizes[0])
        var clients = openFile(stack, "tr_activity/PageClients.qml")
        clients.open(0)
        var page = settle(stack)
        findChild(page, "shortName").text = "New"
        fakeServer.clearRequests()
        mouseClick(findChild(page, "saveClient"))
        var ask = opened(findChild(page, "createClientDialog"))
        verify(ScreenCheck.texts(ask.contentItem).join("\n").indexOf("«New»") >= 0)
        checkScreen({})
        // Nothing is posted until the user says so; cancelled, nothing at all.
        compare(fakeServer.count("/web/clients/create"), 0)
        keyClick(Qt.Key_Escape)
        tryCompare(ask, "visible", false)
        compare(fakeServer.count("/web/clients/create"), 0)
        compare(page.idClient, 0)
        // A click soon after the last one would be a double click.
        var save = findChild(page, "saveClient")
        mouseClick(save, save.width / 2, save.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
        opened(ask)
        mouseClick(findChild(ask, "confirmButton"))
        tryCompare(ask, "visible", false)
        tryCompare(page, "idClient", 31, 5000)
        compare(fakeServer.count("/web/clients/create"), 1)
        tryCompare(page, "waiting", false, 5000)
        compare(bannerText(page), "Клиент добавлен")
        checkScreen({})
        mouseClick(findChild(page, "deleteClient"))
        var dialog = opened(findChild(page, "deleteClientDialog"))
        mouseClick(findChild(dialog, "confirmButton"))
        tryVerify(function() { return stack.currentItem && stack.currentItem.objectName === "NAME_CLIENTS" }, 5000)
        var list = settle(stack)
        compare(fakeServer.count("/web/clients/delete"), 1)
        compare(bannerText(list), "Клиент удалён")
        checkScreen({ clientList: 2 })
    }

    // The excursion figures are marked in the sub-trip cells as in the trip cards.
    function test_subTripExcursionsMarkedLikeTheTrip() {
        var list = tripTable(sizes[1])
        tryVerify(function() { return ScreenCheck.rows(findChild(list, "tripCards")).length > 0 }, 5000)
        var tripCell = ScreenCheck.texts(ScreenCheck.rows(findChild(list, "tripCards"))[0])
                       .filter(function(t) { return t.indexOf("#FDA700") >= 0 })
        compare(tripCell.length, 3)
        verify(list.openSubTrips(list.trips[0].id))
        tryCompare(list, "busy", false, 5000)
        opened(findChild(list, "subTripPopup"))
        tryVerify(function() { return ScreenCheck.rows(findChild(list, "subTripCards")).length > 0 }, 5000)
        var cells = ScreenCheck.texts(ScreenCheck.rows(findChild(list, "subTripCards"))[0])
                    .filter(function(t) { return t.indexOf("#FDA700") >= 0 })
        compare(cells.length, 3)
        verify(cells[0].indexOf("4.8/<rp style='color: #FDA700;' >35</rp>") >= 0, cells[0])
    }
    // The settings pop-up is left, by another section or closed, while a
    // section waits; the answer that comes later reaches no page.
    function test_settingsLeftWhileASectionWaits() {
        var page = menu(sizes[0])
        // The users' list hangs past the client's time-out; the own profile answers.
        fakeServer.setReply("/adm/user?expand=roles,profile,rsGroups", "[]", 1500)
        mouseClick(findChild(page, "settingsButton"))
        var popup = opened(findChild(page, "generalSettings"))
        tryCompare(popup, "waiting", false, 5000)
        mouseClick(findChild(popup.contentItem, "section1"))
        tryVerify(function() { return popup.waiting }, 5000)
        var organisation = findChild(popup.contentItem, "section2")
        verify(organisation.enabled)
        mouseClick(organisation)
        compare(popup.section, 2)
        mouseClick(findChild(popup.contentItem, "section1"))
        tryVerify(function() { return popup.waiting }, 5000)
        var close = findChild(popup.contentItem, "closeButton")
        verify(close.enabled)
        mouseClick(close)
        tryCompare(popup, "visible", false)
        tryVerify(function() { return !fakeServer.clientBusy() }, 10000)
        // The menu goes on as before (a click soon after the last one would be a double click).
        var stations = findChild(page, "bsButton")
        mouseClick(stations, stations.width / 2, stations.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
        var stack = findChild(window.contentItem, "stack")
        tryVerify(function() { return stack.currentItem.objectName === "PageBs" }, 5000)
        settle(stack)
        checkScreen({ stationList: 3 })
    }
}
