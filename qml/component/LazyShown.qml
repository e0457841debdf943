import QtQuick 2.15

// A part that the first screen does not show: made the first time it is shown,
// then kept, so that the start-up does not pay for it.
Loader {
    id: lazy
    property bool shown: false
    active: false
    visible: shown
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
