import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// One line that tells what the page did last: information, success or a failure.
Rectangle {
    id: banner
    property string text: ""
    property string kind: "info" // "info", "ok", "error"
    property bool busy: false
    readonly property bool dark: Material.theme === Material.Dark

    visible: text !== ""
    implicitHeight: visible ? row.implicitHeight + 16 : 0
    radius: 6
    color: Colors.tint(kind, dark)

    function show(message, messageKind) {
        text = message
        kind = messageKind || "info"
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        anchors.leftMargin: 12
        spacing: 8
        BusyIndicator {
            visible: banner.busy
            running: banner.busy
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            padding: 0
        }
        Label {
            objectName: "bannerText"
            text: banner.text
            wrapMode: Label.Wrap
            Layout.fillWidth: true
            color: banner.kind === "error" ? Colors.error(banner.dark)
                 : banner.kind === "ok" ? Colors.success(banner.dark) : Colors.text(banner.dark)
            font.pixelSize: 14
        }
    }
}
