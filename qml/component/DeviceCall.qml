import QtQuick 2.15

// One command to the device link and its outcome, the one way a page talks to
// the link. The link answers through signals: during the call for the
// configuration commands (run), later from its job thread for a log download
// or firmware upload (start). The page reads the data signals in its own
// Connections, enabled while `running`, so a page never takes another page's
// replies; run() returns the outcome, a job's comes in finished().
Item {
    id: call

    enum Outcome {
        Done,     // the command went through; a read got an answer
        Refused,  // the device said no, with its code
        Failed,   // the link reported a failure (error(n)), code n
        NoAnswer, // a read got nothing back, or a job went silent
        Busy,     // another command of this object had not ended
        OtherDevice // another device than the expected one is plugged; see foundIdn, foundUid
    }

    // The USB link (null once it has gone, before the window, at exit).
    property QtObject link: usbManager
    // A job that reports no progress for this long is given up.
    property alias silenceLimit: watchdog.interval
    readonly property alias running: d.running
    // A job started and not yet ended; its progress is in `progress`.
    readonly property bool jobRunning: d.running && d.job
    readonly property alias progress: d.progress
    // The job reported progress, 0 included: the device took its start.
    readonly property alias begun: d.begun
    readonly property alias outcome: d.outcome
    readonly property alias code: d.code
    // The device that a refused write found plugged instead.
    readonly property alias foundIdn: d.foundIdn
    readonly property alias foundUid: d.foundUid

    signal finished(int outcome, int code)

    // Calls command(), a function that calls one blocking command of the link,
    // and returns its outcome.
    function run(command) {
        if (d.running)
            return DeviceCall.Outcome.Busy
        begin(false)
        call.invoke(command)
        // A read has no ending signal of its own: it tells by its answer.
        if (d.reported < 0)
            report(d.answered ? DeviceCall.Outcome.Done : DeviceCall.Outcome.NoAnswer, 0)
        var result = d.reported
        end(result, d.reportedCode)
        return result
    }

    // Calls command(), a function that starts a job of the link; the outcome
    // comes in finished(). False when a command is still running.
    function start(command) {
        if (d.running)
            return false
        begin(true)
        watchdog.restart()
        call.invoke(command)
        return true
    }

    // A command that throws ends the call instead of leaving it running for ever.
    function invoke(command) {
        try {
            command()
        } catch (e) {
            d.job = false
            end(DeviceCall.Outcome.Failed, 0)
            throw e
        }
    }

    function begin(job) {
        d.job = job
        d.answered = false
        d.reported = -1
        d.reportedCode = 0
        d.foundIdn = ""
        d.foundUid = ""
        if (job) {
            d.progress = 0
            d.begun = false
        }
        d.running = true
    }

    function end(result, errorCode) {
        watchdog.stop()
        var job = d.job
        if (job && result === DeviceCall.Outcome.Done)
            d.progress = 100
        d.running = false
        d.outcome = result
        d.code = errorCode
        if (job)
            finished(result, errorCode)
    }

    // The first failure of a command holds: a reset that reports status 0 and then an error failed.
    function report(result, errorCode) {
        if (!d.running)
            return
        if (d.job) {
            end(result, errorCode)
            return
        }
        if (d.reported < 0 || (d.reported === DeviceCall.Outcome.Done && result !== DeviceCall.Outcome.Done)) {
            d.reported = result
            d.reportedCode = errorCode
        }
    }

    QtObject {
        id: d
        property bool running: false
        property bool job: false
        property bool answered: false
        property int reported: -1
        property int reportedCode: 0
        property int progress: 0
        property bool begun: false
        property int outcome: DeviceCall.Outcome.Done
        property int code: 0
        property string foundIdn: ""
        property string foundUid: ""
    }

    Timer {
        id: watchdog
        interval: 15000
        onTriggered: call.report(DeviceCall.Outcome.NoAnswer, 0)
    }

    Connections {
        target: call.link
        enabled: d.running
        // A device that did not answer reads as UID 00000000.
        function onReadyUID(UID) { d.answered = UID !== "00000000" }
        // Parts of the read went unanswered, or came from another device: nothing to fill a page with.
        function onReadIncomplete() { d.answered = false }
        function onReadyUpdateProgressFw(persent) {
            d.progress = Math.max(0, Math.min(100, persent))
            d.begun = true
            if (d.job)
                watchdog.restart()
        }
        function onSuccess() { call.report(DeviceCall.Outcome.Done, 0) }
        function onSyncCmplt() { call.report(DeviceCall.Outcome.Done, 0) }
        function onUpdateOk() { call.report(DeviceCall.Outcome.Done, 0) }
        function onReadyResetFw(status) {
            call.report(status === 0 ? DeviceCall.Outcome.Done : DeviceCall.Outcome.Refused, status)
        }
        function onUpdateError(err) { call.report(DeviceCall.Outcome.Refused, err) }
        function onError(err) { call.report(DeviceCall.Outcome.Failed, err) }
        function onOtherDevice(idn, UID) {
            d.foundIdn = idn
            d.foundUid = UID
            call.report(DeviceCall.Outcome.OtherDevice, 0)
        }
    }
}
