import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"
import "../functions/Colors.js" as Colors

// One server user: another user's card from the user list, or the logged-in
// user's own card from the server. Only the own card is saved.
ServerPage {
    id: page
    objectName: "NAME_USER"
    title: qsTr("Пользователь")

    property int idUser: 0
    // Set: the card comes from the user list; clear: from the server.
    property bool update: false
    property bool reading: false
    property int userRole: 0
    // The card holds the user's record as read: only then is there something to save.
    property bool loaded: false
    property var groups: []
    readonly property bool own: idUser === user.getUserId() && idUser !== 0
    readonly property var roleLabels: ["ReadOnly", "DeviceEditor", "ClientEditor", "AllEditor"]

    Component.onCompleted: load()

    function load() {
        if (update) {
            show(function() { user.showUserFromList(page.idUser) })
            if (!loaded)
                readFailed(qsTr("Не удалось прочитать пользователя."), null)
            return
        }
        form.enabled = false
        send(function() { serverApi.reqGetUser(page.idUser) }, "reqGetUserComplete", function() {
            form.enabled = true
            page.show(function() { user.showUserIdentify() })
        })
    }
    onRequestFailed: {
        form.enabled = true
        if (!loaded)
            readFailed(qsTr("Не удалось прочитать пользователя.") + " " + failureText(outcome), load)
    }

    function show(slot) {
        reading = true
        slot()
        reading = false
    }

    function save() {
        if (!loaded)
            return
        form.enabled = false
        sendChange(qsTr("Данные пользователя %1 не сохранены.").arg(login.text), function() {
            serverApi.reqPostUpdateUser(page.idUser, login.text, email.text, phone.text,
                                        firstName.text, lastName.text, fatherName.text)
        }, "reqPostUpdateUserComplete", function() {
            form.enabled = true
            banner.show(qsTr("Данные пользователя сохранены"), "ok")
        }, qsTr("Неизвестно, сохранены ли данные пользователя %1.").arg(login.text), load)
    }

    Connections {
        target: user
        enabled: page.reading
        function onShowUserFromListComplete(login_, eMail, first, last, father, phone_, role, linkIco, vId, vGroup, vSens) {
            login.text = login_
            email.text = eMail
            firstName.text = first
            lastName.text = last
            fatherName.text = father
            phone.text = phone_
            page.userRole = role
            var byGroup = []
            for (var i = 0; i < vId.length; ++i) {
                if (byGroup.length === 0 || byGroup[byGroup.length - 1].group !== vGroup[i])
                    byGroup.push({ group: vGroup[i], sensors: [] })
                byGroup[byGroup.length - 1].sensors.push(vSens[i])
            }
            page.groups = byGroup
            page.loaded = true
        }
    }

    ColumnLayout {
        id: form
        objectName: "form"
        Layout.fillWidth: true
        spacing: 12

        SectionCard {
            Layout.fillWidth: true
            LabeledField { id: login; objectName: "login"; caption: qsTr("Логин"); readOnly: !(page.own && page.loaded) }
            LabeledField { id: firstName; objectName: "firstName"; caption: qsTr("Фамилия"); readOnly: !(page.own && page.loaded) }
            LabeledField { id: lastName; objectName: "lastName"; caption: qsTr("Имя"); readOnly: !(page.own && page.loaded) }
            LabeledField { id: fatherName; objectName: "fatherName"; caption: qsTr("Отчество"); readOnly: !(page.own && page.loaded) }
            LabeledField { id: email; objectName: "email"; caption: qsTr("E-mail"); readOnly: !(page.own && page.loaded) }
            LabeledField { id: phone; objectName: "phone"; caption: qsTr("Телефон"); readOnly: !(page.own && page.loaded) }
            Label {
                objectName: "roleLabel"
                // A user not read has no role to show.
                text: page.loaded ? page.roleLabels[page.userRole] || page.roleLabels[0] : ""
                font.bold: true
            }
            Button {
                objectName: "saveButton"
                text: qsTr("Сохранить")
                highlighted: true
                Material.accent: Colors.PRIMARY
                visible: page.own && page.loaded
                enabled: page.own && page.loaded && !page.waiting
                onClicked: page.save()
            }
        }

        SectionCard {
            objectName: "sensorGroups"
            title: qsTr("Подписанные датчики")
            visible: page.groups.length > 0
            Layout.fillWidth: true
            Repeater {
                model: page.groups
                delegate: ColumnLayout {
                    Layout.fillWidth: true
                    Label { text: modelData.group; font.bold: true; textFormat: Text.PlainText }
                    Repeater {
                        model: modelData.sensors
                        delegate: Label { text: "    " + modelData; textFormat: Text.PlainText }
                    }
                }
            }
        }
    }
}
