import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Settings.js" as Settings
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings

// One local account: its names, login, telephone, role and password, and the
// sensors whose alerts reach it. idUser 0 makes a new account.
Page {
    id: page
    objectName: "NAME_USER"
    title: Defines.tr(Defines.NAME_USER)

    property int idUser: 0
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool isAdmin: sysUser.adminRole()
    readonly property bool isNew: idUser <= 0
    // The current user's id, read once (it has no change signal).
    property int ownId: -1
    readonly property bool isOwn: !isNew && idUser === ownId
    readonly property bool mayDelete: isAdmin && !isNew && !isOwn
    // The page that opens this one for a forced password change says why here.
    readonly property alias banner: statusBanner
    // A new account once created is not written again from this page.
    property bool created: false
    // Opened because the user's password must change: the window keeps the
    // user here until a new one is saved.
    property bool passwordDue: false

    background: Rectangle { color: Colors.page(page.dark) }

    // The account and its alert list were read: what was not is neither shown nor saved.
    property bool accountRead: true
    property bool alertsRead: true

    Component.onCompleted: {
        ownId = sysUser.id
        if (isNew)
            return
        var failures = []
        call.run(function() { sysUser.getUser(page.idUser) })
        accountRead = sysUser.getReadError() === ""
        if (!accountRead)
            failures.push({ what: Strings.tr(Strings.STR_READ_ACCOUNT), reason: sysUser.getReadError() })
        call.run(function() { sysUser.getListSensors(page.idUser) })
        alertsRead = sysUser.getReadError() === ""
        if (!alertsRead)
            failures.push({ what: Strings.tr(Strings.STR_READ_ALERTS), reason: sysUser.getReadError() })
        if (failures.length > 0)
            statusBanner.show(Store.readFailures(Strings.tr(Strings.STR_READ_FAILED), failures), "error")
    }

    readonly property var fields: ({ family: familyField, first: firstField, patronymic: patronymicField,
                                     login: loginField, phone: phoneField, password: passwordField })

    function form() {
        return { family: familyField.text, first: firstField.text, patronymic: patronymicField.text,
                 login: loginField.text, phone: phoneField.text, password: passwordField.text, isNew: isNew }
    }

    function save() {
        if (!accountRead)
            return
        for (var key in fields)
            fields[key].marked = false
        var errors = Settings.accountErrors(form())
        if (passwordDue && passwordField.text === "")
            errors.push({ field: "password", message: Strings.tr(Strings.STR_CHANGE_PWD) })
        if (errors.length > 0) {
            // Every failing field at once, so that one save shows all there is to mend.
            for (var i = 0; i < errors.length; ++i)
                fields[errors[i].field].marked = true
            fields[errors[0].field].field.forceActiveFocus()
            statusBanner.show(errors.map(function(e) { return e.message }).join(" "), "error")
            return
        }
        if (isNew)
            create()
        else
            update()
    }

    function create() {
        if (!sysUser.createUser(familyField.text, firstField.text, patronymicField.text, phoneField.text,
                                roleCombo.currentIndex, loginField.text, passwordField.text)) {
            statusBanner.show(Strings.tr(Strings.STR_USER_SAVE_ERROR), "error")
            return
        }
        syslog.sendReportMessage(Strings.tr(Strings.LOG_USER_CREATED).arg(loginField.text))
        created = true
        passwordField.text = ""
        statusBanner.show(Strings.tr(Strings.STR_USER_CREATED), "ok")
    }

    function update() {
        var password = passwordField.text
        if (!sysUser.updateUser(idUser, familyField.text, firstField.text, patronymicField.text, loginField.text,
                                password, phoneField.text, roleCombo.currentIndex)) {
            statusBanner.show(Strings.tr(sysUser.userExists(idUser) ? Strings.STR_USER_SAVE_ERROR
                                                                    : Strings.STR_USER_GONE), "error")
            return
        }
        syslog.sendReportMessage(Strings.tr(Strings.LOG_USER_EDITED).arg(loginField.text))
        if (password !== "") {
            syslog.sendReportMessage(Strings.tr(Strings.LOG_USER_PASSWORD).arg(loginField.text))
            passwordDue = false
        }
        passwordField.text = ""
        // Only the current user's own name is shown in the header and stamped on log entries.
        if (isOwn)
            sysUser.name = familyField.text.trim() + " " + firstField.text.trim() + " " + patronymicField.text.trim()
        if (alertsRead && sensorList.changed) {
            var ids = Settings.tickedIds(sensorList.ids, sensorList.ticks)
            if (!sysUser.updateSensForUser(idUser, ids)) {
                // The account's own data were stored and logged above: said beside the list that was not.
                statusBanner.show(sysUser.userExists(idUser)
                                  ? Strings.tr(Strings.STR_USER_SAVED) + " " + Strings.tr(Strings.STR_SENSORS_SAVE_ERROR)
                                  : Strings.tr(Strings.STR_USER_GONE), "error")
                return
            }
            sensorList.loadedTicks = sensorList.ticks.slice()
            syslog.sendReportMessage(ids.length === 0
                                     ? Strings.tr(Strings.LOG_ALERT_LIST_EMPTY).arg(loginField.text)
                                     : Strings.tr(Strings.LOG_ALERT_LIST).arg(loginField.text)
                                       .arg(Store.sensorNames(thbCardModel, ids, sensorList.entries())))
        }
        statusBanner.show(Strings.tr(Strings.STR_USER_SAVED), "ok")
    }

    function remove() {
        if (!mayDelete)
            return
        var login = loginField.text
        deletedElsewhere = false
        if (!sysUser.deleteUser(idUser)) {
            statusBanner.show(Strings.tr(Strings.STR_USER_DELETE_ERROR), "error")
            return
        }
        // Deleted elsewhere since the page was read: this user deleted nothing, so nothing is logged.
        if (deletedElsewhere) {
            statusBanner.show(Strings.tr(Strings.STR_USER_ALREADY_DELETED).arg(login), "info")
            return
        }
        syslog.sendReportMessage(Strings.tr(Strings.LOG_USER_DELETED).arg(login))
        page.StackView.view.pop()
    }

    StoreCall { id: call }

    property bool deletedElsewhere: false
    Connections {
        target: sysUser
        function onUserGone(id) {
            if (id === page.idUser)
                page.deletedElsewhere = true
        }
    }

    Connections {
        target: sysUser
        enabled: call.running
        function onGetUserComplete(fam, fName, sName, login, tel, role) {
            familyField.text = fam
            firstField.text = fName
            patronymicField.text = sName
            loginField.text = login
            phoneField.text = tel
            roleCombo.currentIndex = role >= 0 && role < Defines.ROLES.length ? role : 0
        }
        function onGetListSensorsComplete(idSens, nameSens, uidSens, statSens) {
            sensorList.load(idSens, nameSens, uidSens, statSens)
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        acceptText: Defines.tr(Defines.BTN_DELETE)
        onAccepted: page.remove()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: statusBanner
            objectName: "banner"
            Layout.fillWidth: true
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            GridLayout {
                width: scroll.availableWidth
                columns: width > 760 ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                SectionCard {
                    title: Defines.tr(Defines.CARD_ACCOUNT)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    enabled: !page.created && page.accountRead
                    LabeledField {
                        id: familyField
                        objectName: "familyField"
                        caption: Defines.tr(Defines.LBL_FAMILY)
                        maximumLength: 40
                    }
                    LabeledField {
                        id: firstField
                        objectName: "firstField"
                        caption: Defines.tr(Defines.LBL_FIRST_NAME)
                        maximumLength: 40
                    }
                    LabeledField {
                        id: patronymicField
                        objectName: "patronymicField"
                        caption: Defines.tr(Defines.LBL_PATRONYMIC)
                        maximumLength: 40
                    }
                    LabeledField {
                        id: loginField
                        objectName: "loginField"
                        caption: Defines.tr(Defines.LBL_LOGIN)
                        maximumLength: 40
                        readOnly: !page.isNew
                        validator: RegularExpressionValidator { regularExpression: /[A-z0-9_.]+/ }
                    }
                    LabeledField {
                        id: passwordField
                        objectName: "passwordField"
                        caption: Defines.tr(page.isNew ? Defines.LBL_PASSWORD : Defines.LBL_NEW_PASSWORD)
                        maximumLength: 10
                        echoMode: TextInput.Password
                        readOnly: !(page.isAdmin || page.isOwn)
                        validator: RegularExpressionValidator { regularExpression: /[A-z][A-z0-9]+/ }
                    }
                    LabeledField {
                        id: phoneField
                        objectName: "phoneField"
                        caption: Defines.tr(Defines.LBL_PHONE)
                        maximumLength: 30
                    }
                    LabeledCombo {
                        id: roleCombo
                        objectName: "roleCombo"
                        caption: Defines.tr(Defines.LBL_ROLE)
                        model: Defines.ROLES
                        trContext: "DefinesString"
                        enabled: page.isAdmin
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_ALERT_SENSORS)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    visible: !page.isNew
                    Label {
                        objectName: "alertsUnread"
                        visible: !page.alertsRead
                        text: Strings.tr(Strings.STR_NOT_READ)
                        color: Colors.error(page.dark)
                    }
                    SensorTickList {
                        id: sensorList
                        objectName: "sensorList"
                        visible: page.alertsRead
                        editable: page.accountRead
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
            Button {
                objectName: "deleteButton"
                text: Defines.tr(Defines.BTN_DELETE_USER)
                visible: page.mayDelete && page.accountRead
                flat: true
                onClicked: {
                    deleteDialog.text = Strings.tr(Strings.STR_USER_DELETE_ASK).arg(loginField.text)
                    deleteDialog.open()
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveButton"
                text: Defines.tr(Defines.BTN_SAVE)
                highlighted: true
                Material.accent: Colors.PRIMARY
                enabled: !page.created && page.accountRead
                onClicked: page.save()
            }
        }
    }
}
