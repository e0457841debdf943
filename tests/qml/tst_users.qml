import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The local accounts: the users list, one account with its alert list, and
// the sensor filter, against a filled SQLite store.
TestCase {
    id: tc
    name: "UserPages"
    when: windowShown

    property var window: null

    Component { id: harness; SettingsHarness {} }

    // The other screens' tests share the sample store data: put it back.
    function cleanupTestCase() {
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
        window = null
        settingsFixture.restoreDefaultUser()
        settingsFixture.unwatchWarnings()
        compare(sim.warnings(), [])
    }

    // Opens a page on the stack and waits until it is laid out, so that clicks land.
    function open(file, props) {
        var page = window.open(file, props)
        verify(page !== null, file)
        waitForRendering(page)
        return page
    }

    function bannerText(page) {
        return findChild(page, "banner").text
    }

    function column(statement) {
        return settingsFixture.rows(statement).map(function(row) { return row[0] })
    }

    function labels(item) {
        var texts = []
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.text !== undefined && child.textFormat !== undefined)
                texts.push(child.text)
            texts = texts.concat(labels(child))
        }
        return texts
    }

    // The text items drawn under an item.
    function textItems(item) {
        var found = []
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (child.visible && typeof child.text === "string" && child.textFormat !== undefined)
                found.push(child)
            found = found.concat(textItems(child))
        }
        return found
    }

    function test_usersListShowsAccountsAndOpensOne() {
        var page = open("StgsUsersActivity.qml")
        compare(page.vId, [2, 3, 5])
        // The fifth column holds the role texts, the sixth the telephones.
        compare(page.vPhone, ["Полный доступ", "Оператор", "Администратор"])
        compare(page.vRole, ["+375291112233", "+375297654321", "+375330000000"])
        var row = findChild(page, "user1")
        compare(labels(row), ["Петров", "Пётр", "<b>Петрович</b>", "Оператор", "+375297654321"])
        verify(labels(row).length > 0)
        verify(findChild(page, "addButton").visible)

        mouseClick(row)
        tryCompare(window.stack, "busy", false)
        compare(window.stack.currentItem.idUser, 3)
        // Back on the list, the accounts are asked again.
        verify(settingsFixture.exec("DELETE FROM SYS_USERS WHERE ID_USER = 5"))
        window.stack.pop(StackView.Immediate)
        compare(page.vId, [2, 3])
    }

    SignalSpy { id: listSpy; target: database; signalName: "updateSensListComplete" }

    function test_ownAccountIsEditedWithPasswordAndAlertList() {
        // The sensor list as the main page has read it names the sensors in the log.
        listSpy.clear()
        database.updateSensList()
        listSpy.wait()
        var page = open("StgsUserActivity.qml", { idUser: 2 })
        compare(findChild(page, "familyField").text, "Иванов")
        compare(findChild(page, "roleCombo").currentIndex, 4)
        verify(findChild(page, "loginField").readOnly)
        verify(!findChild(page, "deleteButton").visible)
        var sensors = findChild(page, "sensorList")
        compare(sensors.ids, [12, 11, 10])
        compare(sensors.ticks, [false, true, false])
        compare(findChild(page, "sensorName0").text, "<i>Холодильник</i>")
        compare(findChild(page, "sensorUid0").text, "(0A0B0C)")

        findChild(page, "phoneField").text = "+375440000001"
        findChild(page, "firstField").text = "Иоанн"
        findChild(page, "passwordField").text = "abc1"
        mouseClick(findChild(page, "sensorTick0"))
        mouseClick(findChild(page, "saveButton"))

        compare(bannerText(page), "Данные пользователя сохранены.")
        compare(column("SELECT USER_MOBILE_PHONE FROM SYS_USERS WHERE ID_USER = 2"), ["+375440000001"])
        compare(column("SELECT ID_SENS FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = 2 ORDER BY ID_SENS"), [11, 12])
        compare(sysUser.name, "Иванов Иоанн Иванович")
        compare(settingsFixture.logTexts(), ["Изменены данные пользователя ivanov",
                                             "Изменён пароль пользователя ivanov",
                                             "Изменён список оповещений пользователя ivanov: "
                                             + "<i>Холодильник</i>(0A0B0C),Аптека(D4E5F6)"])
        compare(findChild(page, "passwordField").text, "")
        verify(!sensors.changed)
        // The new password lets the account in.
        authSpy.clear()
        database.checkUser("ivanov", "abc1")
        compare(authSpy.signalArguments[0][0], true)
    }

    SignalSpy { id: authSpy; target: database; signalName: "authComplete" }

    function test_editingAnotherAccountKeepsTheCurrentName() {
        var page = open("StgsUserActivity.qml", { idUser: 3 })
        compare(findChild(page, "patronymicField").text, "<b>Петрович</b>")
        compare(findChild(page, "sensorList").ids, [11, 10])
        findChild(page, "roleCombo").currentIndex = 2
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Данные пользователя сохранены.")
        compare(column("SELECT USER_AROLE FROM SYS_USERS WHERE ID_USER = 3"), [2])
        compare(sysUser.name, "Иванов Иван Иванович")
        // No tick changed: the alert list is not written.
        compare(settingsFixture.logTexts(), ["Изменены данные пользователя petrov"])
    }

    function test_checksStopTheSave_data() {
        return [
            { tag: "empty family name", id: 3, set: { familyField: " " }, fields: ["familyField"],
              message: "Заполните поле «Фамилия»." },
            { tag: "empty telephone", id: 3, set: { phoneField: "" }, fields: ["phoneField"],
              message: "Заполните поле «Телефон»." },
            { tag: "short password", id: 3, set: { passwordField: "ab" }, fields: ["passwordField"],
              message: "Пароль должен быть не короче 3 символов." },
            { tag: "built-in login", id: 0,
              set: { familyField: "А", firstField: "Б", patronymicField: "В", phoneField: "1",
                     loginField: "Qarnel", passwordField: "abc" },
              fields: ["loginField"], message: "Этот логин занят системой." },
            { tag: "new account without password", id: 0,
              set: { familyField: "А", firstField: "Б", patronymicField: "В", phoneField: "1",
                     loginField: "kozlov" },
              fields: ["passwordField"], message: "Задайте пароль нового пользователя." },
            { tag: "every field failing at once", id: 0, set: { passwordField: "ab" },
              fields: ["familyField", "firstField", "patronymicField", "loginField", "passwordField", "phoneField"],
              message: "Заполните поле «Фамилия». Заполните поле «Имя». Заполните поле «Отчество». "
                       + "Заполните поле «Логин». Пароль должен быть не короче 3 символов. "
                       + "Заполните поле «Телефон»." },
            { tag: "two fields of an account", id: 3, set: { firstField: "", passwordField: "a" },
              fields: ["firstField", "passwordField"],
              message: "Заполните поле «Имя». Пароль должен быть не короче 3 символов." }
        ]
    }

    function test_checksStopTheSave(data) {
        var before = settingsFixture.rows("SELECT * FROM SYS_USERS ORDER BY ID_USER")
        var page = open("StgsUserActivity.qml", { idUser: data.id })
        for (var name in data.set)
            findChild(page, name).text = data.set[name]
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), data.message)
        // Every failing field is marked, and only those; the first has the focus.
        var all = ["familyField", "firstField", "patronymicField", "loginField", "passwordField", "phoneField"]
        compare(all.filter(function(f) { return findChild(page, f).marked }), data.fields)
        verify(findChild(page, data.fields[0]).field.activeFocus)
        compare(settingsFixture.rows("SELECT * FROM SYS_USERS ORDER BY ID_USER"), before)
        compare(settingsFixture.logTexts(), [])
    }

    function fillNew(page, login) {
        findChild(page, "familyField").text = "Козлов"
        findChild(page, "firstField").text = "Олег"
        findChild(page, "patronymicField").text = "Ильич"
        findChild(page, "phoneField").text = "+375290001122"
        findChild(page, "loginField").text = login
        findChild(page, "passwordField").text = "kz123"
        findChild(page, "roleCombo").currentIndex = 2
    }

    function test_administratorCreatesAnAccount() {
        var page = open("StgsUserActivity.qml", { idUser: 0 })
        verify(!findChild(page, "loginField").readOnly)
        verify(!findChild(page, "deleteButton").visible)
        fillNew(page, "kozlov")
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Пользователь создан.")
        compare(settingsFixture.rows("SELECT USER_FAM, USER_LOGIN, USER_AROLE FROM SYS_USERS WHERE USER_LOGIN = 'kozlov'"),
                [["Козлов", "kozlov", 2]])
        compare(settingsFixture.logTexts(), ["Создан пользователь kozlov"])
        verify(!findChild(page, "saveButton").enabled)
    }

    function test_loginCreatedBeforeIsRefused() {
        var page = open("StgsUserActivity.qml", { idUser: 0 })
        fillNew(page, "PETROV")
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Не удалось сохранить пользователя. Логин мог быть уже занят.")
        compare(settingsFixture.logTexts(), [])
        verify(findChild(page, "saveButton").enabled)
    }

    function test_administratorDeletesAnotherAccount() {
        var list = open("StgsUsersActivity.qml")
        var page = open("StgsUserActivity.qml", { idUser: 3 })
        mouseClick(findChild(page, "deleteButton"))
        var dialog = findChild(page, "deleteDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        tryCompare(window.stack, "currentItem", list)
        tryCompare(list, "vId", [2, 5])
        compare(column("SELECT ID_USER FROM SYS_USERS WHERE ID_USER = 3"), [])
        compare(column("SELECT USER_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = 3"), [])
        compare(settingsFixture.logTexts(), ["Удалён пользователь petrov"])
    }

    // Another window deleted the account first: this user deleted nothing, which is said and not logged.
    function test_deletingAnAccountDeletedElsewhere() {
        var list = open("StgsUsersActivity.qml")
        var page = open("StgsUserActivity.qml", { idUser: 3 })
        verify(settingsFixture.exec("DELETE FROM SYS_USERS WHERE ID_USER = 3"))
        mouseClick(findChild(page, "deleteButton"))
        var dialog = findChild(page, "deleteDialog")
        tryCompare(dialog, "opened", true)
        dialog.accept()
        waitForRendering(page)
        compare(window.stack.currentItem, page)
        var banner = findChild(page, "banner")
        compare(banner.kind, "info")
        verify(ScreenCheck.texts(banner).indexOf("Пользователь petrov уже удалён.") >= 0)
        compare(settingsFixture.logTexts(), [])
        // Back on the list, the account is gone from what is drawn.
        window.stack.pop()
        tryCompare(list, "vId", [2, 5])
    }

    function test_operatorSeesOwnAccountWithinLimits() {
        verify(settingsFixture.logIn("petrov"))
        var own = open("StgsUserActivity.qml", { idUser: 3 })
        verify(!findChild(own, "roleCombo").enabled)
        verify(!findChild(own, "passwordField").readOnly)
        verify(!findChild(own, "deleteButton").visible)
        // Only the sensors of the filter can be chosen for alerts.
        compare(findChild(own, "sensorList").ids, [11, 10])
        var other = open("StgsUserActivity.qml", { idUser: 2 })
        verify(findChild(other, "passwordField").readOnly)
        verify(!findChild(other, "deleteButton").visible)
    }

    function test_failedAlertListIsAWarning() {
        var page = open("StgsUserActivity.qml", { idUser: 2 })
        verify(settingsFixture.exec("DROP TABLE I_USER_COND_RESPONSIBLE"))
        mouseClick(findChild(page, "sensorTick2"))
        mouseClick(findChild(page, "saveButton"))
        // The account's data were saved: said, beside the list that was not.
        compare(ScreenCheck.texts(findChild(page, "banner")).join(""),
                "Данные пользователя сохранены. Не удалось сохранить список датчиков.")
        compare(settingsFixture.logTexts(), ["Изменены данные пользователя ivanov"])
        verify(findChild(page, "sensorList").changed)
    }

    function pickUser(page, id) {
        var index = page.userIds.indexOf(id)
        verify(index >= 0)
        mouseClick(findChild(page, "user" + index))
        waitForRendering(findChild(page, "sensorList"))
    }

    function test_filterIsShownAndSavedByAdministrator() {
        var page = open("StgsFilterActivity.qml")
        compare(page.userIds, [2, 3, 5])
        compare(page.userNames[1], "Петров Пётр <b>Петрович</b>")
        pickUser(page, 3)
        var sensors = findChild(page, "sensorList")
        compare(sensors.ids, [12, 11, 10])
        compare(sensors.ticks, [false, true, true])
        mouseClick(findChild(page, "sensorTick2"))
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Список датчиков сохранён.")
        compare(column("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = 3"), [11])
        compare(settingsFixture.logTexts(), ["Изменён фильтр датчиков пользователя petrov: Аптека(D4E5F6)"])
        // Saving again without a change writes nothing.
        mouseClick(findChild(page, "saveButton"))
        compare(settingsFixture.logTexts().length, 1)
        // No tick left: the user sees every sensor.
        mouseClick(findChild(page, "sensorTick1"))
        mouseClick(findChild(page, "saveButton"))
        compare(column("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = 3"), [])
        compare(settingsFixture.logTexts()[1], "Снят фильтр датчиков пользователя petrov: видны все датчики")
        // Another user picked: what was said of petrov's filter is not drawn above this one's.
        pickUser(page, 2)
        compare(ScreenCheck.texts(findChild(page, "banner")), [])
    }

    // Whether an item is drawn whole inside the window.
    function shownWhole(item) {
        if (!item || !item.visible || item.opacity === 0 || item.width < 1 || item.height < 1)
            return false
        var p = item.mapToItem(window.contentItem, 0, 0)
        return p.x >= 0 && p.y >= 0 && p.x + item.width <= window.contentItem.width + 0.5
                && p.y + item.height <= window.contentItem.height + 0.5
    }

    // Long names alike up to their end: each row of the filter and of the alert list keeps its
    // UID in sight at the smallest window, and a name it cuts is shown whole under the pointer.
    function test_longNamesKeepTheirUidInSight_data() {
        return [
            { tag: "filter", file: "StgsFilterActivity.qml", props: {}, user: 3 },
            { tag: "alert list", file: "StgsUserActivity.qml", props: { idUser: 2 }, user: 0 }
        ]
    }

    function test_longNamesKeepTheirUidInSight(data) {
        var stem = "Камера 1, стеллаж 14, верхняя полка у двери, ближе к стене склада, где стоит холодильник, "
        var names = { 11: stem + "слева", 10: stem + "справа" }
        for (var id in names)
            verify(settingsFixture.exec("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME = '" + names[id]
                                        + "' WHERE ID_SENS = " + id))
        var page = open(data.file, data.props)
        if (data.user)
            pickUser(page, data.user)
        var sensors = findChild(page, "sensorList")
        compare(sensors.ids, [12, 11, 10])
        for (var i = 1; i <= 2; ++i) {
            var name = findChild(page, "sensorName" + i)
            var uid = findChild(page, "sensorUid" + i)
            uid.forceActiveFocus()
            waitForRendering(uid)
            compare(uid.text, "(" + sensors.uids[i] + ")")
            verify(shownWhole(uid) && !uid.truncated, "the UID is drawn whole")
            verify(uid.mapToItem(sensors, 0, 0).x + uid.contentWidth <= sensors.width + 0.5)
            verify(name.truncated, "the test's names are meant to be cut")
            mouseMove(name, name.width / 2, name.height / 2)
            tryCompare(name.ToolTip.toolTip, "visible", true)
            compare(name.ToolTip.toolTip.text, names[sensors.ids[i]])
            mouseMove(uid, uid.width / 2, uid.height / 2)
            tryCompare(name.ToolTip.toolTip, "visible", false)
        }
    }

    // Two users of one long name: each row of the filter's user list keeps its login in
    // sight at either window size, and a name it cuts is shown whole under the pointer.
    function test_usersOfOneNameAreToldApartByTheirLogin_data() {
        return [ { tag: "1200x800", width: 1200, height: 800 }, { tag: "960x640", width: 960, height: 640 } ]
    }

    function test_usersOfOneNameAreToldApartByTheirLogin(data) {
        for (var n = 1; n <= 2; ++n)
            verify(settingsFixture.exec("INSERT INTO SYS_USERS (ID_USER, USER_FAM, USER_IMA, USER_OTH, USER_LOGIN,"
                                        + " USER_AROLE) VALUES (" + (20 + n) + ", 'Константинопольский',"
                                        + " 'Константин', 'Константинович', 'konst_sklad_" + n + "', 1)"))
        window.width = data.width
        window.height = data.height
        tryCompare(window.stack, "height", data.height)
        var page = open("StgsFilterActivity.qml")
        var list = findChild(page, "userList")
        for (n = 1; n <= 2; ++n) {
            var index = page.userIds.indexOf(20 + n)
            verify(index >= 0)
            list.positionViewAtIndex(index, ListView.Contain)
            waitForRendering(list)
            var row = textItems(findChild(page, "user" + index))
            var login = row.filter(function(t) { return t.text.indexOf("konst_sklad_" + n) >= 0 })[0]
            verify(login, "the login is shown")
            verify(shownWhole(login) && !login.truncated, "the login is drawn whole: " + login.text)
            var right = login.mapToItem(list, 0, 0).x + login.contentWidth
            verify(right <= list.width + 0.5, right + " over " + list.width)
            var name = row.filter(function(t) { return t.text.indexOf("Константинопольский") >= 0 })[0]
            verify(name.truncated, "the test's name is meant to be cut")
            mouseMove(name, name.width / 2, name.height / 2)
            tryCompare(name.ToolTip.toolTip, "visible", true)
            compare(name.ToolTip.toolTip.text, "Константинопольский Константин Константинович")
            mouseMove(login, login.width / 2, login.height / 2)
            tryCompare(name.ToolTip.toolTip, "visible", false)
        }
    }

    // No tick is no filter: the page says that the user sees every sensor.
    function test_noTickIsSaidToShowEverySensor() {
        var page = open("StgsFilterActivity.qml")
        var note = findChild(page, "noneTickedNote")
        pickUser(page, 3)
        verify(!shownWhole(note))
        mouseClick(findChild(page, "sensorTick1"))
        verify(!shownWhole(note))
        mouseClick(findChild(page, "sensorTick2"))
        waitForRendering(note)
        verify(shownWhole(note))
        compare(note.text, "Не отмечен ни один датчик: пользователь видит все датчики.")
        // A user without a filter is shown the same way from the start.
        pickUser(page, 2)
        verify(shownWhole(note))
        mouseClick(findChild(page, "sensorTick0"))
        verify(!shownWhole(note))
    }

    // ivanov has no filter and an alert on 11: a filter of 10 alone takes that alert away.
    function test_filterThatDropsAlertsAsksAndIsLogged() {
        var page = open("StgsFilterActivity.qml")
        pickUser(page, 2)
        mouseClick(findChild(page, "sensorTick2"))
        mouseClick(findChild(page, "saveButton"))
        var dialog = findChild(page, "dropAlertsDialog")
        tryCompare(dialog, "opened", true)
        verify(shownWhole(dialog.contentItem))
        compare(findChild(dialog, "question").text, "Пользователь ivanov перестанет получать оповещения о датчиках"
                + " вне фильтра: Аптека(D4E5F6). Сохранить фильтр?")
        // Cancelled: nothing is stored or logged.
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(column("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = 2"), [])
        compare(column("SELECT ID_SENS FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = 2"), [11])
        compare(settingsFixture.logTexts(), [])

        mouseClick(findChild(page, "saveButton"))
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog, "confirmButton"))
        tryCompare(dialog, "visible", false)
        compare(column("SELECT THB_ID FROM S_CORVANE_THB_FILTER WHERE USER_ID = 2"), [10])
        compare(column("SELECT ID_SENS FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = 2"), [])
        compare(bannerText(page), "Список датчиков сохранён. Сняты оповещения о датчиках вне фильтра: Аптека(D4E5F6).")
        compare(settingsFixture.logTexts(), ["Изменён фильтр датчиков пользователя ivanov: Склад 1(A1B2C3)",
                                             "Сняты оповещения пользователя ivanov о датчиках вне фильтра: Аптека(D4E5F6)"])
        // A filter that keeps the alerted sensor asks nothing.
        mouseClick(findChild(page, "sensorTick1"))
        mouseClick(findChild(page, "saveButton"))
        compare(dialog.visible, false)
        compare(bannerText(page), "Список датчиков сохранён.")
    }

    function test_filterIsReadOnlyForOthers() {
        verify(settingsFixture.logIn("petrov"))
        var page = open("StgsFilterActivity.qml")
        verify(!findChild(page, "saveButton").visible)
        pickUser(page, 2)
        verify(!findChild(page, "sensorTick0").enabled)
    }

    function test_filterFailureIsAWarning() {
        var page = open("StgsFilterActivity.qml")
        pickUser(page, 2)
        verify(settingsFixture.exec("DROP TABLE S_CORVANE_THB_FILTER"))
        // The sensor of ivanov's alert list: the save asks nothing first.
        mouseClick(findChild(page, "sensorTick1"))
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Не удалось сохранить список датчиков.")
        compare(settingsFixture.logTexts(), [])
    }

    // Another window deleted the account while this page still shows it.
    function test_savesForADeletedAccountSaySo_data() {
        return [ { tag: "filter", file: "StgsFilterActivity.qml" }, { tag: "account", file: "StgsUserActivity.qml" } ]
    }

    function test_savesForADeletedAccountSaySo(data) {
        var page = open(data.file, data.file === "StgsUserActivity.qml" ? { idUser: 3 } : {})
        if (data.file === "StgsFilterActivity.qml")
            pickUser(page, 3)
        verify(settingsFixture.exec("DELETE FROM S_CORVANE_THB_FILTER WHERE USER_ID = 3"))
        verify(settingsFixture.exec("DELETE FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = 3"))
        verify(settingsFixture.exec("DELETE FROM SYS_USERS WHERE ID_USER = 3"))
        mouseClick(findChild(page, "sensorTick0"))
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Пользователь уже удалён: изменения не сохранены.")
        compare(findChild(page, "banner").kind, "error")
        compare(column("SELECT COUNT(*) FROM S_CORVANE_THB_FILTER WHERE USER_ID = 3"), [0])
        compare(column("SELECT COUNT(*) FROM I_USER_COND_RESPONSIBLE WHERE ID_USER = 3"), [0])
        compare(settingsFixture.logTexts(), [])
    }
}
