import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Icons.js" as Icons

// The window's header: back button, program icon, title, current page,
// version and the way to the program's updates; in the full edition also the
// menu of the store side, the logged-in user's name and the exit.
ToolBar {
    id: bar
    property alias title: titleLabel.text
    property string pageTitle: ""
    property string version: ""
    property bool canGoBack: false
    property bool canOpenUpdates: false
    property bool canOpenMenu: false
    property string userName: ""
    property bool canLogOut: false
    signal backClicked()
    signal updatesClicked()
    signal menuClicked()
    signal logOutClicked()

    Material.background: Colors.PRIMARY
    Material.foreground: Colors.HEADER_TEXT

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 8
        LazyShown {
            shown: bar.canOpenMenu
            sourceComponent: ToolButton {
                objectName: "menuButton"
                text: "\u2630"
                font.pixelSize: 20
                onClicked: bar.menuClicked()
            }
        }
        LazyShown {
            shown: bar.canGoBack
            sourceComponent: ToolButton {
                objectName: "backButton"
                text: "\u2190"
                font.pixelSize: 22
                onClicked: bar.backClicked()
            }
        }
        Image {
            source: Icons.APP
            sourceSize.width: 24
            sourceSize.height: 24
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.leftMargin: bar.canGoBack ? 0 : 8
        }
        Label {
            id: titleLabel
            font.pixelSize: 18
            font.bold: true
        }
        Label {
            visible: bar.pageTitle !== ""
            text: "\u2014  " + bar.pageTitle
            font.pixelSize: 18
            opacity: 0.9
            Layout.fillWidth: true
            elide: Label.ElideRight
        }
        Item {
            visible: bar.pageTitle === ""
            Layout.fillWidth: true
        }
        LazyShown {
            shown: bar.userName !== ""
            Layout.maximumWidth: 220
            sourceComponent: Label {
                objectName: "userName"
                text: bar.userName
                textFormat: Text.PlainText
                elide: Label.ElideRight
            }
        }
        Label {
            text: bar.version
            opacity: 0.8
        }
        ToolButton {
            objectName: "updatesButton"
            visible: bar.canOpenUpdates
            text: Defines.tr(Defines.BTN_UPDATES)
            onClicked: bar.updatesClicked()
        }
        LazyShown {
            shown: bar.userName !== ""
            sourceComponent: ToolButton {
                objectName: "logOutButton"
                enabled: bar.canLogOut
                text: Defines.tr(Defines.BTN_LOG_OUT)
                onClicked: bar.logOutClicked()
            }
        }
    }
}
