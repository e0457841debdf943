import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "layoutcheck.js" as Fit
import "screencheck.js" as ScreenCheck

// The event log page against the log and users of a real database file.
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
        name: "LogArchive"
        when: windowShown

        function loginAs(login, role) {
            sysUser.createUser("Архивов", login, "Р", "1", role, login, "pass1")
            verify(sysUser.updateUserInfo(login))
        }

        function init() {
            sim.clearWarnings()
            verify(roomsFixture.reset())
            loginAs("arch.b", 1)
            loginAs("arch.a", 2)
            verify(roomsFixture.addLog("2024-03-05 14:07", "Выполнен вход в систему", "arch.a", "Архивов arch.a Р"))
            verify(roomsFixture.addLog("2024-03-06 09:00", "<i>Изменена</i> комната", "arch.b", "Архивов arch.b Р"))
            verify(roomsFixture.addLog("2024-03-08 10:00", "Выполнен выход из системы", "arch.a", "Архивов arch.a Р"))
        }

        // Tables a test made unreadable by renaming them; put back at its end.
        property var hiddenTables: []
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

        function cleanup() {
            unhideTables()
            sim.closeFileDialogs()
            stack.clear()
            verify(roomsFixture.restore())
            roomsFixture.lockLog(false)
            verify(sysUser.updateUserInfo("QARNEL"))
            compare(sim.warnings(), [])
        }

        function openArchive() {
            var page = stack.push(Qt.resolvedUrl("qrc:/activity/LogArchiveActivity.qml"))
            verify(page)
            tryCompare(stack, "busy", false)
            return page
        }

        function setPeriod(page, from, to) {
            page.fromText = from
            page.toText = to
            return page.query()
        }

        function texts(page) {
            return page.entries.map(function(e) { return e.text })
        }

        // Inside the page at the smallest window (960x640, the size of this test's window).
        function verifyFits(page, names) {
            for (var i = 0; i < names.length; ++i) {
                var item = findChild(page, names[i])
                verify(item, names[i])
                compare(Fit.outside(item, page), "")
            }
        }

        function test_listsThePeriodOfEverybodyOrOneUser() {
            var page = openArchive()
            compare(page.users[0], { text: "Все пользователи", login: "" })
            verify(page.users.some(function(u) { return u.login === "arch.b" }))
            // The default period is the last week: the entries of 2024 are not in it.
            compare(page.entries, [])
            compare(findChild(page, "banner").text, "За выбранный период событий нет.")

            verify(setPeriod(page, "05.03.2024 14:07", "06.03.2024 09:00"))
            compare(texts(page), ["<i>Изменена</i> комната", "Выполнен вход в систему"])
            compare(page.entries[1].date, "14:07 05.03.2024")
            compare(page.entries[1].user, "Архивов arch.a Р")
            var shown = findChild(page, "entryList").itemAtIndex(0)
            compare(findChild(shown, "entryText").textFormat, Text.PlainText)

            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            compare(page.entries.length, 3)
            var index = -1
            for (var i = 0; i < page.users.length; ++i)
                if (page.users[i].login === "arch.a")
                    index = i
            page.pickUser(index)
            compare(texts(page), ["Выполнен выход из системы", "Выполнен вход в систему"])
        }

        function test_badPeriodIsRefusedAndKeepsTheList() {
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            verify(!setPeriod(page, "31.03.2024 00:00", "01.03.2024 00:00"))
            compare(findChild(page, "banner").text, "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.")
            compare(page.entries.length, 3)
        }

        // A log that cannot be read is said with the reason, and the entries of
        // the period before are not left under the new one; read again, it lists.
        function test_unreadLogIsSaidNotListedEmpty() {
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            var view = findChild(page, "entryList")
            tryCompare(view, "count", 3)
            hideTable("S_CORVANE_LOG")
            verify(!setPeriod(page, "05.03.2024 00:00", "06.03.2024 23:59"))
            var banner = findChild(page, "banner")
            compare(banner.kind, "error")
            var said = ScreenCheck.texts(banner).join("")
            verify(said.indexOf("Не удалось прочитать журнал событий. ") === 0, said)
            verify(said.indexOf("no such table: S_CORVANE_LOG") > 0, said)
            tryVerify(function() { return ScreenCheck.rows(view).length === 0 })
            unhideTables()
            verify(setPeriod(page, "05.03.2024 00:00", "06.03.2024 23:59"))
            tryVerify(function() { return ScreenCheck.rows(view).length === 2 })
            compare(banner.text, "")
        }

        // A user list that cannot be read is said beside the log, which is listed of every user.
        function test_unreadUserListIsSaid() {
            hideTable("SYS_USERS")
            var page = openArchive()
            var banner = findChild(page, "banner")
            compare(banner.kind, "error")
            compare(ScreenCheck.texts(banner).join(""), "Не удалось прочитать список пользователей из базы данных:"
                    + " no such table: SYS_USERS. За выбранный период событий нет.")
            compare(page.users, [{ text: "Все пользователи", login: "" }])
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            tryVerify(function() { return ScreenCheck.rows(findChild(page, "entryList")).length === 3 })
            compare(ScreenCheck.texts(banner).join(""), "Не удалось прочитать список пользователей из базы данных:"
                    + " no such table: SYS_USERS.")
        }

        function test_managerCommentsAnEntry() {
            var page = openArchive()
            verify(page.mayComment)
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            verify(findChild(findChild(page, "entryList").itemAtIndex(0), "commentButton").visible)
            var comment = "Проверено; O'Brien <b>ok</b>"
            verify(page.saveComment(page.entries[2].id, comment))
            compare(findChild(page, "banner").text, "Комментарий сохранён.")
            compare(roomsFixture.logRows()[0].comment, comment)
            compare(page.entries[2].comment, comment)

            verify(roomsFixture.lockLog(true))
            verify(!page.saveComment(page.entries[0].id, "x"))
            compare(findChild(page, "banner").text, "Ошибка базы данных: комментарий не сохранён.")
            compare(findChild(page, "banner").kind, "error")
        }

        // A comment that cannot be stored stays in its dialog, with why, to be saved again.
        function test_failedCommentKeepsTheDialog() {
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            mouseClick(findChild(findChild(page, "entryList").itemAtIndex(0), "commentButton"))
            var dialog = findChild(page, "commentDialog")
            tryCompare(dialog, "opened", true)
            dialog.text = "Проверено вручную"
            verify(roomsFixture.lockLog(true))
            mouseClick(findChild(dialog, "commentSave"))
            verify(dialog.opened)
            compare(dialog.text, "Проверено вручную")
            var error = findChild(dialog, "commentError")
            compare(error.text, "Ошибка базы данных: комментарий не сохранён.")
            verify(error.visible && error.height > 0)
            verify(roomsFixture.lockLog(false))
            mouseClick(findChild(dialog, "commentSave"))
            tryCompare(dialog, "opened", false)
            compare(findChild(page, "banner").text, "Комментарий сохранён.")
            compare(page.entries[0].comment, "Проверено вручную")
        }

        function test_commentKeepsTheListWhereItWas() {
            for (var i = 0; i < 60; ++i)
                verify(roomsFixture.addLog("2024-03-07 " + (10 + Math.floor(i / 60)) + ":" + (i < 10 ? "0" : "") + i,
                                           "Событие " + i, "arch.a", "Архивов arch.a Р"))
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            var list = findChild(page, "entryList")
            compare(list.count, 63)
            list.positionViewAtIndex(30, ListView.Beginning)
            list.contentY += 7
            var y = list.contentY
            var top = list.indexAt(1, y + 1)
            verify(top >= 29 && top <= 31, top)
            verify(page.saveComment(page.entries[top + 2].id, "Проверено"))
            compare(page.entries[top + 2].comment, "Проверено")
            compare(list.indexAt(1, list.contentY + 1), top)
            compare(list.contentY, y)
            // The commented entry is drawn with its comment where it was.
            var shown = list.itemAtIndex(top + 2)
            verify(shown && shown.height > 0 && shown.y - list.contentY > 0 && shown.y - list.contentY < list.height)
            compare(findChild(shown, "entryComment").text, "Проверено")
        }

        function test_commentsNeedTheManagerRole() {
            verify(sysUser.updateUserInfo("arch.b"))
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            verify(!findChild(findChild(page, "entryList").itemAtIndex(0), "commentButton").visible)
            verify(!page.saveComment(page.entries[0].id, "x"))
            compare(roomsFixture.logRows()[2].comment, "")
        }

        // The report is saved from the user's Documents folder on.
        function test_reportDialogOpensInDocuments() {
            var page = openArchive()
            mouseClick(findChild(page, "reportButton"))
            var shown = {}
            tryVerify(function() { shown = sim.fileDialog(); return shown.folder !== undefined }, 3000, "no file dialog is shown")
            compare(shown.folder, sim.documentsFolder())
        }

        function test_trailReportIsWrittenOnceAtATime() {
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            page.pickUser(page.users.map(function(u) { return u.login }).indexOf("arch.a"))
            var url = roomsFixture.pictureFile("unused.png", 1, 1).replace("unused.png", "trail.pdf")
            verify(page.writeReport(url))
            var banner = findChild(page, "banner")
            verify(banner.busy)
            verify(!findChild(page, "reportButton").enabled)
            verify(!page.writeReport(url))
            tryCompare(banner, "busy", false, 20000)
            compare(banner.kind, "ok")
            verify(findChild(page, "reportButton").enabled)
            // The period and the user shown on the page.
            var text = roomsFixture.pdfText(url)
            verify(text.indexOf("Отчёт изменений") >= 0, text)
            verify(text.indexOf("Выполнен выход из системы") >= 0, text)
            verify(text.indexOf("Изменена") < 0, text)
        }

        // A report that takes longer than the page waits for a sign of it: the
        // report tells how far it has come, and the page tells what came of it.
        function test_longReportTellsWhatCameOfIt() {
            verify(roomsFixture.addLogs(4000, "2024-03-10 00:00",
                                        "Изменены пределы датчика «Холодильная камера хранения препаратов»: температура от 2 до 8",
                                        "arch.a", "Архивов arch.a Р"))
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            var call = findChild(page, "reportCall")
            call.silenceLimit = 800
            var url = roomsFixture.pictureFile("unused.png", 1, 1).replace("unused.png", "long-trail.pdf")
            var started = Date.now()
            verify(page.writeReport(url))
            var banner = findChild(page, "banner")
            // While it is laid out the page draws how far it has come, beside its spinner.
            var shown = ""
            tryVerify(function() {
                shown = ScreenCheck.texts(banner).join("")
                return /^Отчёт сохраняется… \d+%$/.test(shown) || !banner.busy
            }, 120000)
            verify(banner.busy, "the report ended before any share of it was shown: " + shown)
            verify(findChild(banner, "bannerBusy").visible)
            tryCompare(banner, "busy", false, 120000)
            var took = Date.now() - started
            compare(banner.kind, "ok")
            verify(banner.text.indexOf("long-trail.pdf") >= 0, banner.text)
            verify(roomsFixture.pdfText(url).indexOf("температура от 2 до 8 3999") >= 0)
            if (took <= call.silenceLimit)
                skip("the report took " + took + " ms, no longer than the page waits in silence")
        }

        // A period the page refused makes no report: it is said again, and no file is written.
        function test_reportOfARefusedPeriodIsRefused_data() {
            return [ { tag: "start after end", from: "31.03.2024 00:00", to: "01.03.2024 00:00" },
                     { tag: "no such day", from: "31.02.2024 00:00", to: "31.03.2024 23:59" } ]
        }

        function test_reportOfARefusedPeriodIsRefused(data) {
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            verify(!setPeriod(page, data.from, data.to))
            var url = roomsFixture.pictureFile("unused.png", 1, 1).replace("unused.png", "refused.pdf")
            var opened = sim.opened().length
            verify(!page.writeReport(url))
            var banner = findChild(page, "banner")
            compare(banner.kind, "error")
            compare(ScreenCheck.texts(banner).join(""), "Укажите период в виде дд.мм.гггг чч:мм; начало не позже конца.")
            verify(!banner.busy)
            compare(roomsFixture.pdfText(url), "")
            compare(sim.opened().length, opened)
        }

        // The responsible person who signs the report could not be read: no report with a blank signature.
        function test_reportWithoutItsSignerIsRefused() {
            var page = openArchive()
            verify(setPeriod(page, "01.03.2024 00:00", "31.03.2024 23:59"))
            var url = roomsFixture.pictureFile("unused.png", 1, 1).replace("unused.png", "unsigned.pdf")
            var opened = sim.opened().length
            hideTable("S_CORVANE")
            verify(!page.writeReport(url))
            var banner = findChild(page, "banner")
            compare(banner.kind, "error")
            compare(ScreenCheck.texts(banner).join(""), "Не удалось сохранить отчёт. Не удалось прочитать ответственное лицо"
                    + " из базы данных: no such table: S_CORVANE.")
            verify(!banner.busy)
            compare(sim.opened().length, opened)
            unhideTables()
            verify(page.writeReport(url))
            tryCompare(banner, "busy", false, 20000)
            compare(banner.kind, "ok", banner.text)
        }

        function test_refusedReportEndsTheWait() {
            var page = openArchive()
            // A folder is no file to write.
            var folder = roomsFixture.pictureFile("unused.png", 1, 1).replace("unused.png", "")
            verify(page.writeReport(folder))
            var banner = findChild(page, "banner")
            tryCompare(banner, "busy", false, 5000)
            compare(banner.kind, "error")
            verify(banner.text !== "")
            verify(findChild(page, "reportButton").enabled)
        }

        function test_fitsTheSmallestWindow() {
            var page = openArchive()
            verifyFits(page, ["banner", "userBox", "fromField", "toField", "shortcut_30", "entryList", "reportButton"])
        }
    }
}

