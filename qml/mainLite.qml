import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "component"
import "functions/DefinesString.js" as Defines

// The USB edition: device scan, sensor settings and log, bridge settings.
ApplicationWindow {
    id: window
    objectName: "mainLite"
    title: Defines.TITLE_LITE
    width: 1100
    height: 720
    minimumWidth: 800
    minimumHeight: 560
    visible: true

    // Read once: settings are not pushed, and the objects go before the window at exit.
    property string language: ""

    header: HeaderBar {
        title: Defines.TITLE_LITE
        version: database.getVersion()
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
    }

    // Created on first use: a dialog costs start-up time.
    Loader {
        id: messageLoader
        objectName: "message"
        active: false
        anchors.centerIn: parent
        sourceComponent: MessagePopup {}
    }

    function showMessage(text) {
        messageLoader.active = true
        messageLoader.item.show(text)
    }

    Component.onCompleted: {
        Material.theme = iniASettings.getTheme() === "dark" ? Material.Dark : Material.Light
        language = iniASettings.getLanguage()
    }
}
