import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The settings, users, rooms and sensor pages and the log-in, on a database file
// that cannot be read: each page says what it could not read and why, draws no empty
// store in its place and offers no save made from it.
TestCase {
    id: tc
    name: "UnreadableStore"
    when: windowShown

    property var window: null
    readonly property string reason: "unable to open database file"

    Component { id: harness; SettingsHarness {} }

    function cleanupTestCase() {
        verify(roomsFixture.restore())
        verify(settingsFixture.restoreStoreData())
    }

    function init() {
        settingsFixture.watchWarnings()
        sim.clearWarnings()
        verify(settingsFixture.fill())
        verify(settingsFixture.logIn("ivanov"))
        window = createTemporaryObject(harness, tc)
    }

    function cleanup() {
        settingsFixture.makeStoreUnreadable(false)
        window = null
        settingsFixture.restoreDefaultUser()
        settingsFixture.unwatchWarnings()
        compare(sim.warnings(), [])
    }

    function failed(what) {
        return "Не удалось прочитать " + what + " из базы данных: " + reason + "."
    }

    // Opens a page while the store cannot be read, then lets the file read again.
    function openUnreadable(file, props) {
        if (!settingsFixture.makeStoreUnreadable(true))
            skip("this process cannot make the database journal read-only for itself")
        var page
        try {
            page = window.open(file, props || {})
        } finally {
            settingsFixture.makeStoreUnreadable(false)
        }
        verify(page !== null, file)
        waitForRendering(page)
        return page
    }

    function drawn(page) {
        return ScreenCheck.texts(page)
    }

    function enabledButton(page, name) {
        var button = findChild(page, name)
        return button !== null && button.visible && button.enabled
    }

    function roomWithASensor() {
        var room = roomsFixture.addRoom("Склад", 40, 20)
        verify(roomsFixture.addSensor(30, 8, "Камера", "C30", 10, 5))
        verify(roomsFixture.place(30, room, 10, 10))
        return room
    }

    // Every page that reads the store, as the user first sees it.
    function test_pageSaysWhatItCouldNotRead_data() {
        return [
            { tag: "system", file: "StgsSystemActivity.qml",
              banner: failed("интервал смены пароля, созданные логины"),
              check: function(page) {
                  compare(findChild(page, "dbState").text, "Состояние: Подключена, но не читается")
                  compare(ScreenCheck.rows(findChild(page, "loginList")).length, 0)
                  verify(drawn(findChild(page, "loginsUnread")).indexOf("Не прочитано из базы данных.") >= 0)
                  var interval = findChild(page, "intervalCombo")
                  verify(!interval.enabled)
                  compare(drawn(interval).indexOf("отключен"), -1)
                  // Saved on a readable store: the interval it did not read is not written.
                  mouseClick(findChild(page, "saveButton"))
                  compare(findChild(page, "banner").text, "Изменений нет.")
                  compare(sysSettings.getPwdInterval(), 2)
              } },
            { tag: "users", file: "StgsUsersActivity.qml", banner: failed("список пользователей"),
              absent: ["Нет пользователей"],
              check: function(page) { compare(ScreenCheck.rows(findChild(page, "userList")).length, 0) } },
            { tag: "filter", file: "StgsFilterActivity.qml", banner: failed("список пользователей"),
              absent: ["Нет пользователей", "Выберите пользователя."],
              check: function(page) { compare(ScreenCheck.rows(findChild(page, "userList")).length, 0) } },
            { tag: "account", file: "StgsUserActivity.qml", props: { idUser: 2 },
              banner: failed("данные пользователя, список оповещений"), absent: ["Нет датчиков"],
              check: function(page) {
                  verify(drawn(page).indexOf("Не прочитано из базы данных.") >= 0)
                  verify(!enabledButton(page, "saveButton"))
                  verify(!enabledButton(page, "deleteButton"))
                  verify(!findChild(page, "familyField").enabled)
              } },
            { tag: "organisation", file: "StgsOrganizationActivity.qml",
              banner: failed("данные организации, ответственное лицо"),
              check: function(page) {
                  verify(!enabledButton(page, "saveButton"))
                  verify(!findChild(page, "nameField").enabled)
              } },
            { tag: "rooms", file: "RoomListActivity.qml", banner: failed("список комнат"), rooms: true,
              absent: ["Создать комнату"],
              check: function(page) { compare(ScreenCheck.rows(findChild(page, "roomGrid")).length, 0) } },
            { tag: "room", file: "RoomActivity.qml", banner: failed("датчики комнаты"), room: true,
              check: function(page) {
                  compare(ScreenCheck.rows(findChild(page, "markers")).length, 0)
                  // Read again on its refresh: the markers come back and the failure goes.
                  page.refresh()
                  waitForRendering(page)
                  compare(ScreenCheck.rows(findChild(page, "markers")).length, 1)
                  compare(findChild(page, "banner").text, "")
              } },
            { tag: "sensor record", file: "ThbConfigActivity.qml", props: { idSens: 10 },
              banner: failed("настройки датчика"),
              check: function(page) {
                  verify(!enabledButton(page, "saveButton"))
                  verify(findChild(page, "name").readOnly)
              } }
        ]
    }

    function test_pageSaysWhatItCouldNotRead(data) {
        var props = data.props || {}
        if (data.rooms || data.room)
            verify(roomsFixture.reset() && settingsFixture.logIn("ivanov"))
        if (data.room) {
            props = { idMap: roomWithASensor(), roomName: "Склад" }
            sysMaps.update()
        }
        var page = openUnreadable(data.file, props)
        var banner = findChild(page, "banner")
        var label = findChild(banner, "bannerText")
        compare(label.text, data.banner)
        compare(banner.kind, "error")
        verify(label.visible && !label.truncated, "the reason is drawn whole")
        var texts = drawn(page)
        verify(texts.indexOf(data.banner) >= 0)
        var absent = data.absent || []
        for (var i = 0; i < absent.length; ++i)
            compare(texts.indexOf(absent[i]), -1, "drawn as if the store were empty: " + absent[i])
        data.check(page)
    }

    // A read of a part the page asks for later: the user's filter, the room's sensors to place.
    function test_laterReadSaysWhatItCouldNotRead() {
        var page = window.open("StgsFilterActivity.qml")
        waitForRendering(page)
        mouseClick(findChild(page, "user" + page.userIds.indexOf(3)))
        waitForRendering(page)
        verify(drawn(page).indexOf("(A1B2C3)") >= 0)
        if (!settingsFixture.makeStoreUnreadable(true))
            skip("this process cannot make the database journal read-only for itself")
        try {
            mouseClick(findChild(page, "user" + page.userIds.indexOf(2)))
        } finally {
            settingsFixture.makeStoreUnreadable(false)
        }
        waitForRendering(page)
        compare(findChild(page, "banner").text, failed("фильтр датчиков"))
        var texts = drawn(page)
        verify(texts.indexOf("Не прочитано из базы данных.") >= 0)
        compare(texts.indexOf("Нет датчиков"), -1)
        compare(texts.indexOf("Не отмечен ни один датчик: пользователь видит все датчики."), -1)
        // No sensor of the user shown before stays drawn under this one.
        compare(texts.indexOf("(A1B2C3)"), -1)
        verify(!enabledButton(page, "saveButton"))
        // Read again: the filter is shown and may be saved.
        mouseClick(findChild(page, "user" + page.userIds.indexOf(2)))
        waitForRendering(page)
        compare(findChild(page, "banner").text, "")
        verify(enabledButton(page, "saveButton"))
    }

    function test_logInSaysWhyItCouldNotCheck() {
        var page = window.open("PageAuthStore.qml")
        waitForRendering(page)
        findChild(page, "login").text = "ivanov"
        findChild(page, "password").text = "start1"
        if (!settingsFixture.makeStoreUnreadable(true))
            skip("this process cannot make the database journal read-only for itself")
        try {
            mouseClick(findChild(page, "logInButton"))
        } finally {
            settingsFixture.makeStoreUnreadable(false)
        }
        var label = findChild(findChild(page, "banner"), "bannerText")
        compare(label.text, failed("учётные записи"))
        verify(!label.truncated)
        // The same password on a readable store lets the account in.
        var entered = false
        page.entered.connect(function() { entered = true })
        findChild(page, "password").text = "start1"
        mouseClick(findChild(page, "logInButton"))
        verify(entered)
    }
}
