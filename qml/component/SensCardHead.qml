import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// The sensor list's header: check all, and the two model-line filters. Each box
// shows the ticks of the sensors it stands for: all, some, or none (a hidden
// line none).
Rectangle {
    id: head
    property int allState: Qt.Unchecked
    property int zrx1State: Qt.Checked
    property int zrx2State: Qt.Checked
    property bool zrx1: true
    property bool zrx2: true
    readonly property bool dark: Material.theme === Material.Dark

    // Only by the user's hand, not when the page sets the box from the list.
    signal checkAll(bool state)
    signal filterChanged(bool zrx1, bool zrx2)
    // A shown line's box ticked by hand while some of its sensors are not.
    signal checkLine(int line)

    // A click ticks a box that is not fully ticked and unticks one that is;
    // then the box follows the list again. (A tristate box with its own next
    // state reports the click, not a toggle.)
    function clicked(box, state, act) {
        var on = box.checkState === Qt.Checked
        box.checkState = Qt.binding(function() { return head[state] })
        act(on)
    }

    implicitHeight: row.implicitHeight + 8
    color: Colors.card(dark)
    radius: 6
    border.color: Colors.border(dark)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0
        CheckBox {
            id: allBox
            objectName: "checkAll"
            text: Defines.tr(Defines.LBL_ALL_SENSORS)
            tristate: true
            checkState: head.allState
            nextCheckState: function() { return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked }
            onClicked: head.clicked(allBox, "allState", function(on) { head.checkAll(on) })
        }
        Item { Layout.fillWidth: true }
        CheckBox {
            id: zrx1Box
            objectName: "filterZrx1"
            text: Defines.LBL_LINE_ZRX1
            tristate: true
            checkState: head.zrx1State
            nextCheckState: function() { return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked }
            onClicked: head.clicked(zrx1Box, "zrx1State", function(on) {
                if (on && head.zrx1)
                    head.checkLine(1)
                else
                    head.filterChanged(on, head.zrx2)
            })
        }
        CheckBox {
            id: zrx2Box
            objectName: "filterZrx2"
            text: Defines.LBL_LINE_ZRX2
            tristate: true
            checkState: head.zrx2State
            nextCheckState: function() { return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked }
            onClicked: head.clicked(zrx2Box, "zrx2State", function(on) {
                if (on && head.zrx2)
                    head.checkLine(2)
                else
                    head.filterChanged(head.zrx1, on)
            })
        }
    }
}
