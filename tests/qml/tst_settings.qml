import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The settings menu and the pages of machine and organisation settings,
// against the real settings file and a filled SQLite store.
TestCase {
    id: tc
    name: "SettingsPages"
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
        iniASettings.setTheme("light")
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

    function test_menuOffersEntriesByRole_data() {
        var all = ["StgsThemeActivity", "StgsSystemActivity", "StgsOrganizationActivity", "StgsRadioActivity",
                   "StgsGsmActivity", "StgsUsersActivity", "StgsUserActivity", "StgsFilterActivity",
                   "StgsUpdateActivity"]
        return [
            { tag: "full access", login: "ivanov", shown: all },
            { tag: "operator", login: "petrov",
              shown: ["StgsThemeActivity", "StgsSystemActivity", "StgsUserActivity", "StgsUpdateActivity"] },
            { tag: "administrator", login: "sidorova", shown: all },
            { tag: "built-in administrator", login: "qarnel",
              shown: all.filter(function(f) { return f !== "StgsUserActivity" }) }
        ]
    }

    function test_menuOffersEntriesByRole(data) {
        verify(settingsFixture.logIn(data.login))
        var page = open("SettingsActivity.qml")
        var all = ["StgsThemeActivity", "StgsSystemActivity", "StgsOrganizationActivity", "StgsRadioActivity",
                   "StgsGsmActivity", "StgsUsersActivity", "StgsUserActivity", "StgsFilterActivity",
                   "StgsUpdateActivity"]
        for (var i = 0; i < all.length; ++i)
            compare(findChild(page, "entry_" + all[i]) !== null, data.shown.indexOf(all[i]) >= 0, all[i])
    }

    function test_ownAccountEntryOpensTheUsersOwnPage() {
        var page = open("SettingsActivity.qml")
        mouseClick(findChild(page, "entry_StgsUserActivity"))
        tryCompare(window.stack, "busy", false)
        var user = window.stack.currentItem
        compare(user.objectName, "NAME_USER")
        compare(user.idUser, 2)
        compare(findChild(user, "loginField").text, "ivanov")
        // The chart page opens the same page for a forced password change.
        window.stack.pop(null, StackView.Immediate)
        compare(window.stack.currentItem.openOwnAccount().idUser, 2)
    }

    // A page whose content fits draws no scroll bar, also not for a moment
    // as it opens: a bar once asked for stays drawn for seconds as it fades.
    function test_fittingPageDrawsNoScrollBar_data() {
        return [
            { tag: "system", file: "StgsSystemActivity.qml" },
            { tag: "own account", file: "StgsUserActivity.qml", props: { idUser: 2 } }
        ]
    }

    function test_fittingPageDrawsNoScrollBar(data) {
        window.width = 1200
        window.height = 800
        tryCompare(window.stack, "height", 800)
        var page = open(data.file, data.props)
        var scroll = ScreenCheck.firstOf(page, ScreenCheck.isScrollView)
        verify(scroll)
        // Well within the time a bar drawn at opening takes to fade.
        wait(300)
        var flick = scroll.contentItem
        verify(flick.contentHeight <= flick.height, flick.contentHeight + " over " + flick.height)
        verify(!ScreenCheck.verticalBarDrawn(scroll))
    }

    function test_themeIsStoredAndApplied() {
        var page = open("StgsThemeActivity.qml")
        verify(findChild(page, "theme_light").checked)
        mouseClick(findChild(page, "theme_dark"))
        compare(iniASettings.getTheme(), "dark")
        compare(window.appliedTheme, "dark")
        verify(page.dark)
        mouseClick(findChild(page, "theme_light"))
        compare(iniASettings.getTheme(), "light")
        verify(!page.dark)
    }

    function test_systemPageShowsAndSavesAdministratorSettings() {
        iniASettings.setAliasStr("VelmoraDB")
        var page = open("StgsSystemActivity.qml")
        compare(findChild(page, "aliasField").text, "VelmoraDB")
        compare(findChild(page, "dbState").text, "Состояние: Подключена")
        compare(findChild(page, "intervalCombo").currentIndex, 2)
        // The logins ever created, drawn in the card.
        var logins = ScreenCheck.rows(findChild(page, "loginList"))
        compare(logins.map(function(row) { return ScreenCheck.texts(row).join() }), ["ivanov", "petrov", "sidorova"])

        findChild(page, "intervalCombo").currentIndex = 4
        findChild(page, "aliasField").text = "Склад'DB"
        findChild(page, "remoteField").text = "ftp://10.0.0.5/upd"
        findChild(page, "beepBox").checked = !iniASettings.getBeep()
        var beep = findChild(page, "beepBox").checked
        mouseClick(findChild(page, "saveButton"))

        compare(bannerText(page), "Настройки сохранены.")
        compare(sysSettings.getPwdInterval(), 4)
        compare(iniASettings.getAliasStr(), "Склад'DB")
        verify(database.getConnectFlag())
        compare(findChild(page, "dbState").text, "Состояние: Подключена")
        compare(iniASettings.getRemoteUrl(), "ftp://10.0.0.5/upd")
        compare(iniASettings.getBeep(), beep)
        compare(settingsFixture.logTexts(), ["Изменён псевдоним базы данных: Склад'DB",
                                             "Изменён интервал смены пароля: год",
                                             "Изменён адрес обновлений"])

        // Saving again without a change writes nothing.
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Изменений нет.")
        compare(settingsFixture.logTexts().length, 3)
        iniASettings.setAliasStr("VelmoraDB")
        iniASettings.setRemoteUrl("")
    }

    // The tests' programs have no translation beside them: English cannot be loaded.
    function test_languageThatCannotBeLoadedIsReported() {
        var message = "Перевод интерфейса не загружен (файл Language_en.qm рядом с программой); язык не изменён."
        var page = open("StgsSystemActivity.qml")
        compare(bannerText(page), "")
        var combo = findChild(page, "languageCombo")
        combo.currentIndex = 1
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), message)
        compare(findChild(page, "banner").kind, "error")
        compare(iniASettings.getLanguage(), "ru")
        compare(combo.currentIndex, 0)
        // A language stored before that cannot be shown is reported when the page opens.
        iniASettings.setLanguage("en")
        sysSettings.setTranslation("en")
        try {
            compare(bannerText(open("StgsSystemActivity.qml")), message)
        } finally {
            iniASettings.setLanguage("ru")
        }
    }

    function test_operatorChangesOnlyOwnPreferences() {
        verify(settingsFixture.logIn("petrov"))
        iniASettings.setLastLoginFlag(true)
        iniASettings.setLastLogin("petrov")
        var page = open("StgsSystemActivity.qml")
        verify(findChild(page, "aliasField").readOnly)
        verify(!findChild(page, "intervalCombo").enabled)
        var remember = findChild(page, "rememberBox")
        verify(remember.checked)
        remember.checked = false
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Настройки сохранены.")
        verify(!iniASettings.getLastLoginFlag())
        // Not remembering forgets the login kept so far.
        compare(iniASettings.getLastLogin(), "")
        compare(sysSettings.getPwdInterval(), 2)
        compare(settingsFixture.logTexts(), [])
    }

    function test_failedIntervalIsReportedAndNotLogged() {
        var page = open("StgsSystemActivity.qml")
        verify(settingsFixture.exec("CREATE TRIGGER refuse_settings BEFORE UPDATE ON S_CORVANE"
                                    + " BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
        findChild(page, "intervalCombo").currentIndex = 1
        mouseClick(findChild(page, "saveButton"))
        verify(settingsFixture.exec("DROP TRIGGER refuse_settings"))
        compare(bannerText(page), "Не записано в базу данных (read-only). Не сохранено: «Смена пароля».")
        compare(sysSettings.getPwdInterval(), 2)
        compare(settingsFixture.logTexts(), [])
    }

    function lockSettings(publicFile, locked) {
        return publicFile ? settingsFixture.lockPublicSettings(locked) : settingsFixture.lockUserSettings(locked)
    }

    function unwritable(file) {
        return "Файл настроек " + file + " не записан: нет прав на запись в файл."
    }

    // A settings file that cannot be written: the page names it, logs nothing of it
    // and keeps what was typed, which a later save stores.
    function test_unwritableSettingsKeepWhatWasTyped_data() {
        return [ { tag: "machine-wide file", publicFile: true }, { tag: "own file", publicFile: false } ]
    }

    function test_unwritableSettingsKeepWhatWasTyped(data) {
        iniASettings.setAliasStr("VelmoraDB")
        var remote = iniASettings.getRemoteUrl()
        var beep = iniASettings.getBeep()
        var page = open("StgsSystemActivity.qml")
        var alias = findChild(page, "aliasField"), remoteField = findChild(page, "remoteField")
        var beepBox = findChild(page, "beepBox")
        alias.text = "Склад"
        remoteField.text = "ftp://10.0.0.5/upd"
        beepBox.checked = !beep
        if (!lockSettings(data.publicFile, true))
            skip("this process cannot make the settings file read-only for itself")
        try {
            mouseClick(findChild(page, "saveButton"))
        } finally {
            lockSettings(data.publicFile, false)
        }
        compare(bannerText(page), unwritable(settingsFixture.settingsFile(data.publicFile)) + " Не сохранено: "
                + (data.publicFile ? "«Псевдоним базы данных», «Сервер обновлений»."
                                   : "«Звуковой сигнал при выходе за пределы»."))
        compare(findChild(page, "banner").kind, "error")
        compare(alias.text, "Склад")
        compare(remoteField.text, "ftp://10.0.0.5/upd")
        compare(beepBox.checked, !beep)
        var logged = ["Изменён псевдоним базы данных: Склад", "Изменён адрес обновлений"]
        if (data.publicFile) {
            compare(iniASettings.getAliasStr(), "VelmoraDB")
            compare(iniASettings.getRemoteUrl(), remote)
            compare(iniASettings.getBeep(), !beep)
            compare(settingsFixture.logTexts(), [])
        } else {
            compare(iniASettings.getAliasStr(), "Склад")
            compare(iniASettings.getBeep(), beep)
            compare(settingsFixture.logTexts(), logged)
        }

        // Writable again: the same page stores what it kept, and only that.
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Настройки сохранены.")
        compare(iniASettings.getAliasStr(), "Склад")
        compare(iniASettings.getRemoteUrl(), "ftp://10.0.0.5/upd")
        compare(iniASettings.getBeep(), !beep)
        compare(settingsFixture.logTexts(), logged)
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Изменений нет.")
        iniASettings.setAliasStr("VelmoraDB")
        iniASettings.setRemoteUrl(remote)
        iniASettings.setBeep(beep)
    }

    // The settings file and the database both refuse: every part not stored is named, by its reason,
    // drawn whole at the smallest window; nothing of it is logged and the fields keep what was typed.
    function test_everyPartNotSavedIsNamed() {
        iniASettings.setAliasStr("VelmoraDB")
        var page = open("StgsSystemActivity.qml")
        findChild(page, "aliasField").text = "Склад"
        findChild(page, "intervalCombo").currentIndex = 4
        verify(settingsFixture.exec("CREATE TRIGGER refuse_settings BEFORE UPDATE ON S_CORVANE"
                                    + " BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
        if (!settingsFixture.lockPublicSettings(true))
            skip("this process cannot make the settings file read-only for itself")
        try {
            mouseClick(findChild(page, "saveButton"))
        } finally {
            settingsFixture.lockPublicSettings(false)
            verify(settingsFixture.exec("DROP TRIGGER refuse_settings"))
        }
        var banner = findChild(page, "banner")
        var label = findChild(banner, "bannerText")
        compare(label.text, unwritable(settingsFixture.settingsFile(true))
                + " Не сохранено: «Псевдоним базы данных». Не записано в базу данных (read-only)."
                + " Не сохранено: «Смена пароля».")
        compare(banner.kind, "error")
        verify(!label.truncated)
        compare(label.fontInfo.pixelSize >= 12, true, "drawn at a readable size")
        var at = banner.mapToItem(window.contentItem, 0, 0)
        verify(at.x >= 0 && at.y >= 0 && at.x + banner.width <= window.contentItem.width)
        compare(sysSettings.getPwdInterval(), 2)
        compare(iniASettings.getAliasStr(), "VelmoraDB")
        compare(findChild(page, "intervalCombo").currentIndex, 4)
        compare(findChild(page, "aliasField").text, "Склад")
        compare(settingsFixture.logTexts(), [])
    }

    function test_unwritablePortKeepsWhatWasTyped() {
        var page = open("UdpMessageActivity.qml")
        var port = iniASettings.getUdpPort()
        var broadcast = iniASettings.getBroadcastFlag()
        findChild(page, "portField").text = "23456"
        findChild(page, "broadcastBox").checked = !broadcast
        if (!settingsFixture.lockPublicSettings(true))
            skip("this process cannot make the settings file read-only for itself")
        try {
            mouseClick(findChild(page, "saveButton"))
        } finally {
            settingsFixture.lockPublicSettings(false)
        }
        // Not called out of range: the file is named with its reason.
        compare(bannerText(page), unwritable(settingsFixture.settingsFile(true)))
        compare(iniASettings.getUdpPort(), port)
        compare(iniASettings.getBroadcastFlag(), broadcast)
        compare(findChild(page, "portField").text, "23456")
        compare(findChild(page, "broadcastBox").checked, !broadcast)
        mouseClick(findChild(page, "saveButton"))
        compare(findChild(page, "banner").kind, "ok")
        compare(iniASettings.getUdpPort(), "23456")
        compare(iniASettings.getBroadcastFlag(), !broadcast)
        iniASettings.setUdpPort(port)
        iniASettings.setBroadcastFlag(broadcast)
    }

    // A theme the user's file does not take is applied for this run, and the page says so.
    function test_themeThatCannotBeStoredIsSaid() {
        var page = open("StgsThemeActivity.qml")
        var banner = findChild(page, "banner")
        if (!settingsFixture.lockUserSettings(true))
            skip("this process cannot make the settings file read-only for itself")
        try {
            mouseClick(findChild(page, "theme_dark"))
        } finally {
            settingsFixture.lockUserSettings(false)
        }
        compare(window.appliedTheme, "dark")
        verify(findChild(page, "theme_dark").checked)
        compare(iniASettings.getTheme(), "light")
        compare(banner.text, unwritable(settingsFixture.settingsFile(false)) + " Тема применена до закрытия программы.")
        compare(banner.kind, "error")
        // Drawn whole at the smallest window.
        var label = findChild(banner, "bannerText")
        verify(!label.truncated)
        var at = banner.mapToItem(window.contentItem, 0, 0)
        verify(banner.visible && at.x >= 0 && at.y >= 0 && at.x + banner.width <= window.contentItem.width)
        // A later choice that is stored clears it.
        mouseClick(findChild(page, "theme_light"))
        compare(iniASettings.getTheme(), "light")
        compare(banner.text, "")
    }

    // Opened again after a theme the file did not take: the page ticks the theme the window shows.
    function test_themeNotStoredIsTickedAsShown() {
        var page = open("StgsThemeActivity.qml")
        if (!settingsFixture.lockUserSettings(true))
            skip("this process cannot make the settings file read-only for itself")
        try {
            mouseClick(findChild(page, "theme_dark"))
        } finally {
            settingsFixture.lockUserSettings(false)
        }
        compare(iniASettings.getTheme(), "light")
        window.stack.clear(StackView.Immediate)
        page = open("StgsThemeActivity.qml")
        verify(page.dark)
        verify(findChild(page, "theme_dark").checked)
        verify(!findChild(page, "theme_light").checked)
        compare(findChild(findChild(page, "banner"), "bannerText").text,
                "Тема окна не сохранена в файле настроек: она применена до закрытия программы.")
        // Stored now: nothing more to say.
        mouseClick(findChild(page, "theme_light"))
        mouseClick(findChild(page, "theme_dark"))
        compare(iniASettings.getTheme(), "dark")
        window.stack.clear(StackView.Immediate)
        page = open("StgsThemeActivity.qml")
        verify(findChild(page, "theme_dark").checked)
        compare(bannerText(page), "")
    }

    function test_organizationIsShownSavedAndLogged() {
        var page = open("StgsOrganizationActivity.qml")
        compare(findChild(page, "nameField").text, "ООО «Север»")
        compare(findChild(page, "addressField").text, "г. Минск, ул. Лесная, 1")
        compare(findChild(page, "personField").text, "Главный технолог")

        findChild(page, "nameField").text = "  ООО   «Юг» "
        findChild(page, "personField").text = "Кравец <b>А.</b>"
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Настройки сохранены.")
        // The stored row is shown again: an existing organisation is stored simplified.
        compare(findChild(page, "nameField").text, "ООО «Юг»")
        compare(sysSettings.getMainUser(), "Кравец <b>А.</b>")
        // The responsible person keeps the password interval beside it.
        compare(sysSettings.getPwdInterval(), 2)
        compare(settingsFixture.logTexts(), ["Изменены данные организации",
                                             "Изменено ответственное лицо: Кравец <b>А.</b>"])
    }

    function test_organizationFailureIsReportedAndNotLogged() {
        var page = open("StgsOrganizationActivity.qml")
        verify(settingsFixture.exec("DROP TABLE S_ORGANIZATION"))
        verify(settingsFixture.exec("CREATE TRIGGER refuse_person BEFORE UPDATE ON S_CORVANE"
                                    + " BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
        findChild(page, "addressField").text = "г. Брест"
        findChild(page, "personField").text = "Кравец А."
        mouseClick(findChild(page, "saveButton"))
        verify(settingsFixture.exec("DROP TRIGGER refuse_person"))
        // Nor can the page read the organisation back: it says so too.
        compare(bannerText(page), "Ошибка сохранения настроек. Не удалось прочитать данные организации из базы данных:"
                                  + " no such table: S_ORGANIZATION.")
        compare(settingsFixture.logTexts(), [])
        // What was typed stays, to be saved again.
        compare(findChild(page, "nameField").text, "ООО «Север»")
        compare(findChild(page, "addressField").text, "г. Брест")
        compare(findChild(page, "personField").text, "Кравец А.")
        compare(sysSettings.getMainUser(), "Главный технолог")
    }

    SignalSpy { id: radioSpy; target: iniASettings; signalName: "sendRadioSettings" }
    SignalSpy { id: gsmSpy; target: iniASettings; signalName: "sendGsmParam" }

    function storedRadio() {
        radioSpy.clear()
        iniASettings.getRadioSettings()
        return radioSpy.signalArguments[0]
    }

    function storedGsm() {
        gsmSpy.clear()
        iniASettings.getGSMSettings()
        return gsmSpy.signalArguments[0]
    }

    function test_radioSettingsAreShownAndSaved() {
        iniASettings.setRadioSettings("РФ", "3", "высокая", "0A1B")
        var page = open("StgsRadioActivity.qml")
        compare(findChild(page, "regionCombo").currentIndex, 1)
        compare(findChild(page, "channelCombo").currentIndex, 2)
        compare(findChild(page, "powerCombo").currentIndex, 2)
        compare(findChild(page, "ssidField").text, "0A1B")
        compare(findChild(page, "receiverState").text, "Состояние: Приёмник не подключен")

        findChild(page, "regionCombo").currentIndex = 0
        findChild(page, "channelCombo").currentIndex = 3
        findChild(page, "powerCombo").currentIndex = 0
        findChild(page, "ssidField").text = "FFEE01"
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Настройки сохранены.")
        var stored = storedRadio()
        compare([stored[0], stored[1], stored[2], stored[3]], ["BELARUS", "4", "min", "FFEE01"])
        compare(settingsFixture.logTexts(), ["Изменены настройки радиосети"])
    }

    function test_radioRefusesAnEmptySsid() {
        iniASettings.setRadioSettings("РБ", "1", "средняя", "00000000")
        var page = open("StgsRadioActivity.qml")
        findChild(page, "ssidField").text = ""
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "SSID: только шестнадцатеричные цифры.")
        compare(storedRadio()[3], "00000000")
        compare(settingsFixture.logTexts(), [])
    }

    function test_gsmSettingsAreShownAndSavedInOrder() {
        iniASettings.setGsmMessage([true, true, true, true, true])
        iniASettings.setGsmSettings(false, false, 10, "*147#", "*100#")
        var page = open("StgsGsmActivity.qml")
        compare(findChild(page, "tryCombo").currentIndex, 9)
        compare(findChild(page, "ussdNumField").text, "*147#")
        verify(findChild(page, "content1").checked)
        verify(!findChild(page, "smsBox").checked)

        findChild(page, "content1").checked = false
        findChild(page, "smsBox").checked = true
        findChild(page, "tryCombo").currentIndex = 2
        findChild(page, "ussdNumField").text = "*111#"
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "Настройки сохранены.")
        var stored = storedGsm()
        compare(stored[0], true)
        compare(stored[2], 3)
        compare(stored[3], "*111#")
        compare(stored[5], [true, false, true, true, true])
    }

    function test_gsmRefusesBadUssdAndWritesNothing() {
        iniASettings.setGsmSettings(true, false, 5, "*147#", "*100#")
        var page = open("StgsGsmActivity.qml")
        findChild(page, "ussdBalField").text = ""
        findChild(page, "tryCombo").currentIndex = 0
        mouseClick(findChild(page, "saveButton"))
        compare(bannerText(page), "USSD-запрос: только цифры, «*» и «#».")
        compare(storedGsm()[2], 5)
    }
}
