import QtQuick 2.15
import QtTest 1.15
import "qrc:/component"

// One device command and its outcome, against the simulated device.
TestCase {
    id: tc
    name: "DeviceCall"

    // 01.01.2026 00:00 UTC; the tests run in UTC.
    readonly property double t0: 1767225600
    property var uids: []

    DeviceCall { id: call }

    // What a page does: the data of its own calls only.
    Connections {
        target: usbManager
        enabled: call.running
        function onReadyUID(UID) { tc.uids.push(UID) }
    }

    SignalSpy {
        id: linkErrorSpy
        target: usbManager
        signalName: "error"
    }

    SignalSpy {
        id: finishedSpy
        target: call
        signalName: "finished"
    }

    function init() {
        sim.reset()
        sim.clearWarnings()
        uids = []
        finishedSpy.clear()
        call.silenceLimit = 15000
    }

    function cleanup() {
        tryCompare(call, "running", false, 5000)
        compare(sim.warnings(), [])
    }

    function writeLog() {
        var records = []
        for (var i = 0; i < 30; ++i)
            records.push({ time: t0 + i * 300, temp: 5, hum: 50, pres: 99 })
        sim.writeLog(records)
    }

    function save() {
        usbManager.setThbConfig("00A1B2C3", "Sens01", "2", "8", "30", "70", "0", "0", "РБ", "1", "средняя",
                                "5", "15", "BEEF", true)
    }

    function test_blockingCommand_data() {
        return [
            { tag: "read answered", device: "ZRX2", command: "read", outcome: DeviceCall.Outcome.Done, code: 0 },
            { tag: "read, silent device", device: "ZRX2", silent: 0x02, command: "read",
              outcome: DeviceCall.Outcome.NoAnswer, code: 0 },
            { tag: "read, nothing plugged", device: "", command: "read", outcome: DeviceCall.Outcome.NoAnswer,
              code: 0 },
            { tag: "save", device: "ZRX2", command: "save", outcome: DeviceCall.Outcome.Done, code: 0 },
            { tag: "save refused", device: "ZRX2", patch: [0x04, { "5": 1 }], command: "save",
              outcome: DeviceCall.Outcome.Failed, code: 1 },
            { tag: "clock set", device: "ZRX2", command: "sync", outcome: DeviceCall.Outcome.Done, code: 0 },
            { tag: "clock, silent device", device: "ZRX2", silent: 0x22, command: "sync",
              outcome: DeviceCall.Outcome.Failed, code: 2 },
            { tag: "reset accepted", device: "BRIDGE", command: "reset", outcome: DeviceCall.Outcome.Done, code: 0 },
            { tag: "reset refused", device: "BRIDGE", status: 7, command: "reset",
              outcome: DeviceCall.Outcome.Refused, code: 7 },
            // The silent reset reports status 0 first: the failure after it holds.
            { tag: "reset, silent bridge", device: "BRIDGE", silent: 0x1C, command: "reset",
              outcome: DeviceCall.Outcome.Failed, code: 2 }
        ]
    }

    function test_blockingCommand(data) {
        if (data.device === "BRIDGE")
            sim.plugBridge()
        else if (data.device !== "")
            sim.plugSensor(data.device)
        if (data.silent !== undefined)
            sim.noReply(data.silent)
        if (data.patch !== undefined)
            sim.patchReply(data.patch[0], data.patch[1])
        if (data.status !== undefined)
            sim.setResetFwStatus(data.status)
        var commands = {
            "read": function() { usbManager.getThbConfig() },
            "save": save,
            "sync": function() { usbManager.sync("00A1B2C3") },
            "reset": function() { usbManager.resetFw("0BD20001") }
        }
        var outcome = call.run(commands[data.command])
        compare(outcome, data.outcome)
        compare(call.outcome, data.outcome)
        compare(call.code, data.code)
        verify(!call.running)
        // run() answers by its return value alone.
        compare(finishedSpy.count, 0)
    }

    function test_dataReachesThePageOnlyDuringItsCall() {
        sim.plugSensor("ZRX2")
        compare(call.run(function() { usbManager.getThbConfig() }), DeviceCall.Outcome.Done)
        compare(uids, ["00A1B2C3"])
        // Another page's read is not this page's data.
        usbManager.getThbConfig()
        compare(uids, ["00A1B2C3"])
    }

    function test_job_data() {
        return [
            { tag: "whole log", from: "01.01.2026 00:00", to: "01.01.2026 03:00", outcome: DeviceCall.Outcome.Done,
              code: 0 },
            { tag: "refused with its code", from: "01.01.2026 00:00", to: "01.01.2026 03:00",
              patch: [0x21, { "0": 0xFF, "6": 5 }], outcome: DeviceCall.Outcome.Refused, code: 5 },
            { tag: "link lost", from: "01.01.2026 00:00", to: "01.01.2026 03:00", unplugAt: [0x20, 2],
              outcome: DeviceCall.Outcome.Failed, code: 2 },
            { tag: "unreadable period", from: "31.02.2026 00:00", to: "01.03.2026 00:00",
              outcome: DeviceCall.Outcome.Failed, code: 2 }
        ]
    }

    function test_job(data) {
        sim.plugSensor("ZRX2")
        writeLog()
        if (data.patch !== undefined)
            sim.patchReply(data.patch[0], data.patch[1])
        if (data.unplugAt !== undefined)
            sim.unplugAt(data.unplugAt[0], data.unplugAt[1])
        verify(call.start(function() { usbManager.readLog(data.from, data.to) }))
        finishedSpy.wait(5000)
        compare(finishedSpy.count, 1)
        compare(finishedSpy.signalArguments[0][0], data.outcome)
        compare(finishedSpy.signalArguments[0][1], data.code)
        verify(!call.running)
        verify(!call.jobRunning)
        if (data.outcome === DeviceCall.Outcome.Done)
            compare(call.progress, 100)
    }

    function test_silentJobIsGivenUp() {
        sim.plugSensor("ZRX2")
        writeLog()
        sim.noReply(0x20)
        call.silenceLimit = 50
        linkErrorSpy.clear()
        verify(call.start(function() { usbManager.readLog("01.01.2026 00:00", "01.01.2026 03:00") }))
        verify(call.jobRunning)
        finishedSpy.wait(5000)
        compare(finishedSpy.signalArguments[0][0], DeviceCall.Outcome.NoAnswer)
        // The job's own failure, arriving later, changes nothing.
        linkErrorSpy.wait(5000)
        compare(finishedSpy.count, 1)
        compare(call.outcome, DeviceCall.Outcome.NoAnswer)
    }

    function test_oneCommandAtATime() {
        sim.plugSensor("ZRX2")
        writeLog()
        verify(call.start(function() { usbManager.readLog("01.01.2026 00:00", "01.01.2026 03:00") }))
        compare(call.run(function() { usbManager.getThbConfig() }), DeviceCall.Outcome.Busy)
        verify(!call.start(function() {}))
        finishedSpy.wait(5000)
        compare(finishedSpy.signalArguments[0][0], DeviceCall.Outcome.Done)
    }
}
