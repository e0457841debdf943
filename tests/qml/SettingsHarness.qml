import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15

// A window at the smallest size with a stack, as the root hosts the settings pages.
ApplicationWindow {
    id: window
    width: 960
    height: 640
    visible: true

    property alias stack: stack
    property string appliedTheme: ""

    function applyTheme(style) {
        appliedTheme = style
        Material.theme = style === "dark" ? Material.Dark : Material.Light
    }

    // Opens a settings page with its properties and waits until it stands.
    function open(file, props) {
        return stack.push("qrc:/activity/" + file, props || {}, StackView.Immediate)
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
    }
}
