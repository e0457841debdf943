import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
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
    // Shown while there is a page to go back to, greyed out while it cannot be left.
    property bool showBack: canGoBack
    // Kept in place and greyed out while it cannot be used, so the version beside it stays put.
    property bool showUpdates: false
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

    // Rows rather than a layout: the first screen then needs no layout module.
    // Each part is centred on whole pixels, as a layout places it; the page
    // title takes what the two rows leave.
    Item {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        implicitHeight: Math.max(leading.implicitHeight, trailing.implicitHeight)

        Row {
            id: leading
            height: parent.height
            spacing: 8
            LazyShown {
                y: Math.round((parent.height - height) / 2)
                shown: bar.canOpenMenu
                sourceComponent: ToolButton {
                    objectName: "menuButton"
                    text: "\u2630"
                    font.pixelSize: 20
                    onClicked: bar.menuClicked()
                }
            }
            LazyShown {
                y: Math.round((parent.height - height) / 2)
                shown: bar.showBack
                sourceComponent: ToolButton {
                    objectName: "backButton"
                    enabled: bar.canGoBack
                    text: "\u2190"
                    font.pixelSize: 22
                    onClicked: bar.backClicked()
                }
            }
            // Kept off the window's edge unless the back button is there.
            Image {
                y: Math.round((parent.height - height) / 2)
                source: Icons.APP
                sourceSize.width: 24
                sourceSize.height: 24
                width: 24 + (bar.showBack ? 0 : 8)
                height: 24
                fillMode: Image.Pad
                horizontalAlignment: Image.AlignRight
            }
            Label {
                id: titleLabel
                y: Math.round((parent.height - height) / 2)
                font.pixelSize: 18
                font.bold: true
            }
            Label {
                objectName: "pageTitle"
                y: Math.round((parent.height - height) / 2)
                visible: bar.pageTitle !== ""
                width: Math.max(0, trailing.x - leading.x - x - leading.spacing)
                text: "\u2014  " + bar.pageTitle
                // A page may be named by a user or the server: never read as markup.
                textFormat: Text.PlainText
                font.pixelSize: 18
                opacity: 0.9
                elide: Label.ElideRight
            }
        }

        Row {
            id: trailing
            anchors.right: parent.right
            height: parent.height
            spacing: 8
            LazyShown {
                y: Math.round((parent.height - height) / 2)
                shown: bar.userName !== ""
                sourceComponent: Label {
                    objectName: "userName"
                    // A long name is cut, not the buttons beside it.
                    width: Math.min(implicitWidth, 220)
                    text: bar.userName
                    textFormat: Text.PlainText
                    elide: Label.ElideRight
                }
            }
            Label {
                y: Math.round((parent.height - height) / 2)
                text: bar.version
                opacity: 0.8
            }
            ToolButton {
                y: Math.round((parent.height - height) / 2)
                objectName: "updatesButton"
                visible: bar.showUpdates
                enabled: bar.canOpenUpdates
                text: Defines.tr(Defines.BTN_UPDATES)
                onClicked: bar.updatesClicked()
            }
            LazyShown {
                y: Math.round((parent.height - height) / 2)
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
}
