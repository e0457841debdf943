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

    Button {
        objectName: "mapButton"
        text: qsTr("Карта")
        onClicked: page.open("PageMap.qml")
    }
    Button {
        objectName: "bsButton"
        text: qsTr("Базовые станции")
        onClicked: page.open("PageBs.qml")
    }
    Button {
        objectName: "sensorsButton"
        text: qsTr("Датчики")
        onClicked: page.open("PageSensors.qml")
    }
    Button {
        objectName: "tripsButton"
        text: qsTr("Рейсы")
        onClicked: page.open("PageTrip.qml")
    }
    Button {
        objectName: "clientsButton"
        text: qsTr("Клиенты")
        onClicked: page.open("PageClients.qml")
    }
    Button {
        objectName: "settingsButton"
        text: qsTr("Настройки")
        onClicked: settings.open()
    }

    GeneralSettings { id: settings }
}
