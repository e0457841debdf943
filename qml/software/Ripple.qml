import QtQuick 2.15

// Stands in for the style's press and hover effect where Qt Quick draws
// without OpenGL: that renderer draws the style's ripple away from its
// control, over other parts of the page, and leaves it there after the
// control has gone. A plain tint of the control instead, round where the
// style's effect is round.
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
        // Unclipped, the style draws a disc around the control's middle.
        readonly property real side: ripple.clip ? 0 : 2 * Math.max(ripple.width, ripple.height)
        x: ripple.clip ? 0 : (ripple.width - side) / 2
        y: ripple.clip ? 0 : (ripple.height - side) / 2
        width: ripple.clip ? ripple.width : side
        height: ripple.clip ? ripple.height : side
        radius: ripple.clip ? ripple.clipRadius : side / 2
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
