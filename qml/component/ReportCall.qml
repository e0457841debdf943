import QtQuick 2.15

// One report file written by the report service, the way a page asks for it
// (the shape of DeviceCall). start() asks for the file; the service writes it
// on a thread of its own, and the outcome comes in finished() with the
// service's message. `running` holds while the file is being written.
Item {
    id: call

    enum Outcome {
        Done,   // the file is complete and was handed to the desktop to open
        Failed, // nothing was written; the message says why
        Busy    // a report of this object or of another page is still being written
    }

    property QtObject link: report
    readonly property alias running: d.running
    readonly property alias outcome: d.outcome

    signal finished(int outcome, string message)

    // Calls command(), a function that asks the service for one report file.
    function start(command) {
        if (d.running || link.reportBusy) {
            finished(ReportCall.Outcome.Busy, "")
            return false
        }
        d.running = true
        command()
        return true
    }

    QtObject {
        id: d
        property bool running: false
        property int outcome: ReportCall.Outcome.Done
    }

    Connections {
        target: call.link
        enabled: d.running
        function onReportComplete(ok, path, message) {
            d.running = false
            d.outcome = ok ? ReportCall.Outcome.Done : ReportCall.Outcome.Failed
            call.finished(d.outcome, message)
        }
    }
}
