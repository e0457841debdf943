import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// Station and sensor records against the fake transport server: a save
// answered without the record is a failure that keeps what was typed, an
// unchanged save posts back what the server sent, and a save that fails after
// its page was left is named on the page shown.
TestCase {
    id: tc
    name: "TransportRecords"
    when: windowShown

    property var window: null

    readonly property var sensorRecord: ({ Id_sens: 5, Sens_MAC: "S1", Sens_NAME: "Box 1", Sens_type: 2,
                                           Sens_Temp_low: -20.5, Sens_Temp_high: 8, Sens_Hum_low: 10,
                                           Sens_Hum_high: 90, Sens_Pres_low: 84.4, Sens_Pres_high: 101.6,
                                           Sens_Meas_interval: 5, Sens_TX_Interval: 2,
                                           bs: { BS_MAC: "B1", BS_name: "North" } })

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

    SignalSpy { id: identified; target: serverApi; signalName: "updateUserIdentify" }

    function init() {
        fakeServer.reset()
        iniASettings.setTransportUrl(fakeServer.host)
        fakeServer.setReply("/web/sensors", JSON.stringify([sensorRecord]))
        fakeServer.setReply("/web/cars", JSON.stringify([{ id: 4, number: "1234 AB-7" }, { id: 6, number: "5678 CE-1" }]))
        sim.clearWarnings()
        fakeServer.setReply("/adm/user/ident", JSON.stringify({ id: 12, username: "ivan",
                                                                roles: [{ item_name: "DeviceEditor" }] }))
        identified.clear()
        serverApi.reqPostIdentifyUser("ivan", "pw")
        identified.wait(5000)
        fakeServer.clearRequests()
    }

    function cleanup() {
        if (window)
            window.destroy()
        window = null
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        compare(sim.warnings(), [])
    }

    function open(file, properties) {
        window = createTemporaryObject(hostComponent, tc)
        window.stack.push("qrc:/tr_activity/" + file, properties || {})
        tryCompare(window.stack, "busy", false)
        var page = window.stack.currentItem
        tryCompare(page, "busy", false, 5000)
        return page
    }

    function idle(page) {
        tryCompare(page, "busy", false, 5000)
    }

    function bannerText(page) {
        return findChild(page, "bannerText").text
    }

    function stationWith(chan, car) {
        return JSON.stringify([{ Id_BS: 3, BS_MAC: "B1", BS_name: "North", BS_rf_SSID: "net1", BS_rf_chan: chan,
                                 car: car }])
    }

    function test_sensor_save_not_answered_with_its_record_data() {
        return [
            { tag: "another sensor", reply: JSON.stringify({ Id_sens: 6, Sens_MAC: "S2", Sens_NAME: "Box 2" }) },
            { tag: "no record", reply: "{}" },
            { tag: "null", reply: "null" },
            { tag: "error status", status: 500 }
        ]
    }

    function test_sensor_save_not_answered_with_its_record(data) {
        var page = open("PageSensAbout.qml", { mac: "S1" })
        if (data.status)
            fakeServer.setStatus("/web/sensors/update", data.status)
        else
            fakeServer.setReply("/web/sensors/update", data.reply)
        findChild(page, "nameField").text = "Typed"
        findChild(page, "tLow").text = "-3.5"
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(fakeServer.count("/web/sensors/update"), 1)
        compare(bannerText(page), "Настройки датчика S1 не сохранены. Ошибка запроса к серверу.")
        compare(findChild(page, "banner").kind, "error")
        compare(findChild(page, "nameField").text, "Typed")
        compare(findChild(page, "tLow").text, "-3.5")
        compare(findChild(page, "tHigh").text, "8")
        verify(findChild(page, "nameField").enabled)
        verify(findChild(page, "saveButton").visible)
        verify(!findChild(page, "retryButton").visible)
    }

    // Limits show whole, and a save that changed nothing posts what was read.
    function test_unchanged_sensor_save_posts_what_was_read() {
        var page = open("PageSensAbout.qml", { mac: "S1" })
        compare(findChild(page, "pLow").text, "84.4")
        compare(findChild(page, "pHigh").text, "101.6")
        compare(findChild(page, "tLow").text, "-20.5")
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(findChild(page, "banner").kind, "ok")
        var body = JSON.parse(fakeServer.lastBody("/web/sensors/update"))
        compare(body.Sens_Pres_low, 84.4)
        compare(body.Sens_Pres_high, 101.6)
        compare(body.Sens_Temp_low, -20.5)
        compare(body.Sens_Hum_high, 90)
        compare(body.Sens_NAME, "Box 1")
    }

    function test_unchanged_station_save_posts_what_was_read_data() {
        return [
            { tag: "radio text outside the lists", chan: "4A7", car: { id: 6, number: "5678 CE-1" },
              shown: ["4", "A", "7"], carIndex: 1, postedChan: "4A7", postedCar: 6 },
            { tag: "radio text and car null", chan: null, car: null,
              shown: ["", "", ""], carIndex: -1, postedChan: null, postedCar: null },
            { tag: "car not in the car list", chan: "125x", car: { id: 9, number: "gone" },
              shown: ["1", "2", "5"], carIndex: -1, postedChan: "125x", postedCar: 9 }
        ]
    }

    function test_unchanged_station_save_posts_what_was_read(data) {
        fakeServer.setReply("/web/bs", stationWith(data.chan, data.car))
        var page = open("PageBsAbout.qml", { mac: "B1" })
        tryVerify(function() { return page.cars.length === 2 }, 5000)
        idle(page)
        compare([findChild(page, "radioRegion").currentText, findChild(page, "radioChannel").currentText,
                 findChild(page, "radioPower").currentText], data.shown)
        compare(findChild(page, "carBox").currentIndex, data.carIndex)
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(findChild(page, "banner").kind, "ok")
        var body = JSON.parse(fakeServer.lastBody("/web/bs/update"))
        compare(body.BS_rf_chan, data.postedChan)
        compare(body.car_id, data.postedCar)
        compare(body.BS_name, "North")
        compare(body.BS_rf_SSID, "net1")
    }

    // What the user changes is what is sent.
    function test_edited_station_save_posts_the_edit() {
        fakeServer.setReply("/web/bs", stationWith("4A7", null))
        var page = open("PageBsAbout.qml", { mac: "B1" })
        tryVerify(function() { return page.cars.length === 2 }, 5000)
        idle(page)
        findChild(page, "radioRegion").currentIndex = 1
        findChild(page, "carBox").currentIndex = 0
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        var body = JSON.parse(fakeServer.lastBody("/web/bs/update"))
        compare(body.BS_rf_chan, "1A7")
        compare(body.car_id, 4)
    }

    // A read that fails offers another try; the next good answer fills the card.
    function test_station_not_read_is_tried_again() {
        fakeServer.setStatus("/web/bs", 500)
        var page = open("PageBsAbout.qml", { mac: "B1" })
        var retry = findChild(page, "retryButton")
        verify(retry.visible)
        verify(!findChild(page, "saveButton").visible)
        waitForRendering(window.contentItem)
        // Beside the banner, inside the window, moving nothing below it.
        var at = retry.mapToItem(null, 0, 0)
        verify(at.x >= 0 && at.x + retry.width <= window.width && at.y >= 0 && retry.height > 0)
        var nameField = findChild(page, "nameField")
        var fieldY = nameField.mapToItem(null, 0, 0).y
        fakeServer.setReply("/web/bs", stationWith("125x", { id: 6, number: "5678 CE-1" }))
        mouseClick(retry)
        tryVerify(function() { return page.cars.length === 2 }, 5000)
        idle(page)
        waitForRendering(window.contentItem)
        compare(nameField.mapToItem(null, 0, 0).y, fieldY)
        compare(findChild(page, "nameField").text, "North")
        verify(findChild(page, "saveButton").visible)
        verify(!retry.visible)
    }

    // A save that fails after its page was replaced says, on the page shown,
    // which record was not saved; a read of a page that is gone says nothing.
    function test_failure_after_the_page_was_left_data() {
        return [
            { tag: "sensor saved", route: "/web/sensors/update", first: "PageSensAbout.qml",
              text: "Неизвестно, сохранены ли настройки датчика S1. Сервер не отвечает.",
              act: function(page) { mouseClick(findChild(page, "saveButton")) } },
            { tag: "sensor saved, connection dropped", route: "/web/sensors/update", first: "PageSensAbout.qml",
              drop: true, text: "Неизвестно, сохранены ли настройки датчика S1. Соединение с сервером прервано до ответа.",
              act: function(page) { mouseClick(findChild(page, "saveButton")) } },
            { tag: "station read", route: "/web/bs", first: "PageBsAbout.qml", text: "",
              act: function(page) {} }
        ]
    }

    function test_failure_after_the_page_was_left(data) {
        var first = open(data.first, { mac: data.first === "PageBsAbout.qml" ? "B1" : "S1" })
        if (data.drop)
            fakeServer.setDropped(data.route, 300)
        else
            fakeServer.setSilent(data.route)
        if (data.first === "PageBsAbout.qml") {
            // The read hangs from the start.
            window.stack.clear()
            window.stack.push("qrc:/tr_activity/PageBsAbout.qml", { mac: "B1" })
            tryCompare(window.stack, "busy", false)
            first = window.stack.currentItem
        }
        data.act(first)
        tryVerify(function() { return fakeServer.clientBusy() }, 5000)
        var other = JSON.parse(JSON.stringify(sensorRecord))
        other.Sens_MAC = "S2"
        other.Sens_NAME = "Box 2"
        fakeServer.setReply("/web/sensors", JSON.stringify([other]))
        window.stack.replace("qrc:/tr_activity/PageSensAbout.qml", { mac: "S2" })
        tryCompare(window.stack, "busy", false)
        var page = window.stack.currentItem
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        idle(page)
        compare(findChild(page, "nameField").text, "Box 2")
        if (data.text === "") {
            compare(bannerText(page), "Box 2")
            compare(findChild(page, "banner").kind, "info")
        } else {
            compare(bannerText(page), data.text)
            compare(findChild(page, "banner").kind, "error")
        }
        // A later success on the page shown says so.
        fakeServer.setReply("/web/sensors/update", JSON.stringify(other))
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(bannerText(page), "Настройки датчика сохранены")
    }

    // A save is judged by what came back: an error or another record is a failure
    // that keeps what was typed, whatever the letter case of the MAC it names.
    function test_save_judged_by_its_answer_data() {
        return [
            { tag: "station, error object", file: "PageBsAbout.qml", mac: "B1", route: "/web/bs/update",
              reply: JSON.stringify({ status: "error", message: "Client not found" }),
              text: "Настройки станции B1 не сохранены. Ошибка запроса к серверу." },
            { tag: "station, another station", file: "PageBsAbout.qml", mac: "B1", route: "/web/bs/update",
              reply: JSON.stringify({ Id_BS: 4, BS_MAC: "B2", BS_name: "South" }),
              text: "Настройки станции B1 не сохранены. Ошибка запроса к серверу." },
            { tag: "station, nothing read back", file: "PageBsAbout.qml", mac: "B1", route: "/web/bs/update",
              reply: "{}", text: "Настройки станции сохранены" },
            { tag: "sensor, its MAC in lower case", file: "PageSensAbout.qml", mac: "S1",
              route: "/web/sensors/update", reply: JSON.stringify({ Sens_MAC: "s1", Sens_NAME: "Typed" }),
              text: "Настройки датчика сохранены" }
        ]
    }

    function test_save_judged_by_its_answer(data) {
        fakeServer.setReply("/web/bs", stationWith("175", { id: 6, number: "5678 CE-1" }))
        var page = open(data.file, { mac: data.mac })
        idle(page)
        fakeServer.setReply(data.route, data.reply)
        findChild(page, "nameField").text = "Typed"
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(fakeServer.count(data.route), 1)
        compare(bannerText(page), data.text)
        compare(findChild(page, "banner").kind, data.text.indexOf("не сохранены") >= 0 ? "error" : "ok")
        compare(findChild(page, "nameField").text, "Typed")
        verify(findChild(page, "saveButton").visible)
        verify(!findChild(page, "retryButton").visible)
        if (data.file === "PageSensAbout.qml") {
            compare(findChild(page, "tLow").text, "-20.5")
            compare(findChild(page, "pHigh").text, "101.6")
        }
    }

    // A save answered without some members shows what was saved, and the next save
    // sends it again rather than 0.
    function test_sensor_save_answered_without_some_limits() {
        var page = open("PageSensAbout.qml", { mac: "S1" })
        fakeServer.setReply("/web/sensors/update", JSON.stringify({ Id_sens: 5, Sens_MAC: "S1", Sens_NAME: "Box 1",
                                                                    Sens_Temp_low: -20.5 }))
        findChild(page, "pLow").text = "85"
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        compare(findChild(page, "banner").kind, "ok")
        compare(findChild(page, "pLow").text, "85")
        compare(findChild(page, "hHigh").text, "90")
        mouseClick(findChild(page, "saveButton"))
        idle(page)
        var body = JSON.parse(fakeServer.lastBody("/web/sensors/update"))
        compare(body.Sens_Pres_low, 85)
        compare(body.Sens_Hum_high, 90)
        compare(body.Sens_Pres_high, 101.6)
    }

    // A save whose connection drops after the body is sent once; the page says the
    // outcome is unknown and reads the record again before it offers another save.
    // A save whose connection drops, or whose answer does not come in time, may have been made.
    function test_dropped_save_is_of_unknown_outcome_data() {
        return [
            { tag: "station", file: "PageBsAbout.qml", mac: "B1", route: "/web/bs/update", read: "/web/bs",
              text: "Неизвестно, сохранены ли настройки станции B1. Соединение с сервером прервано до ответа." },
            { tag: "sensor", file: "PageSensAbout.qml", mac: "S1", route: "/web/sensors/update", read: "/web/sensors",
              text: "Неизвестно, сохранены ли настройки датчика S1. Соединение с сервером прервано до ответа." },
            { tag: "station, no answer in time", file: "PageBsAbout.qml", mac: "B1", route: "/web/bs/update",
              read: "/web/bs", silent: true,
              text: "Неизвестно, сохранены ли настройки станции B1. Сервер не отвечает." },
            { tag: "sensor, no answer in time", file: "PageSensAbout.qml", mac: "S1", route: "/web/sensors/update",
              read: "/web/sensors", silent: true,
              text: "Неизвестно, сохранены ли настройки датчика S1. Сервер не отвечает." }
        ]
    }

    function test_dropped_save_is_of_unknown_outcome(data) {
        fakeServer.setReply("/web/bs", stationWith("175", { id: 6, number: "5678 CE-1" }))
        var page = open(data.file, { mac: data.mac })
        idle(page)
        fakeServer.clearRequests()
        if (data.silent)
            fakeServer.setSilent(data.route)
        else
            fakeServer.setDropped(data.route)
        findChild(page, "nameField").text = "Typed"
        mouseClick(findChild(page, "saveButton"))
        tryVerify(function() { return fakeServer.count(data.read) === 1 }, 5000)
        idle(page)
        compare(fakeServer.count(data.route), 1)
        compare(fakeServer.networkWarnings(), [])
        compare(bannerText(page), data.text)
        compare(findChild(page, "banner").kind, "error")
        // What the server holds, read anew, and a save offered again.
        compare(findChild(page, "nameField").text,
                data.file === "PageBsAbout.qml" ? "North" : "Box 1")
        verify(findChild(page, "saveButton").visible)
        verify(findChild(page, "saveButton").enabled)
    }
}
