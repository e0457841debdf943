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
    // What the fields were loaded with, to save only what was changed.
    property var loaded: ({})

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: {
        call.run(function() { sysUser.getListHistoryLogin() })
        load()
        // The stored language whose file could not be loaded at start.
        if (iniASettings.getLanguage() !== "ru" && Qt.uiLanguage !== iniASettings.getLanguage())
            banner.show(Strings.tr(Strings.STR_TRANSLATION_ERROR).arg(iniASettings.getLanguage()), "error")
    }

    function load() {
        loaded = {
            alias: iniASettings.getAliasStr(),
            interval: sysSettings.getPwdInterval(),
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
    function save() {
        var changed = false
        var failed = false
        var untranslated = ""
        // The first settings file that could not be written, and why.
        var writeError = ""
        function stored(ok) {
            if (ok)
                changed = true
            else if (writeError === "")
                writeError = iniASettings.getWriteError()
            return ok
        }
        if (isAdmin && aliasField.text !== loaded.alias) {
            if (stored(iniASettings.setAliasStr(aliasField.text))) {
                loaded.alias = aliasField.text
                database.reconnectToDB(iniASettings.getAliasStr())
                connected = database.getConnectFlag()
                syslog.sendReportMessage(Strings.tr(Strings.LOG_DB_ALIAS).arg(aliasField.text))
            }
        }
        if (isAdmin && intervalCombo.currentIndex !== loaded.interval) {
            if (sysSettings.setPwdInterval(intervalCombo.currentIndex)) {
                loaded.interval = intervalCombo.currentIndex
                syslog.sendReportMessage(Strings.tr(Strings.LOG_PWD_INTERVAL)
                                         .arg(Defines.tr(Defines.PWD_INTERVALS[intervalCombo.currentIndex])))
                changed = true
            } else {
                failed = true
            }
        }
        if (languageCombo.currentIndex !== loaded.language) {
            var code = Defines.LANGUAGE_CODES[languageCombo.currentIndex]
            // A language that cannot be shown is not offered as chosen, nor kept for the next start.
            if (sysSettings.setTranslation(code)) {
                if (stored(iniASettings.setLanguage(code)))
                    loaded.language = languageCombo.currentIndex
                else
                    sysSettings.setTranslation(Defines.LANGUAGE_CODES[loaded.language])
            } else {
                untranslated = code
                languageCombo.currentIndex = loaded.language
            }
        }
        if (beepBox.checked !== loaded.beep && stored(iniASettings.setBeep(beepBox.checked)))
            loaded.beep = beepBox.checked
        if (rememberBox.checked !== loaded.rememberLogin) {
            // Not remembering any more forgets the login kept so far.
            if (stored(iniASettings.setLastLoginFlag(rememberBox.checked))) {
                loaded.rememberLogin = rememberBox.checked
                if (!rememberBox.checked)
                    stored(iniASettings.setLastLogin(""))
            }
        }
        if (isAdmin && (localUpdateBox.checked !== loaded.localUpdate || remoteField.text !== loaded.remoteUrl
                        || localField.text !== loaded.localUrl)) {
            var flagOk = stored(iniASettings.setFlagLocalUpdate(localUpdateBox.checked))
            var remoteOk = stored(iniASettings.setRemoteUrl(remoteField.text))
            var localOk = stored(iniASettings.setLocalUrl(localField.text))
            if (flagOk)
                loaded.localUpdate = localUpdateBox.checked
            if (remoteOk)
                loaded.remoteUrl = remoteField.text
            if (localOk)
                loaded.localUrl = localField.text
            if (flagOk && remoteOk && localOk)
                syslog.sendReportMessage(Strings.tr(Strings.LOG_UPDATE_ADDRESS))
        }
        if (untranslated !== "")
            banner.show(Strings.tr(Strings.STR_TRANSLATION_ERROR).arg(untranslated), "error")
        else if (writeError !== "")
            banner.show(writeError, "error")
        else if (failed)
            banner.show(Strings.tr(Strings.STR_CONFIG_ERROR), "error")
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
                        text: Defines.tr(Defines.LBL_DB_STATE) + ": "
                              + Defines.tr(page.connected ? Defines.LBL_DB_CONNECTED : Defines.LBL_DB_DISCONNECTED)
                        color: page.connected ? Colors.success(page.dark) : Colors.error(page.dark)
                    }
                    LabeledCombo {
                        id: intervalCombo
                        objectName: "intervalCombo"
                        caption: Defines.tr(Defines.LBL_PWD_INTERVAL)
                        model: Defines.PWD_INTERVALS
                        trContext: "DefinesString"
                        enabled: page.isAdmin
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
