import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings

// The local user accounts; one opens on its own page.
Page {
    id: page
    objectName: "NAME_USERS"
    title: Defines.tr(Defines.NAME_USERS)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool isAdmin: sysUser.adminRole()
    // The six columns as the back end hands them: the fifth holds the role
    // texts, the sixth the telephones, whatever their names say.
    property var vId: []
    property var vFam: []
    property var vName: []
    property var vFatherName: []
    property var vPhone: []
    property var vRole: []
    // One entry per account, the columns in the order shown.
    property var rows: []
    readonly property var headers: [Defines.LBL_FAMILY, Defines.LBL_FIRST_NAME, Defines.LBL_PATRONYMIC,
                                    Defines.LBL_ROLE, Defines.LBL_PHONE]
    readonly property var widths: [0.22, 0.18, 0.22, 0.18, 0.2]

    background: Rectangle { color: Colors.page(page.dark) }

    // Asked again whenever the page shows, so that an account saved or deleted on its own page is seen.
    StackView.onActivated: refresh()

    function refresh() {
        call.run(function() { sysUser.getListUsers() })
        listRead = sysUser.getReadError() === ""
        if (!listRead) {
            rows = []
            banner.show(Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(Strings.STR_READ_USERS))
                        .arg(sysUser.getReadError()), "error")
        } else if (banner.kind === "error") {
            banner.show("")
        }
    }

    // The list was read: an unread one is not shown as a list without users.
    property bool listRead: true

    function openUser(id) {
        page.StackView.view.push(Qt.resolvedUrl("StgsUserActivity.qml"), { idUser: id })
    }

    StoreCall { id: call }

    Connections {
        target: sysUser
        enabled: call.running
        function onGetListUsersComplete(vId, vFam, vName, vFatherName, vPhone, vRole) {
            page.vId = vId
            page.vFam = vFam
            page.vName = vName
            page.vFatherName = vFatherName
            page.vPhone = vPhone
            page.vRole = vRole
            var rows = []
            for (var i = 0; i < vId.length; ++i)
                rows.push({ id: vId[i], cells: [vFam[i], vName[i], vFatherName[i], vPhone[i], vRole[i]] })
            page.rows = rows
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        Row {
            Layout.fillWidth: true
            leftPadding: 12
            Repeater {
                model: page.headers
                delegate: Label {
                    width: (page.width - 64) * page.widths[index]
                    text: Defines.tr(modelData)
                    font.bold: true
                    color: Colors.muted(page.dark)
                }
            }
        }

        ListView {
            id: userList
            objectName: "userList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                objectName: "user" + index
                width: userList.width
                onClicked: page.openUser(modelData.id)
                contentItem: Row {
                    Repeater {
                        model: modelData.cells
                        delegate: Label {
                            width: (page.width - 64) * page.widths[index]
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                        }
                    }
                }
                background: Rectangle { color: index % 2 ? Colors.rowAlt(page.dark) : Colors.card(page.dark) }
            }
            Label {
                anchors.centerIn: parent
                visible: userList.count === 0 && page.listRead
                text: Defines.tr(Defines.LBL_NO_USERS)
                color: Colors.muted(page.dark)
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        visible: page.isAdmin
        background: Rectangle { color: Colors.card(page.dark) }
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                objectName: "addButton"
                text: Defines.tr(Defines.BTN_ADD_USER)
                highlighted: true
                Material.accent: Colors.PRIMARY
                onClicked: page.openUser(0)
            }
        }
    }
}
