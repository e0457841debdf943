import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/Icons.js" as Icons

// The window's header: program icon, title and version.
ToolBar {
    id: bar
    property alias title: titleLabel.text
    property string version: ""

    Material.background: Colors.PRIMARY
    Material.foreground: Colors.HEADER_TEXT

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8
        Image {
            source: Icons.APP
            sourceSize.width: 24
            sourceSize.height: 24
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Label {
            id: titleLabel
            font.pixelSize: 18
            Layout.fillWidth: true
            elide: Label.ElideRight
        }
        Label {
            text: bar.version
            opacity: 0.8
        }
    }
}
