import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings

// System settings: the database alias, the password-change interval and the
// update source (administrators), the user's own language and preferences,
// and the logins ever created.
Page {
    id: page
    objectName: "NAME_SYSTEM"
    title: Defines.tr(Defines.NAME_SYSTEM)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool isAdmin: sysUser.adminRole()
    property bool connected: database.getConnectFlag()
    property var logins: []
    // The store's parts of the page were read: what was not is neither shown nor saved.
    property bool loginsRead: false
    property bool intervalRead: false
    // The reads that failed, [{what, reason}].
    property var readFailures: []
    // What the fields were loaded with, to save only what was changed.
    property var loaded: ({})

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: {
        var failures = []
        call.run(function() { sysUser.getListHistoryLogin() })
        loginsRead = sysUser.getReadError() === ""
        if (!loginsRead) {
            logins = []
            failures.push({ what: Strings.tr(Strings.STR_READ_LOGINS), reason: sysUser.getReadError() })
        }
        load()
        if (!intervalRead)
            failures.unshift({ what: Strings.tr(Strings.STR_READ_PWD_INTERVAL), reason: sysSettings.getReadError() })
        readFailures = failures
        var messages = []
        // The stored language whose file could not be loaded at start.
        if (iniASettings.getLanguage() !== "ru" && Qt.uiLanguage !== iniASettings.getLanguage())
            messages.push(Strings.tr(Strings.STR_TRANSLATION_ERROR).arg(iniASettings.getLanguage()))
        if (failures.length > 0)
            messages.push(Store.readFailures(Strings.tr(Strings.STR_READ_FAILED), failures))
        if (messages.length > 0)
            banner.show(messages.join(" "), "error")
    }

    function load() {
        var interval = -1
        call.run(function() { return sysSettings.getPwdInterval() })
        intervalRead = sysSettings.getReadError() === ""
        if (intervalRead)
            interval = call.value
        loaded = {
            alias: iniASettings.getAliasStr(),
            interval: interval,
            language: Math.max(0, Defines.LANGUAGE_CODES.indexOf(iniASettings.getLanguage())),
            beep: iniASettings.getBeep(),
            rememberLogin: iniASettings.getLastLoginFlag(),
            localUpdate: iniASettings.getFlagLocalUpdate(),
            remoteUrl: iniASettings.getRemoteUrl(),
            localUrl: iniASettings.getLocalUrl()
        }
        aliasField.text = loaded.alias
        intervalCombo.currentIndex = loaded.interval
        languageCombo.currentIndex = loaded.language
        beepBox.checked = loaded.beep
        rememberBox.checked = loaded.rememberLogin
        localUpdateBox.checked = loaded.localUpdate
        remoteField.text = loaded.remoteUrl
        localField.text = loaded.localUrl
    }

    // What was not stored stays in its field, to be saved again; only what was stored is logged.
    // The banner names every part that was not stored, with the reason.
    function save() {
        var changed = false
        var untranslated = ""
        // [{reason, parts}] in the order met: the captions of what was not stored, by reason.
        var failures = []
        function failed(caption, reason) {
            var part = Strings.tr(Strings.STR_PART).arg(Defines.tr(caption))
            for (var i = 0; i < failures.length; ++i) {
                if (failures[i].reason === reason) {
                    failures[i].parts.push(part)
                    return
                }
            }
            failures.push({ reason: reason, parts: [part] })
        }
        // A settings file's setter: the file that was not written names the reason.
        function stored(ok, caption) {
            if (ok)
                changed = true
            else
                failed(caption, iniASettings.getWriteError())
            return ok
        }
        if (isAdmin && aliasField.text !== loaded.alias) {
            if (stored(iniASettings.setAliasStr(aliasField.text), Defines.LBL_DB_ALIAS)) {
                loaded.alias = aliasField.text
                database.reconnectToDB(iniASettings.getAliasStr())
                connected = database.getConnectFlag()
                syslog.sendReportMessage(Strings.tr(Strings.LOG_DB_ALIAS).arg(aliasField.text))
            }
        }
        if (isAdmin && intervalRead && intervalCombo.currentIndex !== loaded.interval) {
            if (sysSettings.setPwdInterval(intervalCombo.currentIndex)) {
                loaded.interval = intervalCombo.currentIndex
                syslog.sendReportMessage(Strings.tr(Strings.LOG_PWD_INTERVAL)
                                         .arg(Defines.tr(Defines.PWD_INTERVALS[intervalCombo.currentIndex])))
                changed = true
            } else {
                failed(Defines.LBL_PWD_INTERVAL, Strings.tr(Strings.STR_DB_NOT_WRITTEN).arg(sysSettings.getWriteError()))
            }
        }
        if (languageCombo.currentIndex !== loaded.language) {
            var code = Defines.LANGUAGE_CODES[languageCombo.currentIndex]
            // A language that cannot be shown is not offered as chosen, nor kept for the next start.
            if (sysSettings.setTranslation(code)) {
                if (stored(iniASettings.setLanguage(code), Defines.LBL_LANGUAGE))
                    loaded.language = languageCombo.currentIndex
                else
                    sysSettings.setTranslation(Defines.LANGUAGE_CODES[loaded.language])
            } else {
                untranslated = code
                languageCombo.currentIndex = loaded.language
            }
        }
        if (beepBox.checked !== loaded.beep && stored(iniASettings.setBeep(beepBox.checked), Defines.LBL_BEEP))
            loaded.beep = beepBox.checked
        if (rememberBox.checked !== loaded.rememberLogin) {
            // Not remembering any more forgets the login kept so far.
            if (stored(iniASettings.setLastLoginFlag(rememberBox.checked), Defines.LBL_REMEMBER_LOGIN)) {
                loaded.rememberLogin = rememberBox.checked
                if (!rememberBox.checked)
                    stored(iniASettings.setLastLogin(""), Defines.LBL_REMEMBER_LOGIN)
            }
        }
        // The update source is logged once, when all of what was changed in it was stored.
        var updateOk = true
        var updateChanged = false
        if (isAdmin && localUpdateBox.checked !== loaded.localUpdate) {
            updateChanged = true
            if (stored(iniASettings.setFlagLocalUpdate(localUpdateBox.checked), Defines.LBL_LOCAL_UPDATE))
                loaded.localUpdate = localUpdateBox.checked
            else
                updateOk = false
        }
        if (isAdmin && remoteField.text !== loaded.remoteUrl) {
            updateChanged = true
            if (stored(iniASettings.setRemoteUrl(remoteField.text), Defines.LBL_REMOTE_URL))
                loaded.remoteUrl = remoteField.text
            else
                updateOk = false
        }
        if (isAdmin && localField.text !== loaded.localUrl) {
            updateChanged = true
            if (stored(iniASettings.setLocalUrl(localField.text), Defines.LBL_LOCAL_URL))
                loaded.localUrl = localField.text
            else
                updateOk = false
        }
        if (updateChanged && updateOk)
            syslog.sendReportMessage(Strings.tr(Strings.LOG_UPDATE_ADDRESS))

        var messages = []
        if (untranslated !== "")
            messages.push(Strings.tr(Strings.STR_TRANSLATION_ERROR).arg(untranslated))
        for (var i = 0; i < failures.length; ++i)
            messages.push(failures[i].reason + " " + Strings.tr(Strings.STR_PARTS_NOT_SAVED)
                                                       .arg(failures[i].parts.join(", ")))
        if (messages.length > 0)
            banner.show(messages.join(" "), "error")
        else if (!connected)
            banner.show(Strings.tr(Strings.STR_DB_RECONNECT_ERROR), "error")
        else
            banner.show(Strings.tr(changed ? Strings.STR_CONFIG_SAVED : Strings.STR_NOTHING_CHANGED),
                        changed ? "ok" : "info")
    }

    StoreCall { id: call }

    Connections {
        target: sysUser
        enabled: call.running
        function onGetListHistoryLoginComplete(vId, vLogin) { page.logins = Store.array(vLogin) }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
            // A save may name several parts with their reasons.
            growsForText: true
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            GridLayout {
                width: scroll.availableWidth
                columns: width > 800 ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                SectionCard {
                    title: Defines.tr(Defines.CARD_DATABASE)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    LabeledField {
                        id: aliasField
                        objectName: "aliasField"
                        caption: Defines.tr(Defines.LBL_DB_ALIAS)
                        readOnly: !page.isAdmin
                    }
                    Label {
                        objectName: "dbState"
                        readonly property bool readable: page.readFailures.length === 0
                        text: Defines.tr(Defines.LBL_DB_STATE) + ": "
                              + Defines.tr(!page.connected ? Defines.LBL_DB_DISCONNECTED
                                           : readable ? Defines.LBL_DB_CONNECTED : Defines.LBL_DB_UNREADABLE)
                        color: page.connected && readable ? Colors.success(page.dark) : Colors.error(page.dark)
                    }
                    LabeledCombo {
                        id: intervalCombo
                        objectName: "intervalCombo"
                        caption: Defines.tr(Defines.LBL_PWD_INTERVAL)
                        model: Defines.PWD_INTERVALS
                        trContext: "DefinesString"
                        enabled: page.isAdmin && page.intervalRead
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_INTERFACE)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    LabeledCombo {
                        id: languageCombo
                        objectName: "languageCombo"
                        caption: Defines.tr(Defines.LBL_LANGUAGE)
                        model: Defines.LANGUAGES
                        trContext: "DefinesString"
                    }
                    CheckBox {
                        id: beepBox
                        objectName: "beepBox"
                        text: Defines.tr(Defines.LBL_BEEP)
                    }
                    CheckBox {
                        id: rememberBox
                        objectName: "rememberBox"
                        text: Defines.tr(Defines.LBL_REMEMBER_LOGIN)
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_UPDATE)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    enabled: page.isAdmin
                    CheckBox {
                        id: localUpdateBox
                        objectName: "localUpdateBox"
                        text: Defines.tr(Defines.LBL_LOCAL_UPDATE)
                    }
                    LabeledField {
                        id: remoteField
                        objectName: "remoteField"
                        caption: Defines.tr(Defines.LBL_REMOTE_URL)
                    }
                    LabeledField {
                        id: localField
                        objectName: "localField"
                        caption: Defines.tr(Defines.LBL_LOCAL_URL)
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_LOGINS)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Label {
                        objectName: "loginsUnread"
                        visible: !page.loginsRead
                        text: Strings.tr(Strings.STR_NOT_READ)
                        color: Colors.error(page.dark)
                    }
                    Flow {
                        objectName: "loginList"
                        Layout.fillWidth: true
                        spacing: 12
                        Repeater {
                            model: page.logins
                            delegate: Label {
                                text: modelData
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        background: Rectangle { color: Colors.card(page.dark) }
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveButton"
                text: Defines.tr(Defines.BTN_SAVE)
                highlighted: true
                Material.accent: Colors.PRIMARY
                onClicked: page.save()
            }
        }
    }
}
