import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings

// Program versions offered by the update server or by a folder on the local
// network; the chosen one is downloaded (server) and its installer started.
Page {
    id: page
    objectName: "NAME_UPDATE"
    title: Defines.tr(Defines.NAME_UPDATE)

    readonly property bool dark: Material.theme === Material.Dark
    // Every failed request is said in the page's banner, not again in the window's dialog.
    readonly property bool quiet: true
    // An installer download must end before the page goes.
    readonly property bool busy: downloading
    // Read once, not bound: the settings object goes before the window at exit.
    property bool local: false
    readonly property string running: database.getVersion()
    // Installing is for managers and administrators.
    readonly property bool mayInstall: sysUser.managerRole() || sysUser.adminRole()

    property var versions: []
    property string selected: ""
    property string notes: ""
    property bool downloading: false
    // A choice made while the notes of another were still coming.
    property string notesWanted: ""

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: {
        local = iniASettings.getFlagLocalUpdate()
        if (local)
            sysUpdate.getLocalVersionList(iniASettings.getLocalUrl(), running)
        else
            askVersions()
    }

    // The list can take a while: the banner turns until the server answers, or says it did not.
    property bool askingVersions: false
    // The list did not come: it may be asked for again.
    property bool listFailed: false

    function askVersions() {
        listFailed = false
        askingVersions = true
        banner.busy = true
        banner.show(Strings.tr(Strings.STR_UPDATE_ASKING), "info")
        call.start(function() { serverApi.reqFtpGetSW(iniASettings.getRemoteUrl()) })
    }

    function choose(entry) {
        selected = entry
        notes = ""
        if (local)
            return
        notesWanted = entry
        if (!call.running)
            askNotes()
    }

    function askNotes() {
        var entry = notesWanted
        notesWanted = ""
        call.start(function() { serverApi.reqFtpGetAboutSW(iniASettings.getRemoteUrl(), entry) })
    }

    function fetch() {
        if (!mayInstall)
            return
        if (local) {
            sysUpdate.stratLocalUpdate(iniASettings.getLocalUrl(), selected)
            return
        }
        if (sysUpdate.createDirUpdate() === "") {
            banner.show(Strings.tr(Strings.STR_CreateDir_ERR), "error")
            return
        }
        sysUpdate.setVersion(selected)
        // What was said of an earlier download is not about this one.
        banner.show("", "info")
        downloading = true
        if (!call.start(function() { serverApi.reqFtpDownloadSW(iniASettings.getRemoteUrl(), page.selected) }))
            downloading = false
    }

    function replied(outcome, result) {
        var wasDownload = downloading
        var wasList = askingVersions
        downloading = false
        askingVersions = false
        banner.busy = false
        if (wasList)
            banner.show("", "info")
        if (outcome === ServerCall.Outcome.Cancelled) {
            banner.show(Strings.tr(Strings.STR_UPDATE_CANCELLED), "info")
        } else if (outcome !== ServerCall.Outcome.Done) {
            listFailed = wasList
            banner.show(wasList ? Strings.tr(Strings.STR_UPDATE_NO_LIST).arg(call.failureText(outcome))
                                : call.failureText(outcome), "error")
        } else if (wasDownload) {
            if (result === true)
                installDialog.open()
            else
                banner.show(Strings.tr(Strings.STR_CreateFile_ERR), "error")
        } else if (typeof result === "string") {
            notes = result
        } else {
            sysUpdate.getVersionList(running)
        }
        if (notesWanted !== "")
            askNotes()
    }

    ServerCall {
        id: call
        onFinished: page.replied(outcome, result)
    }

    Connections {
        target: sysUpdate
        function onGetVersionListComplete(vId, vVersion) {
            page.versions = Store.array(vVersion)
            if (vVersion.length === 0)
                banner.show(Strings.tr(Strings.STR_UPDATE_NONE), "info")
        }
        function onUpdateStartFailed(program) { banner.show(Strings.tr(Strings.STR_UPDATE_START_ERROR), "error") }
    }

    ConfirmDialog {
        id: installDialog
        objectName: "installDialog"
        title: Defines.tr(Defines.BTN_INSTALL)
        text: Strings.tr(Strings.STR_UPDATE_ASK)
        acceptText: Defines.tr(Defines.BTN_INSTALL)
        onAccepted: sysUpdate.stratUpdate()
    }

    // A slow server takes minutes: the share received, and a way out that leaves no file behind.
    Popup {
        objectName: "loadingPopup"
        visible: page.downloading
        modal: true
        Overlay.modal: DimLayer {}
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        width: 360
        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            Label { text: Defines.tr(Defines.LBL_LOADING); font.pixelSize: 16 }
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                ProgressBar {
                    objectName: "downloadProgress"
                    from: 0
                    to: 100
                    value: call.progress
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "downloadPercent"
                    text: call.progress + " %"
                }
            }
            Button {
                objectName: "cancelDownloadButton"
                text: Defines.tr(Defines.BTN_CANCEL)
                flat: true
                Layout.alignment: Qt.AlignRight
                onClicked: call.cancel()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            StatusBanner {
                id: banner
                objectName: "banner"
                Layout.fillWidth: true
            }
            // As high as the banner beside it: the page below does not move when it shows.
            Button {
                objectName: "retryButton"
                text: Defines.tr(Defines.BTN_RETRY)
                topInset: 0
                bottomInset: 0
                Layout.preferredHeight: banner.implicitHeight
                visible: page.listFailed
                onClicked: page.askVersions()
            }
        }

        Label {
            objectName: "currentVersion"
            text: Defines.tr(Defines.LBL_CURRENT_VERSION) + ": " + page.running
            font.pixelSize: 16
        }

        RowLayout {
            spacing: 16
            Layout.fillWidth: true
            Layout.fillHeight: true

            SectionCard {
                title: Defines.tr(Defines.LBL_VERSIONS)
                Layout.preferredWidth: 360
                Layout.fillHeight: true
                ListView {
                    objectName: "versionList"
                    model: page.versions
                    clip: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: 320
                    delegate: ItemDelegate {
                        width: ListView.view.width
                        highlighted: modelData === page.selected
                        onClicked: page.choose(modelData)
                        // Names from the update server: never read as markup.
                        contentItem: Label {
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Label.ElideRight
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }

            SectionCard {
                title: Defines.tr(Defines.LBL_NOTES)
                visible: !page.local
                Layout.fillWidth: true
                Layout.fillHeight: true
                Label {
                    objectName: "notes"
                    text: page.notes
                    textFormat: Text.PlainText
                    wrapMode: Label.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        background: Rectangle { color: Colors.card(page.dark) }
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                objectName: "fetchButton"
                text: Defines.tr(Defines.BTN_FETCH)
                highlighted: true
                Material.accent: Colors.PRIMARY
                visible: page.selected !== "" && page.mayInstall
                enabled: !page.downloading
                onClicked: page.fetch()
            }
        }
    }
}
