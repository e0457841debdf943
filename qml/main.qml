import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "component"
import "functions/DefinesString.js" as Defines
import "functions/Strings.js" as Strings

// The full edition: store side and transport side.
ApplicationWindow {
    id: window
    objectName: "mainViewer"
    title: Defines.TITLE_VIEWER
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    visible: true

    Material.theme: iniASettings.getTheme() === "dark" ? Material.Dark : Material.Light
    property string language: iniASettings.getLanguage()

    header: HeaderBar {
        title: Defines.TITLE_VIEWER
        version: database.getVersion()
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
    }

    MessagePopup {
        id: message
        objectName: "message"
    }

    Connections {
        target: dbUpdater
        function onUpdateSuccessfull() { message.show(Strings.STR_DB_UPDATED) }
        function onUpdateError(str) { message.show(Strings.STR_DB_UPDATE_ERROR + str) }
    }

    Component.onCompleted: {
        if (database.getConnectFlag())
            dbUpdater.check()
        else
            message.show(Strings.STR_DB_CONNECT_ERROR)
    }
}
