import QtQuick 2.15
import QtTest 1.15
import "qrc:/component"

// One REST request and its outcome, against a link that answers like the server client.
TestCase {
    id: tc
    name: "ServerCall"

    QtObject {
        id: link
        property bool busy: false
        property bool ftpBusy: false
        property int restFailure: 0
        property string requestLabel: ""
        property string requestUnsureLabel: ""
        signal reqGetBsArrayComplete()
        signal reqPostCarCreateComplete(bool flag)
        signal reqFtpGetSWComplete()
        signal reqFtpGetFWComplete(string version)
        signal reqFtpDownloadComplete(var ba)
        signal reqFtpGetAboutSWComplete(string versionInfo)
        signal reqFtpDownloadSoftComplete(bool flag)
        signal downloadProgress(int progress)
        signal requestError()
        signal notAnswer()
        signal notNetworkConnection()
    }

    ServerCall { id: call; link: link }
    SignalSpy { id: spy; target: call; signalName: "finished" }

    function init() {
        link.busy = false
        link.ftpBusy = false
        link.restFailure = 0
        spy.clear()
        call.silenceLimit = 60000
    }

    function test_rest_completion_brings_its_arguments() {
        verify(call.start(function() {}, "reqPostCarCreateComplete"))
        verify(!call.start(function() {}, "reqGetBsArrayComplete"))
        // Another request's completion, or an FTP one, is not this call's.
        link.reqGetBsArrayComplete()
        link.reqFtpGetSWComplete()
        compare(spy.count, 0)
        link.reqPostCarCreateComplete(false)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], ServerCall.Outcome.Done)
        compare(spy.signalArguments[0][1], [false])
        // Disconnected once ended.
        link.reqPostCarCreateComplete(true)
        compare(spy.count, 1)
        verify(!call.running)
    }

    function test_failures_end_the_request_data() {
        return [
            { tag: "error", fire: function() { link.requestError() }, outcome: ServerCall.Outcome.Failed },
            { tag: "change cut off before its answer", outcome: ServerCall.Outcome.Unknown,
              fire: function() { link.restFailure = 3; link.requestError() } },
            { tag: "no answer", fire: function() { link.notAnswer() }, outcome: ServerCall.Outcome.NoAnswer },
            { tag: "offline", fire: function() { link.notNetworkConnection() }, outcome: ServerCall.Outcome.Offline }
        ]
    }

    function test_failures_end_the_request(data) {
        verify(call.start(function() {}, "reqGetBsArrayComplete"))
        data.fire()
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.outcome)
        // The completion that follows a failure is not reported a second time.
        link.reqGetBsArrayComplete()
        compare(spy.count, 1)
    }

    // Both labels go with the request that is sent, and with no other.
    function test_labels_go_with_the_request() {
        var seen = []
        verify(call.start(function() { seen = [link.requestLabel, link.requestUnsureLabel] }, "reqGetBsArrayComplete",
                          "lost", "unsure"))
        compare(seen, ["lost", "unsure"])
        compare([link.requestLabel, link.requestUnsureLabel], ["", ""])
        link.reqGetBsArrayComplete()
    }

    function test_offline_during_the_call() {
        verify(call.start(function() { link.notNetworkConnection() }, "reqGetBsArrayComplete"))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], ServerCall.Outcome.Offline)
        verify(!call.running)
    }

    function test_silent_server_is_given_up() {
        call.silenceLimit = 50
        verify(call.start(function() {}, "reqGetBsArrayComplete"))
        spy.wait(2000)
        compare(spy.signalArguments[0][0], ServerCall.Outcome.NoAnswer)
    }

    function test_ftp_request_keeps_its_value() {
        verify(call.start(function() {}))
        link.reqFtpGetFWComplete("5.1")
        compare(spy.signalArguments[0][0], ServerCall.Outcome.Done)
        compare(spy.signalArguments[0][1], "5.1")
    }

    // A request of another page still runs: this one goes when it has ended,
    // and the other's outcome is not taken for this one's.
    function test_waits_for_the_client_data() {
        return [
            { tag: "rest", flag: "busy", signalName: "reqGetBsArrayComplete",
              complete: function() { link.reqGetBsArrayComplete() } },
            { tag: "ftp", flag: "ftpBusy", signalName: undefined,
              complete: function() { link.reqFtpGetSWComplete() } }
        ]
    }

    function test_waits_for_the_client(data) {
        link[data.flag] = true
        var sent = 0
        verify(call.start(function() { ++sent }, data.signalName))
        verify(call.running)
        data.complete()
        link.requestError()
        compare(spy.count, 0)
        compare(sent, 0)
        link[data.flag] = false
        wait(0)
        compare(sent, 1)
        data.complete()
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], ServerCall.Outcome.Done)
    }

    function test_client_that_stays_busy_is_given_up() {
        link.busy = true
        var sent = 0
        call.silenceLimit = 50
        verify(call.start(function() { ++sent }, "reqGetBsArrayComplete"))
        spy.wait(2000)
        compare(spy.signalArguments[0][0], ServerCall.Outcome.NoAnswer)
        link.busy = false
        wait(0)
        compare(sent, 0)
    }
}
