import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// The excursions of the series, each with the mark of its corrective-action comment.
Rectangle {
    id: list
    // {id, name, param, exit, entry, commented}
    property var items: []
    // Several sensors: each row names its sensor.
    property bool withName: false
    // The excursions could not be read: "none" would be untrue.
    property bool unread: false
    // Their comments could not be read: neither "none" nor a dialog to write over them.
    property bool commentsUnread: false
    readonly property int count: items.length
    readonly property bool dark: Material.theme === Material.Dark
    signal commentRequested(int index)

    color: Colors.card(dark)
    radius: 6
    border.color: Colors.border(dark)

    // Each column leaves room after its heading; the times fit well within.
    readonly property var widths: withName ? [200, 154, 168, 126, 110] : [140, 170, 180, 140, 110]
    // The parameter (with its sensor's name) takes what the other columns and
    // the comment button leave; what still does not fit wraps.
    readonly property int paramWidth: Math.max(widths[0], width - 2 - 16 - widths[1] - widths[2] - widths[3]
                                               - widths[4] - buttonSizer.implicitWidth - 16)

    Button {
        id: buttonSizer
        visible: false
        text: Defines.tr(Defines.BTN_COMMENT)
        flat: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            height: 40
            radius: 6
            color: Colors.rowAlt(list.dark)
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16
                Repeater {
                    model: [Defines.tr(Defines.COL_PARAM), Defines.tr(Defines.COL_EXIT), Defines.tr(Defines.COL_ENTRY),
                            Defines.tr(Defines.COL_DURATION), Defines.tr(Defines.COL_COMMENT)]
                    Label {
                        width: index === 0 ? list.paramWidth : list.widths[index]
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        font.bold: true
                        color: Colors.muted(list.dark)
                    }
                }
            }
        }

        ListView {
            id: view
            objectName: "excursionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: list.items.length
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                readonly property var item: list.items[index]
                width: view.width
                height: Math.max(44, param.implicitHeight + 12)
                color: index % 2 ? Colors.rowAlt(list.dark) : "transparent"
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    Label {
                        id: param
                        objectName: "param" + index
                        width: list.paramWidth
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: (list.withName ? item.name + " \u2014 " : "") + Usb.paramName(item.param)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        // A wrapped name keeps clear of the date beside it.
                        rightPadding: 10
                        color: Colors.error(list.dark)
                    }
                    Label {
                        width: list.widths[1]
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: item.exit
                        color: Colors.text(list.dark)
                    }
                    Label {
                        width: list.widths[2]
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: item.entry !== "" ? item.entry : "\u2014"
                        color: Colors.text(list.dark)
                    }
                    Label {
                        objectName: "duration" + index
                        width: list.widths[3]
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: item.entry !== "" ? Usb.durationText(item.exit, item.entry)
                                                : Strings.tr(Strings.STR_EXCURSION_OPEN)
                        color: Colors.text(list.dark)
                    }
                    Label {
                        width: list.widths[4]
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        objectName: "commented" + index
                        text: list.commentsUnread ? "\u2014"
                              : item.commented ? Defines.tr(Defines.LBL_HAS_COMMENT) : Defines.tr(Defines.LBL_NO_COMMENT)
                        color: item.commented && !list.commentsUnread ? Colors.success(list.dark) : Colors.muted(list.dark)
                    }
                    Button {
                        objectName: "commentButton" + index
                        anchors.verticalCenter: parent.verticalCenter
                        text: Defines.tr(Defines.BTN_COMMENT)
                        flat: true
                        enabled: !list.commentsUnread
                        Material.foreground: Colors.title(list.dark)
                        onClicked: list.commentRequested(index)
                    }
                }
            }
        }

    }

    Label {
        objectName: "noExcursions"
        anchors.centerIn: parent
        visible: list.items.length === 0 && !list.unread
        text: Strings.tr(Strings.STR_EXCURSIONS_NONE)
        color: Colors.muted(list.dark)
        font.pixelSize: 15
    }
}
