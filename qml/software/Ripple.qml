import QtQuick 2.15

// Stands in for the style's press and hover effect where Qt Quick draws
// without OpenGL: that renderer draws the style's ripple away from its
// control, over other parts of the page, and leaves it there after the
// control has gone. A plain tint inside the effect's own bounds instead: a
// disc where the effect is square (round controls, check marks), the
// control's rounded shape otherwise, never beyond the control.
Item {
    id: ripple
    objectName: "softwareRipple"
    property color color: "transparent"
    property real clipRadius: 0
    property bool pressed: false
    property bool active: false
    property Item anchor: null

    Rectangle {
        objectName: "rippleTint"
        readonly property bool round: !ripple.clip && Math.abs(ripple.width - ripple.height) < 1
        anchors.fill: parent
        radius: round ? Math.min(ripple.width, ripple.height) / 2 : ripple.clipRadius
        color: ripple.color
        visible: ripple.active || ripple.pressed
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: ripple.color
            visible: ripple.pressed
        }
    }
}
