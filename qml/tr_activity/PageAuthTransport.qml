import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"

// Log-in on the transport server: its address, then login and password.
Page {
    id: page
    objectName: "PageAuthTransport"
    title: qsTr("Вход на сервер транспорта")

    readonly property bool busy: call.running
    // The logged-in user's name, refreshed on every identification reply.
    property string userName: ""

    function ping() {
        call.start(function() { serverApi.reqGetPing() }, "pingOk")
    }

    // The address typed by the user is tried before it is stored.
    function changeAddress() {
        serverApi.updateRequestUrl(addressField.text)
        ping()
    }

    function logIn() {
        call.start(function() { serverApi.reqPostIdentifyUser(loginField.text, passwordField.text) },
                   "reqPostIdentifyUserComplete")
    }

    function replied(outcome, args) {
        if (outcome !== ServerCall.Outcome.Done) {
            banner.show(call.failureText(outcome), "error")
            return
        }
        if (args.length === 0) { // the ping
            storedLabel.text = iniASettings.getTransportUrl()
            if (addressField.text !== storedLabel.text)
                iniASettings.setTransportUrl(addressField.text)
            banner.show(qsTr("Сервер доступен"), "ok")
            loginField.forceActiveFocus()
            return
        }
        if (args[0] !== true) {
            banner.show(qsTr("Неверный логин или пароль"), "error")
            return
        }
        passwordField.text = ""
        page.StackView.view.push(Qt.resolvedUrl("MenuTransport.qml"))
    }

    onVisibleChanged: {
        if (!visible)
            return
        addressField.text = iniASettings.getTransportUrl()
        ping()
    }
    Component.onCompleted: {
        addressField.text = iniASettings.getTransportUrl()
        ping()
    }

    ServerCall {
        id: call
        onFinished: page.replied(outcome, result)
    }

    Connections {
        target: serverApi
        // Also after a refused log-in: its message stays.
        function onUpdateUserIdentify() {
            page.userName = user.getUserFio()
            if (user.getUserId() > 0)
                banner.show(page.userName, "info")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
            busy: call.running
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ColumnLayout {
                width: Math.min(480, page.width - 24)
                spacing: 8

                Label { text: qsTr("Адрес сервера") }
                RowLayout {
                    Layout.fillWidth: true
                    TextField {
                        id: addressField
                        objectName: "addressField"
                        Layout.fillWidth: true
                        selectByMouse: true
                        onAccepted: page.changeAddress()
                    }
                    Button {
                        objectName: "addressButton"
                        text: qsTr("Проверить")
                        enabled: !call.running && addressField.text !== ""
                        onClicked: page.changeAddress()
                    }
                }
                Label {
                    id: storedLabel
                    objectName: "storedAddress"
                    opacity: 0.7
                }
                TextField {
                    id: loginField
                    objectName: "loginField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Логин")
                    selectByMouse: true
                }
                TextField {
                    id: passwordField
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Пароль")
                    echoMode: TextInput.Password
                    onAccepted: if (!call.running) page.logIn()
                }
                Button {
                    objectName: "loginButton"
                    text: qsTr("Войти")
                    enabled: !call.running && loginField.text !== ""
                    onClicked: page.logIn()
                }
                Label {
                    objectName: "versionLabel"
                    text: database.getVersion()
                    opacity: 0.6
                }
            }
        }
    }
}
