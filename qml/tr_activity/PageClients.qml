import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"

// The clients of the organisation. The list is asked for again whenever the
// page is shown, since the client page above it changes the clients.
ServerPage {
    id: page
    objectName: "NAME_CLIENTS"
    title: qsTr("Клиенты")

    property var clients: []
    property bool reading: false
    // A reload that fails leaves the last list on screen, dated.
    keepsLastAnswer: true
    readonly property var shown: clients.filter(function(c) { return page.matches(c, search.text) })

    // Asked for once at opening, then again on coming back from the client page.
    property bool leftOnce: false
    Component.onCompleted: reload()
    StackView.onDeactivated: leftOnce = true
    StackView.onActivated: if (leftOnce) reload()

    function reload() {
        return sendRead(qsTr("Не удалось прочитать клиентов."), function() { serverApi.reqGetClientArray() },
                        "reqGetClientArrayComplete", function() {
            page.reading = true
            client.showList()
            page.reading = false
        }, reload)
    }

    function matches(c, text) {
        var t = text.trim().toLowerCase()
        if (t === "")
            return true
        return [c.unp, c.nameLong, c.nameShort, c.email, c.phone, c.fio].some(function(s) {
            return s.toLowerCase().indexOf(t) >= 0
        })
    }

    // 0 opens the page for a new client.
    function open(idClient) {
        page.StackView.view.push(Qt.resolvedUrl("PageClientAbout.qml"), { idClient: idClient })
    }

    Connections {
        target: client
        enabled: page.reading
        function onShowListComplete(vId, vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable,
                                    vStocId, vStocLat, vStocLong) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                list.push({ id: vId[i], unp: vUnp[i], nameLong: vNameLong[i], nameShort: vNameShort[i],
                            email: vEmail[i], phone: vPhone[i], fio: vFio[i] })
            page.clients = list
        }
    }

    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: search
            objectName: "search"
            placeholderText: qsTr("Поиск")
            selectByMouse: true
            Layout.fillWidth: true
        }
        Button {
            objectName: "addButton"
            text: qsTr("Добавить клиента")
            enabled: page.clientEditor && !page.waiting
            onClicked: page.open(0)
        }
    }

    Repeater {
        objectName: "clientList"
        model: page.shown
        delegate: ServerCard {
            objectName: "clientCard"
            heading: modelData.nameShort
            lines: [modelData.nameLong, qsTr("УНП") + " " + modelData.unp,
                    modelData.email + "   " + modelData.phone, modelData.fio]
            enabled: !page.waiting
            onClicked: page.open(modelData.id)
        }
    }
}
