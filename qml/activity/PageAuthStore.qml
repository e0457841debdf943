import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings

// The store side's local log-in. It runs before any database job: the check
// reopens the program's connection.
Page {
    id: page
    objectName: "NAME_LOGIN"
    title: Defines.tr(Defines.NAME_LOGIN)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false

    // The user passed the check, was loaded and may enter.
    signal entered()

    background: Rectangle { color: Colors.page(page.dark) }

    StoreCall { id: call }

    // What checkUser answered during the call.
    property bool accepted: false
    Connections {
        target: database
        enabled: call.running
        function onAuthComplete(status) { page.accepted = status }
    }

    // Another program holds the database: this one goes no further than saying so.
    property bool refused: false
    function checkRefused() {
        refused = database.getConnectChecked() && database.getLockRefused()
        if (refused)
            banner.show(database.getConnectError(), "error")
    }
    // The database opens after the first frame.
    Connections {
        target: database
        function onConnectChecked() { page.checkRefused() }
    }

    function unread(reason) {
        return Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(Strings.STR_READ_ACCOUNTS)).arg(reason)
    }

    function logIn() {
        if (refused) {
            banner.show(database.getConnectError(), "error")
            return
        }
        var login = loginField.text
        accepted = false
        if (call.run(function() { database.checkUser(login, passwordField.text) }) !== StoreCall.Outcome.Done
                || !accepted) {
            // A check that could not read the accounts says nothing of the password.
            banner.show(database.getAuthError() !== "" ? unread(database.getAuthError())
                                                       : Strings.tr(Strings.STR_AUTH_WRONG), "error")
            return
        }
        passwordField.text = ""
        call.run(function() { return sysUser.updateUserInfo(database.getUserLogin()) })
        if (call.value !== true) {
            banner.show(sysUser.getReadError() !== "" ? unread(sysUser.getReadError())
                                                      : Strings.tr(Strings.STR_AUTH_BAD_LOGIN), "error")
            return
        }
        if (!(sysUser.adminRole() || sysUser.userRole())) {
            banner.show(Strings.tr(Strings.STR_AUTH_NO_ACCESS), "error")
            return
        }
        syslog.sendReportMessage(Strings.tr(Strings.STR_LOG_IN))
        iniASettings.setLastLogin(iniASettings.getLastLoginFlag() ? login : "")
        banner.show("")
        entered()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SectionCard {
                anchors.centerIn: parent
                width: 360
                title: Defines.tr(Defines.NAME_LOGIN)

                LabeledField {
                    id: loginField
                    objectName: "login"
                    caption: Defines.tr(Defines.LBL_LOGIN)
                    maximumLength: 45
                    validator: RegularExpressionValidator { regularExpression: /[A-z0-9_.]+/ }
                    onAccepted: passwordField.field.forceActiveFocus()
                }
                LabeledField {
                    id: passwordField
                    objectName: "password"
                    caption: Defines.tr(Defines.LBL_PASSWORD)
                    maximumLength: 45
                    echoMode: TextInput.Password
                    validator: RegularExpressionValidator { regularExpression: /[A-z0-9]+/ }
                    onAccepted: if (logInButton.enabled) page.logIn()
                }
                Button {
                    id: logInButton
                    objectName: "logInButton"
                    text: Defines.tr(Defines.BTN_LOG_IN)
                    highlighted: true
                    Material.accent: Colors.PRIMARY
                    enabled: loginField.text !== "" && passwordField.text !== "" && !page.refused
                    Layout.alignment: Qt.AlignRight
                    onClicked: page.logIn()
                }
                Label {
                    objectName: "version"
                    text: Defines.tr(Defines.LBL_PROGRAM_VERSION) + " " + database.getVersion()
                    color: Colors.muted(page.dark)
                    font.pixelSize: 12
                }
            }
        }
    }

    // Read once, not bound: the settings object goes before the window at exit.
    Component.onCompleted: {
        checkRefused()
        loginField.text = iniASettings.getLastLogin()
        if (loginField.text !== "")
            passwordField.field.forceActiveFocus()
        else
            loginField.field.forceActiveFocus()
    }
}
