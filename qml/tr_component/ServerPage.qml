import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/Changes.js" as Changes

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
    // A change is sent once: when its connection drops before the answer, or the
    // answer does not come in time, the server may have made it. `unsure` then says
    // so ("Неизвестно, сохранены ли настройки датчика S1."), and `reread` reads the
    // record or list again before the page offers another try, so that a create is
    // not made twice.
    function sendChange(lost, command, completeSignal, onDone, unsure, reread) {
        return sendWith(command, completeSignal, onDone, false, lost, unsure === undefined ? "" : unsure, reread)
    }

    // A read of one part of the page; `what` names it ("Не удалось прочитать рейсы."),
    // with another try when `retry` is given. Its failure stays said until a later
    // read of the same part is answered.
    // `reread`, for a POST that may have changed something: see sendChange.
    function sendRead(what, command, completeSignal, onDone, retry, reread) {
        return sendWith(command, completeSignal, function() {
            var shown = d.failure
            if (shown !== null && shown.what === what && banner.text === shown.text)
                d.restore(d.firstBefore(shown.before, "", what))
            else if (what !== "" && d.retryWhat === what)
                // Read at last, though other words have taken the banner since: nothing to try again.
                d.retry = null
            if (onDone)
                onDone.apply(null, arguments)
        }, false, "", "", reread, what, retry)
    }

    function sendWith(command, completeSignal, onDone, refreshing, lost, unsure, reread, what, retry) {
        if (call.running)
            return false
        // A change of unknown outcome is tried again only over what the server holds now:
        // while that could not be read, a change reads it first.
        if (d.owed !== null && (lost !== "" || unsure !== "")) {
            d.readOwed()
            return false
        }
        d.handler = onDone
        d.lost = lost
        d.unsure = unsure
        d.reread = reread === undefined ? null : reread
        d.what = what || ""
        d.readRetry = retry || null
        quiet = refreshing
        return call.start(command, completeSignal, lost, unsure)
    }

    function failureText(outcome) {
        return call.failureText(outcome)
    }

    // A pop-up of the page the user looks at: shown, and not on its way out.
    function inView(popup) {
        return popup.visible && !(popup.exit && popup.exit.running)
    }

    // The last failure is told by a pop-up of the page, where the user is looking:
    // the banner behind it goes back to what it said before that change was tried,
    // but not to an earlier success, which the failure has made untrue.
    function failureToldInPopup() {
        var shown = d.failure
        if (shown === null || banner.text !== shown.text)
            return
        d.restore(d.firstBefore(shown.before, shown.label, shown.what))
        if (banner.kind === "ok" && !banner.lost)
            banner.show("", "info")
    }

    // A change of unknown outcome judged by what its reading anew found (called by that
    // reading's handler): its doubt is not said again, the page says instead whether it
    // was made; one found made is done wherever its failure was told.
    function settleDoubt(made) {
        var label = d.noteLabel
        var unsure = d.noteUnsure
        d.note = ""
        d.noteLabel = ""
        d.noteUnsure = ""
        if (made && label !== "")
            Changes.saved(label, unsure)
    }

    // A record that could not be read offers nothing to save, only another try.
    function readFailed(message, retry) {
        banner.show((d.note !== "" ? d.note + " " : "") + message, "error")
        d.retry = retry
        d.retryWhat = ""
    }

    QtObject {
        id: d
        property var handler: null
        property string lost: ""
        property string unsure: ""
        property var reread: null
        property var retry: null
        // The part whose read `retry` tries again ("" for a record or a change).
        property string retryWhat: ""
        // What a change of unknown outcome said, told again once the page has read the record anew.
        property string note: ""
        // The change that note is about, so that a later success of it takes the note back.
        property string noteLabel: ""
        property string noteUnsure: ""
        // The part the request out reads, and how to read it again.
        property string what: ""
        property var readRetry: null
        // The failure the banner shows: its text, the part not read, and what was said before it.
        property var failure: null
        // The change whose loss the banner shows, told here after its page had gone.
        property string lostLabel: ""
        // The reading again that a change of unknown outcome still owes, with its doubt.
        property var owed: null
        property string owedNote: ""
        property string owedLabel: ""
        property string owedUnsure: ""
        readonly property var owedRetry: function() { d.readOwed() }

        function readOwed() {
            var again = d.owed
            d.note = d.owedNote
            d.noteLabel = d.owedLabel
            d.noteUnsure = d.owedUnsure
            again()
        }
        property var listener: null

        function said() {
            return { text: banner.text, kind: banner.kind, lost: banner.lost, infoBehind: banner.infoBehind,
                     retry: d.retry, retryWhat: d.retryWhat, failure: d.failure }
        }

        // What the banner said before `label`'s change, or the read of `what`, was first tried:
        // not its own earlier failures.
        function firstBefore(b, label, what) {
            while (b.failure !== null && b.text === b.failure.text
                   && ((label !== "" && b.failure.label === label) || (what !== "" && b.failure.what === what)))
                b = b.failure.before
            return b
        }

        function restore(b) {
            d.failure = b.failure
            d.retry = b.retry
            d.retryWhat = b.retryWhat
            if (b.lost) {
                banner.showLost(b.text)
                banner.infoBehind = b.infoBehind
            } else {
                banner.show(b.text, b.kind)
            }
        }
    }

    Component.onCompleted: {
        // A change that went through later is no longer said to have failed, or to be in doubt.
        d.listener = function(label, unsure) {
            if (banner.lost && (d.lostLabel === label || (unsure !== "" && d.lostLabel === unsure)))
                banner.takeBackLost()
            else if (d.failure !== null && d.failure.label === label && banner.text === d.failure.text)
                d.restore(d.firstBefore(d.failure.before, label, ""))
        }
        Changes.listen(d.listener)
    }
    Component.onDestruction: Changes.unlisten(d.listener)

    // Another page's change that failed after that page had gone is told on the page shown.
    Connections {
        target: serverApi
        enabled: !page.requestOut
        function onRequestError() { page.lostElsewhere(call.restOutcome()) }
        function onNotAnswer() { page.lostElsewhere(ServerCall.Outcome.NoAnswer) }
    }

    function lostElsewhere(outcome) {
        // The page that sent the change says it itself while it is on screen (a pop-up over this one).
        if (serverApi.failedLabel === "" || !page.visible || Changes.toldBySender())
            return
        d.lostLabel = serverApi.failedLabel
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
            var what = d.what
            var readRetry = d.readRetry
            d.handler = null
            d.lost = ""
            d.unsure = ""
            d.reread = null
            d.what = ""
            d.readRetry = null
            if (outcome === ServerCall.Outcome.Done) {
                // The reading again follows the doubt at once: this is its answer.
                if (d.owed !== null && d.retry === d.owedRetry)
                    d.retry = null
                d.owed = null
                page.answeredAt = new Date()
                if (handler)
                    handler.apply(null, result)
                if (note !== "" && d.note === note) {
                    var noteBefore = d.said()
                    banner.show(note, "error")
                    d.failure = { text: note, what: "", label: d.noteLabel, before: noteBefore }
                    d.note = ""
                }
            } else if (outcome === ServerCall.Outcome.Unknown) {
                // Said now, and again over what the record read anew shows; a later
                // success of the same change takes it back.
                var doubt = call.failureTextOf(unsure, outcome, call.unanswered)
                var doubtBefore = d.said()
                banner.show(doubt, "error")
                d.failure = { text: doubt, what: "", label: lost, before: doubtBefore }
                d.note = reread ? doubt : ""
                d.noteLabel = lost
                d.noteUnsure = unsure
                d.owed = reread
                d.owedNote = doubt
                d.owedLabel = lost
                d.owedUnsure = unsure
                page.requestFailed(outcome)
                if (reread)
                    reread()
            } else {
                var text = call.failureText(outcome)
                if (page.keepsLastAnswer && page.answeredAt !== null)
                    text += " " + qsTr("На экране данные ответа от %1.")
                                  .arg(Qt.formatDateTime(page.answeredAt, "dd.MM.yyyy hh:mm:ss"))
                var prefix = lost !== "" ? lost : what
                var before = d.said()
                banner.show((note !== "" ? note + " " : "") + (prefix !== "" ? prefix + " " : "") + text, "error")
                d.failure = { text: banner.text, what: what, label: lost, before: before }
                if (what !== "") {
                    d.retry = readRetry
                    d.retryWhat = readRetry ? what : ""
                }
                page.requestFailed(outcome)
                if (d.owed !== null && d.retry === null) {
                    d.retry = d.owedRetry
                    d.retryWhat = ""
                }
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
