import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../tr_component"
import "../tr_settings"

// The transport side's main menu: the logged-in user and the transport pages.
ServerPage {
    id: page
    objectName: "MenuTransport"
    title: qsTr("Транспорт")

    function open(file) {
        page.StackView.view.push(Qt.resolvedUrl(file))
    }

    onVisibleChanged: if (visible) banner.show(user.getUserFio(), "info")
    Component.onCompleted: banner.show(user.getUserFio(), "info")

    // Entries in menu order: their button's name, title and page (none: the settings pop-up).
    readonly property var entries: [
        { name: "mapButton", text: qsTr("Карта"), file: "PageMap.qml" },
        { name: "bsButton", text: qsTr("Базовые станции"), file: "PageBs.qml" },
        { name: "sensorsButton", text: qsTr("Датчики"), file: "PageSensors.qml" },
        { name: "tripsButton", text: qsTr("Рейсы"), file: "PageTrip.qml" },
        { name: "clientsButton", text: qsTr("Клиенты"), file: "PageClients.qml" },
        { name: "settingsButton", text: qsTr("Настройки"), file: "" }
    ]

    // The store side's menu: buttons of one size, as many a row as fit.
    GridLayout {
        id: grid
        objectName: "menuGrid"
        columns: Math.max(1, Math.floor(width / 300))
        columnSpacing: 16
        rowSpacing: 16
        Layout.fillWidth: true
        Repeater {
            model: page.entries
            delegate: Button {
                objectName: modelData.name
                text: modelData.text
                font.pixelSize: 16
                // Columns of one width, whatever the texts.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 72
                onClicked: modelData.file !== "" ? page.open(modelData.file) : settings.open()
            }
        }
    }

    GeneralSettings { id: settings }
}
