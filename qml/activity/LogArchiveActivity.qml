import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
// Not QtQuick.Dialogs: its file dialog ignores the folder it is told to open in.
import Qt.labs.platform 1.1 as Dialogs
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// The event log of a period, of everybody or of one user; managers comment
// entries; the change-log report covers the same period and user.
Page {
    id: page
    objectName: "NAME_LOG_ARCHIVE"
    title: Defines.tr(Defines.NAME_LOG_ARCHIVE)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false
    readonly property bool mayComment: sysUser.managerRole()

    // [{text, login}], "Все пользователи" with an empty login first.
    property var users: []
    property string login: ""
    // [{id, date, user, text, comment}], newest first.
    property var entries: []
    property alias fromText: fromField.text
    property alias toText: toField.text

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: {
        lastDays(7)
        if (call.run(function() { sysUser.getSimpleListUsers(true) }) !== StoreCall.Outcome.Done) {
            banner.show(Strings.tr(Strings.STR_ARCHIVE_READ_ERR), "error")
            return
        }
        // The log is listed all the same, of every user; the choice of one is not offered as if there were none.
        if (sysUser.getReadError() !== "")
            usersFailure = Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(Strings.STR_READ_USERS))
                                                              .arg(sysUser.getReadError())
        query()
    }

    // Why the user list could not be read, said while the page shows.
    property string usersFailure: ""

    // The days up to the end of today.
    function lastDays(days) {
        var now = new Date()
        var from = new Date(now.getFullYear(), now.getMonth(), now.getDate() - days + 1, 0, 0)
        fromField.text = Qt.formatDateTime(from, Defines.PERIOD_FORMAT)
        toField.text = Qt.formatDateTime(new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 59),
                                         Defines.PERIOD_FORMAT)
    }

    function pickUser(index) {
        if (index < 0 || index >= users.length)
            return
        login = users[index].login
        query()
    }

    // keepMessage: the caller's own message stays on the banner.
    function query(keepMessage) {
        var problem = Usb.checkPeriod(fromField.text, toField.text)
        if (problem !== "") {
            banner.show(problem, "error")
            return false
        }
        var who = login, from = fromField.text, to = toField.text
        listFailure = ""
        if (call.run(function() { syslog.getList(who, from, to) }) !== StoreCall.Outcome.Done) {
            banner.show(Strings.tr(Strings.STR_ARCHIVE_READ_ERR), "error")
            return false
        }
        // The entries of another period or user are not shown under these.
        if (listFailure !== "") {
            entries = []
            banner.show(Strings.tr(Strings.STR_ARCHIVE_READ_ERR) + " " + listFailure, "error")
            return false
        }
        var empty = entries.length === 0 ? Strings.tr(Strings.STR_ARCHIVE_EMPTY) : ""
        if (usersFailure !== "" && !keepMessage)
            banner.show((usersFailure + " " + empty).trim(), "error")
        else if (empty !== "")
            banner.show(empty, "info")
        else if (!keepMessage)
            banner.show("", "info")
        return true
    }

    function saveComment(id, text) {
        if (!mayComment)
            return false
        var outcome = call.run(function() { return syslog.saveComment(id, text) })
        if (outcome === StoreCall.Outcome.Busy)
            return false
        if (outcome !== StoreCall.Outcome.Done || call.value !== true) {
            commentDialog.error = Strings.tr(Strings.STR_ARCHIVE_COMMENT_ERR)
            banner.show(Strings.tr(Strings.STR_ARCHIVE_COMMENT_ERR), "error")
            return false
        }
        commentDialog.close()
        banner.show(Strings.tr(Strings.STR_COMMENT_SAVED), "ok")
        // The list is read again: the entry at its top stays there, so the user does not lose the place.
        var top = list.indexAt(1, list.contentY + 1)
        var offset = top >= 0 ? list.contentY - list.itemAtIndex(top).y : 0
        query(true)
        if (top >= 0 && top < list.count) {
            list.positionViewAtIndex(top, ListView.Beginning)
            list.contentY += offset
        }
        return true
    }

    // The change-log report of the period and user shown, into the file url;
    // the report service answers once the file is complete.
    function writeReport(url) {
        // One report at a time, whichever page asked for it.
        if (report.reportBusy || url === "")
            return false
        refusal = ""
        // A period the list refused would make an empty report.
        var problem = Usb.checkPeriod(fromField.text, toField.text)
        if (problem !== "") {
            banner.show(problem, "error")
            return false
        }
        var who = login, from = fromField.text, to = toField.text
        // The organisation the report reads itself; the responsible person is read here.
        var person = sysSettings.getMainUser()
        if (sysSettings.getReadError() !== "") {
            banner.show(Strings.tr(Strings.STR_REPORT_ERROR) + " " + Store.readFailures(Strings.tr(Strings.STR_READ_FAILED),
                        [{ what: Strings.tr(Strings.STR_READ_PERSON), reason: sysSettings.getReadError() }]), "error")
            return false
        }
        // Shown first: a refusal can come back before start() returns.
        banner.busy = true
        banner.show(Strings.tr(Strings.STR_REPORT_WRITING), "info")
        var started = reportCall.start(report, "reportComplete", function() {
            report.createPdfTrailReport(url, from, to, who, person, sysUser.name)
        }, "reportProgress")
        if (!started)
            banner.busy = false
        return started
    }

    // answer: the service's (ok, path, message).
    function reportEnded(outcome, answer) {
        banner.busy = false
        if (outcome === StoreCall.Outcome.Done)
            banner.show(answer[2], answer[0] ? "ok" : "error")
        else
            banner.show(refusal !== "" ? refusal : Strings.tr(Strings.STR_REPORT_ERROR), "error")
    }

    StoreCall { id: call }

    // Why the report service would not start the report just asked for.
    property string refusal: ""

    // A refused report never completes: the wait ends here instead.
    Connections {
        target: report
        enabled: reportCall.running
        function onReportRefused(message) {
            page.refusal = message
            reportCall.end(StoreCall.Outcome.Failed, [])
        }
    }

    StoreCall {
        id: reportCall
        objectName: "reportCall"
        // A long period takes a while to write.
        silenceLimit: 600000
        onFinished: page.reportEnded(outcome, answer)
        // How far the layout has come, as a long change log takes seconds.
        onProgressChanged: {
            if (running && progress >= 0)
                banner.show(Strings.tr(Strings.STR_REPORT_WRITING_SHARE).arg(progress), "info")
        }
    }

    Connections {
        target: sysUser
        enabled: call.running
        function onGetSimpleListUsersComplete(vId, vData, vLogin) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                list.push({ text: vData[i], login: vLogin[i] })
            page.users = list
        }
    }

    // Why the last read of the log failed; empty after a good one.
    property string listFailure: ""

    Connections {
        target: syslog
        enabled: call.running
        function onGetListFailed(reason) { page.listFailure = reason }
        function onGetListComplete(vId, vDate, vUser, vLog, vComment) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                list.push({ id: vId[i], date: vDate[i], user: vUser[i], text: vLog[i], comment: vComment[i] })
            page.entries = list
        }
    }

    CommentDialog {
        id: commentDialog
        objectName: "commentDialog"
        property double logId: 0
        maxLength: 400
        title: Defines.tr(Defines.BTN_COMMENT)
        onSave: page.saveComment(logId, text)
    }

    Loader {
        id: reportChooser
        active: false
        sourceComponent: Dialogs.FileDialog {
            title: Defines.tr(Defines.BTN_TRAIL_REPORT)
            nameFilters: [Defines.PDF_FILTER]
            fileMode: Dialogs.FileDialog.SaveFile
            folder: Dialogs.StandardPaths.writableLocation(Dialogs.StandardPaths.DocumentsLocation)
            Component.onCompleted: open()
            onAccepted: {
                var url = file.toString()
                reportChooser.active = false
                page.writeReport(url)
            }
            onRejected: reportChooser.active = false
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

        SectionCard {
            Layout.fillWidth: true
            padding: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    spacing: 0
                    Label {
                        text: Defines.tr(Defines.LBL_USER)
                        color: Colors.muted(page.dark)
                        font.pixelSize: 12
                    }
                    ComboBox {
                        id: userBox
                        objectName: "userBox"
                        model: page.users
                        textRole: "text"
                        Layout.preferredWidth: 240
                        onActivated: page.pickUser(index)
                        delegate: ItemDelegate {
                            width: userBox.width
                            highlighted: userBox.highlightedIndex === index
                            contentItem: Label {
                                text: modelData.text
                                textFormat: Text.PlainText
                                elide: Label.ElideRight
                            }
                        }
                    }
                }
                LabeledField {
                    id: fromField
                    objectName: "fromField"
                    caption: Defines.tr(Defines.LBL_FROM)
                    inputMask: "99.99.9999 99:99"
                    Layout.fillWidth: false
                    Layout.preferredWidth: 150
                    field.onEditingFinished: page.query()
                }
                LabeledField {
                    id: toField
                    objectName: "toField"
                    caption: Defines.tr(Defines.LBL_TO)
                    inputMask: "99.99.9999 99:99"
                    Layout.fillWidth: false
                    Layout.preferredWidth: 150
                    field.onEditingFinished: page.query()
                }
                Row {
                    Layout.alignment: Qt.AlignBottom
                    Repeater {
                        model: [[Defines.BTN_DAY, 1], [Defines.BTN_WEEK, 7], [Defines.BTN_MONTH, 30]]
                        Button {
                            objectName: "shortcut_" + modelData[1]
                            text: Defines.tr(modelData[0])
                            flat: true
                            onClicked: {
                                page.lastDays(modelData[1])
                                page.query()
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }

        // A card whose list takes the height left on the page.
        Pane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 8
            background: Rectangle {
                color: Colors.card(page.dark)
                radius: 6
                border.color: Colors.border(page.dark)
            }
            ColumnLayout {
                anchors.fill: parent
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [[Defines.COL_TIME, 130], [Defines.LBL_USER, 180], [Defines.COL_EVENT, -1],
                                [Defines.COL_COMMENT, 220]]
                        Label {
                            text: Defines.tr(modelData[0])
                            font.bold: true
                            Layout.preferredWidth: modelData[1] > 0 ? modelData[1] : -1
                            Layout.fillWidth: modelData[1] < 0
                        }
                    }
                    Item { Layout.preferredWidth: 40 }
                }
                ListView {
                    id: list
                    objectName: "entryList"
                    model: page.entries
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 200
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        width: ListView.view.width
                        height: row.implicitHeight + 8
                        color: index % 2 ? Colors.rowAlt(page.dark) : "transparent"
                        RowLayout {
                            id: row
                            anchors.fill: parent
                            anchors.margins: 4
                            spacing: 8
                            // Every text here comes from users: never read as markup.
                            Label { text: modelData.date; textFormat: Text.PlainText; Layout.preferredWidth: 130 }
                            Label {
                                text: modelData.user
                                textFormat: Text.PlainText
                                elide: Label.ElideRight
                                Layout.preferredWidth: 180
                            }
                            Label {
                                objectName: "entryText"
                                text: modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Label.Wrap
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "entryComment"
                                text: modelData.comment
                                textFormat: Text.PlainText
                                wrapMode: Label.Wrap
                                Layout.preferredWidth: 220
                            }
                            ToolButton {
                                objectName: "commentButton"
                                text: "\u270E"
                                visible: page.mayComment
                                Layout.preferredWidth: 40
                                onClicked: {
                                    commentDialog.logId = modelData.id
                                    commentDialog.info = modelData.date + "  " + modelData.text
                                    commentDialog.text = modelData.comment
                                    commentDialog.open()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        background: Rectangle { color: Colors.card(page.dark) }
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reportButton"
                text: Defines.tr(Defines.BTN_TRAIL_REPORT)
                highlighted: true
                Material.accent: Colors.PRIMARY
                enabled: !reportCall.running && !report.reportBusy
                onClicked: reportChooser.active = true
            }
        }
    }
}
