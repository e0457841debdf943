import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "activity"
import "component"
import "functions/Colors.js" as Colors
import "functions/DefinesString.js" as Defines
import "functions/Strings.js" as Strings

// The full edition. The store side opens behind its local log-in; the
// transport side, from the menu, behind its own log-in on the transport server.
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
    // The store side's user is in: the menu and the exit are offered.
    property bool storeEntered: false
    // The user's display name, read at log-in (it has no change signal).
    property string userName: ""
    // A page may say what holds the window apart from its being busy (the main page: only its drawing);
    // a page whose late answer reaches nobody (a transport page) may be left while it waits.
    readonly property bool pageBusy: stack.currentItem !== null
                                     && (stack.currentItem.holdsWindow !== undefined ? stack.currentItem.holdsWindow === true
                                                                                     : stack.currentItem.busy === true
                                                                                       && stack.currentItem.leavableWhileBusy !== true)
    // A password that must change holds the user on their own account page: log-out is the only other way.
    readonly property bool passwordDue: stack.currentItem !== null && stack.currentItem.passwordDue === true
    // The database opens after the first frame; it is checked once, when it is open.
    property bool databaseChecked: false

    Material.primary: Colors.PRIMARY
    Material.accent: Colors.accent(Material.theme === Material.Dark)

    // The store side's pages, as the menu offers them.
    readonly property var storeMenu: [
        { text: Defines.MENU_CHARTS, file: "activity/ChartActivity.qml" },
        { text: Defines.MENU_ROOMS, file: "activity/RoomListActivity.qml" },
        { text: Defines.MENU_LOG, file: "activity/LogArchiveActivity.qml" },
        { text: Defines.MENU_UDP, file: "activity/UdpMessageActivity.qml" },
        { text: Defines.MENU_USB, file: "activity/UsbScanActivity.qml" },
        { text: Defines.MENU_SETTINGS, file: "activity/SettingsActivity.qml" },
        // The transport side, behind its own log-in on the transport server.
        { text: Defines.MENU_TRANSPORT, file: "tr_activity/PageAuthTransport.qml" }
    ]

    header: HeaderBar {
        title: Defines.TITLE_VIEWER
        pageTitle: stack.currentItem ? stack.currentItem.title : ""
        version: database.getVersion()
        // Nothing but the log-in before it: the updates are a settings page, behind its role gate.
        canOpenMenu: window.storeEntered && !window.passwordDue
        // A password that must change leaves no way back, so no arrow either.
        showBack: stack.depth > 1 && !window.passwordDue
        canGoBack: stack.depth > 1 && !window.pageBusy && !window.passwordDue
        userName: window.userName
        canLogOut: !window.pageBusy
        onMenuClicked: menu.open()
        onBackClicked: window.goBack()
        onLogOutClicked: window.logOut()
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: authPage
    }

    Component {
        id: authPage
        PageAuthStore {
            onEntered: window.enterStore()
        }
    }

    Drawer {
        Overlay.modal: DimLayer {}
        id: menu
        objectName: "menu"
        width: 280
        height: window.height - (window.header ? window.header.height : 0)
        y: window.header ? window.header.height : 0
        interactive: window.storeEntered && !window.passwordDue
        Column {
            anchors.fill: parent
            anchors.topMargin: 8
            Repeater {
                model: window.storeMenu
                ItemDelegate {
                    objectName: "menu_" + modelData.file.replace("activity/", "").replace(".qml", "")
                    width: parent.width
                    text: Defines.tr(modelData.text)
                    enabled: !window.pageBusy
                    onClicked: {
                        menu.close()
                        window.openFromMenu(modelData.file)
                    }
                }
            }
        }
    }

    // Compiled when first opened, not at start-up.
    function openPage(file, properties) {
        var component = Qt.createComponent(file)
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return null
        }
        var page = stack.push(component, properties)
        // The USB tools tell their root which device screen to open.
        if (page.openSensor)
            page.openSensor.connect(function(idn) { openPage("activity/UsbSensorActivity.qml", { idn: idn }) })
        if (page.openBridge)
            page.openBridge.connect(function(idn) { openPage("activity/UsbBridgeActivity.qml", { idn: idn }) })
        if (page.openLog)
            page.openLog.connect(function(idn, uid) { openPage("activity/UsbLogActivity.qml", { idn: idn, uid: uid }) })
        if (page.leave)
            page.leave.connect(window.goHome)
        return page
    }

    // A menu page opens above the main page; the main page is the one under all.
    function openFromMenu(file) {
        if (pageBusy || passwordDue)
            return
        stack.pop(stack.get(0))
        if (file !== "activity/ChartActivity.qml")
            openPage(file, {})
    }

    function goBack() {
        if (stack.depth > 1 && !pageBusy && !passwordDue)
            stack.pop()
    }

    function goHome() {
        stack.pop(stack.get(0))
    }

    function enterStore() {
        storeEntered = true
        userName = sysUser.name
        var component = Qt.createComponent("activity/ChartActivity.qml")
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return
        }
        stack.replace(null, component)
    }

    // The log-out entry is written while the user still holds the role it is stamped with.
    function recordLogOut() {
        if (sysUser.adminRole() || sysUser.userRole())
            syslog.sendReportMessage(Strings.tr(Strings.STR_LOG_OUT))
        sysUser.resetRole()
    }

    function logOut() {
        if (!storeEntered || pageBusy)
            return
        menu.close()
        recordLogOut()
        storeEntered = false
        userName = ""
        stack.replace(null, authPage)
    }

    // A chart load under way stops first, so the entry is written at once and the program ends promptly.
    onClosing: {
        database.stopDownloadData()
        if (storeEntered)
            recordLogOut()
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

    // The transport side's pages show this while their request is out.
    Popup {
        id: loading
        objectName: "loading"
        anchors.centerIn: parent
        modal: true
        Overlay.modal: DimLayer {}
        closePolicy: Popup.NoAutoClose
        BusyIndicator { running: loading.visible }
    }

    function showLoading() { loading.open() }
    function hideLoading() { loading.close() }

    // A failed request ends with one of these and no completion: the wait ends here.
    Connections {
        target: serverApi
        function onNotNetworkConnection() { window.serverFailed(Strings.STR_NET_OFFLINE) }
        // A change cut off before its answer may have been made: that is what is said.
        function onRequestError() {
            window.serverFailed(serverApi.restFailure !== 3 ? Strings.STR_NET_ERROR
                                : serverApi.failedLabel !== "" ? Strings.STR_NET_DROPPED : Strings.STR_NET_UNKNOWN)
        }
        function onNotAnswer() { window.serverFailed(Strings.STR_NET_NO_ANSWER) }
    }

    function serverFailed(text) {
        // A dialog is for what the user asked for on the page shown (this handler runs before
        // the page's own, so the page still waits). A page's own refresh says so in its banner;
        // the request of a page that was left, or of a pop-up's section, which says so itself,
        // ends in no dialog over another page. A page with a banner of its own says it there, once:
        // its own failure, or a change of a page that was left (named by its label).
        // A page whose own request waits for the client to be free did not send the one that failed.
        var page = stack.currentItem
        var hasBanner = page !== null && page.banner !== undefined
        var own = page !== null && page.requestOut === true && page.quiet !== true
        var asked = loading.visible || (own && !hasBanner)
        var lost = serverApi.failedLabel
        hideLoading()
        if (asked || (lost !== "" && !hasBanner))
            showMessage((lost !== "" ? lost + " " : "") + Strings.tr(text))
    }

    // The event log is the audit trail: an event it could not keep is said over whatever is
    // shown (several of one action together).
    Connections {
        target: syslog
        function onSignalMsg(msg) {
            if (messageLoader.item && messageLoader.item.visible)
                messageLoader.item.text += "\n" + msg
            else
                window.showMessage(msg)
        }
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
        // No one passes a role test before the log-in says who they are.
        sysUser.resetRole()
        applyTheme(iniASettings.getTheme())
        language = iniASettings.getLanguage()
        // Russian is the source language: nothing to load.
        if (language !== "ru")
            sysSettings.setTranslation(language)
        if (database.getConnectChecked())
            checkDatabase()
    }

    function checkDatabase() {
        databaseChecked = true
        if (database.getConnectFlag())
            dbUpdater.check()
        else if (database.getLockRefused())
            showMessage(database.getConnectError()) // it says what holds the file and how to go on
        else
            showMessage(Strings.tr(Strings.STR_DB_CONNECT_ERROR) + "\n" + database.getConnectError())
    }

    Connections {
        target: database
        enabled: !window.databaseChecked
        function onConnectChecked() { window.checkDatabase() }
    }
}
