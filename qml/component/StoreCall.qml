import QtQuick 2.15

// One call to a store back end (the database, accounts, event log, rooms,
// sensor records, settings) and its outcome: the shape of DeviceCall for the
// objects that keep the store. Most of their slots answer during the call
// (run); the database's two jobs answer later from its worker (start).
// A page reads the data signals in its own Connections, enabled while
// `running`, so a page never takes another page's replies.
Item {
    id: call

    enum Outcome {
        Done,     // the call went through; `value` holds what it returned, `answer` what the awaited signal carried
        Failed,   // the call threw
        NoAnswer, // a job's signal did not come within `silenceLimit`
        Busy      // another call of this object had not ended
    }

    // A job that neither answers nor reports progress for this long is given up.
    property alias silenceLimit: watchdog.interval
    // The share of its work that the job reported last, in percent; -1 before any.
    readonly property alias progress: d.progress
    readonly property alias running: d.running
    // A job started and not yet answered.
    readonly property bool jobRunning: d.running && d.job
    readonly property alias outcome: d.outcome
    // What the last run()'s command returned.
    readonly property alias value: d.value

    // A job's outcome and the arguments of the signal it answered with.
    signal finished(int outcome, var answer)

    // Calls command(), a function that calls one slot that answers during the
    // call, and returns the outcome; the slot's return value is in `value`.
    function run(command) {
        if (d.running)
            return StoreCall.Outcome.Busy
        d.job = false
        d.value = undefined
        d.running = true
        var result = StoreCall.Outcome.Done
        try {
            d.value = command()
        } catch (e) {
            result = StoreCall.Outcome.Failed
            console.warn("StoreCall: " + e)
        }
        d.running = false
        d.outcome = result
        return result
    }

    // Calls command(), a function that starts a job of `target`, and waits for
    // target's signal `signalName`; the outcome comes in finished(). A job that
    // reports its progress through target's signal `progressSignal` (one
    // number, in percent) keeps the call waiting while it goes on. False while
    // a call of this object is still running.
    function start(target, signalName, command, progressSignal) {
        if (d.running)
            return false
        d.job = true
        d.running = true
        d.target = target
        d.signalName = signalName
        d.progressSignal = progressSignal || ""
        d.progress = -1
        target[signalName].connect(call.answered)
        if (d.progressSignal !== "")
            target[d.progressSignal].connect(call.advanced)
        watchdog.restart()
        try {
            command()
        } catch (e) {
            console.warn("StoreCall: " + e)
            end(StoreCall.Outcome.Failed, [])
        }
        return true
    }

    // Ends a job's wait without an outcome: the job's answer, if it still
    // comes, is no longer heard, and finished() is not emitted.
    function cancel() {
        if (!d.running || !d.job)
            return
        watchdog.stop()
        disconnectTarget()
        d.target = null
        d.running = false
    }

    function advanced(percent) {
        if (!d.running)
            return
        d.progress = percent
        watchdog.restart()
    }

    function answered() {
        end(StoreCall.Outcome.Done, Array.prototype.slice.call(arguments))
    }

    function end(result, answer) {
        if (!d.running)
            return
        watchdog.stop()
        disconnectTarget()
        d.target = null
        d.running = false
        d.outcome = result
        finished(result, answer)
    }

    function disconnectTarget() {
        if (!d.target)
            return
        d.target[d.signalName].disconnect(call.answered)
        if (d.progressSignal !== "")
            d.target[d.progressSignal].disconnect(call.advanced)
    }

    Component.onDestruction: disconnectTarget()

    QtObject {
        id: d
        property bool running: false
        property bool job: false
        property int outcome: StoreCall.Outcome.Done
        property var value
        property QtObject target: null
        property string signalName: ""
        property string progressSignal: ""
        property int progress: -1
    }

    Timer {
        id: watchdog
        interval: 60000
        onTriggered: call.end(StoreCall.Outcome.NoAnswer, [])
    }
}
