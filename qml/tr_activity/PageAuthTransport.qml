import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"

// Log-in on the transport server: its address, then login and password.
ServerPage {
    id: page
    objectName: "PageAuthTransport"
    title: qsTr("Вход на сервер транспорта")

    // The logged-in user's name, refreshed on every identification reply.
    property string userName: ""
    // The last log-in was accepted; a refused one keeps the previous user in the model.
    property bool identified: false

    function ping() {
        send(function() { serverApi.reqGetPing() }, "pingOk", function() {
            storedLabel.text = iniASettings.getTransportUrl()
            if (addressField.text !== storedLabel.text)
                iniASettings.setTransportUrl(addressField.text)
            banner.show(qsTr("Сервер доступен"), "ok")
            loginField.forceActiveFocus()
        })
    }

    // The address typed by the user is tried before it is stored.
    function changeAddress() {
        serverApi.updateRequestUrl(addressField.text)
        ping()
    }

    // The main page opens only on a true log-in flag: the identification
    // signal follows a refused log-in as well.
    function logIn() {
        identified = false
        send(function() { serverApi.reqPostIdentifyUser(loginField.text, passwordField.text) },
             "reqPostIdentifyUserComplete", function(flag) {
            if (flag !== true) {
                banner.show(qsTr("Неверный логин или пароль"), "error")
                return
            }
            identified = true
            passwordField.text = ""
            page.StackView.view.push(Qt.resolvedUrl("MenuTransport.qml"))
        })
    }

    function start() {
        addressField.text = iniASettings.getTransportUrl()
        // Without an address there is no server to ask.
        if (addressField.text === "") {
            banner.show(qsTr("Укажите адрес сервера"), "info")
            addressField.forceActiveFocus()
            return
        }
        ping()
    }

    onVisibleChanged: if (visible) start()
    Component.onCompleted: start()

    Connections {
        target: serverApi
        function onUpdateUserIdentify() {
            if (!page.identified)
                return
            page.userName = user.getUserFio()
            banner.show(page.userName, "info")
        }
    }

    Label { text: qsTr("Адрес сервера") }
    RowLayout {
        Layout.maximumWidth: 480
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
            enabled: !page.waiting && addressField.text !== ""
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
        Layout.maximumWidth: 480
        Layout.fillWidth: true
        placeholderText: qsTr("Логин")
        selectByMouse: true
    }
    TextField {
        id: passwordField
        objectName: "passwordField"
        Layout.maximumWidth: 480
        Layout.fillWidth: true
        placeholderText: qsTr("Пароль")
        echoMode: TextInput.Password
        onAccepted: page.logIn()
    }
    Button {
        objectName: "loginButton"
        text: qsTr("Войти")
        enabled: !page.waiting && loginField.text !== ""
        onClicked: page.logIn()
    }
    Label {
        objectName: "versionLabel"
        text: database.getVersion()
        opacity: 0.6
    }
}
