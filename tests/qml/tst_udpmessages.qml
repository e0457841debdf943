import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "layoutcheck.js" as Fit

// The UDP message page with real datagrams on 127.0.0.1 and the real settings file.
// The pages live beside the TestCase, which is never visible itself.
Item {
    width: 960
    height: 640

    StackView {
        id: stack
        anchors.fill: parent
    }

    TestCase {
        id: tc
        name: "UdpMessages"
        when: windowShown

        function init() {
            sim.clearWarnings()
            iniASettings.setUdpPort("12345")
            iniASettings.setBroadcastFlag(false)
        }

        function cleanup() {
            stack.clear()
            compare(sim.warnings(), [])
        }

        function openPage() {
            var page = stack.push(Qt.resolvedUrl("qrc:/activity/UdpMessageActivity.qml"))
            verify(page)
            tryCompare(stack, "busy", false)
            return page
        }

        function test_fieldsStartFromTheSettings() {
            iniASettings.setUdpPort("23456")
            iniASettings.setBroadcastFlag(true)
            var page = openPage()
            compare(page.portText, "23456")
            compare(page.broadcast, true)
            compare(findChild(page, "connectButton").text, "Подключить порт")
            for (var name of ["portField", "broadcastBox", "saveButton", "connectButton", "messages"])
                compare(Fit.outside(findChild(page, name), page), "")
        }

        function test_messagesArriveWhileThePortIsOpen() {
            var page = openPage()
            var port = roomsFixture.freePort()
            verify(port > 0)
            page.portText = String(port)
            mouseClick(findChild(page, "connectButton"))
            verify(page.listening)
            compare(findChild(page, "connectButton").text, "Отключить порт")
            compare(findChild(page, "banner").text, "Порт " + port + " открыт, ожидание сообщений.")

            verify(roomsFixture.sendUdp(port, "[12.01.2020 15:00]:", " Склад <b>открыт</b>"))
            var list = findChild(page, "messages")
            tryCompare(list, "count", 1, 3000)
            var line = list.itemAtIndex(0)
            compare(findChild(line, "stamp").text, "[12.01.2020 15:00]:")
            compare(findChild(line, "message").text, " Склад <b>открыт</b>")
            compare(findChild(line, "message").textFormat, Text.PlainText)

            mouseClick(findChild(page, "connectButton"))
            verify(!page.listening)
            compare(findChild(page, "connectButton").text, "Подключить порт")
            // Sent while closed: never shown, also not once the port is open again.
            verify(roomsFixture.sendUdp(port, "[a]:", "потеряно"))
            page.toggle()
            verify(page.listening)
            verify(roomsFixture.sendUdp(port, "[b]:", "второе"))
            tryCompare(list, "count", 2, 3000)
            compare(findChild(list.itemAtIndex(1), "message").text, "второе")
            page.toggle()
        }

        function test_leavingThePageReleasesThePort() {
            var page = openPage()
            var port = roomsFixture.freePort()
            page.portText = String(port)
            page.toggle()
            verify(page.listening)
            verify(!roomsFixture.portFree(port))
            stack.clear()
            verify(roomsFixture.portFree(port))
        }

        function test_portOutOfRangeIsReportedAsSuch_data() {
            return [
                { tag: "five digits", port: "99999" },
                { tag: "one past the last", port: "65536" }
            ]
        }

        function test_portOutOfRangeIsReportedAsSuch(data) {
            var page = openPage()
            page.portText = data.port
            page.toggle()
            verify(!page.listening)
            compare(findChild(page, "banner").text,
                    "Порт " + data.port + " вне допустимого диапазона: номер порта от 0 до 65535.")
            compare(findChild(page, "banner").kind, "error")
        }

        function test_saveKeepsPortAndFlag_data() {
            return [
                { tag: "accepted", port: "54321", saved: true, message: "Настройки порта сохранены." },
                { tag: "highest", port: "65535", saved: true, message: "Настройки порта сохранены." },
                { tag: "out of range", port: "70000", saved: false,
                  message: "Ошибка конфигурации: номер порта должен быть не больше 65535." }
            ]
        }

        function test_saveKeepsPortAndFlag(data) {
            var page = openPage()
            page.portText = data.port
            page.broadcast = true
            compare(page.save(), data.saved)
            compare(findChild(page, "banner").text, data.message)
            compare(iniASettings.getUdpPort(), data.saved ? data.port : "12345")
            compare(iniASettings.getBroadcastFlag(), data.saved)
        }
    }
}
