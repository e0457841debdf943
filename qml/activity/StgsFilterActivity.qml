import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Settings.js" as Settings
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings

// Which sensors a user sees; no ticks means every sensor. Administrators save.
Page {
    id: page
    objectName: "NAME_FILTER"
    title: Defines.tr(Defines.NAME_FILTER)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool isAdmin: sysUser.adminRole()
    property var userIds: []
    property var userNames: []
    property var userLogins: []
    // The user whose filter is shown; 0 before one is picked.
    property int idUser: 0

    background: Rectangle { color: Colors.page(page.dark) }

    // The user list and the shown user's filter were read: what was not is neither shown nor saved.
    property bool usersRead: true
    property bool filterRead: true

    Component.onCompleted: {
        call.run(function() { sysUser.getSimpleListUsers() })
        usersRead = sysUser.getReadError() === ""
        if (!usersRead)
            readFailed(Strings.STR_READ_USERS)
    }

    function readFailed(what) {
        banner.show(Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(what)).arg(sysUser.getReadError()), "error")
    }

    function pick(index) {
        if (index < 0 || index >= userIds.length)
            return
        idUser = userIds[index]
        call.run(function() { sysUser.getListFilterSensors(page.idUser) })
        filterRead = sysUser.getReadError() === ""
        // What was said of the user shown before is not said of this one.
        if (!filterRead)
            readFailed(Strings.STR_READ_FILTER)
        else
            banner.show("")
    }

    function save() {
        if (!isAdmin || !filterRead)
            return
        if (idUser === 0) {
            banner.show(Strings.tr(Strings.STR_PICK_USER), "error")
            return
        }
        if (!sensorList.changed) {
            banner.show(Strings.tr(Strings.STR_NOTHING_CHANGED), "info")
            return
        }
        var ids = Settings.tickedIds(sensorList.ids, sensorList.ticks)
        // A filter takes the sensors outside it off the alert list: ask first.
        var dropped = Store.array(sysUser.alertsOutsideFilter(idUser, ids))
        // Saved without knowing what it drops, the filter would take alerts away unasked.
        if (sysUser.getReadError() !== "") {
            readFailed(Strings.STR_READ_ALERTS)
            return
        }
        if (dropped.length > 0) {
            dropDialog.ids = ids
            dropDialog.dropped = dropped
            dropDialog.text = Strings.tr(Strings.STR_FILTER_DROPS_ALERTS).arg(loginOf(idUser))
                                                                        .arg(namesOf(dropped))
            dropDialog.open()
            return
        }
        store(ids, [])
    }

    function loginOf(id) {
        return userLogins[userIds.indexOf(id)]
    }

    function namesOf(ids) {
        return Store.sensorNames(thbCardModel, ids, sensorList.entries())
    }

    // dropped: the alert-list sensors the filter leaves out, which the save takes off that list.
    function store(ids, dropped) {
        if (!sysUser.updateSensFilterUser(idUser, ids)) {
            banner.show(Strings.tr(sysUser.userExists(idUser) ? Strings.STR_SENSORS_SAVE_ERROR
                                                              : Strings.STR_USER_GONE), "error")
            return
        }
        sensorList.loadedTicks = sensorList.ticks.slice()
        var login = loginOf(idUser)
        syslog.sendReportMessage(ids.length === 0
                                 ? Strings.tr(Strings.LOG_FILTER_EMPTY).arg(login)
                                 : Strings.tr(Strings.LOG_FILTER).arg(login).arg(namesOf(ids)))
        if (dropped.length > 0) {
            syslog.sendReportMessage(Strings.tr(Strings.LOG_FILTER_ALERTS_DROPPED).arg(login).arg(namesOf(dropped)))
            banner.show(Strings.tr(Strings.STR_FILTER_ALERTS_DROPPED).arg(namesOf(dropped)), "ok")
        } else {
            banner.show(Strings.tr(Strings.STR_SENSORS_SAVED), "ok")
        }
    }

    ConfirmDialog {
        id: dropDialog
        objectName: "dropAlertsDialog"
        property var ids: []
        property var dropped: []
        acceptText: Defines.tr(Defines.BTN_SAVE)
        onAccepted: page.store(ids, dropped)
    }

    StoreCall { id: call }

    Connections {
        target: sysUser
        enabled: call.running
        function onGetSimpleListUsersComplete(vId, vData, vLogin) {
            page.userIds = vId
            page.userNames = vData
            page.userLogins = vLogin
        }
        function onGetListSensorsComplete(idSens, nameSens, uidSens, statSens) {
            sensorList.load(idSens, nameSens, uidSens, statSens)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16

            SectionCard {
                title: Defines.tr(Defines.LBL_FILTER_USER)
                Layout.preferredWidth: 320
                Layout.fillHeight: true
                ListView {
                    id: userList
                    objectName: "userList"
                    model: page.userIds.length
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: 320
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ItemDelegate {
                        objectName: "user" + index
                        width: ListView.view.width
                        highlighted: page.userIds[index] === page.idUser
                        onClicked: page.pick(index)
                        // A long name gives way, the login after it never does: two users of one
                        // name are told apart by it, and a cut name is shown whole under the pointer.
                        contentItem: RowLayout {
                            spacing: 8
                            Label {
                                objectName: "userName" + index
                                text: page.userNames[index]
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                                HoverHandler { id: nameHover }
                                ToolTip.visible: nameHover.hovered && truncated
                                ToolTip.text: text
                                ToolTip.delay: 300
                            }
                            Label {
                                objectName: "userLogin" + index
                                text: "(" + page.userLogins[index] + ")"
                                textFormat: Text.PlainText
                            }
                        }
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: userList.count === 0 && page.usersRead
                        text: Defines.tr(Defines.LBL_NO_USERS)
                        color: Colors.muted(page.dark)
                    }
                }
            }

            SectionCard {
                title: Defines.tr(Defines.CARD_VISIBLE_SENSORS)
                Layout.fillWidth: true
                Layout.fillHeight: true
                Label {
                    visible: page.idUser === 0 && page.usersRead
                    text: Strings.tr(Strings.STR_PICK_USER)
                    color: Colors.muted(page.dark)
                }
                Label {
                    objectName: "filterUnread"
                    visible: page.idUser !== 0 && !page.filterRead
                    text: Strings.tr(Strings.STR_NOT_READ)
                    color: Colors.error(page.dark)
                }
                // No tick is no filter at all, not an empty one.
                Label {
                    objectName: "noneTickedNote"
                    visible: page.idUser !== 0 && page.filterRead && sensorList.ids.length > 0
                             && sensorList.ticks.indexOf(true) < 0
                    text: Strings.tr(Strings.STR_FILTER_NONE_TICKED)
                    color: Colors.title(page.dark)
                    wrapMode: Label.Wrap
                    Layout.fillWidth: true
                }
                FoldScrollView {
                    id: scroll
                    visible: page.idUser !== 0 && page.filterRead
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: 320
                    SensorTickList {
                        id: sensorList
                        objectName: "sensorList"
                        width: scroll.availableWidth
                        editable: page.isAdmin
                    }
                }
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
                objectName: "saveButton"
                text: Defines.tr(Defines.BTN_SAVE)
                highlighted: true
                Material.accent: Colors.PRIMARY
                enabled: page.filterRead
                onClicked: page.save()
            }
        }
    }
}
