import QtQuick 2.15

// Lies over part of a page and turns the wheel there into scrolling of the
// page's view, so that a small window reaches the whole page by the wheel.
// What lies under keeps the wheel while passes(wheel) says so: a list that can
// still scroll that way, or a chart asked to zoom with Ctrl held.
MouseArea {
    id: area
    property Flickable view: null
    property var passes: function(wheel) { return false }
    // Pixels per notch of a common mouse wheel.
    property real step: 60

    acceptedButtons: Qt.NoButton

    onWheel: {
        var room = view ? view.contentHeight - view.height : 0
        if (passes(wheel) || room <= 0) {
            wheel.accepted = false
            return
        }
        var dy = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 120 * step
        view.contentY = Math.max(0, Math.min(room, view.contentY - dy))
    }
}
