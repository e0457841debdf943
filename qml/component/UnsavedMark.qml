import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "../functions/Colors.js" as Colors
import "../functions/Strings.js" as Strings

// A dot beside a field whose value the device does not hold yet.
Rectangle {
    id: mark
    objectName: "unsavedMark"
    property bool shown: false
    visible: shown
    width: 8
    height: 8
    radius: 4
    color: Colors.ACCENT
    border.color: Qt.darker(Colors.ACCENT, 1.3)

    MouseArea {
        id: hover
        anchors.fill: parent
        anchors.margins: -4
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
    ToolTip.visible: hover.containsMouse
    ToolTip.text: Strings.tr(Strings.STR_USB_UNSAVED)
}
