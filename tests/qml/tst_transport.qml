import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The transport pages against the fake transport server: their requests, the
// chains on completion signals, the role gates and the recovery from failures.
TestCase {
    id: tc
    name: "TransportPages"
    when: windowShown

    property var window: null

    readonly property string stations: JSON.stringify([
        { Id_BS: 3, BS_MAC: "B1", BS_name: "North", BS_lat: "53.9N", BS_long: "27.5E", BS_trip_id: 7,
          BS_gsm_signal: 50, batlevel: 80, BS_pwr_type: 1, car: { id: 4, number: "1234 AB-7" } },
        { Id_BS: 4, BS_MAC: "B2", BS_name: "<b>South</b>", BS_lat: "0", BS_long: "0", BS_trip_id: 0,
          BS_gsm_signal: 40, batlevel: 19 }])
    readonly property string station: JSON.stringify([
        { Id_BS: 3, BS_MAC: "B1", BS_name: "North", BS_rf_SSID: "net1", BS_rf_chan: "125x", BS_lat: "53.9N",
          BS_long: "27.5E", car: { id: 6, number: "5678 CE-1" },
          sensors: [{ Sens_MAC: "S1", Sens_NAME: "Box 1", bs: { BS_MAC: "B1", BS_name: "North" } }],
          history: [{ date: "2024-03-01 10:00:00", attr_name: "BS_name", oldVal: "A", newVal: "North" }] }])
    readonly property string cars: JSON.stringify([{ id: 4, number: "1234 AB-7" }, { id: 6, number: "5678 CE-1" }])
    readonly property string sensors: JSON.stringify([
        { Id_sens: 5, Sens_MAC: "S1", Sens_NAME: "Box 1", Sens_New_Sett_Apply: true, batlevel: 10,
          bs: { BS_MAC: "B1", BS_name: "North" },
          lastsensmeas: { Meas_time: "2024-03-01 10:00:00", Meas_temp: 4.5 } },
        { Id_sens: 6, Sens_MAC: "S2", Sens_NAME: "Box 2", batlevel: 90,
          lastsensmeas: { Meas_time: "2024-03-01 10:00:00", Meas_temp: 6 } }])

    Component {
        id: hostComponent
        ApplicationWindow {
            property alias stack: stack
            width: 960
            height: 640
            visible: true
            StackView { id: stack; anchors.fill: parent }
        }
    }

    function init() {
        answerLists()
        iniASettings.setTransportUrl(fakeServer.host)
        sim.clearWarnings()
    }

    function answerLists() {
        fakeServer.reset()
        fakeServer.setReply("/web/bs", stations)
        fakeServer.setReply("/web/sensors", sensors)
        fakeServer.setReply("/web/cars", cars)
    }

    // The server's address where nothing listens any more.
    function refuse() {
        var host = fakeServer.refusingHost()
        verify(host !== "")
        iniASettings.setTransportUrl(host)
        serverApi.updateRequestUrl(host)
    }

    function cleanup() {
        if (window)
            window.destroy()
        window = null
        serverApi.updateRequestUrl(fakeServer.host)
        // A request left pending by a closed page would make the next test's first one dropped.
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        compare(sim.warnings(), [])
    }

    // Logs in as the canned user (roles 1 and 2: code 3) or as one holding `roles`.
    function logIn(roles) {
        var reply = { id: 12, username: "ivan", profile: { first_name: "Ivan", last_name: "Petrov" },
                      roles: roles.map(function(r) { return { item_name: r } }) }
        fakeServer.setReply("/adm/user/ident", JSON.stringify(reply))
        identified.clear()
        // A request still out (a page closed by the test before) would have the log-in dropped.
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        serverApi.reqPostIdentifyUser("ivan", "pw")
        identified.wait(10000)
        fakeServer.clearRequests()
    }

    SignalSpy { id: identified; target: serverApi; signalName: "updateUserIdentify" }
    SignalSpy { id: failed; target: serverApi; signalName: "requestError" }

    function open(file, properties) {
        window = createTemporaryObject(hostComponent, tc)
        window.stack.push("qrc:/tr_activity/" + file, properties || {})
        tryCompare(window.stack, "busy", false)
        return window.stack.currentItem
    }

    function idle(page) {
        tryCompare(page, "busy", false, 5000)
    }

    function paths() {
        return fakeServer.targets().map(function(t) { return t.split("?")[0] })
    }

    function bannerText(page) {
        return findChild(page, "banner").text
    }

    function test_login_opens_the_menu_only_after_a_true_flag() {
        var page = open("PageAuthTransport.qml")
        idle(page)
        compare(paths(), ["/web"])
        compare(findChild(page, "storedAddress").text, fakeServer.host)
        compare(findChild(page, "versionLabel").text, database.getVersion())

        // A refused log-in is followed by updateUserIdentify too: the page stays.
        fakeServer.setReply("/adm/user/ident", JSON.stringify({ id: 0 }))
        findChild(page, "loginField").text = "ivan"
        findChild(page, "passwordField").text = "bad"
        mouseClick(findChild(page, "loginButton"))
        idle(page)
        compare(bannerText(page), "Неверный логин или пароль")
        compare(window.stack.depth, 1)
        var login = fakeServer.lastBody("/adm/user/ident")
        verify(login.indexOf("ivan") >= 0, login)

        fakeServer.reset()
        mouseClick(findChild(page, "loginButton"))
        tryCompare(window.stack, "depth", 2)
        compare(page.userName, "Ivan Petrov")
        compare(window.stack.currentItem.objectName, "MenuTransport")
        compare(bannerText(window.stack.currentItem), "Ivan Petrov")
    }

    // The menu looks like the store side's: cards of one size in rows, inside the window.
    function test_menu_buttons_of_one_size_data() {
        return [{ tag: "960x640", width: 960, height: 640, columns: 3 },
                { tag: "1200x700", width: 1200, height: 700, columns: 3 }]
    }

    function test_menu_buttons_of_one_size(data) {
        var page = open("MenuTransport.qml")
        window.width = data.width
        window.height = data.height
        waitForRendering(window.contentItem)
        var names = ["mapButton", "bsButton", "sensorsButton", "tripsButton", "clientsButton", "settingsButton"]
        var first = findChild(page, names[0])
        var tops = {}
        for (var i = 0; i < names.length; ++i) {
            var b = findChild(page, names[i])
            // Within the pixel a layout rounds to.
            verify(Math.abs(b.width - first.width) <= 1, names[i] + " " + b.width + " wide, not " + first.width)
            compare(b.height, first.height, names[i])
            var p = b.mapToItem(null, 0, 0)
            verify(p.x >= 0 && p.x + b.width <= window.width && p.y + b.height <= window.height, names[i])
            tops[p.y] = true
            // A card with its title whole, not a bare button.
            var title = findChild(b, "tileTitle")
            verify(title.visible && title.text !== "" && !title.truncated, names[i] + " title")
            verify(b.background.border.width > 0 && b.background.radius > 0, names[i] + " is no card")
        }
        verify(first.width > 200, "buttons " + first.width + " wide")
        compare(Object.keys(tops).length, names.length / data.columns)
    }

    function test_new_address_is_tried_then_stored() {
        iniASettings.setTransportUrl("")
        failed.clear()
        var page = open("PageAuthTransport.qml")
        idle(page)
        // No address yet: nothing is sent (it would go to "http:///web"), the page asks for one.
        compare(bannerText(page), "Укажите адрес сервера")
        compare(failed.count, 0)
        tryVerify(function() { return findChild(page, "addressField").activeFocus })
        findChild(page, "addressField").text = fakeServer.host
        mouseClick(findChild(page, "addressButton"))
        idle(page)
        compare(paths(), ["/web"])
        compare(iniASettings.getTransportUrl(), fakeServer.host)
    }

    function test_dashboard_chain_and_statistics() {
        var page = open("PageMap.qml")
        tryVerify(function() { return page.cutOffs.length === 1 }, 5000)
        compare(paths(), ["/web/bs", "/web/sensors", "/web/report/stat-daily-trips",
                          "/web/report/stat-last-shipments"])
        var targets = fakeServer.targets()
        verify(targets[2].indexOf("daysBeforNow=30") >= 0, targets[2])
        verify(targets[3].indexOf("number=30") >= 0, targets[3])
        compare(page.bsStats.size, 2)
        compare(page.bsStats.cntTrip, 1)
        compare(page.bsStats.cntSignalOk, 1)
        compare(page.bsStats.cntSignalNo, 1)
        compare(page.bsStats.cntBatLow, 1)
        compare(page.sensStats.size, 2)
        compare(page.sensStats.cntConfig, 1)
        compare(page.sensStats.cntBatLow, 1)
        compare(page.sensStats.cntSignalNo, 2)
        // The station at "0" has no marker; the other one without its last character.
        var map = findChild(page, "map")
        compare(map.markers.length, 1)
        compare(map.markers[0].mac, "B1")
        compare(map.markers[0].lat, "53.9")
        compare(page.shipments.length, 3)
        compare(page.sensors.length, 0) // on-line filter: both are off line
        idle(page)
    }

    function test_dashboard_timer_stops_while_hidden() {
        var page = open("PageMap.qml")
        tryVerify(function() { return page.cutOffs.length === 1 }, 5000)
        idle(page)
        var timer = findChild(page, "refreshTimer")
        verify(timer.running)
        mouseClick(findChild(page, "bsTrip"))
        tryCompare(window.stack, "depth", 2)
        tryCompare(window.stack, "busy", false)
        var list = window.stack.currentItem
        compare(list.filter, 2)
        verify(!timer.running)
        idle(list)
        fakeServer.clearRequests()
        page.refreshInterval = 50
        wait(200) // the timer, had it run, would have sent in this time
        compare(fakeServer.targets(), [])
        window.stack.pop()
        tryVerify(function() { return paths().indexOf("/web/bs") >= 0 })
        verify(timer.running)
        // Back to its own pace, and its last refresh over: the next test's first request is not dropped.
        page.refreshInterval = 60000
        idle(page)
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
    }

    function test_station_list_filters_and_reloads_when_shown() {
        var page = open("PageBs.qml", { filter: 5 })
        idle(page)
        compare(page.stations.length, 1)
        compare(page.stations[0].mac, "B2")
        var card = findChild(page, "bsCard_B2")
        verify(card)
        mouseClick(card)
        tryCompare(window.stack, "depth", 2)
        tryCompare(window.stack, "busy", false)
        compare(window.stack.currentItem.mac, "B2")
        idle(window.stack.currentItem)
        fakeServer.clearRequests()
        window.stack.pop()
        tryCompare(window.stack, "busy", false)
        tryVerify(function() { return paths().length > 0 })
        idle(page)
        compare(paths(), ["/web/bs"])
    }

    function test_station_page_chain_and_save() {
        logIn(["DeviceEditor"])
        fakeServer.setReply("/web/bs", station)
        var page = open("PageBsAbout.qml", { mac: "B1" })
        tryVerify(function() { return page.cars.length === 2 }, 5000)
        idle(page)
        compare(paths(), ["/web/bs", "/web/cars"])
        verify(fakeServer.targets()[0].indexOf("mac=B1") >= 0)
        compare(bannerText(page), "North")
        compare(findChild(page, "carBox").currentIndex, 1)
        compare(findChild(page, "radioRegion").currentText, "1")
        compare(findChild(page, "radioChannel").currentText, "2")
        compare(findChild(page, "radioPower").currentText, "5")
        compare(page.sensors.length, 1)
        compare(page.history.length, 1)
        compare(findChild(page, "map").markers.length, 1)

        findChild(page, "nameField").text = "Nord"
        findChild(page, "radioChannel").currentIndex = 7
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        var body = JSON.parse(fakeServer.lastBody("/web/bs/update"))
        compare(body.BS_name, "Nord")
        compare(body.BS_rf_SSID, "net1")
        compare(body.BS_rf_chan, "175x")
        compare(body.car_id, 6)
        compare(findChild(page, "banner").kind, "ok")
    }

    function test_role_gates_data() {
        return [
            { tag: "no role", roles: [], edit: false },
            { tag: "client editor", roles: ["ClientEditor"], edit: false },
            { tag: "device editor", roles: ["DeviceEditor"], edit: true },
            { tag: "both", roles: ["DeviceEditor", "ClientEditor"], edit: true }
        ]
    }

    function test_role_gates(data) {
        logIn(data.roles)
        var bsPage = open("PageBsAbout.qml", { mac: "B1" })
        idle(bsPage)
        compare(findChild(bsPage, "saveButton").visible, data.edit)
        compare(findChild(bsPage, "nameField").enabled, data.edit)
        var sensPage = open("PageSensAbout.qml", { mac: "S1" })
        idle(sensPage)
        compare(findChild(sensPage, "saveButton").visible, data.edit)
        sensPage.save()
        idle(sensPage)
        compare(paths().indexOf("/web/sensors/update") >= 0, data.edit)
    }

    function test_sensor_list_and_page() {
        logIn(["DeviceEditor"])
        var list = open("PageSensors.qml", { filter: 2 })
        idle(list)
        compare(list.sensors.length, 1)
        compare(list.sensors[0].bsName, "North")
        list.filter = 1
        list.show()
        compare(list.sensors.length, 2)
        compare(list.sensors[1].bsName, "") // the list's "..." for no name
        fakeServer.setReply("/web/sensors", JSON.stringify([sensorsOne()]))
        waitForRendering(list) // the cards are laid out again
        mouseClick(findChild(list, "sensorCard_S1"))
        tryCompare(window.stack, "depth", 2)
        var page = window.stack.currentItem
        idle(page)
        verify(fakeServer.targets().pop().indexOf("mac=S1") >= 0)
        compare(findChild(page, "nameField").text, "Box 1")
        compare(bannerText(page), "Box 1")

        fakeServer.setReply("/web/sensors/update", JSON.stringify({ Sens_MAC: "S1", Sens_NAME: "Box 9", Sens_Temp_low: 2 }))
        findChild(page, "nameField").text = "Box 9"
        findChild(page, "tLow").text = "2,5"
        page.save()
        idle(page)
        var body = JSON.parse(fakeServer.lastBody("/web/sensors/update"))
        compare(body.Sens_NAME, "Box 9")
        compare(body.Sens_Temp_low, 2.5)
        // The page shows the sensor as the update reply left it.
        compare(findChild(page, "nameField").text, "Box 9")
        compare(findChild(page, "tLow").text, "2")
        compare(bannerText(page), "Настройки датчика сохранены")

        // A field that is no number is refused before anything is sent.
        fakeServer.clearRequests()
        findChild(page, "tHigh").text = "abc"
        page.save()
        compare(fakeServer.targets(), [])
        compare(findChild(page, "banner").kind, "error")
    }

    // A station or sensor the server has no record of, asked after one it has:
    // the model keeps the record it had, which must not be shown nor saved.
    function test_unknown_device_after_a_known_one_data() {
        return [
            { tag: "station", file: "PageBsAbout.qml", route: "/web/bs", good: "B1", other: "B9",
              text: "Станция B9 не найдена на сервере", update: "/web/bs/update" },
            { tag: "sensor", file: "PageSensAbout.qml", route: "/web/sensors", good: "S1", other: "S9",
              text: "Датчик S9 не найден на сервере", update: "/web/sensors/update" }
        ]
    }

    function test_unknown_device_after_a_known_one(data) {
        logIn(["DeviceEditor"])
        fakeServer.setReply("/web/bs", station)
        var known = open(data.file, { mac: data.good })
        idle(known)
        compare(findChild(known, "nameField").text, data.file === "PageBsAbout.qml" ? "North" : "Box 1")
        verify(findChild(known, "saveButton").visible)
        window.destroy()

        fakeServer.setReply(data.route, "[]")
        fakeServer.clearRequests()
        var page = open(data.file, { mac: data.other })
        idle(page)
        compare(bannerText(page), data.text)
        compare(findChild(page, "banner").kind, "error")
        compare(findChild(page, "nameField").text, "")
        compare(findChild(page, "saveButton").visible, false)
        if (data.file === "PageBsAbout.qml") {
            compare(stationFieldsShown(page), ["", "", "", ""])
            compare(page.sensors, [])
            compare(page.history, [])
            compare(findChild(page, "map").markers, [])
            compare(paths(), ["/web/bs"]) // nothing to choose a car for
        }
        fakeServer.clearRequests()
        page.save()
        compare(fakeServer.count(data.update), 0)
    }

    // The sensor page and list say when a sensor has not reported yet, and
    // show and send only what its model measures.
    function test_sensor_quantities_by_model_data() {
        return [
            { tag: "ZRX1", type: 2, hum: true, pres: true, reading: "4.5 °C, 50 %, 99 кПа" },
            { tag: "ZRX1C", type: 6, hum: true, pres: false, reading: "4.5 °C, 50 %" },
            { tag: "ZRX2", type: 8, hum: true, pres: false, reading: "4.5 °C, 50 %" },
            { tag: "ZRX2B", type: 12, hum: false, pres: false, reading: "4.5 °C" },
            { tag: "no reading yet", type: 2, hum: true, pres: true, reading: "" }
        ]
    }

    function test_sensor_quantities_by_model(data) {
        logIn(["DeviceEditor"])
        var record = { Id_sens: 5, Sens_MAC: "S1", Sens_NAME: "Box 1", Sens_type: data.type, batlevel: 80,
                       Sens_Temp_low: 2, Sens_Temp_high: 8, Sens_Hum_low: 10, Sens_Hum_high: 90,
                       Sens_Pres_low: 90, Sens_Pres_high: 110, Sens_Meas_interval: 5, Sens_TX_Interval: 2,
                       bs: { BS_MAC: "B1", BS_name: "North" } }
        if (data.reading !== "")
            record.lastsensmeas = { Meas_time: "2024-03-01 10:00:00", Meas_temp: 4.5, Meas_Hum: 50, Meas_Pres: 99 }
        fakeServer.setReply("/web/sensors", JSON.stringify([record]))

        var list = open("PageSensors.qml", { filter: 1 })
        idle(list)
        var card = findChild(list, "sensorCard_S1")
        waitForRendering(card)
        var reading = findChild(card, "reading").text
        verify(reading.indexOf("2106") < 0, reading)
        if (data.reading === "") {
            compare(reading, "Показаний ещё нет, станция North (B1)")
            compare(findChild(card, "readingTime").visible, false)
        } else {
            compare(reading, data.reading + ", батарея 80%, станция North (B1)")
            // Moved by the server's time zone, whatever an earlier ping set.
            verify(/^\d\d:00:00 01\.03\.2024$/.test(findChild(card, "readingTime").text))
        }

        mouseClick(card)
        tryCompare(window.stack, "depth", 2)
        var page = window.stack.currentItem
        idle(page)
        var shown = findChild(page, "readingLabel").text
        if (data.reading === "")
            compare(shown, "Показаний ещё нет")
        else
            verify(new RegExp("^" + data.reading + ", батарея 80%, \\d\\d:00:00 01\\.03\\.2024$").test(shown), shown)
        compare(findChild(page, "humBox").checked, data.hum)
        compare(findChild(page, "presBox").checked, data.pres)
        compare(findChild(page, "hLow").enabled, data.hum)
        compare(findChild(page, "pLow").enabled, data.pres)
        page.save()
        idle(page)
        var body = JSON.parse(fakeServer.lastBody("/web/sensors/update"))
        compare(body.Sens_Temp_low, 2)
        compare(body.Sens_Hum_low !== undefined, data.hum)
        compare(body.Sens_Hum_high !== undefined, data.hum)
        compare(body.Sens_Pres_low !== undefined, data.pres)
        compare(body.Sens_Pres_high !== undefined, data.pres)
    }

    function sensorsOne() {
        return JSON.parse(sensors)[0]
    }

    // Every waiting page stops waiting and says why.
    function test_failures_are_recovered_data() {
        var pages = [
            { file: "PageAuthTransport.qml", route: "/web" },
            { file: "PageMap.qml", route: "/web/bs" },
            { file: "PageBs.qml", route: "/web/bs", unread: "Не удалось прочитать базовые станции. " },
            { file: "PageBsAbout.qml", route: "/web/bs", props: { mac: "B1" },
              unread: "Не удалось прочитать станцию B1. " },
            { file: "PageSensors.qml", route: "/web/sensors", unread: "Не удалось прочитать датчики. " },
            { file: "PageSensAbout.qml", route: "/web/sensors", props: { mac: "S1" },
              unread: "Не удалось прочитать датчик S1. " }
        ]
        var rows = []
        pages.forEach(function(p) {
            var unread = p.unread || ""
            rows.push({ tag: p.file + " error", file: p.file, route: p.route, props: p.props, kind: "error",
                        text: unread + "Ошибка запроса к серверу." })
            rows.push({ tag: p.file + " silent", file: p.file, route: p.route, props: p.props, kind: "silent",
                        text: unread + "Сервер не отвечает." })
            rows.push({ tag: p.file + " offline", file: p.file, route: p.route, props: p.props, kind: "offline",
                        text: unread + "Отсутствует подключение к сети." })
            rows.push({ tag: p.file + " refused", file: p.file, route: p.route, props: p.props, kind: "refused",
                        text: unread + "Сервер отказал в соединении." })
        })
        return rows
    }

    // What the radio and car fields draw: nothing of a station not read.
    function stationFieldsShown(page) {
        return ["radioRegion", "radioChannel", "radioPower", "carBox"].map(function(name) {
            return findChild(page, name).contentItem.text
        })
    }

    function test_failures_are_recovered(data) {
        if (data.kind === "error")
            fakeServer.setStatus(data.route, 500)
        else if (data.kind === "silent")
            fakeServer.setSilent(data.route)
        else if (data.kind === "refused")
            refuse()
        else
            fakeServer.setOnline(false)
        var page = open(data.file, data.props)
        var banner = findChild(page, "banner")
        tryCompare(banner, "kind", "error", 5000)
        idle(page)
        compare(banner.busy, false)
        compare(banner.text, data.text)
        // A record page that read nothing offers another try, and nothing to save.
        var retry = findChild(page, "retryButton")
        compare(retry.visible, data.text.indexOf("Не удалось прочитать") === 0)
        var save = findChild(page, "saveButton")
        if (save)
            verify(!save.visible)
        if (data.file === "PageBsAbout.qml")
            compare(stationFieldsShown(page), ["", "", "", ""])
    }

    // A car list not read is named and read again on request; meanwhile the car
    // field shows the station's own car, which a save sends back as it is.
    function test_car_list_not_read_is_named_and_tried_again() {
        logIn(["DeviceEditor"])
        fakeServer.setReply("/web/bs", station)
        fakeServer.setStatus("/web/cars", 500)
        var page = open("PageBsAbout.qml", { mac: "B1" })
        tryCompare(findChild(page, "banner"), "kind", "error", 5000)
        idle(page)
        waitForRendering(window.contentItem)
        compare(bannerText(page), "Не удалось прочитать список автомобилей. Ошибка запроса к серверу.")
        compare(stationFieldsShown(page), ["1", "2", "5", "5678 CE-1"])
        var retry = findChild(page, "retryButton")
        verify(retry.visible)
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(JSON.parse(fakeServer.lastBody("/web/bs/update")).car_id, 6)

        fakeServer.setReply("/web/cars", cars)
        mouseClick(retry)
        tryVerify(function() { return page.cars.length === 2 }, 5000)
        idle(page)
        compare(bannerText(page), "Настройки станции сохранены")
        verify(!retry.visible)
        compare(findChild(page, "carBox").currentIndex, 1)
        compare(stationFieldsShown(page), ["1", "2", "5", "5678 CE-1"])
    }

    // A list not read is named, with another try, until a read of it is answered: that read
    // takes back its words and its try, however often it failed before and whatever was said
    // between.
    function test_list_read_at_last_leaves_no_word_of_its_failure_data() {
        var lists = [
            { tag: "stations", url: "qrc:/tr_activity/PageBs.qml", route: "/web/bs", list: "stationList",
              unread: "Не удалось прочитать базовые станции." },
            { tag: "sensors", url: "qrc:/tr_activity/PageSensors.qml", route: "/web/sensors", list: "sensorList",
              unread: "Не удалось прочитать датчики." },
            { tag: "clients", url: "qrc:/tr_activity/PageClients.qml", route: "/web/clients", list: "clientList",
              unread: "Не удалось прочитать клиентов." },
            { tag: "users", url: "qrc:/tr_settings/StgsUsersActivity.qml", route: "/adm/user", list: "userList",
              unread: "Не удалось прочитать пользователей." },
            { tag: "cars", url: "qrc:/tr_settings/StgsCarActivity.qml", route: "/web/cars", list: "carList",
              unread: "Не удалось прочитать автомобили." }
        ]
        var rows = []
        lists.forEach(function(l) {
            rows.push(Object.assign({}, l, { tag: l.tag + ", failed once", failures: 1 }))
            rows.push(Object.assign({}, l, { tag: l.tag + ", failed twice", failures: 2 }))
        })
        // Not read again after a car was added; read after another was added, whose success
        // was said over that failure meanwhile.
        var add = function(number) {
            return function(page) {
                findChild(page, "newCar").text = number
                var button = findChild(page, "createButton")
                mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
            }
        }
        rows.push(Object.assign({}, lists[4], { tag: "cars, read after a later change", failures: 1,
                                                 failBy: add("9999 XX-1"), readBy: add("9999 XX-2") }))
        return rows
    }

    function test_list_read_at_last_leaves_no_word_of_its_failure(data) {
        logIn(["DeviceEditor"])
        if (!data.failBy)
            fakeServer.setStatus(data.route, 500)
        window = createTemporaryObject(hostComponent, tc)
        window.stack.push(data.url)
        tryCompare(window.stack, "busy", false)
        var page = window.stack.currentItem
        var retry = findChild(page, "retryButton")
        var label = findChild(findChild(page, "banner"), "bannerText")
        for (var i = 1; i <= data.failures; ++i) {
            tryCompare(page, "waiting", false, 5000)
            if (data.failBy) {
                fakeServer.setStatus(data.route, 500)
                data.failBy(page)
            } else if (i > 1) {
                mouseClick(retry, retry.width / 2, retry.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
            }
            tryCompare(page, "waiting", false, 5000)
            waitForRendering(window.contentItem)
            compare(label.text, data.unread + " Ошибка запроса к серверу.")
            verify(ScreenCheck.drawn(retry), "no other try is offered")
            // What an earlier read of it listed stays, named as not read again.
            compare(ScreenCheck.rows(findChild(page, data.list)).length, data.failBy ? 2 : 0)
        }

        answerLists()
        var reads = fakeServer.count(data.route)
        if (data.readBy)
            data.readBy(page)
        else
            mouseClick(retry, retry.width / 2, retry.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
        tryVerify(function() { return fakeServer.count(data.route) === reads + 1 && !page.waiting }, 5000)
        waitForRendering(window.contentItem)
        compare(ScreenCheck.rows(findChild(page, data.list)).length, 2)
        compare(label.text, "")
        verify(!ScreenCheck.drawn(retry), "another try is offered for a list read")
    }

    function test_serverGoneKeepsAndDatesTheLastAnswer_data() {
        return [{ tag: "stations", file: "PageBs.qml", list: "stationList", empty: "Нет станций",
                  unread: "Не удалось прочитать базовые станции. ", reload: function(page) { page.load() } },
                { tag: "sensors", file: "PageSensors.qml", list: "sensorList", empty: "Нет датчиков",
                  unread: "Не удалось прочитать датчики. ", reload: function(page) { page.load() } },
                { tag: "dashboard", file: "PageMap.qml", stat: "bsAll", count: "Станции: 2", unread: "",
                  reload: function(page) { page.update() } },
                { tag: "clients", file: "PageClients.qml", list: "clientList",
                  unread: "Не удалось прочитать клиентов. ", reload: function(page) { page.reload() } }]
    }

    // The server stops answering: what was shown stays, dated by its answer,
    // and nothing says there are no stations or sensors.
    function test_serverGoneKeepsAndDatesTheLastAnswer(data) {
        logIn(["DeviceEditor"])
        var page = open(data.file)
        idle(page)
        var list = data.list ? findChild(page, data.list) : null
        if (list)
            tryVerify(function() { return list.count === 2 }, 5000)
        else
            tryCompare(findChild(page, data.stat), "text", data.count, 5000)
        // The whole refresh has been answered before the server goes.
        tryVerify(function() { return !page.waiting && !fakeServer.clientBusy() }, 5000)
        refuse()
        data.reload(page)
        verify(page.waiting, "the reload was not sent")
        tryCompare(findChild(page, "banner"), "kind", "error", 5000)
        idle(page)
        waitForRendering(window.contentItem)
        var text = bannerText(page)
        verify(text.indexOf(data.unread) === 0, text)
        text = text.substring(data.unread.length)
        verify(/^Сервер отказал в соединении\. На экране данные ответа от \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.$/.test(text), text)
        if (list)
            compare(list.count, 2)
        if (data.empty)
            compare(findChild(page, "emptyLabel").visible, false)
        if (data.stat)
            compare(findChild(page, data.stat).text, data.count)
        window.destroy()
        window = null

        // Opened while the server is gone: neither an empty list nor counts of nothing.
        page = open(data.file)
        tryCompare(findChild(page, "banner"), "kind", "error", 5000)
        idle(page)
        compare(bannerText(page), data.unread + "Сервер отказал в соединении.")
        // Nor what another page read earlier, undated.
        if (data.list)
            compare(findChild(page, data.list).count, 0)
        verify(findChild(page, "retryButton").visible === (data.unread !== ""))
        if (data.empty)
            compare(findChild(page, "emptyLabel").visible, false)
        if (data.stat)
            compare(findChild(page, data.stat).text, "Станции: —")
    }

    // The full edition's window, logged in on the store side, on its main page.
    function openViewer() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        var message = findChild(window, "message")
        if (message.item) {
            message.item.close()
            tryCompare(message.item, "visible", false)
        }
        var stack = findChild(window.contentItem, "stack")
        var store = stack.currentItem
        findChild(store, "login").text = "qarnel"
        findChild(store, "password").text = "quillbert"
        mouseClick(findChild(store, "logInButton"))
        tryVerify(function() { return stack.currentItem.objectName === "NAME_CHARTS" })
        tryCompare(stack.currentItem, "busy", false, 10000)
        return stack
    }

    // A failure is said once, in the page's banner: no dialog repeats it,
    // neither for a refresh nor for what the user asked for.
    function test_failure_said_once_data() {
        return [
            { tag: "dashboard refresh", file: "PageMap.qml", route: "/web/bs",
              act: function(page) {} },
            { tag: "log-in", file: "PageAuthTransport.qml", route: "/adm/user/ident",
              act: function(page) {
                  findChild(page, "loginField").text = "ivan"
                  mouseClick(findChild(page, "loginButton"))
              } },
            { tag: "station saved", file: "PageBsAbout.qml", props: { mac: "B1" }, route: "/web/bs/update",
              lost: "Настройки станции B1 не сохранены. ",
              act: function(page) { mouseClick(findChild(page, "saveButton")) } }
        ]
    }

    function test_failure_said_once(data) {
        logIn(["DeviceEditor"])
        fakeServer.setReply("/web/bs", station)
        var stack = openViewer()
        fakeServer.setStatus(data.route, 500)
        var page = window.openPage("tr_activity/" + data.file, data.props || {})
        tryCompare(stack, "busy", false)
        idle(page)
        data.act(page)
        tryCompare(findChild(page, "banner"), "kind", "error", 5000)
        idle(page)
        var lost = data.lost || ""
        compare(bannerText(page), lost + "Ошибка запроса к серверу.")
        var message = findChild(window, "message")
        wait(0)
        compare(message.item !== null && message.item.visible, false, message.item ? message.item.text : "")
        // The dashboard tries again a minute later, still without a dialog.
        if (data.file === "PageMap.qml") {
            var count = fakeServer.count("/web/bs")
            page.refreshInterval = 100
            tryVerify(function() { return fakeServer.count("/web/bs") > count }, 5000)
            idle(page)
            compare(message.item !== null && message.item.visible, false)
        }
        window.close()
        verify(sysUser.updateUserInfo("QARNEL"))
    }

    // A request that fails after its page was left: a save is named once, in the banner of
    // whatever page is shown; a read says nothing there.
    function test_late_failure_in_the_full_edition_data() {
        return [
            { tag: "sensor saved", file: "PageSensAbout.qml", props: { mac: "S1" }, route: "/web/sensors/update",
              dialog: "Неизвестно, сохранены ли настройки датчика S1. Сервер не отвечает.",
              act: function(page) { mouseClick(findChild(page, "saveButton")) } },
            { tag: "station read", file: "PageBsAbout.qml", props: { mac: "B1" }, route: "/web/bs", dialog: "",
              act: function(page) {} }
        ]
    }

    function test_late_failure_in_the_full_edition(data) {
        logIn(["DeviceEditor"])
        fakeServer.setReply("/web/bs", station)
        var stack = openViewer()
        var base = stack.depth
        if (data.route !== "/web/bs")
            fakeServer.setSilent(data.route)
        else
            fakeServer.setSilent("/web/bs")
        var page = window.openPage("tr_activity/" + data.file, data.props)
        tryCompare(stack, "busy", false)
        if (data.route !== "/web/bs")
            idle(page)
        data.act(page)
        tryVerify(function() { return fakeServer.clientBusy() }, 5000)
        stack.pop()
        tryCompare(stack, "depth", base)
        fakeServer.setReply("/web/sensors", JSON.stringify([JSON.parse(sensors)[1]]))
        var next = window.openPage("tr_activity/PageSensAbout.qml", { mac: "S2" })
        tryCompare(stack, "busy", false)
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        idle(next)
        compare(findChild(next, "nameField").text, "Box 2")
        // Said once: the page shown has a banner of its own, so no dialog over it.
        var message = findChild(window, "message")
        compare(message.item !== null && message.item.visible, false)
        compare(bannerText(next), data.dialog !== "" ? data.dialog : "Box 2")
        window.close()
        verify(sysUser.updateUserInfo("QARNEL"))
    }

    // The full edition's menu leads to the transport log-in, which leads to the transport menu.
    function test_full_edition_menu_opens_the_transport_side() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        var message = findChild(window, "message")
        if (message.item) {
            message.item.close()
            tryCompare(message.item, "visible", false)
        }
        var stack = findChild(window.contentItem, "stack")
        var store = stack.currentItem
        findChild(store, "login").text = "qarnel"
        findChild(store, "password").text = "quillbert"
        mouseClick(findChild(store, "logInButton"))
        tryCompare(stack, "busy", false)
        tryVerify(function() { return stack.currentItem.objectName === "NAME_CHARTS" })
        tryCompare(stack.currentItem, "busy", false, 10000)

        var menu = findChild(window, "menu")
        menu.open()
        tryCompare(menu, "position", 1)
        mouseClick(findChild(menu.contentItem, "menu_tr_PageAuthTransport"))
        tryCompare(stack, "busy", false)
        // The closing drawer's overlay takes clicks until it is gone.
        tryCompare(menu, "visible", false)
        var auth = stack.currentItem
        compare(auth.objectName, "PageAuthTransport")
        idle(auth)
        findChild(auth, "loginField").text = "ivan"
        findChild(auth, "passwordField").text = "pw"
        mouseClick(findChild(auth, "loginButton"))
        tryVerify(function() { return stack.currentItem.objectName === "MenuTransport" })
        window.close()
        verify(sysUser.updateUserInfo("QARNEL"))
    }
}
