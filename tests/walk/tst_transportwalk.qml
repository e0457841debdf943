import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// Every page of the transport side, and each of its pop-ups and dialogs, at
// the smallest window and at a laptop's, filled from the fake transport
// server's sample answers: what the window draws, checked item by item.
WalkCase {
    id: tc
    name: "TransportWalk"
    checks: ({ scrollBars: true })

    SignalSpy { id: identified; target: serverApi; signalName: "reqPostIdentifyUserComplete" }
    SignalSpy { id: markers; target: trip; signalName: "showTripMarkerComplete" }

    function init() {
        sim.clearWarnings()
        fakeServer.reset()
        fakeServer.useScreenData()
        iniASettings.setTransportUrl(fakeServer.host)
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
        // Another section opens only once the first has its answer.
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
            verify(page.proposeCutOff(page.tripMarkers[0]))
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
}
