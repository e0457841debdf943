import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The full edition's store side: log-in, log-out, the main page's cards and
// charts, a sensor's settings and the report window, against the store's
// sample data (three sensors, two days of series, the operator "ivanov").
TestCase {
    id: tc
    name: "StoreSide"
    when: windowShown

    property var window: null
    // The chart pictures the report window saves into the Documents folder for its PDF.
    readonly property var pictureNames: ["report-temp.png", "report-hum.png", "report-press.png"]
    // Tables a test made unreadable by renaming them; put back at its end.
    property var hiddenTables: []

    function init() {
        sim.reset()
        sim.clearWarnings()
        thbCardModel.zrx1Type = true
        thbCardModel.zrx2Type = true
        thbCardModel.mapCheckedChange(true)
        iniASettings.setLastLoginFlag(false)
        iniASettings.setLastLogin("")
    }

    function hideTable(name) {
        verify(settingsFixture.exec("ALTER TABLE " + name + " RENAME TO HIDDEN_" + name))
        hiddenTables.push(name)
    }

    function unhideTables() {
        while (hiddenTables.length > 0) {
            var name = hiddenTables.pop()
            verify(settingsFixture.exec("ALTER TABLE HIDDEN_" + name + " RENAME TO " + name))
        }
    }

    // Switches the window's language. Every binding is evaluated again; the test
    // case's own (windowShown, when) are then said to loop: those words are the
    // test framework's, not the program's, and are let pass.
    function switchLanguage(code) {
        var shown = sysSettings.setTranslation(code)
        var said = sim.warnings().filter(function(w) {
            return !/QML TestCase: Binding loop detected for property "(windowShown|when)"$/.test(w)
        })
        compare(said, [])
        sim.clearWarnings()
        return shown
    }

    function cleanup() {
        unhideTables()
        if (Qt.uiLanguage !== "ru")
            switchLanguage("ru")
        verify(settingsFixture.offerEnglish(false))
        sensor.clearVSensMeas()
        sim.closeFileDialogs()
        for (var i = 0; i < pictureNames.length; ++i)
            verify(sim.blockFile(sim.documentsFolder() + "/" + pictureNames[i], false))
        iniASettings.setTheme("light")
        chartJobs.restore()
        if (window)
            window.close()
        window = null
        // A test that held the database elsewhere or closed it for writing gives it back.
        if (database.getLockRefused())
            settingsFixture.holdDatabaseElsewhere(false)
        settingsFixture.exec("PRAGMA query_only = OFF")
        verify(sysUser.updateUserInfo("QARNEL"))
        compare(sim.warnings(), [])
    }

    function openRoot() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        // The database check's message
        var message = findChild(window, "message")
        if (message.item) {
            message.item.close()
            tryCompare(message.item, "visible", false)
        }
        return findChild(window.contentItem, "stack")
    }

    // At start the window says the database was updated only when the updater changed the file.
    function test_databaseNewsOnlyWhenSomethingChanged_data() {
        return [
            { tag: "nothing to update", alteration: "", shown: false },
            { tag: "an index gone", alteration: "DROP INDEX I_TEST_CONDITIONS_SENS_TIME", shown: true }
        ]
    }

    function test_databaseNewsOnlyWhenSomethingChanged(data) {
        openRoot() // brings the file up to date, whatever an earlier test left
        window.close()
        if (data.alteration !== "")
            verify(settingsFixture.exec(data.alteration))
        var component = Qt.createComponent("qrc:/main.qml")
        window = createTemporaryObject(component, tc)
        var message = findChild(window, "message")
        if (data.shown) {
            tryVerify(function() { return message.item !== null && message.item.visible })
            compare(message.item.text, "База данных обновлена.")
            verify(message.item.width > 0 && message.item.height > 0)
        } else {
            // The first frame has been drawn and the database checked.
            tryCompare(window, "databaseChecked", true)
            wait(0)
            verify(message.item === null || !message.item.visible)
        }
    }

    function logIn(stack, login, password) {
        var page = stack.currentItem
        compare(page.objectName, "NAME_LOGIN")
        findChild(page, "login").text = login
        findChild(page, "password").text = password
        mouseClick(findChild(page, "logInButton"))
        return page
    }

    // The last entries of the event log, newest first: [text, user].
    SignalSpy { id: logSpy; target: syslog; signalName: "getListComplete" }
    function logEntries() {
        logSpy.clear()
        syslog.getList("", "01.01.2000 00:00", "31.12.2099 23:59")
        compare(logSpy.count, 1)
        var a = logSpy.signalArguments[0]
        var out = []
        for (var i = 0; i < a[3].length; ++i)
            out.push([a[3][i], a[2][i]])
        return out
    }

    function enterCharts(login, password) {
        var stack = openRoot()
        logIn(stack, login || "qarnel", password || "quillbert")
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        compare(page.objectName, "NAME_CHARTS")
        tryCompare(page, "busy", false, 10000)
        return page
    }

    function test_logInRefusals_data() {
        return [
            { tag: "wrong password", login: "ivanov", password: "wrong1", message: "Неверный логин или пароль" },
            { tag: "unknown login", login: "nobody", password: "secret1", message: "Неверный логин или пароль" },
            { tag: "administrator password in other case", login: "QARNEL", password: "Quillbert",
              message: "Неверный логин или пароль" },
            { tag: "role without access", login: "store.none", password: "none1", role: 0,
              message: "Нет доступа к системе" }
        ]
    }

    function test_logInRefusals(data) {
        if (data.role !== undefined)
            sysUser.createUser("Без", "Доступа", "", "1", data.role, data.login, data.password)
        var before = logEntries().length
        var stack = openRoot()
        var page = logIn(stack, data.login, data.password)
        compare(findChild(page, "banner").text, data.message)
        compare(stack.currentItem, page)
        compare(logEntries().length, before)
    }

    function test_logInAndOutAreLoggedUnderTheUser_data() {
        return [
            { tag: "administrator in lower case", login: "qarnel", password: "quillbert", name: "admin" },
            { tag: "operator", login: "ivanov", password: "secret1", name: "Иванов Иван Иванович" }
        ]
    }

    function test_logInAndOutAreLoggedUnderTheUser(data) {
        iniASettings.setLastLoginFlag(true)
        var page = enterCharts(data.login, data.password)
        var shownName = findChild(window, "userName")
        compare(shownName.text, data.name)
        // Shown, with room for it in the header.
        verify(shownName.visible && shownName.width > 0 && shownName.parent.width >= shownName.width,
               shownName.width + " in " + shownName.parent.width)
        compare(logEntries()[0], ["Выполнен вход в систему", data.name])
        compare(iniASettings.getLastLogin(), data.login)

        var exit = findChild(window, "logOutButton")
        mouseClick(exit)
        // Written while the user still held the role, then the role is gone.
        compare(logEntries()[0], ["Выполнен выход из системы", data.name])
        verify(!sysUser.userRole() && !sysUser.adminRole())
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_LOGIN")
        compare(stack.depth, 1)
        verify(!exit.visible)
        // The next window knows the login, not the password.
        compare(findChild(stack.currentItem, "login").text, data.login)
        compare(findChild(stack.currentItem, "password").text, "")
    }

    // The event log is the audit trail: with the database closed for writing, each event it
    // could not keep is said over the page where the user is.
    function test_eventsThatCannotBeLoggedAreSaid() {
        var stack = openRoot()
        var before = logEntries().length
        verify(settingsFixture.exec("PRAGMA query_only = ON"))
        var message = findChild(window, "message")
        var said = function(event) {
            tryVerify(function() { return message.item !== null && message.item.visible }, 3000,
                      "nothing said for " + event)
            var text = message.item.text
            verify(text.indexOf("Ошибка записи в БД: событие «" + event + "» не записано в журнал событий") >= 0,
                   text)
            verify(message.item.width > 0 && message.item.height > 0)
            message.item.close()
            tryCompare(message.item, "visible", false)
        }

        logIn(stack, "qarnel", "quillbert")
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_CHARTS")
        said("Выполнен вход в систему")

        var system = window.openPage("activity/StgsSystemActivity.qml", {})
        tryCompare(stack, "busy", false)
        waitForRendering(system)
        findChild(system, "remoteField").text = "ftp://10.0.0.9/upd"
        mouseClick(findChild(system, "saveButton"))
        said("Изменён адрес обновлений")

        mouseClick(findChild(window, "logOutButton"))
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_LOGIN")
        said("Выполнен выход из системы")

        verify(settingsFixture.exec("PRAGMA query_only = OFF"))
        compare(logEntries().length, before)
        iniASettings.setRemoteUrl("")
    }

    function test_closingTheWindowLogsOutOnce() {
        enterCharts()
        var before = logEntries().length
        window.close()
        window.close()
        var entries = logEntries()
        compare(entries.length, before + 1)
        compare(entries[0][0], "Выполнен выход из системы")
    }

    // A control the user can press: shown, enabled and with an area.
    function pressable(item) {
        return item !== null && item.visible && item.enabled && item.width > 0 && item.height > 0
    }

    // The objectNames of every button the window offers to press.
    function pressableButtons(item) {
        var found = []
        if (!item.visible)
            return found
        if (item.pressed !== undefined && item.checkable !== undefined && pressable(item))
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            found = found.concat(pressableButtons(item.children[i]))
        return found
    }

    function test_nothingButTheLogInBeforeLogIn() {
        var stack = openRoot()
        var login = stack.currentItem
        compare(login.objectName, "NAME_LOGIN")
        findChild(login, "login").text = "qarnel"
        findChild(login, "password").text = "quillbert"
        // Every button on offer belongs to the log-in page: no menu, no updates, no way back.
        var root = window.contentItem
        while (root.parent)
            root = root.parent
        var buttons = pressableButtons(root)
        verify(buttons.length > 0)
        for (var i = 0; i < buttons.length; ++i) {
            var owner = buttons[i]
            while (owner !== null && owner !== login)
                owner = owner.parent
            verify(owner === login, String(buttons[i]) + " " + buttons[i].objectName + " is offered before the log-in")
        }
        verify(!findChild(window, "menu").interactive)
        // Nor does anyone pass a role test yet.
        verify(!sysUser.userRole() && !sysUser.managerRole() && !sysUser.adminRole())
    }

    // A program refused the database (another copy holds it) says why and lets nobody in.
    function test_aRefusedProgramGoesNoFurther() {
        verify(settingsFixture.holdDatabaseElsewhere(true))
        var component = Qt.createComponent("qrc:/main.qml")
        window = createTemporaryObject(component, tc)
        var message = findChild(window, "message")
        tryVerify(function() { return message.item !== null && message.item.visible })
        var reason = database.getConnectError()
        verify(reason.indexOf("уже открыта другой копией программы") >= 0, reason)
        // Said as it is: no word of a connection setting to check.
        compare(message.item.text, reason)
        message.item.close()
        tryCompare(message.item, "visible", false)

        var stack = findChild(window.contentItem, "stack")
        var page = logIn(stack, "qarnel", "quillbert")
        var banner = findChild(page, "banner")
        compare(banner.text, reason)
        compare(banner.kind, "error")
        verify(!findChild(page, "logInButton").enabled)
        // Enter in the password field does not get in either.
        page.logIn()
        compare(stack.currentItem, page)
        compare(banner.text, reason)
        verify(!sysUser.userRole() && !sysUser.adminRole())
        window.close()
        window = null
        verify(settingsFixture.holdDatabaseElsewhere(false))
        verify(!database.getLockRefused())
    }

    function test_passwordThatMustChangeHoldsTheUser_data() {
        return [
            { tag: "a new password is saved", login: "store.new1", leave: "save" },
            { tag: "the user logs out", login: "store.new2", leave: "logOut" }
        ]
    }

    function test_passwordThatMustChangeHoldsTheUser(data) {
        // A new account has not logged in yet: its password must change at once.
        verify(sysUser.createUser("Новый", "Пользователь", "Петрович", "1", 2, data.login, "first1"))
        var stack = openRoot()
        logIn(stack, data.login, "first1")
        // Once the charts have loaded, the user's own page opens and says why.
        tryCompare(stack, "depth", 2, 10000)
        tryCompare(stack, "busy", false)
        var top = stack.currentItem
        compare(top.objectName, "NAME_USER")
        compare(top.idUser, sysUser.id)
        compare(findChild(top, "loginField").text, data.login)
        compare(top.banner.text, "Необходимо сменить пароль")

        // Neither back nor the menu leads away, and no arrow offers it; saving without a new password is refused.
        var back = findChild(window, "backButton")
        verify(back === null || !back.visible, "the back arrow is offered on the forced password change")
        verify(!pressable(findChild(window, "menuButton")))
        verify(!findChild(window, "menu").interactive)
        window.goBack()
        window.openFromMenu("activity/RoomListActivity.qml")
        compare(stack.currentItem, top)
        mouseClick(findChild(top, "saveButton"))
        compare(top.banner.text, "Необходимо сменить пароль")
        verify(findChild(top, "passwordField").marked)
        compare(stack.currentItem, top)
        verify(pressable(findChild(window, "logOutButton")))

        if (data.leave === "save") {
            findChild(top, "passwordField").text = "second2"
            mouseClick(findChild(top, "saveButton"))
            compare(top.banner.text, "Данные пользователя сохранены.")
            back = findChild(window, "backButton")
            verify(pressable(back))
            verify(pressable(findChild(window, "menuButton")))
            mouseClick(back)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "NAME_CHARTS")
        } else {
            mouseClick(findChild(window, "logOutButton"))
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "NAME_LOGIN")
            compare(stack.depth, 1)
        }
    }

    // The update page says in its banner that the list did not come, and only there.
    function test_updatePageFailureIsSaidOnce() {
        iniASettings.setFlagLocalUpdate(false)
        iniASettings.setRemoteUrl("127.0.0.1:1")
        enterCharts()
        var stack = findChild(window.contentItem, "stack")
        verify(window.openPage("activity/StgsUpdateActivity.qml", {}) !== null)
        tryCompare(stack, "busy", false)
        var text = findChild(findChild(stack.currentItem, "banner"), "bannerText")
        tryCompare(text, "text", "Список версий не получен. Сервер отказал в соединении.", 5000)
        verify(text.visible && text.width > 0)
        var message = findChild(window, "message").item
        verify(message === null || !message.visible, "the window's dialog repeats the banner")
    }

    function test_networkFailuresEndTheWait_data() {
        return [
            { tag: "offline", signal: "notNetworkConnection", message: "Отсутствует подключение к сети." },
            { tag: "request error", signal: "requestError", message: "Ошибка запроса к серверу." },
            { tag: "no answer", signal: "notAnswer", message: "Сервер не отвечает." }
        ]
    }

    function test_networkFailuresEndTheWait(data) {
        openRoot()
        window.showLoading()
        var loading = findChild(window, "loading")
        tryCompare(loading, "opened", true)
        serverApi[data.signal]()
        tryCompare(loading, "visible", false)
        var message = findChild(window, "message").item
        compare(message.text, data.message)
        verify(message.visible)
    }

    function test_mainPageShowsTheSensorsAndTheirSeries() {
        var page = enterCharts()
        var list = findChild(page, "cardList")
        compare(list.count, 3)
        compare(list.card(0).name, "Камера 1")
        compare(list.card(2).name, "Склад")
        verify(findChild(page, "checkAll").checked)
        var temp = findChild(page, "tempChart")
        verify(temp.hasData)
        compare(temp.legend.count, 3)
        // Humidity for the first two models only, pressure for the first.
        compare(findChild(page, "humChart").legend.count, 2)
        compare(findChild(page, "presChart").legend.count, 1)
        compare(findChild(page, "banner").text, "")
    }

    // The picture of an item as the window draws it.
    function grab(item) {
        var shot = -1
        verify(item.grabToImage(function(result) { shot = pixels.keep(result) }))
        tryVerify(function() { return shot >= 0 })
        var size = pixels.size(shot)
        verify(size.width > 0 && size.height > 0, "an empty picture")
        return shot
    }

    // The colour the page draws at a point of an item.
    function drawnAt(page, item, x, y) {
        var p = item.mapToItem(page, x, y)
        return pixels.at(grab(page), Math.round(p.x), Math.round(p.y))
    }

    // Each legend row as drawn: [name, swatch colour].
    function legendRows(chart) {
        var view = findChild(chart, "legend")
        var found = []
        var kids = view.contentItem.children
        for (var i = 0; i < kids.length; ++i) {
            var row = kids[i]
            if (row.objectName !== "legendRow" || !row.visible || row.height <= 0)
                continue
            var swatch = row.children[0], label = row.children[1]
            verify(swatch.width > 0 && swatch.height > 0 && label.width > 0 && label.height > 0)
            found.push({ y: row.y, name: label.text, color: String(swatch.color) })
        }
        found.sort(function(a, b) { return a.y - b.y })
        return found.map(function(r) { return [r.name, r.color] })
    }

    // How many pixels of the plot are drawn in a colour near the given one.
    function inkOf(chart, color) {
        return pixels.count(grab(findChild(chart, "plot")), color, 24)
    }

    function test_chartsDrawEachSensorInOneColour() {
        var page = enterCharts()
        var charts = ["tempChart", "humChart", "presChart"].map(function(n) { return findChild(page, n) })
        var expected = [["Камера 1", "Камера 2", "Склад"], ["Камера 1", "Камера 2"], ["Камера 1"]]
        var colourOf = {}
        for (var c = 0; c < charts.length; ++c) {
            var rows = legendRows(charts[c])
            compare(rows.map(function(r) { return r[0] }), expected[c])
            compare(rows.map(function(r) { return r[1] }), charts[c].plot.seriesColors())
            for (var i = 0; i < rows.length; ++i) {
                var name = rows[i][0], color = rows[i][1]
                if (colourOf[name] !== undefined)
                    compare(color, colourOf[name], name + " on " + charts[c].objectName)
                colourOf[name] = color
            }
        }
        // Told apart from each other and from the limit red, readable on the chart.
        var names = Object.keys(colourOf)
        for (i = 0; i < names.length; ++i) {
            verify(pixels.contrast(colourOf[names[i]], "#ffffff") >= 3, colourOf[names[i]])
            verify(pixels.distance(colourOf[names[i]], "#ff0000") >= 25, colourOf[names[i]])
            for (var j = 0; j < i; ++j)
                verify(pixels.distance(colourOf[names[i]], colourOf[names[j]]) >= 25, names[i] + " " + names[j])
        }
        // The temperature plot draws each line in its colour (humidity's two lines lie on one another).
        for (i = 0; i < names.length; ++i)
            verify(inkOf(charts[0], colourOf[names[i]]) > 20, names[i])
        // "Пределы" only beside the chart whose red lines are drawn: the one sensor's pressure.
        var limitRows = charts.map(function(chart) {
            var row = findChild(findChild(chart, "legend"), "limitsRow")
            return row !== null && row.visible && row.height > 0
        })
        compare(limitRows, [false, false, true])
        verify(inkOf(charts[2], "#ff0000") > 20)
        compare(inkOf(charts[0], "#ff0000"), 0)
    }

    function test_darkThemeTakesEffectAtOnce() {
        var page = enterCharts()
        var button = findChild(page, "refreshButton")
        var at = [8, button.height / 2]
        var light = drawnAt(page, button, at[0], at[1])
        verify(pixels.contrast(light, "#ffffff") < 1.5, light)
        // Chosen on the theme page, above the main page.
        var stack = findChild(window.contentItem, "stack")
        var theme = window.openPage("activity/StgsThemeActivity.qml", {})
        tryCompare(stack, "busy", false)
        mouseClick(findChild(theme, "theme_dark"))
        window.goBack()
        tryCompare(stack, "busy", false)
        compare(stack.currentItem, page)

        // The buttons are drawn dark behind their white text, without a reload.
        var dark = drawnAt(page, button, at[0], at[1])
        verify(pixels.contrast(dark, "#ffffff") >= 4.5, dark)
        verify(pixels.contrast(dark, "#303030") < 2, dark)
        // The charts: a dark background and lines that read on it, the legend with them.
        var temp = findChild(page, "tempChart")
        compare(drawnAt(page, temp.plot, 2, 2), "#3a3a3a")
        var rows = legendRows(temp)
        compare(rows.length, 3)
        compare(rows.map(function(r) { return r[1] }), temp.plot.seriesColors())
        for (var i = 0; i < rows.length; ++i) {
            verify(pixels.contrast(rows[i][1], "#3a3a3a") >= 3, rows[i][1])
            verify(inkOf(temp, rows[i][1]) > 20, rows[i][0])
        }
    }

    function test_checksAndFiltersReloadTheCharts() {
        var page = enterCharts()
        var list = findChild(page, "cardList")
        var temp = findChild(page, "tempChart")
        // One card off: its line goes, the others stay.
        list.checkChanged(list.card(1).idSens, false)
        tryCompare(page, "busy", false, 10000)
        compare(temp.legend.count, 2)
        compare(thbCardModel.sensGetShowVector().indexOf(list.card(1).idSens), -1)
        compare(findChild(page, "checkAll").checkState, Qt.PartiallyChecked)

        // All off: the charts are empty and say why.
        findChild(page, "cardHead").checkAll(false)
        tryCompare(page, "busy", false, 10000)
        verify(!temp.hasData)
        compare(findChild(page, "banner").text, "Отметьте датчики для графиков.")
        verify(!list.card(0).checked)

        // The first model line hidden: its sensor leaves the list; shown again, it comes back checked.
        findChild(page, "cardHead").filterChanged(false, true)
        tryCompare(page, "busy", false, 10000)
        compare(list.count, 2)
        findChild(page, "cardHead").filterChanged(true, true)
        tryCompare(page, "busy", false, 10000)
        compare(list.count, 3)
        verify(list.card(0).checked)
        compare(temp.legend.count, 1)
    }

    // The header's boxes show the ticks of the sensors they stand for, as the user changes them by hand.
    function test_headerBoxesFollowTheTicks() {
        var page = enterCharts()
        var list = findChild(page, "cardList")
        var all = findChild(page, "checkAll")
        var line = [null, findChild(page, "filterZrx1"), findChild(page, "filterZrx2")]
        var states = function() { return [all.checkState, line[1].checkState, line[2].checkState] }
        compare(states(), [Qt.Checked, Qt.Checked, Qt.Checked])
        // The sensors of the second model line, unticked one by one with the mouse.
        var second = []
        for (var i = 0; i < list.count; ++i)
            if (list.card(i).type > 7)
                second.push(i)
        verify(second.length >= 2 && second.length < list.count)
        var tick = function(i) {
            var box = findChild(list.itemAtIndex(i), "cardCheck")
            mouseClick(box)
            tryCompare(page, "busy", false, 10000)
        }
        tick(second[0])
        compare(states(), [Qt.PartiallyChecked, Qt.Checked, Qt.PartiallyChecked])
        for (i = 1; i < second.length; ++i)
            tick(second[i])
        compare(states(), [Qt.PartiallyChecked, Qt.Checked, Qt.Unchecked])
        // The line stays listed; its box ticked by hand ticks its sensors again.
        compare(list.count, second.length + 1)
        mouseClick(line[2])
        tryCompare(page, "busy", false, 10000)
        compare(states(), [Qt.Checked, Qt.Checked, Qt.Checked])
        verify(second.every(function(i) { return list.card(i).checked }))
        compare(findChild(page, "tempChart").legend.count, list.count)
        // Every sensor unticked by hand: "all" goes off too; ticked by hand, all come back.
        for (i = 0; i < list.count; ++i)
            tick(i)
        compare(states(), [Qt.Unchecked, Qt.Unchecked, Qt.Unchecked])
        mouseClick(all)
        tryCompare(page, "busy", false, 10000)
        compare(states(), [Qt.Checked, Qt.Checked, Qt.Checked])
        // A hidden line's box is off, whatever its sensors were.
        mouseClick(line[1])
        tryCompare(page, "busy", false, 10000)
        compare(list.count, second.length)
        compare(states(), [Qt.Checked, Qt.Unchecked, Qt.Checked])
    }

    SignalSpy { id: zoomSpy; signalName: "setZoomXRange" }

    // In the smallest window the wheel brings every chart into view, over the charts and over
    // the sensor list; Ctrl and the wheel zoom a chart.
    function test_wheelScrollsTheMainPageInASmallWindow() {
        var page = enterCharts()
        window.width = 960
        window.height = 640
        var scroll = findChild(page, "chartsScroll")
        tryVerify(function() { return scroll.overflows })
        var flick = scroll.contentItem
        compare(flick.contentY, 0)
        var temp = findChild(page, "tempChart")
        var pres = findChild(page, "presChart")
        zoomSpy.target = temp.plot
        zoomSpy.clear()
        var presBottom = function() { return pres.mapToItem(scroll, 0, pres.height).y }
        verify(presBottom() > scroll.height, "the pressure chart is in view without scrolling")
        for (var i = 0; i < 20 && presBottom() > scroll.height + 0.5; ++i)
            mouseWheel(scroll, scroll.width / 2, scroll.height / 2, 0, -120)
        verify(presBottom() <= scroll.height + 0.5, "the wheel does not bring the pressure chart into view")
        verify(flick.contentY > 0)
        var bottom = flick.contentY

        // Ctrl held: the chart under the pointer zooms and the page stays.
        var chart = pres.mapToItem(scroll, 0, 0).y >= 0 ? pres : temp
        zoomSpy.target = chart.plot
        zoomSpy.clear()
        mouseWheel(chart, chart.width / 2, chart.height / 2, 0, -120, Qt.NoButton, Qt.ControlModifier)
        zoomSpy.wait(3000)
        // The plain turns before it came in order: none of them zoomed.
        compare(zoomSpy.count, 1)
        compare(flick.contentY, bottom)

        // Over the sensor list, which has nothing more to scroll, the page goes back up.
        var list = findChild(page, "cardList")
        verify(list.atYBeginning && list.atYEnd)
        mouseWheel(list, list.width / 2, 20, 0, 120)
        verify(flick.contentY < bottom, "the wheel over the list does not scroll the page")
    }

    function test_menuOpensTheUsbToolsAboveTheMainPage() {
        sim.reset()
        var page = enterCharts()
        mouseClick(findChild(window, "menuButton"))
        var menu = findChild(window, "menu")
        tryCompare(menu, "opened", true)
        mouseClick(findChild(menu.contentItem, "menu_UsbScanActivity"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_USB_SCAN")
        compare(stack.depth, 2)
        // A device plugged in opens its screen from there.
        sim.plugSensor("ZRX2")
        tryCompare(stack, "depth", 3, 5000)
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_USB_SENSOR")
        window.goHome()
        tryCompare(stack, "busy", false)
        compare(stack.currentItem, page)
        sim.unplug()
    }

    // A load shows how far it has come; one that falls silent is given up: the
    // page says so, shows the period its charts still hold and can load again,
    // and the load given up stops without reaching the charts.
    function test_silentLoadIsGivenUp() {
        var page = enterCharts()
        var temp = findChild(page, "tempChart")
        var lines = temp.legend.count
        verify(lines > 0)
        var from = findChild(page, "periodFrom")
        var to = findChild(page, "periodTo")
        var loadedFrom = from.text
        var loadedTo = to.text
        var refresh = findChild(page, "refreshButton")
        var banner = findChild(page, "banner")
        findChild(page, "storeCall").silenceLimit = 300

        chartJobs.hold()
        from.text = "01.01.2020 00:00"
        to.text = "02.01.2020 00:00"
        mouseClick(refresh)
        tryVerify(function() { return chartJobs.begun() === 1 }, 10000)
        chartJobs.report(25)
        tryCompare(banner, "text", "Загрузка периода 01.01.2020 00:00 – 02.01.2020 00:00… 25 %", 5000)
        verify(banner.visible)
        verify(refresh.enabled)

        tryCompare(banner, "text", "База данных не ответила. Повторите загрузку.", 5000)
        compare(from.text, loadedFrom)
        compare(to.text, loadedTo)
        verify(refresh.enabled)
        tryVerify(function() { return chartJobs.ended() === 1 }, 5000)
        compare(chartJobs.handedOver(), 0)
        compare(temp.legend.count, lines)
        verify(temp.hasData)

        // The period shown loads again.
        chartJobs.restore()
        findChild(page, "storeCall").silenceLimit = 60000
        mouseClick(refresh)
        tryCompare(page, "busy", false, 10000)
        compare(banner.text, "")
        compare(temp.legend.count, lines)
    }

    // The controls the user can reach while a load runs.
    function loadControls(page) {
        return {
            refresh: findChild(page, "refreshButton"), stop: findChild(page, "stopButton"),
            report: findChild(page, "reportButton"), head: findChild(page, "cardHead"),
            from: findChild(page, "periodFrom"), to: findChild(page, "periodTo"),
            banner: findChild(page, "banner"), list: findChild(page, "cardList")
        }
    }

    // While a load runs the page stays usable: a period confirmed with Enter
    // replaces the load under way, which stops without reaching the charts;
    // the page says which period loads; once drawn, the fields and the report
    // hold that period.
    function test_newRequestReplacesTheLoad() {
        var page = enterCharts()
        var c = loadControls(page)
        var temp = findChild(page, "tempChart")
        var lines = temp.legend.count
        var shownFrom = c.from.text
        var shownTo = c.to.text
        chartJobs.hold()
        c.from.text = "01.01.2020 00:00"
        c.to.text = "31.12.2020 23:59"
        mouseClick(c.refresh)
        tryVerify(function() { return chartJobs.begun() === 1 }, 10000)
        compare(c.banner.text, "Загрузка периода 01.01.2020 00:00 – 31.12.2020 23:59…")
        verify(pressable(c.refresh))
        verify(pressable(c.stop))
        verify(pressable(c.report))
        verify(c.head.enabled)
        verify(!c.list.locked)
        verify(!window.pageBusy) // menu, back and log-out stay offered
        verify(findChild(window, "menu").interactive)

        // Another period typed meanwhile and confirmed with Enter.
        mouseClick(c.from.field)
        c.from.text = shownFrom
        c.to.text = shownTo
        keyClick(Qt.Key_Return)
        tryVerify(function() { return chartJobs.ended() === 1 && chartJobs.begun() === 2 }, 10000)
        compare(chartJobs.handedOver(), 0) // the year never reaches the charts
        compare(c.banner.text, "Загрузка периода " + shownFrom + " – " + shownTo + "…")
        chartJobs.release()
        tryCompare(page, "busy", false, 10000)
        compare(chartJobs.handedOver(), 1)
        compare(c.from.text, shownFrom)
        compare(c.to.text, shownTo)
        compare(page.loadedFrom, shownFrom)
        compare(page.loadedTo, shownTo)
        verify(!c.stop.visible)
        compare(temp.legend.count, lines)
    }

    // While the charts are drawn the window is held: the banner says why,
    // and says nothing once they are shown.
    function test_drawingIsSaid() {
        var page = enterCharts()
        var c = loadControls(page)
        var said = []
        var note = function() {
            if (page.drawing)
                said.push([c.banner.text, c.banner.visible && c.banner.height > 0, window.pageBusy])
        }
        page.drawingChanged.connect(note)
        mouseClick(c.refresh)
        tryVerify(function() { return said.length === 1 }, 10000)
        tryCompare(page, "busy", false, 10000)
        page.drawingChanged.disconnect(note)
        compare(said[0], ["Рисуются графики…", true, true])
        compare(c.banner.text, "")
    }

    // "Остановить" ends the load: nothing reaches the charts and the fields
    // show again the period the charts hold.
    function test_stopEndsTheLoad() {
        var page = enterCharts()
        var c = loadControls(page)
        var loadedFrom = c.from.text
        var loadedTo = c.to.text
        chartJobs.hold()
        c.from.text = "01.01.2020 00:00"
        c.to.text = "31.12.2020 23:59"
        mouseClick(c.refresh)
        tryVerify(function() { return chartJobs.begun() === 1 }, 10000)
        verify(c.stop.visible)
        mouseClick(c.stop)
        tryVerify(function() { return chartJobs.ended() === 1 }, 5000)
        compare(chartJobs.handedOver(), 0)
        compare(c.from.text, loadedFrom)
        compare(c.to.text, loadedTo)
        verify(!page.busy)
        verify(!c.stop.visible)
        compare(c.banner.text, "")
    }

    // Closed while a load reads, the window writes the log-out entry at once
    // and the load stops within a second.
    function test_closingDuringALoadWritesTheLogOut() {
        var page = enterCharts()
        var c = loadControls(page)
        chartJobs.holdWhileReading()
        c.from.text = "01.03.2026 00:00"
        mouseClick(c.refresh)
        tryVerify(function() { return chartJobs.begun() === 1 }, 10000)
        var before = logEntries().length
        var started = Date.now()
        window.close()
        var entries = logEntries()
        compare(entries.length, before + 1)
        compare(entries[0][0], "Выполнен выход из системы")
        tryVerify(function() { return chartJobs.ended() === 1 }, 1000)
        verify(Date.now() - started < 1000, Date.now() - started)
        compare(chartJobs.handedOver(), 0)
    }

    function test_badPeriodSendsNothing() {
        var page = enterCharts()
        findChild(page, "periodFrom").text = "31.02.2026 10:00"
        verify(!page.reload())
        compare(findChild(page, "banner").text, "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.")
        verify(!page.busy)
    }

    function openSensor(page, index) {
        var list = findChild(page, "cardList")
        var id = list.card(index).idSens
        list.cardClicked(id)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_THB_CONFIG")
        return stack.currentItem
    }

    SignalSpy { id: cardSpy; target: thbCardModel; signalName: "updateThbConfig" }

    function test_sensorSettingsAreSavedAndTheCardFollows() {
        var page = enterCharts()
        var config = openSensor(page, 0)
        compare(findChild(config, "name").text, "Камера 1")
        compare(findChild(config, "model").value, "ZRX1")
        compare(findChild(config, "limit0").text, "2")
        compare(findChild(config, "limit1").text, "8")
        compare(findChild(config, "measInt").text, "10")
        compare(findChild(config, "periodSend").text, "60")
        verify(findChild(config, "limit5").visible)
        // A manager's fields are drawn with their line to type on.
        verify(underlined(config, findChild(config, "limit0")))
        verify(underlined(config, findChild(config, "alert0")))
        verify(underlined(config, findChild(config, "name").field))
        // A name counts its characters; numbers and the chart page's dates do not.
        var counted = function(item, name) { return findChild(findChild(item, name), "lengthCounter").visible }
        verify(counted(config, "name"))
        verify(!counted(config, "measInt"))
        verify(!counted(config, "periodSend"))
        verify(!counted(page, "periodFrom"))
        verify(!counted(page, "periodTo"))

        cardSpy.clear()
        // User text reaches the store as typed, markup included.
        var name = "Камера <b>1</b> & \"холод\""
        findChild(config, "name").text = name
        findChild(config, "limit1").text = "7,5"
        findChild(config, "alert0").text = "-1.5"
        findChild(config, "measInt").text = "5"
        findChild(config, "periodSend").text = "30"
        mouseClick(findChild(config, "saveButton"))
        compare(findChild(config, "banner").text, "Настройки датчика сохранены.")
        // Read back from the store.
        compare(findChild(config, "name").text, name)
        compare(findChild(config, "limit1").text, "7.5")
        compare(findChild(config, "alert0").text, "-1.5")
        compare(findChild(config, "alert1").text, "")
        compare(findChild(config, "periodSend").text, "30")
        compare(logEntries()[0][0], "Изменены настройки датчика " + name + " (UID 0A1B2C3D), прежнее название: Камера 1")
        compare(cardSpy.count, 1)
        compare(cardSpy.signalArguments[0][1], name)
        compare(cardSpy.signalArguments[0][9], 6)

        findChild(window, "backButton").clicked()
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        compare(findChild(page, "cardList").card(0).name, name)
        // The charts' legends name it at once, without a reload.
        compare(legendRows(findChild(page, "tempChart")).map(function(r) { return r[0] }),
                [name, "Камера 2", "Склад"])
        compare(legendRows(findChild(page, "presChart")).map(function(r) { return r[0] }), [name])
        // Shown as typed: the markup is the user's text, not formatting.
        var label = findChild(findChild(page, "cardList"), "cardName")
        compare(label.text, name)
        compare(label.textFormat, Text.PlainText)
    }

    function renameSensor(page, index, name) {
        var config = openSensor(page, index)
        findChild(config, "name").text = name
        mouseClick(findChild(config, "saveButton"))
        compare(findChild(config, "banner").text, "Настройки датчика сохранены.")
        findChild(window, "backButton").clicked()
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        compare(stack.currentItem, page)
    }

    // The drawn legend rows' name labels, top to bottom.
    function legendLabels(chart) {
        var kids = findChild(chart, "legend").contentItem.children
        var labels = []
        for (var i = 0; i < kids.length; ++i)
            if (kids[i].objectName === "legendRow" && kids[i].visible)
                labels.push(kids[i].children[1])
        labels.sort(function(a, b) { return a.parent.y - b.parent.y })
        return labels
    }

    // Two long names alike up to their end: the log names each sensor by its UID,
    // the legend draws them apart and shows a name it cuts under the pointer.
    function test_renamedSensorsAreToldApart() {
        var page = enterCharts()
        var names = ["Камера 1, стеллаж 14, верхняя полка", "Камера 1, стеллаж 14, нижняя полка"]
        try {
            renameSensor(page, 0, names[0])
            renameSensor(page, 1, names[1])
            compare(logEntries().slice(0, 2).map(function(e) { return e[0] }),
                    ["Изменены настройки датчика " + names[1] + " (UID 4E5F6A7B), прежнее название: Камера 2",
                     "Изменены настройки датчика " + names[0] + " (UID 0A1B2C3D), прежнее название: Камера 1"])
            // Saved again under the same name: the UID alone.
            var config = openSensor(page, 2)
            mouseClick(findChild(config, "saveButton"))
            compare(logEntries()[0][0], "Изменены настройки датчика Склад (UID 8C9DAEBF)")
            findChild(window, "backButton").clicked()
            tryCompare(findChild(window.contentItem, "stack"), "busy", false)

            var temp = findChild(page, "tempChart")
            var labels = legendLabels(temp)
            compare(labels.map(function(l) { return l.text }), [names[0], names[1], "Склад"])
            var shots = []
            for (var i = 0; i < 2; ++i) {
                verify(!labels[i].truncated, labels[i].text)
                verify(labels[i].lineCount === 2)
                shots.push(grab(labels[i]))
            }
            var size = pixels.size(shots[0])
            verify(pixels.changed(shots[0], shots[1], Qt.rect(0, 0, size.width, size.height), true) > 20,
                   "the two names are drawn alike")
            // A name beyond two lines is cut, and shown whole under the pointer.
            var longName = "Камера 1, стеллаж 14, верхняя полка у северной стены за воротами"
            temp.renameSensor(3, longName)
            var cut = legendLabels(temp)[0]
            tryVerify(function() { return cut.truncated })
            verify(!cut.ToolTip.visible)
            mouseMove(cut, cut.width / 2, cut.height / 2)
            tryVerify(function() { return cut.ToolTip.toolTip.opened })
            compare(cut.ToolTip.toolTip.text, longName)
            var tip = cut.ToolTip.toolTip.contentItem
            var at = tip.mapToItem(window.contentItem, 0, 0)
            verify(tip.width > 0 && at.x >= 0 && at.x + tip.width <= window.contentItem.width + 1,
                   at.x + " " + tip.width)
            mouseMove(page, 1, 1)
        } finally {
            settingsFixture.exec("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME = 'Камера 1' WHERE ID_SENS = 3")
            settingsFixture.exec("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME = 'Камера 2' WHERE ID_SENS = 5")
        }
    }

    function test_badSensorSettingsWriteNothing_data() {
        return [
            { tag: "empty name", field: "name", text: " ", message: "Введите название датчика." },
            { tag: "limit not a number", field: "limit0", text: "abc",
              message: "Температура: пределы должны быть числами от -128 до 127." },
            { tag: "alert not a number", field: "alert2", text: "5..5",
              message: "Влажность: пределы оповещения должны быть числами или пустыми." },
            { tag: "period not a multiple", field: "periodSend", text: "25",
              message: "Период передачи: целое число минут, кратное интервалу измерений, не больше 255 интервалов." }
        ]
    }

    SignalSpy { id: alertSpy; target: thbConfAct; signalName: "setAlertOk" }

    function test_badSensorSettingsWriteNothing(data) {
        var config = openSensor(enterCharts(), 1)
        alertSpy.clear()
        var before = logEntries().length
        findChild(config, data.field).text = data.text
        config.save()
        compare(findChild(config, "banner").text, data.message)
        compare(alertSpy.count, 0)
        compare(logEntries().length, before)
    }

    // Whether a line to type on is drawn under a field: a row across most of its width in a
    // colour other than the card's, within the field's lowest pixels.
    function underlined(card, field) {
        var picture = grab(card)
        var box = field.mapToItem(card, 0, 0)
        var x0 = Math.round(box.x) + 4, x1 = Math.round(box.x + field.width) - 4
        var ground = pixels.at(picture, x0, Math.round(box.y) + 2)
        for (var y = Math.round(box.y + field.height) - 14; y < Math.round(box.y + field.height) + 2; ++y) {
            var drawn = 0
            for (var x = x0; x < x1; ++x) {
                var c = pixels.at(picture, x, y)
                if (c !== "" && pixels.distance(c, ground) > 8)
                    ++drawn
            }
            if (drawn > 0.9 * (x1 - x0))
                return true
        }
        return false
    }

    function test_operatorSeesSettingsButCannotSave() {
        var config = openSensor(enterCharts("ivanov", "secret1"), 2)
        compare(findChild(config, "model").value, "ZRX2B")
        verify(!findChild(config, "saveButton").visible)
        verify(findChild(config, "name").readOnly)
        // Values the operator cannot change are drawn as values, without a line to type on.
        for (var i = 0; i < 2; ++i) {
            verify(!underlined(config, findChild(config, "limit" + i)), "limit" + i + " looks editable")
            verify(!underlined(config, findChild(config, "alert" + i)), "alert" + i + " looks editable")
        }
        verify(!underlined(config, findChild(config, "name").field), "the name looks editable")
        verify(!underlined(config, findChild(config, "measInt").field), "the interval looks editable")
        // Humidity and pressure belong to other models.
        verify(!findChild(config, "limit2").visible)
        verify(!findChild(config, "limit4").visible)
        alertSpy.clear()
        config.save()
        compare(findChild(config, "banner").text, "Сохранять настройки датчиков могут только менеджеры.")
        compare(alertSpy.count, 0)
    }

    function test_reportWindowListsExcursionsAndKeepsComments() {
        var page = enterCharts()
        mouseClick(findChild(page, "reportButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var reportPage = stack.currentItem
        compare(reportPage.objectName, "NAME_REPORT")
        compare(reportPage.sensors.length, 3)
        compare(reportPage.periodFrom, page.loadedFrom)
        var items = reportPage.excursions
        verify(items.length > 0)
        verify(items.some(function(e) { return e.name === "Камера 1" }))
        // Each excursion names its sensor, whose comments are its own.
        var ids = { "Камера 1": 3, "Камера 2": 5, "Склад": 9 }
        verify(items.every(function(e) { return e.sensor === ids[e.name] }))

        var first = items[0]
        verify(!first.commented)
        reportPage.saveComment(first.id, first.sensor, "Дверь <открыта> & закрыта")
        compare(findChild(reportPage, "banner").text, "Комментарий сохранён.")
        verify(reportPage.excursions[0].commented)
        compare(report.getReportComment(first.id, first.sensor), "Дверь <открыта> & закрыта")
        // The comment belongs to that sensor's excursion alone.
        compare(report.getReportComment(first.id, first.sensor + 1), "")

        // Reopened, the stored comment is added to at its end.
        reportPage.openComment(0)
        var dialog = findChild(reportPage, "commentDialog")
        tryCompare(dialog, "opened", true)
        var area = findChild(dialog, "commentArea")
        tryCompare(area, "activeFocus", true)
        keyClick(Qt.Key_Y)
        keyClick(Qt.Key_Y)
        compare(area.text, "Дверь <открыта> & закрытаyy")
        dialog.reject()
        tryCompare(dialog, "visible", false)
    }

    // One sensor takes the other's old name: the report window, its comment dialog and every
    // part of the PDF (tables, corrective actions, chart legends) name each sensor by its one
    // current name, without a reload.
    function test_renamedSensorsHaveOneNameThroughoutTheReport() {
        var page = enterCharts()
        var longName = "Камера 1, стеллаж 14, верхняя полка"
        renameSensor(page, 0, longName)        // "Камера 1"
        renameSensor(page, 1, "Камера 1")  // "Камера 2"
        var named = { 3: longName, 5: "Камера 1", 9: "Склад" }

        mouseClick(findChild(page, "reportButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var reportPage = stack.currentItem
        compare(reportPage.objectName, "NAME_REPORT")
        var items = reportPage.excursions
        verify(items.length > 0)
        var view = findChild(reportPage, "excursionList")
        var drawn = 0
        for (var i = 0; i < items.length; ++i) {
            compare(items[i].name, named[items[i].sensor], "excursion " + i)
            var label = findChild(view, "param" + i)
            if (label !== null && label.visible) {
                verify(label.text.indexOf(named[items[i].sensor] + " \u2014 ") === 0, label.text)
                ++drawn
            }
        }
        verify(drawn > 0)
        var first = -1
        for (i = 0; i < items.length && first < 0; ++i)
            if (items[i].sensor === 3)
                first = i
        verify(first >= 0)
        // A comment that the PDF prints under the sensor's name.
        reportPage.saveComment(items[first].id, 3, "стеллаж осмотрен", items[first].param)
        reportPage.openComment(first)
        var dialog = findChild(reportPage, "commentDialog")
        tryCompare(dialog, "opened", true)
        verify(dialog.info.indexOf(longName + ", ") === 0, dialog.info)
        dialog.reject()
        tryCompare(dialog, "visible", false)

        var folder = sim.makeShare({})
        reportPage.saveReport("pdf", "file://" + folder + "/renamed.pdf")
        tryCompare(reportPage, "busy", false, 20000)
        compare(findChild(reportPage, "banner").kind, "ok")
        var text = roomsFixture.pdfText(folder + "/renamed.pdf")
        verify(text.indexOf("Камера 2") < 0, text)
        verify(text.indexOf(longName + " (") >= 0, text)
        // The chart pictures' legends, printed below them.
        var legend = "\u25a0 " + longName + " \u25a0 Камера 1 \u25a0 Склад"
        verify(text.replace(/\s+/g, " ").indexOf(legend) >= 0, text)

        verify(settingsFixture.exec("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME = CASE ID_SENS WHEN 3 THEN 'Камера 1'"
                                    + " WHEN 5 THEN 'Камера 2' ELSE SENS_NAME END"))
        verify(settingsFixture.exec("DELETE FROM S_COMMENTS_SENS_OUT WHERE COMMENT_SENS = 'стеллаж осмотрен'"))
    }

    SignalSpy {
        id: logReadSpy
        signalName: "success"
    }

    // A chart picture that could not be saved for the PDF (after a rename too) is not printed
    // (the one there before shows other data, or the former name), and the saved PDF says which
    // chart it goes without, naming the file and the reason.
    function test_chartPictureNotSavedIsSaidWithThePdf_data() {
        return [
            { tag: "humidity", picture: "report-hum.png", quantity: "Влажность", rename: false },
            { tag: "temperature after a rename", picture: "report-temp.png", quantity: "Температура", rename: true }
        ]
    }

    function test_chartPictureNotSavedIsSaidWithThePdf(data) {
        var picture = sim.documentsFolder() + "/" + data.picture
        verify(sim.blockFile(picture, true))
        var page = enterCharts()
        if (data.rename)
            renameSensor(page, 0, "Камера 1, стеллаж 14")
        mouseClick(findChild(page, "reportButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var reportPage = stack.currentItem
        compare(reportPage.objectName, "NAME_REPORT")
        var folder = sim.makeShare({})
        reportPage.saveReport("pdf", "file://" + folder + "/charts.pdf")
        tryCompare(reportPage, "busy", false, 20000)
        if (data.rename)
            verify(settingsFixture.exec("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME = 'Камера 1' WHERE ID_SENS = 3"))
        var banner = findChild(reportPage, "banner")
        compare(banner.kind, "error")
        var saved = "Отчёт сохранён: " + folder + "/charts.pdf"
        verify(banner.text.indexOf(saved) === 0, banner.text)
        var said = " Без графиков: " + data.quantity + " — не удалось сохранить изображение " + picture + ": "
        verify(banner.text.indexOf(said) === saved.length, banner.text)
        verify(banner.text.length > saved.length + said.length + 1, "the reason is said: " + banner.text)
        // The PDF has the other two charts, each with its legend, and not this one.
        var text = roomsFixture.pdfText(folder + "/charts.pdf").replace(/\s+/g, " ")
        compare(text.split("\u25a0 Камера 1").length - 1, 2, text)
    }

    // A USB log read meanwhile (with excursions of its own, or none) leaves the report
    // window's list that of the charts it was opened from.
    function test_reportWindowKeepsToTheChartsAfterAUsbLogRead() {
        var reportPage = openReport()
        var charted = reportPage.excursions.map(function(e) { return e.name + " " + e.exit })
        verify(charted.length > 0)
        sim.plugSensor("ZRX2")
        var records = []
        for (var i = 0; i < 10; ++i)
            records.push({ time: 1767225600 + i * 300, temp: 5, hum: 50, pres: 99 })
        sim.writeLog(records)
        logReadSpy.target = usbManager
        logReadSpy.clear()
        usbManager.readLog("01.01.2026 00:00", "01.01.2026 01:00")
        logReadSpy.wait(5000)
        usbManager.transformHistoryToSens("Sens01", "00A1B2C3", "ZRX2", 2, 8, 30, 70, 0, 0)
        report.addThbNodeFromRam()

        var stack = findChild(window.contentItem, "stack")
        stack.pop()
        tryCompare(stack, "busy", false)
        mouseClick(findChild(stack.currentItem, "reportButton"))
        tryCompare(stack, "busy", false)
        var again = stack.currentItem
        compare(again.objectName, "NAME_REPORT")
        compare(again.excursions.map(function(e) { return e.name + " " + e.exit }), charted)
        verify(!findChild(again, "noExcursions").visible)
        sensor.clearVSensMeas()
    }

    // A device log read into the sensor series, as the log page holds it: "Sens01", 01.01.2026 00:00-00:45.
    function readDeviceLog() {
        sim.plugSensor("ZRX2")
        var records = []
        for (var i = 0; i < 10; ++i)
            records.push({ time: 1767225600 + i * 300, temp: 5 + i, hum: 50, pres: 99 })
        sim.writeLog(records)
        logReadSpy.target = usbManager
        logReadSpy.clear()
        usbManager.readLog("01.01.2026 00:00", "01.01.2026 01:00")
        logReadSpy.wait(5000)
        usbManager.transformHistoryToSens("Sens01", "00A1B2C3", "ZRX2", 2, 8, 30, 70, 0, 0)
    }

    // The storage PDF made from the report window over the main page into folder; its text, blanks made one.
    function storePdf(page, folder, name) {
        mouseClick(findChild(page, "reportButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var reportPage = stack.currentItem
        compare(reportPage.objectName, "NAME_REPORT")
        reportPage.saveReport("pdf", "file://" + folder + "/" + name)
        verify(reportPage.busy)
        tryCompare(reportPage, "busy", false, 20000)
        compare(findChild(reportPage, "banner").kind, "ok", findChild(reportPage, "banner").text)
        return roomsFixture.pdfText(folder + "/" + name).replace(/\s+/g, " ")
    }

    // Pixels that differ between a picture file and one kept before.
    function picturesDiffer(file, kept) {
        var now = pixels.load(file)
        var size = pixels.size(now)
        verify(size.width > 0, file + " does not read")
        return pixels.changed(now, kept, Qt.rect(0, 0, size.width, size.height), true)
    }

    // A storage PDF prints pictures drawn for it, of its sensors and its whole period, as the
    // window names things now: not pictures another page saved under the same names, not the
    // zoom on screen, not the language they were drawn in.
    function test_reportPicturesAreDrawnForTheReport_data() {
        return [ { tag: "another page saved its pictures" }, { tag: "a zoom, then a rename" },
                 { tag: "English without a reload" } ]
    }

    function test_reportPicturesAreDrawnForTheReport(data) {
        var page = enterCharts()
        var folder = sim.documentsFolder()
        var kept = sim.makeShare({})
        var temp = findChild(page, "tempChart"), pres = findChild(page, "presChart")
        // The charts as drawn, saved by the test before anything else happens.
        verify(temp.plot.saveImage(kept + "/temp.png"))
        verify(pres.plot.saveImage(kept + "/press.png"))
        var legend = "\u25a0 Камера 1 \u25a0 Камера 2 \u25a0 Склад"
        if (data.tag === "another page saved its pictures") {
            readDeviceLog()
            var other = Qt.createQmlObject("import CorvaneControls 1.0; CustomPlotItem { width: 600; height: 300 }", tc)
            other.initCustomPlot("TEMP")
            other.printLines("TEMP", "01.01.2026 00:00", "01.01.2026 03:00", ["00A1B2C3"])
            var names = ["temp.png", "hum.png", "press.png"].concat(pictureNames)
            for (var i = 0; i < names.length; ++i)
                verify(other.saveImage(folder + "/" + names[i]))
            other.destroy()
            var text = storePdf(page, kept, "other.pdf")
            verify(text.indexOf(legend) >= 0, text)
            verify(text.indexOf("Sens01") < 0, text)
            compare(picturesDiffer(folder + "/report-temp.png", pixels.load(kept + "/temp.png")), 0)
        } else if (data.tag === "a zoom, then a rename") {
            zoomSpy.target = temp.plot
            zoomSpy.clear()
            mouseWheel(temp.plot, temp.plot.width / 2, temp.plot.height / 2, 0, 480, Qt.NoButton, Qt.ControlModifier)
            tryVerify(function() { return zoomSpy.count > 0 })
            // The main page shows the last day: zoomed, the chart shows a part of it.
            var shown = zoomSpy.signalArguments[zoomSpy.count - 1]
            verify(shown[1] - shown[0] < 0.8 * 86400, "not zoomed: " + (shown[1] - shown[0]) + " s shown")
            try {
                renameSensor(page, 0, "Камера 1, стеллаж 14")
                text = storePdf(page, kept, "zoom.pdf")
                verify(text.indexOf("\u25a0 Камера 1, стеллаж 14 \u25a0 Камера 2") >= 0, text)
                compare(picturesDiffer(folder + "/report-temp.png", pixels.load(kept + "/temp.png")), 0)
            } finally {
                settingsFixture.exec("UPDATE S_CONDITIONAL_SENSORS SET SENS_NAME = 'Камера 1' WHERE ID_SENS = 3")
            }
        } else {
            var russian = pixels.load(kept + "/press.png")
            verify(settingsFixture.offerEnglish(true))
            verify(switchLanguage("en"))
            text = storePdf(page, kept, "english.pdf")
            // The pressure chart of one sensor draws the limit lines: its legend names them.
            verify(text.indexOf("\u25a0 Камера 1 \u25a0 Limits") >= 0, text)
            verify(text.indexOf("Пределы") < 0, text)
            // The axis titles are the window's language now.
            verify(picturesDiffer(folder + "/report-press.png", russian) > 0, "the pressure chart is printed in Russian")
            verify(pres.plot.saveImage(kept + "/english.png"))
            compare(picturesDiffer(folder + "/report-press.png", pixels.load(kept + "/english.png")), 0)
        }
    }

    // The report opened while a load of another period runs is of the charts it was opened over:
    // the load stops, and the window's list and its PDF keep to that period.
    function test_reportOpenedDuringALoadKeepsToTheChartsShown() {
        var page = enterCharts()
        var c = loadControls(page)
        var shownFrom = page.loadedFrom, shownTo = page.loadedTo
        chartJobs.hold()
        c.from.text = "01.01.2020 00:00"
        c.to.text = "31.12.2020 23:59"
        mouseClick(c.refresh)
        tryVerify(function() { return chartJobs.begun() === 1 }, 10000)
        mouseClick(c.report)
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var reportPage = stack.currentItem
        compare(reportPage.objectName, "NAME_REPORT")
        var listed = reportPage.excursions.map(function(e) { return e.name + " " + e.exit })
        compare(listed.length, 2)
        chartJobs.release()
        tryVerify(function() { return chartJobs.ended() === 1 }, 10000)
        tryCompare(page, "busy", false, 10000)
        compare(chartJobs.handedOver(), 0)
        compare([page.loadedFrom, page.loadedTo, c.from.text, c.to.text], [shownFrom, shownTo, shownFrom, shownTo])
        compare(reportPage.excursions.map(function(e) { return e.name + " " + e.exit }), listed)
        compare(findChild(reportPage, "period").text.replace(/\u00a0/g, " "),
                "Отклонения датчиков за период с " + shownFrom + " по " + shownTo)
        var folder = sim.makeShare({})
        reportPage.saveReport("pdf", "file://" + folder + "/during.pdf")
        tryCompare(reportPage, "busy", false, 20000)
        compare(findChild(reportPage, "banner").kind, "ok", findChild(reportPage, "banner").text)
        var text = roomsFixture.pdfText(folder + "/during.pdf").replace(/\s+/g, " ")
        verify(text.indexOf("Период хранения: " + shownFrom + " ... " + shownTo) >= 0, text)
        verify(text.indexOf("Количество выходов температуры за пределы: 2") >= 0, text)
        verify(text.indexOf("\u25a0 Камера 1 \u25a0 Камера 2 \u25a0 Склад") >= 0, text)
    }

    // A PDF whose heading could not be read is refused with what and why, never printed blank.
    function test_pdfOfAnUnreadHeadingIsRefused_data() {
        return [ { tag: "organisation", table: "S_ORGANIZATION", what: "данные организации" },
                 { tag: "responsible person", table: "S_CORVANE", what: "ответственное лицо" } ]
    }

    function test_pdfOfAnUnreadHeadingIsRefused(data) {
        var page = openReport()
        var folder = sim.makeShare({})
        hideTable(data.table)
        page.saveReport("pdf", "file://" + folder + "/heading.pdf")
        tryCompare(page, "busy", false, 20000)
        var banner = findChild(page, "banner")
        compare(banner.kind, "error")
        compare(ScreenCheck.texts(banner).join(""), "Не удалось сохранить отчёт. Не удалось прочитать " + data.what
                + " из базы данных: no such table: " + data.table + ".")
        compare(sim.opened(), [])
        unhideTables()
        page.saveReport("pdf", "file://" + folder + "/heading.pdf")
        tryCompare(page, "busy", false, 20000)
        compare(banner.kind, "ok", banner.text)
    }

    // What a page draws that would claim the store holds nothing.
    function emptyClaims(item) {
        return ScreenCheck.texts(item).filter(function(t) {
            return t === "Нет датчиков" || t === "Нет данных за период" || t === "Измерения не выходили за пределы."
        })
    }

    // A store that cannot be read is said with the reason: the main page never shows it as
    // having no sensors or no data, and keeps what it read before under the period it read.
    function test_unreadStoreIsSaidNotShownEmpty_data() {
        var series = "Графики не обновлены: не удалось прочитать измерения: no such table: I_TEST_CONDITIONS"
        return [
            { tag: "the list, at the first load", table: "S_CONDITIONAL_SENSORS", first: true,
              said: "Список датчиков не обновлён: не удалось прочитать датчики: no such table: S_CONDITIONAL_SENSORS" },
            { tag: "the series, at the first load", table: "I_TEST_CONDITIONS", first: true, said: series },
            { tag: "the series, at a reload", table: "I_TEST_CONDITIONS", first: false, said: series },
            // Whether the password must change is not known: said, not taken for "no".
            { tag: "the password interval, at the first load", table: "S_CORVANE", first: true,
              said: "Не удалось прочитать интервал смены пароля из базы данных: no such table: S_CORVANE." }
        ]
    }

    function test_unreadStoreIsSaidNotShownEmpty(data) {
        var stack = openRoot()
        if (data.first)
            hideTable(data.table)
        logIn(stack, "qarnel", "quillbert")
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        compare(page.objectName, "NAME_CHARTS")
        tryCompare(page, "busy", false, 10000)
        var temp = findChild(page, "tempChart")
        var loaded = page.loadedFrom
        if (!data.first) {
            verify(temp.hasData)
            hideTable(data.table)
            findChild(page, "periodFrom").text = "01.01.2020 00:00"
            mouseClick(findChild(page, "refreshButton"))
            tryCompare(page, "busy", false, 10000)
        }
        var banner = findChild(page, "banner")
        compare(banner.kind, "error")
        compare(ScreenCheck.texts(banner).join(""), data.said)
        compare(emptyClaims(page), [])
        if (!data.first) {
            // The charts read before stay, under the period they show.
            verify(temp.hasData)
            compare(temp.legend.count, 3)
            compare(findChild(page, "periodFrom").text, loaded)
            compare(findChild(page, "cardList").count, 3)
        }
        // Read again once the store reads: shown as ever.
        unhideTables()
        mouseClick(findChild(page, "refreshButton"))
        tryCompare(page, "busy", false, 10000)
        compare(banner.text, "")
        verify(temp.hasData)
        compare(findChild(page, "cardList").count, 3)
    }

    // The report window: excursions whose comments cannot be read are not listed as none,
    // and a report of a store that cannot be read is a failure with its reason, not a file.
    function test_unreadStoreInTheReportWindow_data() {
        return [
            { tag: "excursions", table: "S_COMMENTS_SENS_OUT", kind: "",
              said: "Выходы за пределы не показаны: не удалось прочитать комментарии к выходам за пределы: no such table: S_COMMENTS_SENS_OUT" },
            // Listed before: its dialog does not open empty, to be saved over the comment stored.
            { tag: "comment dialog", table: "S_COMMENTS_SENS_OUT", kind: "comment",
              said: "Комментарий не открыт: не удалось прочитать комментарии к выходам за пределы: no such table: S_COMMENTS_SENS_OUT" },
            { tag: "pdf", table: "I_TEST_CONDITIONS", kind: "pdf",
              said: "Не удалось сохранить отчёт: не удалось прочитать измерения: no such table: I_TEST_CONDITIONS" },
            { tag: "pdf without its organisation", table: "S_ORGANIZATION", kind: "pdf",
              said: "Не удалось сохранить отчёт. Не удалось прочитать данные организации из базы данных: no such table: S_ORGANIZATION." },
            { tag: "xlsx", table: "I_TEST_CONDITIONS", kind: "xlsx",
              said: "Не удалось сохранить отчёт: не удалось прочитать измерения: no such table: I_TEST_CONDITIONS" }
        ]
    }

    function test_unreadStoreInTheReportWindow(data) {
        var page = enterCharts()
        if (data.kind === "")
            hideTable(data.table)
        mouseClick(findChild(page, "reportButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var reportPage = stack.currentItem
        compare(reportPage.objectName, "NAME_REPORT")
        var banner = findChild(reportPage, "banner")
        if (data.kind === "comment") {
            verify(reportPage.excursions.length > 0)
            hideTable(data.table)
            mouseClick(findChild(findChild(reportPage, "excursionList"), "commentButton0"))
            verify(!findChild(reportPage, "commentDialog").visible)
        } else if (data.kind !== "") {
            verify(reportPage.excursions.length > 0)
            hideTable(data.table)
            var folder = sim.makeShare({})
            reportPage.saveReport(data.kind, "file://" + folder + "/unread")
            tryCompare(reportPage, "busy", false, 20000)
            compare(sim.opened(), [])
        } else {
            tryVerify(function() { return ScreenCheck.rows(findChild(reportPage, "excursionList")).length === 0 })
        }
        compare(banner.kind, "error")
        compare(ScreenCheck.texts(banner).join(""), data.said)
        compare(emptyClaims(reportPage), [])
        if (data.kind === "comment") {
            // Read again, the dialog opens and the failure is no longer said.
            unhideTables()
            mouseClick(findChild(findChild(reportPage, "excursionList"), "commentButton0"))
            var dialog = findChild(reportPage, "commentDialog")
            tryCompare(dialog, "opened", true)
            compare(ScreenCheck.texts(banner).join(""), "")
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }
    }

    function openReport() {
        var page = enterCharts()
        mouseClick(findChild(page, "reportButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        compare(stack.currentItem.objectName, "NAME_REPORT")
        return stack.currentItem
    }

    // At the smallest window the period is shown whole, on more lines if need be.
    function test_reportPeriodShownWholeAtTheSmallestWindow() {
        var page = openReport()
        window.width = 960
        window.height = 640
        var period = findChild(page, "period")
        tryVerify(function() { return page.width <= 960 })
        // It needs more room than it has beside the buttons: it takes a second line, nothing is cut.
        verify(period.implicitWidth > period.width, period.implicitWidth + " in " + period.width)
        verify(!period.truncated)
        verify(period.lineCount >= 2)
        verify(period.contentWidth <= period.width + 0.5 && period.contentHeight <= period.height + 0.5,
               period.contentWidth + "x" + period.contentHeight + " in " + period.width + "x" + period.height)
        compare(period.text.replace(/\u00a0/g, " "),
                "Отклонения датчиков за период с " + page.periodFrom + " по " + page.periodTo)
        var left = period.mapToItem(window.contentItem, 0, 0)
        verify(left.x >= 0 && left.y >= 0 && left.y + period.height <= window.contentItem.height)
        var excel = findChild(page, "excelButton")
        verify(left.x + period.width <= excel.mapToItem(window.contentItem, 0, 0).x)
    }

    // Each excursion's sensor and parameter are drawn whole in the room the row
    // has, on more lines when a name is long, at the smallest window and a larger one.
    function test_reportListShowsWhatItLists_data() {
        return [ { tag: "960x640", width: 960, height: 640 }, { tag: "1200x800", width: 1200, height: 800 } ]
    }

    // Pixels of the row drawn unlike its ground in the strip of `gap` pixels left of `column`.
    function inkBefore(row, column, gap) {
        var shot = grab(row)
        var x1 = Math.round(column.mapToItem(row, 0, 0).x)
        var ground = pixels.at(shot, x1 - gap, 1)
        var ink = 0
        for (var y = 1; y < row.height - 1; ++y)
            for (var x = x1 - gap; x < x1; ++x)
                if (pixels.distance(pixels.at(shot, x, y), ground) > 24)
                    ++ink
        return ink
    }

    function test_reportListShowsWhatItLists(data) {
        var page = openReport()
        window.width = data.width
        window.height = data.height
        tryVerify(function() { return page.width <= data.width && page.height <= data.height })
        var names = ["Датчик 001", "Камера 1, стеллаж 14, верхняя полка"]
        page.excursions = [
            { "id": 1, "name": names[0], "param": "T", "exit": "01.03.2026 10:00:00", "entry": "01.03.2026 10:40:00",
              "commented": false, "sensor": 1 },
            { "id": 2, "name": names[1], "param": "H", "exit": "01.03.2026 11:00:00", "entry": "",
              "commented": true, "sensor": 2 }
        ]
        var view = findChild(page, "excursionList")
        var shown = [names[0] + " \u2014 Температура", names[1] + " \u2014 Влажность"]
        for (var i = 0; i < 2; ++i) {
            var label = null
            tryVerify(function() { label = findChild(view, "param" + i); return label !== null && label.visible })
            compare(label.text, shown[i])
            // Every line inside the label, the label inside its row and the window, left of the next column.
            verify(!label.truncated)
            verify(label.contentWidth <= label.width + 0.5 && label.contentHeight <= label.height + 0.5,
                   label.contentWidth + "x" + label.contentHeight + " in " + label.width + "x" + label.height)
            var exit = label.parent.children[1]
            compare(exit.text, page.excursions[i].exit)
            verify(label.x + label.width <= exit.x)
            // No letter of the name is drawn within a gap before the date.
            verify(inkBefore(label.parent.parent, exit, 9) === 0, "the name reaches the date column")
            var at = label.mapToItem(window.contentItem, 0, 0)
            verify(at.x >= 0 && at.y >= 0 && at.x + label.width <= window.contentItem.width
                   && at.y + label.height <= window.contentItem.height)
            // The row leaves no wide empty room on its right.
            var button = findChild(view, "commentButton" + i)
            var right = button.mapToItem(view, button.width, 0).x
            verify(right <= view.width && view.width - right < 40, "free on the right: " + (view.width - right))
        }
        // The headings keep apart as well.
        var heading = view.parent.children[0].children[0]
        for (var h = 0; h < 4; ++h) {
            var title = heading.children[h]
            verify(title.implicitWidth + 8 <= title.width, title.text + ": " + title.implicitWidth + " in " + title.width)
        }
        compare(findChild(view, "param0").lineCount, 1)
        if (data.width === 960)
            verify(findChild(view, "param1").lineCount >= 2)
    }

    function test_reportFilesOfTheChartedSensors_data() {
        return [
            { tag: "xlsx", kind: "xlsx", file: "склад \"1\"", written: "склад \"1\".xlsx" },
            { tag: "pdf", kind: "pdf", file: "отчёт.pdf", written: "отчёт.pdf" }
        ]
    }

    function test_reportFilesOfTheChartedSensors(data) {
        var page = openReport()
        var folder = sim.makeShare({})
        page.saveReport(data.kind, "file://" + folder + "/" + data.file)
        verify(page.busy)
        verify(!findChild(page, "excelButton").enabled && !findChild(page, "pdfButton").enabled)
        var banner = findChild(page, "banner")
        compare(banner.text, "Отчёт сохраняется…")
        tryCompare(page, "busy", false, 20000)
        compare(banner.kind, "ok")
        var opened = sim.opened()
        compare(opened.length, 1)
        compare(opened[0].path, folder + "/" + data.written)
        verify(opened[0].size > 0, "the file was complete when it was opened")
        compare(banner.text, "Отчёт сохранён: " + opened[0].path)
    }

    // Each report button asks for its file in the user's Documents folder, offers
    // only its own kind, and a bare name typed there gets the report's extension.
    function test_reportDialogSavesIntoDocuments_data() {
        return [
            { tag: "xlsx", button: "excelButton", filter: "Excel (*.xlsx)", typed: "склад март",
              written: "склад март.xlsx" },
            { tag: "pdf", button: "pdfButton", filter: "PDF (*.pdf)", typed: "склад апрель",
              written: "склад апрель.pdf" }
        ]
    }

    function test_reportDialogSavesIntoDocuments(data) {
        var page = openReport()
        mouseClick(findChild(page, data.button))
        var shown = {}
        tryVerify(function() { shown = sim.fileDialog(); return shown.folder !== undefined }, 3000,
                  "no file dialog is shown")
        compare(shown.title, "Файл отчёта")
        compare(shown.folder, sim.documentsFolder())
        compare(shown.filter, data.filter)
        verify(sim.acceptFileDialog(data.typed))
        tryCompare(page, "busy", false, 20000)
        compare(findChild(page, "banner").kind, "ok")
        var opened = sim.opened()
        compare(opened.length, 1)
        compare(opened[0].path, sim.documentsFolder() + "/" + data.written)
        verify(opened[0].size > 0, "the file was complete when it was opened")
    }

    function test_reportIntoAFolderThatCannotBeMade() {
        var page = openReport()
        var folder = sim.makeShare({ "plain-file": "x" })
        page.saveReport("pdf", "file://" + folder + "/plain-file/report")
        tryCompare(page, "busy", false, 20000)
        var banner = findChild(page, "banner")
        compare(banner.kind, "error")
        verify(banner.text.indexOf("Не удалось сохранить отчёт") === 0, banner.text)
        compare(sim.opened(), [])
    }
}
