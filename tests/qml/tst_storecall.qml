import QtQuick 2.15
import QtTest 1.15
import "qrc:/component"

// One call to a store back end and its outcome.
TestCase {
    id: tc
    name: "StoreCall"

    property var heard: []

    // A back end whose slots answer during the call, or later like a job.
    QtObject {
        id: backend
        signal listComplete(var names, int count)
        signal jobComplete(int code)
        function list() { listComplete(["Иванов", "O'Brien"], 2); return true }
        function fail() { throw new Error("no such slot") }
        function startJob(code) { later.code = code; later.start() }
    }

    Timer {
        id: later
        property int code: 0
        interval: 20
        onTriggered: backend.jobComplete(code)
    }

    // A job that reports its progress `steps` times, 50 ms apart, then answers unless told not to.
    QtObject {
        id: reporting
        property double lastReport: 0
        signal progressed(int percent)
        signal done()
    }
    Timer {
        id: ticker
        property int left: 0
        property int steps: 0
        property bool answer: true
        interval: 50
        repeat: true
        onTriggered: {
            if (left > 0) {
                --left
                reporting.lastReport = Date.now()
                reporting.progressed(Math.round(100 * (steps - left) / steps))
            } else {
                stop()
                if (answer)
                    reporting.done()
            }
        }
    }

    StoreCall { id: call }
    StoreCall { id: other }

    // What a page does: it reads only the data of its own calls.
    Connections {
        target: backend
        enabled: call.running
        function onListComplete(names, count) { tc.heard.push(names.length + "/" + count) }
    }

    SignalSpy { id: finishedSpy; target: call; signalName: "finished" }

    function init() {
        heard = []
        finishedSpy.clear()
        call.silenceLimit = 60000
        later.stop()
        ticker.stop()
    }

    function test_run_answers_during_the_call() {
        compare(call.run(function() { return backend.list() }), StoreCall.Outcome.Done)
        compare(call.value, true)
        compare(heard, ["2/2"])
        verify(!call.running)
        // Another page's call is not heard here.
        other.run(function() { return backend.list() })
        compare(heard, ["2/2"])
    }

    function test_run_that_throws_fails_and_ends() {
        ignoreWarning(/StoreCall: .*no such slot/)
        compare(call.run(function() { backend.fail() }), StoreCall.Outcome.Failed)
        verify(!call.running)
        compare(call.run(function() { return 7 }), StoreCall.Outcome.Done)
        compare(call.value, 7)
    }

    function test_job_answers_later_with_its_signal() {
        verify(call.start(backend, "jobComplete", function() { backend.startJob(5) }))
        verify(call.jobRunning)
        compare(call.run(function() { return 1 }), StoreCall.Outcome.Busy)
        verify(!call.start(backend, "jobComplete", function() {}))
        finishedSpy.wait(2000)
        compare(finishedSpy.count, 1)
        compare(finishedSpy.signalArguments[0][0], StoreCall.Outcome.Done)
        compare(finishedSpy.signalArguments[0][1], [5])
        verify(!call.running)
        // Disconnected once answered: a later emission is not taken for this call.
        backend.jobComplete(9)
        compare(finishedSpy.count, 1)
    }

    function test_silent_job_ends_without_answer() {
        call.silenceLimit = 50
        verify(call.start(backend, "jobComplete", function() {}))
        finishedSpy.wait(2000)
        compare(finishedSpy.signalArguments[0][0], StoreCall.Outcome.NoAnswer)
        verify(!call.running)
        // A late answer after giving up is not reported a second time.
        backend.jobComplete(1)
        compare(finishedSpy.count, 1)
    }

    // The watchdog counts from the job's last sign of life, not from its start:
    // a job that goes on reporting is waited for over several limits, and one
    // that falls silent is given up a whole limit after its last report.
    function test_progress_keeps_a_long_job_waiting_data() {
        return [
            { tag: "answers long after the limit", steps: 12, answer: true, outcome: StoreCall.Outcome.Done },
            { tag: "falls silent after its progress", steps: 8, answer: false, outcome: StoreCall.Outcome.NoAnswer }
        ]
    }

    function test_progress_keeps_a_long_job_waiting(data) {
        var limit = 250
        call.silenceLimit = limit
        ticker.steps = data.steps
        ticker.left = data.steps
        ticker.answer = data.answer
        var begun = Date.now()
        verify(call.start(reporting, "done", function() { ticker.start() }, "progressed"))
        compare(call.progress, -1)
        finishedSpy.wait(10000)
        var ended = Date.now()
        compare(finishedSpy.count, 1)
        compare(finishedSpy.signalArguments[0][0], data.outcome)
        verify(ended - begun >= 50 * data.steps && ended - begun > limit, ended - begun)
        // A timer may fire a little early (coarse timers up to 5 %).
        if (!data.answer)
            verify(ended - reporting.lastReport >= 0.9 * limit, ended - reporting.lastReport)
        compare(call.progress, 100)
        // Progress after the end is not taken.
        reporting.progressed(5)
        compare(call.progress, 100)
    }

    function test_real_database_job() {
        verify(call.start(database, "updateSensListComplete", function() { database.updateSensList() }))
        finishedSpy.wait(10000)
        compare(finishedSpy.signalArguments[0][0], StoreCall.Outcome.Done)
    }
}
