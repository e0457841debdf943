import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// Every page of the full edition's store side, and each of its pop-ups and
// dialogs, at the smallest window and at a laptop's, filled from the sample
// store: what the window draws, checked item by item.
WalkCase {
    id: tc
    name: "StoreWalk"
    // The store pages draw their scroll bar while part of them lies below the fold.
    checks: ({ scrollBars: true })

    property string ftpAddress: ""

    readonly property var serverFiles: ({
        "Corvane_Version/version_viewer.txt": "C_v1.1.1.11.exe\nC_v1.1.1.12.exe\n",
        "Corvane_Version/C_v1.1.1.11.txt": "Исправлен журнал событий.\nОтчёты открываются быстрее.",
        "Corvane_Version/C_v1.1.1.11.exe": "MZ installer of 1.1.1.11",
        "Corvane_Version/C_v1.1.1.12.txt": "Новые отчёты.",
        "Corvane_Version/C_v1.1.1.12.exe": "MZ installer of 1.1.1.12"
    })

    function initTestCase() {
        verify(roomsFixture.fillSample())
        if (sim.ftpUnavailableReason() === "")
            ftpAddress = sim.startFtp(serverFiles, [])
    }

    function cleanupTestCase() {
        verify(roomsFixture.restore())
    }

    function init() {
        sim.clearWarnings()
        iniASettings.setFlagLocalUpdate(false)
        iniASettings.setRemoteUrl(ftpAddress)
    }

    function cleanup() {
        if (window)
            window.close()
        window = null
        verify(sysUser.updateUserInfo("QARNEL"))
        compare(sim.warnings(), [])
    }

    function openPage(stack, file, props) {
        return openFile(stack, "activity/" + file, props)
    }

    function sensorId(name) {
        var names = thbCardModel.vSENS_NAME
        var ids = thbCardModel.vSENS_ID
        for (var i = 0; i < names.length; ++i)
            if (names[i] === name)
                return ids[i]
        fail("no sensor " + name)
    }

    function firstRoom() {
        var rooms = roomsFixture.rooms()
        verify(rooms.length > 0)
        return rooms[0]
    }

    function userId(login) {
        var rows = settingsFixture.rows("SELECT ID_USER FROM SYS_USERS WHERE USER_LOGIN = '" + login + "'")
        verify(rows.length === 1, login)
        return rows[0][0]
    }

    // Each visit opens its page (and pop-up) and returns the lists that must
    // draw rows there: { objectName: least rows }.
    readonly property var visits: ({
        "log-in": function(size) {
            settle(openWindow(size))
            return {}
        },
        "main page": function(size) {
            settle(enter(size))
            return { cardList: 3 }
        },
        "menu": function(size) {
            settle(enter(size))
            mouseClick(findChild(window, "menuButton"))
            opened(findChild(window, "menu"))
            return {}
        },
        "message": function(size) {
            settle(enter(size))
            window.showMessage("Ошибка обновления базы данных. no such table: S_CORVANE_LOG, a long reason "
                               + "that has to wrap inside the message's frame")
            opened(findChild(window, "message").item)
            return {}
        },
        "sensor settings": function(size) {
            openPage(enter(size), "ThbConfigActivity.qml", { idSens: sensorId("Камера 1") })
            return {}
        },
        "report": function(size) {
            var stack = enter(size)
            var charts = settle(stack)
            mouseClick(findChild(charts, "reportButton"))
            settle(stack)
            return { excursionList: 1 }
        },
        "report comment": function(size) {
            var stack = enter(size)
            mouseClick(findChild(settle(stack), "reportButton"))
            var page = settle(stack)
            page.openComment(0)
            opened(findChild(page, "commentDialog"))
            return {}
        },
        "rooms": function(size) {
            openPage(enter(size), "RoomListActivity.qml")
            return { roomGrid: 3 }
        },
        "new room": function(size) {
            var page = openPage(enter(size), "RoomListActivity.qml")
            var dialog = findChild(page, "roomDialog")
            dialog.openFor(0, "")
            opened(dialog)
            // With the reason it refuses to save.
            dialog.trySave()
            rendered()
            return {}
        },
        "room change": function(size) {
            var page = openPage(enter(size), "RoomListActivity.qml")
            var dialog = findChild(page, "roomDialog")
            var room = firstRoom()
            dialog.openFor(room.id, room.name)
            opened(dialog)
            return {}
        },
        "room removal": function(size) {
            var page = openPage(enter(size), "RoomListActivity.qml")
            var room = firstRoom()
            var tile = findChild(page, "room_" + room.id)
            tile.removeClicked()
            opened(findChild(page, "removeDialog"))
            return {}
        },
        "room": function(size) {
            var room = firstRoom()
            openPage(enter(size), "RoomActivity.qml", { idMap: room.id, roomName: room.name })
            return { markers: 1 }
        },
        "room sensors": function(size) {
            var room = firstRoom()
            var page = openPage(enter(size), "RoomActivity.qml", { idMap: room.id, roomName: room.name })
            mouseClick(findChild(page, "sensorsButton"))
            opened(findChild(page, "thbChooser"))
            return { thbList: 2 }
        },
        "event log": function(size) {
            openPage(enter(size), "LogArchiveActivity.qml")
            return { entryList: 3 }
        },
        "event log users": function(size) {
            var page = openPage(enter(size), "LogArchiveActivity.qml")
            var box = findChild(page, "userBox")
            box.popup.open()
            opened(box.popup)
            return {}
        },
        "event log comment": function(size) {
            var page = openPage(enter(size), "LogArchiveActivity.qml")
            mouseClick(findChild(page, "commentButton"))
            opened(findChild(page, "commentDialog"))
            return {}
        },
        "udp": function(size) {
            openPage(enter(size), "UdpMessageActivity.qml")
            return {}
        },
        "usb": function(size) {
            openPage(enter(size), "UsbScanActivity.qml")
            return {}
        },
        "settings": function(size) {
            openPage(enter(size), "SettingsActivity.qml")
            return {}
        },
        "theme": function(size) {
            openPage(enter(size), "StgsThemeActivity.qml")
            return {}
        },
        "system": function(size) {
            openPage(enter(size), "StgsSystemActivity.qml")
            return { loginList: 1 }
        },
        "organisation": function(size) {
            openPage(enter(size), "StgsOrganizationActivity.qml")
            return {}
        },
        "radio": function(size) {
            openPage(enter(size), "StgsRadioActivity.qml")
            return {}
        },
        "gsm": function(size) {
            openPage(enter(size), "StgsGsmActivity.qml")
            return {}
        },
        "users": function(size) {
            openPage(enter(size), "StgsUsersActivity.qml")
            return { userList: 1 }
        },
        "user": function(size) {
            openPage(enter(size), "StgsUserActivity.qml", { idUser: userId("ivanov") })
            return { sensorTicks: 3 }
        },
        "user removal": function(size) {
            var page = openPage(enter(size), "StgsUserActivity.qml", { idUser: userId("ivanov") })
            mouseClick(findChild(page, "deleteButton"))
            opened(findChild(page, "deleteDialog"))
            return {}
        },
        "new user": function(size) {
            openPage(enter(size), "StgsUserActivity.qml", { idUser: 0 })
            return {}
        },
        "filter": function(size) {
            var page = openPage(enter(size), "StgsFilterActivity.qml")
            mouseClick(findChild(page, "user0"))
            rendered()
            return { userList: 1, sensorTicks: 3 }
        },
        "filter alerts": function(size) {
            var page = openPage(enter(size), "StgsFilterActivity.qml")
            mouseClick(findChild(page, "user0"))
            var dialog = findChild(page, "dropAlertsDialog")
            dialog.text = "Пользователь ivanov перестанет получать оповещения о датчиках вне фильтра: "
                    + "Камера 1, стеллаж 14, верхняя полка(0A1B2C3D),Камера 2(4E5F6A7B). Сохранить фильтр?"
            dialog.open()
            opened(dialog)
            return {}
        },
        "updates": function(size) {
            var page = openPage(enter(size), "StgsUpdateActivity.qml")
            tryVerify(function() { return page.versions.length === 2 }, 5000)
            page.choose("C_v1.1.1.11.exe")
            tryVerify(function() { return page.notes !== "" }, 5000)
            rendered()
            return { versionList: 2 }
        },
        "update download": function(size) {
            var page = openPage(enter(size), "StgsUpdateActivity.qml")
            tryVerify(function() { return page.versions.length === 2 }, 5000)
            page.downloading = true
            opened(findChild(page, "loadingPopup"))
            page.downloading = false
            return {}
        },
        "update install": function(size) {
            var page = openPage(enter(size), "StgsUpdateActivity.qml")
            var dialog = findChild(page, "installDialog")
            dialog.open()
            opened(dialog)
            return {}
        }
    })

    function test_everyPageAndPopup_data() {
        return walkRows(visits)
    }

    function test_everyPageAndPopup(data) {
        if (data.visit.indexOf("update") === 0 && ftpAddress === "")
            skip(sim.ftpUnavailableReason())
        checkScreen(visits[data.visit](data.size))
    }
}
