import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "../functions/Colors.js" as Colors

// One line that tells what the page did last: information, success or a failure.
Rectangle {
    id: banner
    property string text: ""
    property string kind: "info" // "info", "ok", "error"
    property bool busy: false
    readonly property bool dark: Material.theme === Material.Dark

    visible: text !== ""
    // Plain geometry, no layout: the height follows the wrapped text, never the other way.
    implicitHeight: text !== "" ? Math.max(40, label.implicitHeight + 16) : 0
    radius: 6
    color: Colors.tint(kind, dark)

    function show(message, messageKind) {
        text = message
        kind = messageKind || "info"
    }

    BusyIndicator {
        id: spinner
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: banner.busy
        running: banner.busy
        width: 24
        height: 24
        padding: 0
    }
    Label {
        id: label
        objectName: "bannerText"
        x: banner.busy ? 44 : 12
        width: banner.width - x - 12
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        wrapMode: Label.Wrap
        color: banner.kind === "error" ? Colors.error(banner.dark)
             : banner.kind === "ok" ? Colors.success(banner.dark) : Colors.text(banner.dark)
        font.pixelSize: 14
    }
}
