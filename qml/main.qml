import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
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

    // Read once: settings are not pushed, and the objects go before the window at exit.
    property string language: ""

    header: HeaderBar {
        title: Defines.TITLE_VIEWER
        version: database.getVersion()
        canOpenUpdates: !(stack.currentItem && (stack.currentItem.busy === true
                                                || stack.currentItem.objectName === "NAME_UPDATE"))
        onUpdatesClicked: {
            var component = Qt.createComponent("activity/StgsUpdateActivity.qml")
            if (component.status === Component.Ready)
                stack.push(component)
            else
                console.error(component.errorString())
        }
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

    Connections {
        target: dbUpdater
        function onUpdateSuccessfull() { showMessage(Strings.tr(Strings.STR_DB_UPDATED)) }
        function onUpdateError(str) { showMessage(Strings.tr(Strings.STR_DB_UPDATE_ERROR) + str) }
    }

    // The theme page applies a newly chosen style here.
    function applyTheme(style) {
        Material.theme = style === "dark" ? Material.Dark : Material.Light
    }

    Component.onCompleted: {
        applyTheme(iniASettings.getTheme())
        language = iniASettings.getLanguage()
        // Russian is the source language: nothing to load.
        if (language !== "ru")
            sysSettings.setTranslation(language)
        if (database.getConnectFlag())
            dbUpdater.check()
        else
            showMessage(Strings.tr(Strings.STR_DB_CONNECT_ERROR) + "\n" + database.getConnectError())
    }
}
