import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// The settings menu of the store side; each entry is offered to the roles
// that may use its page.
Page {
    id: page
    objectName: "NAME_SETTINGS"
    title: Defines.tr(Defines.NAME_SETTINGS)

    readonly property bool dark: Material.theme === Material.Dark
    // Roles do not change while the page lives: read once.
    readonly property bool isAdmin: sysUser.adminRole()
    readonly property bool isManager: sysUser.managerRole()
    // Read once, like the roles; the built-in administrator (id 0) has no account of its own to edit.
    property int ownId: 0
    readonly property bool hasOwnAccount: ownId > 1

    // Entries in menu order: page file, title key, whether this user gets it.
    readonly property var entries: [
        { file: "StgsThemeActivity.qml", title: Defines.NAME_THEME, shown: true },
        { file: "StgsSystemActivity.qml", title: Defines.NAME_SYSTEM, shown: true },
        { file: "StgsOrganizationActivity.qml", title: Defines.NAME_ORGANIZATION, shown: isAdmin },
        { file: "StgsRadioActivity.qml", title: Defines.NAME_RADIO, shown: isAdmin },
        { file: "StgsGsmActivity.qml", title: Defines.NAME_GSM, shown: isAdmin },
        { file: "StgsUsersActivity.qml", title: Defines.NAME_USERS, shown: isAdmin },
        { file: "StgsUserActivity.qml", title: Defines.NAME_OWN_ACCOUNT, shown: hasOwnAccount,
          props: { idUser: ownId } },
        { file: "StgsFilterActivity.qml", title: Defines.NAME_FILTER, shown: isAdmin || isManager },
        { file: "StgsUpdateActivity.qml", title: Defines.NAME_UPDATE, shown: true }
    ]

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: ownId = sysUser.id

    function open(file, props) {
        return page.StackView.view.push(Qt.resolvedUrl(file), props || {})
    }

    // The user's own account, for a forced password change; null without one.
    function openOwnAccount() {
        return hasOwnAccount ? open("StgsUserActivity.qml", { idUser: ownId }) : null
    }

    FoldScrollView {
        id: scroll
        anchors.fill: parent
        anchors.margins: 20

        GridLayout {
            id: grid
            width: scroll.availableWidth
            columns: Math.max(1, Math.floor(width / 300))
            columnSpacing: 16
            rowSpacing: 16

            Repeater {
                model: page.entries.filter(function(e) { return e.shown })
                delegate: Button {
                    objectName: "entry_" + modelData.file.replace(".qml", "")
                    text: Defines.tr(modelData.title)
                    font.pixelSize: 16
                    // Columns of one width, whatever the texts.
                    Layout.preferredWidth: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                    Layout.preferredHeight: 72
                    onClicked: page.open(modelData.file, modelData.props)
                }
            }
        }
    }
}
