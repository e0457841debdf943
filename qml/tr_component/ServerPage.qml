import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors

// A transport page: the status banner on top, the rest scrolling, and one
// request to the server at a time. send() starts a request and hands the
// completion's arguments to its handler; a failure, a time-out or being off
// line ends the wait and shows in the banner.
Page {
    id: page

    default property alias content: body.data
    property alias banner: banner
    readonly property bool waiting: call.running
    readonly property bool busy: call.running
    // This page's request is with the server client: a failure signalled now is its own.
    readonly property bool requestOut: call.running && call.sent
    // Leaving while a request runs is allowed: the call is let go with the
    // page, so its answer, when it comes, reaches no page; only a change that
    // failed is then named on the page shown (sendChange).
    readonly property bool leavableWhileBusy: true
    // The height the scrolling part shows at once, for a part that scrolls by itself.
    readonly property real viewHeight: scroll.availableHeight
    // Server role of the logged-in user: 1 devices, 2 clients, 3 both.
    readonly property int role: user.getUserRole()
    readonly property bool deviceEditor: role === 1 || role === 3
    readonly property bool clientEditor: role === 2 || role === 3
    readonly property bool dark: Material.theme === Material.Dark
    // The request out (or the last one) is the page's own refresh, not asked
    // for by the user: its failure shows in the banner alone, no dialog.
    property bool quiet: false
    // When this page's last request was answered; null before the first answer.
    property var answeredAt: null
    // The page keeps what it showed when a later request fails: the failure says how old that is.
    property bool keepsLastAnswer: false

    // Called with the outcome after a request that did not complete.
    signal requestFailed(int outcome)

    background: Rectangle { color: Colors.page(page.dark) }

    // Sends one request; false (nothing sent) while the previous one is waiting.
    // `reread`, for a change: see sendChange.
    function send(command, completeSignal, onDone, reread) {
        return sendWith(command, completeSignal, onDone, false, "", "", reread)
    }

    // The same for the page's own refresh.
    function sendRefresh(command, completeSignal, onDone) {
        return sendWith(command, completeSignal, onDone, true, "", "", null)
    }

    // A change of a record; `lost` says which record was not changed ("Настройки
    // датчика S1 не сохранены."), here or, when the page has gone, on the page shown.
    // A change is sent once: when its connection drops before the answer, the server
    // may have made it. `unsure` then says so ("Неизвестно, сохранены ли настройки
    // датчика S1."), and `reread` reads the record or list again before the page
    // offers another try, so that a create is not made twice.
    function sendChange(lost, command, completeSignal, onDone, unsure, reread) {
        return sendWith(command, completeSignal, onDone, false, lost, unsure === undefined ? "" : unsure, reread)
    }

    function sendWith(command, completeSignal, onDone, refreshing, lost, unsure, reread) {
        if (call.running)
            return false
        d.handler = onDone
        d.lost = lost
        d.unsure = unsure
        d.reread = reread === undefined ? null : reread
        quiet = refreshing
        return call.start(command, completeSignal, lost, unsure)
    }

    function failureText(outcome) {
        return call.failureText(outcome)
    }

    // A record that could not be read offers nothing to save, only another try.
    function readFailed(message, retry) {
        banner.show((d.note !== "" ? d.note + " " : "") + message, "error")
        d.retry = retry
    }

    QtObject {
        id: d
        property var handler: null
        property string lost: ""
        property string unsure: ""
        property var reread: null
        property var retry: null
        // What a change of unknown outcome said, told again once the page has read the record anew.
        property string note: ""
    }

    // Another page's change that failed after that page had gone is told on the page shown.
    Connections {
        target: serverApi
        enabled: !page.requestOut
        function onRequestError() { page.lostElsewhere(call.restOutcome()) }
        function onNotAnswer() { page.lostElsewhere(ServerCall.Outcome.NoAnswer) }
    }

    function lostElsewhere(outcome) {
        if (serverApi.failedLabel !== "" && page.visible)
            banner.showLost(call.failureTextOf(serverApi.failedLabel, outcome))
    }

    ServerCall {
        id: call
        // Longer than the client's own time-out, so the client reports first.
        silenceLimit: 25000
        onFinished: {
            var handler = d.handler
            var lost = d.lost
            var unsure = d.unsure
            var reread = d.reread
            var note = d.note
            d.handler = null
            d.lost = ""
            d.unsure = ""
            d.reread = null
            if (outcome === ServerCall.Outcome.Done) {
                page.answeredAt = new Date()
                if (handler)
                    handler.apply(null, result)
                if (note !== "" && d.note === note) {
                    banner.show(note, "error")
                    d.note = ""
                }
            } else if (outcome === ServerCall.Outcome.Unknown) {
                // Said now, and again over what the record read anew shows.
                var doubt = call.failureTextOf(unsure, outcome)
                banner.show(doubt, "error")
                d.note = reread ? doubt : ""
                page.requestFailed(outcome)
                if (reread)
                    reread()
            } else {
                var text = call.failureText(outcome)
                if (page.keepsLastAnswer && page.answeredAt !== null)
                    text += " " + qsTr("На экране данные ответа от %1.")
                                  .arg(Qt.formatDateTime(page.answeredAt, "dd.MM.yyyy hh:mm:ss"))
                banner.show((note !== "" ? note + " " : "") + (lost !== "" ? lost + " " : "") + text, "error")
                page.requestFailed(outcome)
                d.note = ""
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            StatusBanner {
                id: banner
                objectName: "banner"
                busy: call.running
                Layout.fillWidth: true
            }
            Button {
                objectName: "retryButton"
                text: qsTr("Повторить")
                visible: d.retry !== null
                Layout.maximumHeight: banner.implicitHeight
                enabled: !call.running
                onClicked: {
                    var retry = d.retry
                    d.retry = null
                    retry()
                }
            }
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: body
                width: scroll.availableWidth
                spacing: 12
            }
        }
    }
}
