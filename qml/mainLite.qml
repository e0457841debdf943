import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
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

    Material.theme: iniASettings.getTheme() === "dark" ? Material.Dark : Material.Light
    property string language: iniASettings.getLanguage()

    header: HeaderBar {
        title: Defines.TITLE_LITE
        version: database.getVersion()
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
    }

    MessagePopup {
        id: message
    }
}
