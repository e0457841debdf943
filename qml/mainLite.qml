import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "activity"
import "component"
import "functions/Colors.js" as Colors
import "functions/DefinesString.js" as Defines

// The USB edition: device scan, sensor settings and log, bridge settings.
ApplicationWindow {
    id: window
    objectName: "mainLite"
    title: Defines.TITLE_LITE
    width: 1200
    height: 800
    minimumWidth: 960
    minimumHeight: 640
    visible: true

    // Read once: settings are not pushed, and the objects go before the window at exit.
    property string language: ""

    Material.primary: Colors.PRIMARY
    Material.accent: Colors.accent(Material.theme === Material.Dark)

    header: HeaderBar {
        title: Defines.TITLE_LITE
        pageTitle: stack.currentItem ? stack.currentItem.title : ""
        version: database.getVersion()
        // A device job must end before its screen goes.
        canGoBack: stack.depth > 1 && !(stack.currentItem && stack.currentItem.busy === true)
        showBack: stack.depth > 1
        showUpdates: true
        canOpenUpdates: !(stack.currentItem && (stack.currentItem.busy === true
                                                || stack.currentItem.objectName === "NAME_UPDATE"))
        onBackClicked: window.goBack()
        onUpdatesClicked: window.openUpdates()
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: scanPage
    }

    UsbScanActivity {
        id: scanPage
        onOpenSensor: window.openSensor(idn)
        onOpenBridge: window.openBridge(idn)
    }

    // Device screens are compiled when first opened, not at start-up.
    function pushPage(file, idn, properties) {
        var component = Qt.createComponent(file)
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return null
        }
        var shown = properties || {}
        shown.idn = idn
        var page = stack.push(component, shown)
        if (page.openLog)
            page.openLog.connect(window.openLogOf)
        page.leave.connect(window.goHome)
        return page
    }

    function openSensor(idn) {
        pushPage("activity/UsbSensorActivity.qml", idn)
    }

    function openBridge(idn) {
        pushPage("activity/UsbBridgeActivity.qml", idn)
    }

    function openLog(idn) {
        openLogOf(idn, "")
    }

    // The log of the sensor shown (uid): another one plugged in its place is not taken unsaid.
    function openLogOf(idn, uid) {
        pushPage("activity/UsbLogActivity.qml", idn, { uid: uid })
    }

    function openUpdates() {
        var component = Qt.createComponent("activity/StgsUpdateActivity.qml")
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return
        }
        stack.push(component)
    }

    function goBack() {
        if (stack.depth > 1)
            stack.pop()
    }

    function goHome() {
        stack.pop(null)
    }

    // Compiled and created on first use: a dialog costs start-up time.
    Loader {
        id: messageLoader
        objectName: "message"
        active: false
        anchors.centerIn: parent
        source: "component/MessagePopup.qml"
    }

    function showMessage(text) {
        messageLoader.active = true
        messageLoader.item.show(text)
    }

    // The database opens after the first frame; a failure is told once, when it is known.
    property bool databaseTold: false

    function tellDatabase() {
        databaseTold = true
        if (!database.getConnectFlag())
            showMessage(database.getConnectError())
    }

    Connections {
        target: database
        enabled: !window.databaseTold
        function onConnectChecked() { window.tellDatabase() }
    }

    Component.onCompleted: {
        Material.theme = iniASettings.getTheme() === "dark" ? Material.Dark : Material.Light
        language = iniASettings.getLanguage()
        // Russian is the source language: nothing to load.
        if (language !== "ru")
            sysSettings.setTranslation(language)
        if (database.getConnectChecked())
            tellDatabase()
    }
}
