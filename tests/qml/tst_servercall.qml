import QtQuick 2.15
import QtTest 1.15
import "qrc:/component"

// One REST request and its outcome, against a link that answers like the server client.
TestCase {
    id: tc
    name: "ServerCall"

    QtObject {
        id: link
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
}
