import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"

// The users of the transport server; a card opens the user's page.
ServerPage {
    id: page
    objectName: "NAME_USERS"
    title: qsTr("Пользователи")

    property var users: []
    property bool reading: false
    readonly property var shown: users.filter(function(u) { return page.matches(u, search.text) })

    Component.onCompleted: if (visible) load()

    // Its failure is named, with another try, until a later reading is answered.
    function load() {
        return sendRead(qsTr("Не удалось прочитать пользователей."), function() { serverApi.reqGetUsersArray() },
                        "reqGetUsersArrayComplete", function() {
            page.reading = true
            user.showList()
            page.reading = false
        }, load)
    }

    function matches(u, text) {
        var t = text.trim().toLowerCase()
        if (t === "")
            return true
        return [u.heading, u.email, u.phone].some(function(s) {
            return s.toLowerCase().indexOf(t) >= 0
        })
    }

    function open(idUser) {
        page.StackView.view.push(Qt.resolvedUrl("StgsUserCreateActivity.qml"), { idUser: idUser, update: true })
    }

    Connections {
        target: user
        enabled: page.reading
        function onShowListComplete(vIdUser, vFirstName, vLastName, vFatherName, vEmail, vPhone, vIcoLink) {
            var list = []
            for (var i = 0; i < vIdUser.length; ++i) {
                var name = [vFirstName[i], vLastName[i], vFatherName[i]].join(" ").trim()
                list.push({ id: vIdUser[i], firstName: vFirstName[i], lastName: vLastName[i],
                            fatherName: vFatherName[i], email: vEmail[i], phone: vPhone[i],
                            // A user without a profile is known by the login.
                            heading: name !== "" ? name : user.loginOf(vIdUser[i]) })
            }
            page.users = list
        }
    }

    TextField {
        id: search
        objectName: "search"
        placeholderText: qsTr("Поиск")
        selectByMouse: true
        Layout.fillWidth: true
    }

    Repeater {
        objectName: "userList"
        model: page.shown
        delegate: ServerCard {
            objectName: "userCard"
            heading: modelData.heading
            lines: [modelData.email, modelData.phone].filter(function(t) { return t !== "" })
            onClicked: page.open(modelData.id)
        }
    }
}
