import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"

// The transport side's main menu: the logged-in user and the transport pages.
Page {
    id: page
    objectName: "MenuTransport"
    title: qsTr("Транспорт")

    readonly property bool busy: false

    function open(file) {
        page.StackView.view.push(Qt.resolvedUrl(file))
    }

    onVisibleChanged: if (visible) banner.show(user.getUserFio(), "info")
    Component.onCompleted: banner.show(user.getUserFio(), "info")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ColumnLayout {
                spacing: 8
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
            }
        }
    }
}
