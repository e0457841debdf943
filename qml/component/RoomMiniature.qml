import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import CorvaneControls 1.0
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// One room of the room list: its picture and name. The tile with id 0 adds a
// room; the others open their room and, for those who may change rooms, carry
// an edit and a remove entry.
Pane {
    id: tile
    property double roomId: 0
    property string name: ""
    property bool mayChange: false
    property bool enabledActions: true
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool isAdd: roomId === 0

    signal opened()
    signal editClicked()
    signal removeClicked()

    // The picture comes from the room cache, which the list has just refreshed.
    Component.onCompleted: picture.setImage(sysMaps.getImage(roomId))

    padding: 8
    background: Rectangle {
        color: Colors.card(tile.dark)
        radius: 6
        border.color: hover.containsMouse ? Colors.title(tile.dark) : Colors.border(tile.dark)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        ImageItem {
            id: picture
            objectName: "roomPicture"
            Layout.fillWidth: true
            Layout.fillHeight: true
            MouseArea {
                id: hover
                objectName: "roomOpen"
                anchors.fill: parent
                hoverEnabled: true
                enabled: tile.enabledActions
                onClicked: tile.opened()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "roomName"
                text: tile.name
                // Names are the users' own: never read as markup.
                textFormat: Text.PlainText
                elide: Label.ElideRight
                font.pixelSize: 14
                font.bold: tile.isAdd
                Layout.fillWidth: true
                // A name cut short is shown whole under the pointer.
                HoverHandler { id: nameHover }
                ToolTip.visible: truncated && nameHover.hovered
                ToolTip.text: text
            }
            ToolButton {
                objectName: "roomMenuButton"
                text: "\u22EE"
                visible: tile.mayChange && !tile.isAdd
                enabled: tile.enabledActions
                onClicked: menu.open()
                Menu {
                    id: menu
                    objectName: "roomMenu"
                    y: parent.height
                    MenuItem {
                        objectName: "roomEdit"
                        text: Defines.tr(Defines.BTN_EDIT)
                        onTriggered: tile.editClicked()
                    }
                    MenuItem {
                        objectName: "roomRemove"
                        text: Defines.tr(Defines.BTN_REMOVE)
                        onTriggered: tile.removeClicked()
                    }
                }
            }
        }
    }
}
