import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The program update page: versions from the update server or a network
// folder, release notes, the download and starting the installer.
TestCase {
    id: tc
    name: "UpdateScreen"
    when: windowShown

    property var window: null

    function init() {
        sim.reset()
        sim.clearWarnings()
        iniASettings.setFlagLocalUpdate(false)
    }

    function cleanup() {
        window = null
        compare(sim.warnings(), [])
    }

    function serve(files) {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var address = sim.startFtp(files, [])
        verify(address !== "")
        iniASettings.setRemoteUrl(address)
    }

    function openUpdates() {
        var component = Qt.createComponent("qrc:/mainLite.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = createTemporaryObject(component, tc)
        mouseClick(findChild(window, "updatesButton"))
        var stack = findChild(window.contentItem, "stack")
        tryCompare(stack, "busy", false)
        var page = stack.currentItem
        compare(page.objectName, "NAME_UPDATE")
        return page
    }

    readonly property var serverFiles: ({
        "Corvane_Version/version_viewer.txt": "C_v1.1.1.9.exe  C_v1.1.1.10.exe\nC_v1.1.1.11.exe\n",
        "Corvane_Version/C_v1.1.1.11.txt": "Исправлен журнал.",
        "Corvane_Version/C_v1.1.1.11.exe": "MZ installer of 1.1.1.11"
    })

    function test_serverVersionIsDownloadedAndStarted() {
        serve(serverFiles)
        var page = openUpdates()
        compare(findChild(page, "currentVersion").text, "Текущая версия: v1.1.1.10")
        // The versions drawn as rows of the list, and chosen by a click.
        var list = findChild(page, "versionList")
        tryVerify(function() { return ScreenCheck.rows(list).length === 2 }, 5000)
        var rows = ScreenCheck.rows(list)
        compare(rows.map(function(row) { return ScreenCheck.texts(row).join() }), ["C_v1.1.1.9.exe", "C_v1.1.1.11.exe"])
        // The wait is over: no turning indicator, no message left from it.
        compare(findChild(page, "banner").text, "")
        verify(!findChild(findChild(page, "banner"), "bannerBusy").visible)
        verify(!findChild(page, "fetchButton").visible)
        mouseClick(rows[1])
        compare(page.selected, "C_v1.1.1.11.exe")
        tryCompare(findChild(page, "notes"), "text", "Исправлен журнал.", 5000)

        mouseClick(findChild(page, "fetchButton"))
        var dialog = findChild(page, "installDialog")
        tryCompare(dialog, "opened", true, 5000)
        compare(sim.starts().length, 0)
        dialog.accept()
        var starts = sim.starts()
        compare(starts.length, 1)
        verify(starts[0].program.endsWith("/Velmora/Update/C_v1.1.1.11.exe"), starts[0].program)
        compare(starts[0].arguments, ["/SILENT"])
        compare(sim.quits(), 1)
    }

    function test_failuresAreShownAndNothingStarts_data() {
        return [
            { tag: "installer missing on the server", remove: "Corvane_Version/C_v1.1.1.11.exe",
              message: "Ошибка запроса к серверу." },
            { tag: "installer cannot start", startFails: true,
              message: "Не удалось запустить программу установки; программа продолжает работу." }
        ]
    }

    function test_failuresAreShownAndNothingStarts(data) {
        var files = Object.assign({}, serverFiles)
        if (data.remove)
            delete files[data.remove]
        serve(files)
        sim.setStartResult(!data.startFails)
        var page = openUpdates()
        tryCompare(page, "versions", ["C_v1.1.1.9.exe", "C_v1.1.1.11.exe"], 5000)
        page.choose("C_v1.1.1.11.exe")
        tryCompare(findChild(page, "notes"), "text", "Исправлен журнал.", 5000)
        mouseClick(findChild(page, "fetchButton"))
        if (data.startFails) {
            var dialog = findChild(page, "installDialog")
            tryCompare(dialog, "opened", true, 5000)
            dialog.accept()
        }
        tryCompare(findChild(page, "banner"), "text", data.message, 5000)
        compare(sim.quits(), 0)
        verify(!page.busy)
    }

    // Asking for the list shows that it waits; a refusal and a server that does not answer
    // are named apart, and the list can be asked for again.
    function test_versionListRequestIsShown_data() {
        return [
            { tag: "nothing listens", slow: false, message: "Список версий не получен. Сервер отказал в соединении." },
            { tag: "slow server", slow: true, message: "Список версий не получен. Сервер не отвечает." }
        ]
    }

    function test_versionListRequestIsShown(data) {
        if (data.slow) {
            if (sim.ftpUnavailableReason() !== "")
                skip(sim.ftpUnavailableReason())
            iniASettings.setRemoteUrl(sim.startFtp(serverFiles, ["stall:version_viewer.txt"]))
        } else {
            iniASettings.setRemoteUrl("127.0.0.1:1")
        }
        var page = openUpdates()
        var banner = findChild(page, "banner")
        var text = findChild(banner, "bannerText")
        var spinner = findChild(banner, "bannerBusy")
        if (data.slow) {
            compare(text.text, "Запрос списка версий у сервера обновлений…")
            verify(text.visible && text.width > 0)
            verify(spinner.visible && spinner.running)
        }
        var retry = findChild(page, "retryButton")
        if (data.slow)
            verify(!retry.visible)
        // A server that stops answering halfway is given up like one that never answers.
        tryCompare(text, "text", data.message, 10000)
        compare(banner.kind, "error")
        verify(!spinner.visible)
        compare(page.versions, [])

        // Offered beside the message, inside the window; asked again, the list comes.
        verify(retry.visible && retry.enabled && retry.width > 0)
        // The row lays the banner out beside it at the next frame.
        tryVerify(function() {
            return retry.mapToItem(window.contentItem, 0, 0).x >= text.mapToItem(window.contentItem, 0, 0).x + text.width
        }, 3000, "the retry covers the message")
        var r = retry.mapToItem(window.contentItem, 0, 0)
        verify(r.x >= 0 && r.y >= 0 && r.x + retry.width <= window.width && r.y + retry.height <= window.contentItem.height)
        var versionLabel = findChild(page, "currentVersion")
        var labelY = versionLabel.mapToItem(null, 0, 0).y
        serve(serverFiles)
        mouseClick(retry)
        tryVerify(function() { return ScreenCheck.rows(findChild(page, "versionList")).length === 2 }, 5000)
        compare(text.text, "")
        verify(!retry.visible)
        // The page did not move as the retry came and went.
        compare(versionLabel.mapToItem(null, 0, 0).y, labelY)
    }

    // A slow installer download shows how far it is and can be stopped; nothing is left on the disk.
    function test_slowDownloadShowsItsShareAndCancels() {
        if (sim.ftpUnavailableReason() !== "")
            skip(sim.ftpUnavailableReason())
        var files = {
            "Corvane_Version/version_viewer.txt": "C_v1.1.1.12.exe\n",
            "Corvane_Version/C_v1.1.1.12.txt": "Большой выпуск.",
            "Corvane_Version/C_v1.1.1.12.exe": "MZ" + "x".repeat(400000)
        }
        iniASettings.setRemoteUrl(sim.startFtp(files, [], 40000))
        var before = sim.updateFiles()
        verify(before.indexOf("C_v1.1.1.12.exe") < 0)
        var page = openUpdates()
        tryCompare(page, "versions", ["C_v1.1.1.12.exe"], 5000)
        page.choose("C_v1.1.1.12.exe")
        tryCompare(findChild(page, "notes"), "text", "Большой выпуск.", 5000)
        mouseClick(findChild(page, "fetchButton"))
        var popup = findChild(page, "loadingPopup")
        tryCompare(popup, "opened", true)
        var percent = findChild(popup.contentItem, "downloadPercent")
        tryVerify(function() { return /^([1-9]\d?) %$/.test(percent.text) }, 10000, percent.text)
        verify(percent.visible && percent.width > 0)
        var cancel = findChild(popup.contentItem, "cancelDownloadButton")
        var c = cancel.mapToItem(null, 0, 0)
        verify(cancel.visible && c.x >= 0 && c.y >= 0 && c.x + cancel.width <= window.width
               && c.y + cancel.height <= window.height, "the cancel lies outside the window")
        mouseClick(cancel)
        tryCompare(popup, "visible", false)
        compare(findChild(page, "banner").text, "Загрузка отменена.")
        verify(!page.busy)
        tryCompare(serverApi, "ftpBusy", false)
        compare(sim.updateFiles(), before)
        verify(!findChild(page, "installDialog").opened)
        compare(sim.starts().length, 0)

        // The next download completes: the question stands alone, without the old message.
        iniASettings.setRemoteUrl(sim.startFtp(files, []))
        mouseClick(findChild(page, "fetchButton"))
        var dialog = findChild(page, "installDialog")
        tryCompare(dialog, "opened", true, 10000)
        compare(findChild(findChild(page, "banner"), "bannerText").text, "")
        dialog.reject()
    }

    function grab(item) {
        var shot = { number: -1 }
        verify(item.grabToImage(function(result) { shot.number = pixels.keep(result) }))
        tryVerify(function() { return shot.number >= 0 }, 3000)
        return shot.number
    }

    // The chosen version's text is drawn in the middle of its highlight, top to bottom.
    function test_chosenVersionIsCentred() {
        serve(serverFiles)
        var page = openUpdates()
        var list = findChild(page, "versionList")
        tryVerify(function() { return ScreenCheck.rows(list).length === 2 }, 5000)
        var row = ScreenCheck.rows(list)[1]
        mouseClick(row)
        tryVerify(function() { return row.highlighted })
        mouseMove(window.contentItem, window.width - 5, window.height - 5)
        wait(0)
        // The row as the window draws it, over the page's own background.
        var shot = grab(page)
        var r = row.mapToItem(page, 0, 0)
        var left = Math.round(r.x), first = Math.round(r.y), height = Math.round(row.height)
        var size = { width: Math.round(row.width), height: height }
        var ground = pixels.at(shot, left + size.width - 3, first + Math.floor(height / 2))
        var top = -1, bottom = -1
        for (var y = 0; y < height; ++y) {
            for (var x = 0; x < Math.min(size.width, 120); ++x) {
                if (pixels.distance(pixels.at(shot, left + x, first + y), ground) > 25) {
                    if (top < 0)
                        top = y
                    bottom = y
                    break
                }
            }
        }
        verify(top >= 0, "no text drawn in the highlight")
        var gap = Math.abs((top + bottom) / 2 - (size.height - 1) / 2)
        verify(gap <= 2, "the text's middle lies " + gap + " px off the highlight's (rows " + top + " to " + bottom
               + " of " + size.height + ")")
    }

    function test_networkFolderVersionStartsFromThere() {
        var share = sim.makeShare({ "version_viewer.txt": "C_v1.1.1.10.exe\nC_v1.1.1.12.exe\n" })
        iniASettings.setFlagLocalUpdate(true)
        iniASettings.setLocalUrl(share)
        var page = openUpdates()
        compare(page.versions, ["C_v1.1.1.12.exe"])
        page.choose("C_v1.1.1.12.exe")
        mouseClick(findChild(page, "fetchButton"))
        var starts = sim.starts()
        compare(starts.length, 1)
        compare(starts[0].program, "//" + share + "/C_v1.1.1.12.exe")
        compare(starts[0].arguments, ["/SILENT"])
        compare(sim.quits(), 1)
    }

    function test_installingNeedsManagerOrAdministrator_data() {
        return [
            { tag: "operator", role: 1, login: "oper.u", may: false },
            { tag: "no access", role: 0, login: "none.u", may: false },
            { tag: "manager", role: 2, login: "man.u", may: true },
            { tag: "administrator", role: 3, login: "adm.u", may: true }
        ]
    }

    function test_installingNeedsManagerOrAdministrator(data) {
        var share = sim.makeShare({ "version_viewer.txt": "C_v1.1.1.12.exe\n" })
        iniASettings.setFlagLocalUpdate(true)
        iniASettings.setLocalUrl(share)
        dbUpdater.check()
        verify(sysUser.createUser("Тестов", "Т", "Т", "1", data.role, data.login, "pass1"))
        verify(sysUser.updateUserInfo(data.login))
        try {
            var page = openUpdates()
            page.choose("C_v1.1.1.12.exe")
            compare(findChild(page, "fetchButton").visible, data.may)
            page.fetch()
            compare(sim.starts().length, data.may ? 1 : 0)
        } finally {
            verify(sysUser.updateUserInfo("QARNEL"))
        }
    }
}
