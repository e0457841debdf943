import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines

// The sensor list's header: check all, and the two model-line filters.
Rectangle {
    id: head
    property alias allChecked: allBox.checked
    property bool zrx1: true
    property bool zrx2: true
    readonly property bool dark: Material.theme === Material.Dark

    // Only by the user's hand, not when the page sets the box from the list.
    signal checkAll(bool state)
    signal filterChanged(bool zrx1, bool zrx2)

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
            onToggled: head.checkAll(checked)
        }
        Item { Layout.fillWidth: true }
        CheckBox {
            objectName: "filterZrx1"
            text: Defines.LBL_LINE_ZRX1
            checked: head.zrx1
            onToggled: head.filterChanged(checked, head.zrx2)
        }
        CheckBox {
            objectName: "filterZrx2"
            text: Defines.LBL_LINE_ZRX2
            checked: head.zrx2
            onToggled: head.filterChanged(head.zrx1, checked)
        }
    }
}
