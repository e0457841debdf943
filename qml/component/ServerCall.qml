import QtQuick 2.15
import "../functions/Strings.js" as Strings
import "../functions/Changes.js" as Changes

// One request to the server client and its outcome, the way a page talks to
// the server (the shape of DeviceCall). start() sends the request; the
// outcome comes in finished() together with what the reply carried. For an
// FTP request that is a text, the bytes of a file or the updater's flag; for
// a REST request, named by its completion signal, the signal's arguments as
// an array. `progress` follows a download that reports it.
Item {
    id: call

    enum Outcome {
        Done,     // the reply came; `result` holds what it carried
        Failed,   // the server refused or the transfer broke off (requestError)
        NoAnswer, // the server did not answer (notAnswer), or nothing came back in time
        Offline,  // the machine is off line (notNetworkConnection)
        Busy,     // another request of this object had not ended
        Refused,  // the update server refused the connection
        Cancelled, // the user stopped it (cancel())
        Unknown   // a change went out and no answer came (its connection dropped, or the client gave up
                  // waiting): it may have been made
    }

    // The client goes before the window at exit.
    property QtObject link: serverApi
    // A request that brings no reply for this long is given up.
    property alias silenceLimit: watchdog.interval
    readonly property alias running: d.running
    readonly property alias progress: d.progress
    readonly property alias outcome: d.outcome
    // The request has gone to the client: a failure signalled now is this call's own.
    readonly property alias sent: d.sent
    // The last request ended because the client gave up waiting for its answer.
    readonly property alias unanswered: d.unanswered

    signal finished(int outcome, var result)

    // Calls command(), a function that sends one request of the client; false
    // while a request of this object is still running. A REST request names
    // the client's signal that completes it ("reqGetBsArrayComplete"). The
    // client drops a request sent while another of its kind runs (a page's
    // refresh, the update check), so the command waits for it to end. `label`
    // names for the user what a REST request changes; it goes with the request,
    // so that its failure can be told after this call has gone. `unsure` says it
    // when the change's outcome is unknown ("Неизвестно, сохранены ли …").
    function start(command, completeSignal, label, unsure) {
        if (d.running)
            return false
        d.progress = 0
        d.signalName = completeSignal === undefined ? "" : completeSignal
        d.label = label === undefined ? "" : label
        d.unsure = unsure === undefined ? "" : unsure
        d.command = command
        d.sent = false
        d.unanswered = false
        d.running = true
        watchdog.restart()
        send()
        return true
    }

    // Sends the waiting command once the client is free.
    function send() {
        if (!d.running || d.sent)
            return
        if (d.signalName !== "" ? call.link.busy : call.link.ftpBusy)
            return
        var command = d.command
        d.command = null
        d.sent = true
        var labelled = d.signalName !== "" && "requestLabel" in call.link
        var unsure = d.signalName !== "" && "requestUnsureLabel" in call.link
        if (d.signalName !== "")
            call.link[d.signalName].connect(call.completed)
        if (labelled)
            call.link.requestLabel = d.label
        if (labelled && d.label !== "")
            Changes.sent(call)
        if (unsure)
            call.link.requestUnsureLabel = d.unsure
        command()
        // A command that sent nothing leaves no label for the next request.
        if (labelled)
            call.link.requestLabel = ""
        if (unsure)
            call.link.requestUnsureLabel = ""
    }

    // Stops a running download; finished() comes at once with Cancelled.
    function cancel() {
        if (!d.running)
            return
        if (d.sent && d.signalName === "")
            call.link.cancelFtp()
        end(ServerCall.Outcome.Cancelled, undefined)
    }

    // A download's failure as the client names it.
    function ftpOutcome() {
        if (call.link.ftpFailure === 1)
            return ServerCall.Outcome.Refused
        if (call.link.ftpFailure === 2)
            return ServerCall.Outcome.NoAnswer
        return ServerCall.Outcome.Failed
    }

    // A REST request's failure as the client names it.
    function restOutcome() {
        if (call.link.restFailure === 1)
            return ServerCall.Outcome.Refused
        if (call.link.restFailure === 2)
            return ServerCall.Outcome.NoAnswer
        if (call.link.restFailure === 3)
            return ServerCall.Outcome.Unknown
        return ServerCall.Outcome.Failed
    }

    function completed() {
        call.end(ServerCall.Outcome.Done, Array.prototype.slice.call(arguments))
    }

    // The words for an outcome that is not Done.
    function failureText(result) {
        if (result === ServerCall.Outcome.Offline)
            return Strings.tr(Strings.STR_NET_OFFLINE)
        if (result === ServerCall.Outcome.NoAnswer)
            return Strings.tr(Strings.STR_NET_NO_ANSWER)
        if (result === ServerCall.Outcome.Refused)
            return Strings.tr(Strings.STR_NET_REFUSED)
        if (result === ServerCall.Outcome.Unknown)
            return Strings.tr(d.unanswered ? Strings.STR_NET_UNKNOWN_NO_ANSWER : Strings.STR_NET_UNKNOWN)
        return Strings.tr(Strings.STR_NET_ERROR)
    }

    // The words for a failure of the change that `label` names: when no answer came
    // the label says that the outcome is unknown, the rest why (`unanswered`: the
    // client gave up waiting rather than the connection dropping).
    function failureTextOf(label, result, unanswered) {
        if (label === "")
            return failureText(result)
        if (result !== ServerCall.Outcome.Unknown)
            return label + " " + failureText(result)
        return label + " " + Strings.tr(unanswered ? Strings.STR_NET_NO_ANSWER : Strings.STR_NET_DROPPED)
    }

    function end(result, value) {
        if (!d.running)
            return
        watchdog.stop()
        // A completion whose flag is false is the server's refusal, not a saved change.
        var refused = Array.isArray(value) && value.length > 0 && value[0] === false
        var saved = d.sent && result === ServerCall.Outcome.Done && !refused ? d.label : ""
        var unsure = d.unsure
        release()
        if (result === ServerCall.Outcome.Done)
            d.progress = 100
        d.running = false
        d.outcome = result
        // A change that went through is no longer lost wherever an earlier try was said to be.
        if (saved !== "")
            Changes.saved(saved, unsure)
        finished(result, value)
    }

    function release() {
        if (d.sent && d.signalName !== "" && call.link)
            call.link[d.signalName].disconnect(call.completed)
        d.signalName = ""
        d.command = null
        d.sent = false
    }

    Component.onDestruction: {
        release()
        Changes.gone(call)
    }

    QtObject {
        id: d
        property string signalName: ""
        property string label: ""
        property string unsure: ""
        property bool running: false
        // The command waits until the client is free; then it is sent.
        property var command: null
        property bool sent: false
        property bool unanswered: false
        property int progress: 0
        property int outcome: ServerCall.Outcome.Done
    }

    Timer {
        id: watchdog
        interval: 60000
        onTriggered: call.end(ServerCall.Outcome.NoAnswer, undefined)
    }

    // The other request's end frees the client; the command goes once that
    // signal has been handled everywhere.
    Connections {
        target: call.link
        enabled: d.running && !d.sent
        function onBusyChanged() { Qt.callLater(call.send) }
        function onFtpBusyChanged() { Qt.callLater(call.send) }
    }

    // The FTP requests' completions; a REST request's own signal is connected in send().
    Connections {
        target: call.link
        enabled: d.sent && d.signalName === ""
        function onReqFtpGetFWComplete(version) { call.end(ServerCall.Outcome.Done, version) }
        function onReqFtpDownloadComplete(ba) { call.end(ServerCall.Outcome.Done, ba) }
        function onReqFtpGetSWComplete() { call.end(ServerCall.Outcome.Done, undefined) }
        function onReqFtpGetAboutSWComplete(versionInfo) { call.end(ServerCall.Outcome.Done, versionInfo) }
        function onReqFtpDownloadSoftComplete(flag) { call.end(ServerCall.Outcome.Done, flag) }
    }

    Connections {
        target: call.link
        enabled: d.sent
        function onDownloadProgress(progress) {
            d.progress = Math.max(0, Math.min(100, progress))
            watchdog.restart()
        }
        function onRequestError() {
            call.end(d.signalName === "" ? call.ftpOutcome() : call.restOutcome(), undefined)
        }
        function onNotAnswer() {
            d.unanswered = true
            // A change the client gave up waiting for may have been made all the same.
            call.end(d.signalName !== "" && call.link.restFailure === 3 ? ServerCall.Outcome.Unknown
                                                                        : ServerCall.Outcome.NoAnswer, undefined)
        }
        function onNotNetworkConnection() { call.end(ServerCall.Outcome.Offline, undefined) }
    }
}
