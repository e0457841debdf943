import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../tr_component"
import "../tr_settings"
import "../functions/Colors.js" as Colors
import "../functions/Icons.js" as Icons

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

    // Entries in menu order: their tile's name, title, what it holds, its
    // picture (an icon or else a sign) and page (none: the settings pop-up).
    readonly property var entries: [
        { name: "mapButton", text: qsTr("Карта"), hint: qsTr("Станции на карте, связь, отгрузки"),
          sign: "\u25CE", file: "PageMap.qml" },
        { name: "bsButton", text: qsTr("Базовые станции"), hint: qsTr("Список станций и их настройки"),
          icon: Icons.BRIDGE, file: "PageBs.qml" },
        { name: "sensorsButton", text: qsTr("Датчики"), hint: qsTr("Показания и пределы датчиков"),
          icon: Icons.SENSOR, file: "PageSensors.qml" },
        { name: "tripsButton", text: qsTr("Рейсы"), hint: qsTr("Трек, графики и таблица рейса"),
          icon: Icons.TRANSPORT, file: "PageTrip.qml" },
        { name: "clientsButton", text: qsTr("Клиенты"), hint: qsTr("Клиенты и их склады"),
          sign: "\u2302", file: "PageClients.qml" },
        { name: "settingsButton", text: qsTr("Настройки"), hint: qsTr("Профиль, пользователи, организация, автомобили"),
          sign: "\u2699", file: "" }
    ]

    // The store side's look: cards of one size, as many a row as fit.
    GridLayout {
        id: grid
        objectName: "menuGrid"
        columns: Math.max(1, Math.floor(width / 300))
        columnSpacing: 16
        rowSpacing: 16
        Layout.fillWidth: true
        Repeater {
            model: page.entries
            delegate: ItemDelegate {
                id: tile
                objectName: modelData.name
                // Columns of one width, whatever the texts.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 96
                padding: 14
                background: Rectangle {
                    color: tile.down ? Colors.rowAlt(page.dark) : Colors.card(page.dark)
                    radius: 6
                    border.color: tile.hovered ? Colors.title(page.dark) : Colors.border(page.dark)
                }
                onClicked: modelData.file !== "" ? page.open(modelData.file) : settings.open()
                contentItem: RowLayout {
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        radius: 28
                        color: Qt.tint(Colors.card(page.dark), Qt.rgba(0.08, 0.40, 0.75, page.dark ? 0.35 : 0.12))
                        Image {
                            anchors.centerIn: parent
                            visible: modelData.icon !== undefined
                            source: modelData.icon !== undefined ? modelData.icon : ""
                            sourceSize.width: 32
                            sourceSize.height: 32
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: modelData.sign !== undefined
                            text: modelData.sign !== undefined ? modelData.sign : ""
                            font.pixelSize: 28
                            color: Colors.title(page.dark)
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        Label {
                            objectName: "tileTitle"
                            text: modelData.text
                            font.pixelSize: 16
                            font.bold: true
                            color: Colors.text(page.dark)
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            text: modelData.hint
                            font.pixelSize: 12
                            color: Colors.muted(page.dark)
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }

    GeneralSettings { id: settings }
}
