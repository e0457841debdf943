import QtQuick 2.15

// Stands in for the style's elevation shadow where Qt Quick draws without
// OpenGL and so cannot run the shadow's shaders: the control itself, over a
// plain shadow that grows with its elevation.
Item {
    id: effect
    property variant source
    property int elevation: 0
    property bool fullWidth: false
    property bool fullHeight: false
    readonly property Item sourceItem: source ? source.sourceItem : null
    readonly property real cornerRadius: sourceItem && sourceItem.radius ? sourceItem.radius : 0

    Rectangle {
        visible: effect.elevation > 0
        x: effect.fullWidth ? 0 : -1
        y: Math.min(effect.elevation, 6) / 2
        width: parent.width + (effect.fullWidth ? 0 : 2)
        height: parent.height + Math.min(effect.elevation, 6) / 2
        radius: effect.cornerRadius + 1
        color: Qt.rgba(0, 0, 0, 0.14)
    }
    // The copy of a control hidden when its look changed (a theme chosen on
    // another page) is not redrawn when it shows again: it is made anew then.
    Loader {
        id: copy
        anchors.fill: parent
        sourceComponent: ShaderEffectSource { sourceItem: effect.sourceItem }
    }
    onVisibleChanged: {
        if (visible) {
            copy.active = false
            copy.active = true
        }
    }
}
