import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// Settings of a plugged bridge: version, identity, battery, name, radio,
// GPRS, USSD requests and the organisation data it keeps; firmware reset, and
// new firmware from the update server written into the bridge.
Page {
    id: page
    objectName: "NAME_USB_BRIDGE"
    title: Defines.tr(Defines.NAME_USB_BRIDGE)

    property string idn: ""
    readonly property bool shown: StackView.status === StackView.Active
    readonly property bool dark: Material.theme === Material.Dark
    // A firmware update must end before the page goes.
    readonly property bool busy: call.jobRunning || updatingFw
    // Saving needs the manager role; this edition's built-in user has it.
    readonly property bool mayChange: sysUser.managerRole()

    // As the bridge reported them, in its last whole read
    property string version: ""
    property string uid: ""
    property double battery: 0
    // The fields hold a whole read of the bridge; until then nothing can be typed or saved.
    property bool filled: false
    // The last read was whole: the bridge shown is plugged and may be written.
    property bool answered: false
    property bool connected: true
    // The last read failed: "Повторить" is offered.
    property bool readFailed: false
    // A save into the bridge shown stopped part way: what was typed stays marked until that
    // very bridge is read again.
    property bool cutSave: false
    // That save did not get the bridge's confirmation that it keeps what it holds.
    property bool cutNotKept: false
    // A firmware write into the bridge shown stopped part way or unconfirmed: the page keeps to
    // that bridge until it is read again, as for a cut save.
    property bool fwWriteCut: false
    readonly property bool keptToBridge: cutSave || fwWriteCut
    // What the read in progress reported; it fills the page only when the read was whole.
    property var reading: ({})
    // The firmware version on the update server for this bridge; empty when unknown.
    property string serverVersion: ""
    property bool serverChecked: false
    // The bridge's version that serverVersion was looked up for: only that bridge version is offered it.
    property string fwChosenFor: ""
    // The version the server was last asked for, and the bridge and version of the image being fetched.
    property string fwLookedUpFor: ""
    property var fwDownloadFor: ({})
    readonly property bool fwOffered: answered && serverVersion !== "" && fwChosenFor === version && version !== ""
    // The image is being fetched from the server (its writing is call's job).
    property bool updatingFw: false
    // The share of the last firmware write when it stopped before its end; -1 when none did.
    // 100: the image went whole, but the bridge did not confirm its restart.
    property int fwStoppedAt: -1
    readonly property string fwStoppedText: fwStoppedAt >= 100 ? Strings.tr(Strings.STR_FW_NOT_RESTARTED)
                                            : fwStoppedAt >= 0 ? Strings.tr(Strings.STR_FW_CUT).arg(fwStoppedAt) : ""

    signal leave()

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: Qt.callLater(read, false)

    // Back from a page above: what was said before belongs to what happened before.
    property bool wasLeft: false
    onShownChanged: {
        if (!shown)
            wasLeft = true
        else if (wasLeft)
            banner.show("", "info")
    }

    // Tells what it found: "absent", "left", "silent", "other" (another
    // bridge: what was typed is dropped), "held" (another bridge while a cut
    // save waits for the one shown: it is not taken) or "same".
    function read(quiet) {
        var found = usbManager.getIDN()
        if (found === "") {
            deviceGone()
            if (!cutSave)
                banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return "absent"
        }
        if (found !== idn) {
            // A cut write waits for its own bridge, whatever stands in its place.
            if (keptToBridge) {
                holdForCutSave(found, usbManager.getUID())
                return "held"
            }
            leave()
            return "left"
        }
        connected = true
        reading = { unread: [] }
        var whole = call.run(function() { usbManager.getBridgeConfig() }) === DeviceCall.Outcome.Done
        readFailed = !whole
        if (!whole) {
            answered = false
            banner.show(Strings.tr(Strings.STR_USB_NOT_ANSWER), "error")
            return "silent"
        }
        var other = filled && reading.uid !== uid
        if (other && keptToBridge) {
            holdForCutSave(idn, reading.uid)
            return "held"
        }
        var wasCut = cutSave
        edits.beginRead()
        apply(reading)
        edits.endRead(other)
        filled = true
        answered = true
        cutSave = false
        fwWriteCut = false
        fwStoppedAt = iniASettings.getFirmwareCut(uid)
        checkServerFirmware()
        if (other) {
            banner.show(Strings.tr(Strings.STR_USB_OTHER_READ).arg(idn).arg(uid), "error")
            return "other"
        }
        if (!quiet) {
            var pending = unsavedText()
            // Parts the bridge did not tell are shown as unknown, and said.
            var unread = Usb.unreadPartsText(reading.unread)
            var more = unread !== "" ? " " + unread : ""
            // Whole again after a cut save: the bridge keeps settings only once told to, and was not.
            var notKept = wasCut && cutNotKept
            if (fwStoppedAt >= 0)
                banner.show(fwStoppedText + more, "error")
            else if (pending !== "")
                banner.show(Strings.tr(Strings.STR_USB_READ_UNSAVED).arg(pending)
                            + (notKept ? " " + Strings.tr(Strings.STR_USB_WRITTEN_NOT_KEPT) : "") + more,
                            notKept ? "error" : "info")
            else if (notKept)
                banner.show(Strings.tr(Strings.STR_USB_SAVE_UNCONFIRMED) + more, "error")
            else
                banner.show(Strings.tr(Strings.STR_USB_READ_OK) + more, unread !== "" ? "info" : "ok")
        }
        return "same"
    }

    // The bridge did not tell what it is: the next device check that finds it reads it again.
    function deviceGone() {
        connected = false
        watch.connected = false
    }

    // A whole read into the page.
    function apply(r) {
        version = r.version
        uid = r.uid
        battery = r.battery
        edits.fillText(nameField, "name", r.name)
        var radio = r.radio
        edits.fill("region", Usb.regionText(radio[0]), function() { region.select(Usb.regionText(radio[0])) })
        edits.fill("channel", Usb.channelText(radio[1]), function() { channel.select(Usb.channelText(radio[1])) })
        edits.fill("power", Usb.powerText(radio[2]), function() { power.select(Usb.powerText(radio[2])) })
        edits.fillText(ssid, "ssid", radio[5])
        edits.fillText(apn, "apn", r.gprs[0])
        edits.fillText(gprsUser, "gprsUser", r.gprs[1])
        edits.fillText(gprsPwd, "gprsPwd", r.gprs[2])
        edits.fillText(server, "server", r.gprs[3])
        edits.fillText(ussdBal, "ussdBal", r.ussd[0])
        edits.fillText(ussdNum, "ussdNum", r.ussd[1])
        companyName.value = r.company[0]
        companyPhone.value = r.company[1]
        companyUnp.value = r.company[2]
        companyAddr.value = r.company[3]
    }

    // The captions of the fields that hold values the bridge lacks.
    function unsavedText() {
        return Usb.fieldCaptions(edits.unsavedKeys())
    }

    // Another bridge stands where the one of a cut save was: it is not read into the page, so
    // that what was typed stays marked for the bridge it was meant for.
    function holdForCutSave(otherIdn, otherUid) {
        connected = false
        answered = false
        watch.connected = false
        banner.show(Strings.tr(Strings.STR_USB_CUT_OTHER).arg(otherIdn).arg(otherUid !== "" ? otherUid : "\u2014")
                    .arg(uid) + (fwStoppedAt >= 0 ? " " + fwStoppedText : ""), "error")
    }

    // The firmware on offer depends on the bridge's version: looked up only for a version read.
    function checkServerFirmware() {
        var forVersion = version
        if (forVersion === "")
            return
        if (fwChosenFor !== forVersion) {
            serverVersion = ""
            serverChecked = false
        }
        fwChosenFor = forVersion
        lookUpFirmware()
    }

    // Asks the server for the firmware of fwChosenFor; an answer still awaited for another
    // version is dropped when it comes, and this one asked then (serverReplied).
    function lookUpFirmware() {
        var forVersion = fwChosenFor
        if (forVersion === "" || fwCall.running)
            return
        fwLookedUpFor = forVersion
        fwCall.start(function() { serverApi.reqFtpGetFW(iniASettings.getRemoteUrl(), forVersion) })
    }

    function updateFirmware() {
        if (!mayChange || !fwOffered)
            return
        if (usbManager.getIDN() === "") {
            deviceGone()
            banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return
        }
        updatingFw = true
        banner.show(Strings.tr(Strings.STR_FW_DOWNLOADING), "info")
        var forVersion = fwChosenFor
        // The image is written only into the bridge and version it was fetched for, whatever
        // is read in the meantime.
        fwDownloadFor = { version: forVersion, uid: uid }
        if (!fwCall.start(function() { serverApi.reqFtpDownloadFW(iniASettings.getRemoteUrl(), forVersion) }))
            updatingFw = false
    }

    function serverReplied(outcome, result) {
        if (!updatingFw) {
            // The answer for a bridge read before: the one shown is asked for its own.
            if (fwLookedUpFor !== fwChosenFor) {
                lookUpFirmware()
                return
            }
            serverChecked = true
            serverVersion = outcome === ServerCall.Outcome.Done ? String(result).trim() : ""
            return
        }
        updatingFw = false
        // Another bridge was read during the fetch: its own version is asked for too.
        if (fwLookedUpFor !== fwChosenFor)
            Qt.callLater(lookUpFirmware)
        if (outcome !== ServerCall.Outcome.Done) {
            serverVersion = ""
            banner.show(fwCall.failureText(outcome), "error")
        } else if (result.byteLength === 0) {
            banner.show(Strings.tr(Strings.STR_FW_EMPTY), "error")
        } else {
            banner.show(Strings.tr(Strings.STR_FW_WRITING).arg(0), "info")
            writeNotes.cut = false
            var forBridge = fwDownloadFor
            call.start(function() {
                usbManager.expectDevice(idn, forBridge.uid)
                usbManager.loadFwFor(forBridge.version, result)
            })
        }
    }

    // The bridge may hold a cut image from the moment it took the start until the write is
    // confirmed: the warning kept for it follows the write.
    function keepFirmwareCut(percent) {
        iniASettings.setFirmwareCut(uid, percent)
        fwStoppedAt = iniASettings.getFirmwareCut(uid)
    }

    function firmwareWritten(outcome, code) {
        if (outcome === DeviceCall.Outcome.Done) {
            keepFirmwareCut(-1)
            Qt.callLater(readWrittenVersion)
            return
        }
        if (outcome === DeviceCall.Outcome.OtherDevice) {
            banner.show(Strings.tr(Strings.STR_USB_OTHER_DEVICE).arg(call.foundIdn).arg(call.foundUid), "error")
            return
        }
        // The bridge runs another version than the image was chosen for: nothing was written,
        // and nothing is offered until the bridge is read again.
        if (outcome === DeviceCall.Outcome.Failed && code === Usb.FW_OTHER_VERSION) {
            banner.show(Strings.tr(Strings.STR_FW_OTHER_VERSION).arg(fwDownloadFor.version), "error")
            serverVersion = ""
            fwChosenFor = ""
            return
        }
        // The image went whole, the restart was not answered: the bridge may not run it.
        if (outcome === DeviceCall.Outcome.Failed && code === Usb.FW_RESTART_UNCONFIRMED) {
            keepFirmwareCut(100)
            fwWriteCut = true
            banner.show(fwStoppedText, "error")
            return
        }
        // Not started, the write left the bridge as it was (and what was kept for it stays). A
        // start that went out unanswered (writeCut) may have been taken.
        if (!call.begun && !writeNotes.cut) {
            banner.show(outcome === DeviceCall.Outcome.Refused ? Strings.tr(Strings.STR_FW_REFUSED).arg(code)
                                                               : Strings.tr(Strings.STR_FW_NOT_STARTED), "error")
            return
        }
        keepFirmwareCut(Math.max(0, Math.min(99, call.progress)))
        fwWriteCut = true
        // After its start a failed chunk is a link that failed (the bridge reports no refusal then).
        var why = outcome === DeviceCall.Outcome.NoAnswer ? Strings.tr(Strings.STR_FW_SILENT)
                                                          : Strings.tr(Strings.STR_FW_LOST)
        banner.show(why + " " + fwStoppedText, "error")
    }

    // The bridge restarts after the write: its version is read again when it answers.
    function readWrittenVersion() {
        var writtenTo = uid
        var found = read(true)
        if (found === "same" && version !== "")
            banner.show(Strings.tr(Strings.STR_FW_UPDATED_VERSION).arg(version), "ok")
        else if (found === "same" || found === "absent" || found === "silent")
            banner.show(Strings.tr(Strings.STR_FW_UPDATED), "ok")
        // Another bridge read in its place: the write into this one still went through.
        else if (found === "other")
            banner.show(Strings.tr(Strings.STR_FW_UPDATED_NOW_OTHER).arg(writtenTo).arg(idn).arg(uid), "info")
        // Another kind of device found instead: read() has said so.
    }

    // Checked again as the user types, so a fault said goes once it is mended.
    readonly property string fault: validate()
    onFaultChanged: banner.recheck(fault)

    function validate() {
        var checks = [
            Usb.checkName(nameField.text),
            Usb.checkRadio(region.currentText, channel.currentText, power.currentText),
            Usb.checkSsid(ssid.text),
            Usb.checkAscii(Defines.tr(Defines.LBL_APN), apn.text, 30),
            Usb.checkAscii(Defines.tr(Defines.LBL_USER), gprsUser.text, 10),
            Usb.checkAscii(Defines.tr(Defines.LBL_PASSWORD), gprsPwd.text, 10),
            Usb.checkAscii(Defines.tr(Defines.LBL_SERVER), server.text, 55),
            Usb.checkAscii(Defines.tr(Defines.LBL_USSD_BAL), ussdBal.text, 15),
            Usb.checkAscii(Defines.tr(Defines.LBL_USSD_NUM), ussdNum.text, 15)
        ]
        for (var i = 0; i < checks.length; ++i) {
            if (checks[i] !== "")
                return checks[i]
        }
        return ""
    }

    function save() {
        if (!mayChange || !answered)
            return
        var problem = validate()
        if (problem !== "") {
            banner.showFault(problem)
            return
        }
        var typed = edits.unsavedKeys()
        writeNotes.cut = false
        writeNotes.confirmed = []
        var outcome = call.run(function() {
            usbManager.expectDevice(idn, uid)
            usbManager.setBridgeConfig(uid, nameField.text, region.currentText, channel.currentText,
                                       power.currentText, ssid.text.trim(), apn.text, gprsUser.text, gprsPwd.text,
                                       server.text, ussdBal.text, ussdNum.text, companyName.value,
                                       companyPhone.value, companyUnp.value, companyAddr.value)
        })
        var notKept = writeNotes.confirmed.indexOf("SET_SAVE_TO_FLASH") < 0
        if (outcome === DeviceCall.Outcome.Done) {
            var saved = Strings.tr(Strings.STR_USB_SAVE_OK)
            banner.show(saved, "ok")
            edits.forget()
            var savedTo = uid
            var back = read(true)
            // Another bridge read back in its place: the save into this one still happened.
            if (back === "other")
                banner.show(Strings.tr(Strings.STR_USB_SAVED_NOW_OTHER).arg(savedTo).arg(idn).arg(uid), "info")
            // Not read back: the save is still told, beside why the page shows no new read.
            else if (back === "silent" || back === "absent")
                banner.show(saved + " " + Strings.tr(back === "absent" ? Strings.STR_USB_NO_DEVICE
                                                                      : Strings.STR_USB_READ_BACK_FAILED), "error")
            else if (back === "same" && Usb.unreadPartsText(reading.unread) !== "")
                banner.show(saved + " " + Usb.unreadPartsText(reading.unread), "info")
            return
        }
        if (outcome === DeviceCall.Outcome.OtherDevice) {
            var said = Strings.tr(Strings.STR_USB_OTHER_DEVICE).arg(call.foundIdn).arg(call.foundUid)
            if (writeNotes.cut) {
                cutSave = true
                cutNotKept = notKept
                connected = false
                answered = false
                watch.connected = false
                said += " " + Strings.tr(Strings.STR_USB_SAVE_CUT_OTHER).arg(uid)
            }
            banner.show(said, "error")
            return
        }
        writeFailed(typed, writeNotes.confirmed, notKept)
    }

    // A write that did not go through whole: what the bridge holds now is
    // read back, and the fields it lacks stay marked. typed: the fields that
    // differed from the bridge before the save; confirmed: the write commands
    // the bridge confirmed.
    function writeFailed(typed, confirmed, notKept) {
        // Until it is read again, the bridge may hold any part of the save.
        cutSave = true
        cutNotKept = notKept
        if (usbManager.getIDN() === "") {
            connected = false
            answered = false
            // Plugged again, the device is read back.
            watch.connected = false
            banner.show(Strings.tr(Strings.STR_USB_SAVE_LOST), "error")
            return
        }
        var back = read(true)
        // Not read back: what the save did is told by the bridge's replies to it.
        if (back === "silent") {
            var fields = Usb.fieldsOfCommands(confirmed, true)
            edits.confirm(typed.filter(function(key) { return fields.indexOf(key) >= 0 }))
            banner.show(Usb.unreadSaveText(typed, fields, [], notKept), "error")
            return
        }
        if (back !== "same")
            return
        banner.show(Usb.failedSaveText(typed, edits.unsavedKeys(), [], notKept), "error")
    }

    function resetFirmware() {
        if (!answered)
            return
        if (usbManager.getIDN() === "") {
            deviceGone()
            banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return
        }
        var outcome = call.run(function() {
            usbManager.expectDevice(idn, uid)
            usbManager.resetFw(uid)
        })
        if (outcome === DeviceCall.Outcome.OtherDevice)
            banner.show(Strings.tr(Strings.STR_USB_OTHER_DEVICE).arg(call.foundIdn).arg(call.foundUid), "error")
        else if (outcome === DeviceCall.Outcome.Done)
            banner.show(Strings.tr(Strings.STR_USB_FW_RESET_OK), "ok")
        else if (outcome === DeviceCall.Outcome.Refused)
            banner.show(Strings.tr(Strings.STR_USB_FW_RESET_ERROR).arg(call.code), "error")
        else
            banner.show(Strings.tr(Strings.STR_USB_FW_RESET_NO_ANSWER), "error")
    }

    // The only job of this page is the firmware upload.
    DeviceCall {
        id: call
        onFinished: page.firmwareWritten(outcome, code)
    }

    // The banner counts as the card's bar does.
    Connections {
        target: call
        enabled: call.jobRunning
        function onProgressChanged() {
            banner.show(Strings.tr(Strings.STR_FW_WRITING).arg(call.progress), "info")
            // Kept as it goes, in steps, so that a program closed during the write still warns next time.
            if (call.progress < 100 && call.progress >= writtenStep + 10) {
                writtenStep = call.progress - call.progress % 10
                iniASettings.setFirmwareCut(page.uid, writtenStep)
            }
        }
        // The bridge took the start: from now on it does not hold its old image whole.
        function onBegunChanged() {
            if (call.begun) {
                writtenStep = 0
                iniASettings.setFirmwareCut(page.uid, 0)
            }
        }
        property int writtenStep: 0
    }

    ServerCall {
        id: fwCall
        onFinished: page.serverReplied(outcome, result)
    }

    Connections {
        target: usbManager
        enabled: call.running
        function onReadyVersion(ver) { page.reading.version = ver }
        function onReadyUID(UID) { page.reading.uid = UID }
        function onReadyBattery(Bat) { page.reading.battery = Bat }
        function onReadyDevName(devName) { page.reading.name = devName }
        function onReadyRadio(RadioReg, RadioChan, RadioPower, MeasInt, PeriodSend, SSID) {
            page.reading.radio = [RadioReg, RadioChan, RadioPower, MeasInt, PeriodSend, SSID]
        }
        function onReadyGPRSConfig(apnText, userText, pwdText, serverText) {
            page.reading.gprs = [apnText, userText, pwdText, serverText]
        }
        function onReadyUSSDReq(bal, num) { page.reading.ussd = [bal, num] }
        function onReadyCompanyInfo(name, phone, unp, addr) { page.reading.company = [name, phone, unp, addr] }
        function onPartNotRead(part) { page.reading.unread.push(part) }
        function onWriteCut() { writeNotes.cut = true }
        function onCommandConfirmed(command) { writeNotes.confirmed.push(command) }
    }

    // What the link said about the save in progress besides its outcome.
    QtObject {
        id: writeNotes
        property bool cut: false
        property var confirmed: []
    }

    FieldEdits {
        id: edits
        values: function() {
            return { name: nameField.text, region: region.currentText, channel: channel.currentText,
                     power: power.currentText, ssid: ssid.text, apn: apn.text, gprsUser: gprsUser.text,
                     gprsPwd: gprsPwd.text, server: server.text, ussdBal: ussdBal.text, ussdNum: ussdNum.text }
        }
        // A network id typed as 12ab is the 000012AB the bridge holds.
        same: function(key, a, b) { return key === "ssid" ? Usb.sameSsid(a, b) : a === b }
    }

    DeviceWatch {
        id: watch
        objectName: "deviceWatch"
        active: page.shown
        expected: page.idn
        expectedUid: page.filled ? page.uid : ""
        onLost: {
            page.connected = false
            // A cut save's message says more than that the device is gone; it stays until the device is read.
            if (!page.cutSave)
                banner.show(Strings.tr(Strings.STR_USB_DISCONNECTED)
                            + (page.fwStoppedAt >= 0 ? " " + page.fwStoppedText : ""), "error")
        }
        onReturned: page.read(false)
        onReplaced: {
            if (page.keptToBridge)
                page.holdForCutSave(idn, usbManager.getUID())
            else
                page.leave()
        }
        onOtherPlugged: {
            if (page.keptToBridge) {
                page.holdForCutSave(page.idn, uid)
                return
            }
            var found = page.read(false)
            if (found === "same" || found === "other")
                watch.connected = true
        }
    }

    ConfirmDialog {
        id: resetDialog
        objectName: "resetDialog"
        title: Defines.tr(Defines.BTN_RESET_FW)
        text: Strings.tr(Strings.STR_USB_FW_RESET_ASK)
        acceptText: Defines.tr(Defines.BTN_RESET)
        onAccepted: page.resetFirmware()
    }

    ConfirmDialog {
        id: fwDialog
        objectName: "fwDialog"
        title: Defines.tr(Defines.BTN_UPDATE_FW)
        text: Strings.tr(Strings.STR_FW_ASK).arg(page.serverVersion)
        acceptText: Defines.tr(Defines.BTN_UPDATE_FW)
        onAccepted: page.updateFirmware()
    }

    StatusBanner {
        id: banner
        objectName: "banner"
        x: 20
        y: 16
        width: parent.width - 40 - (retryButton.visible ? retryButton.width + 8 : 0)
        growsForText: true
    }

    // A read that failed is tried again here; the fields stay as they were.
    Button {
        id: retryButton
        objectName: "retryButton"
        x: banner.x + banner.width + 8
        y: banner.y + (40 - height) / 2
        visible: page.readFailed && page.connected && !call.running
        text: Defines.tr(Defines.BTN_RETRY)
        onClicked: page.read(false)
    }

    FoldScrollView {
        id: scroll
        objectName: "scroll"
        anchors.fill: parent
        anchors.topMargin: banner.y + banner.height + 12

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 16

            GridLayout {
                id: grid
                readonly property real cardWidth: (scroll.availableWidth - 40 - columnSpacing * (columns - 1)) / columns
                columns: page.width > 1100 ? 3 : 2
                columnSpacing: 16
                rowSpacing: 16
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 16
                // Nothing is typed into a page that was not filled from a whole read.
                enabled: page.connected && page.filled

                SectionCard {
                    title: Defines.tr(Defines.CARD_DEVICE)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    GridLayout {
                        columns: 2
                        columnSpacing: 16
                        rowSpacing: 10
                        Layout.fillWidth: true
                        ValueLabel {
                            objectName: "modelValue"
                            caption: Defines.tr(Defines.LBL_MODEL)
                            value: page.idn
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            objectName: "uidValue"
                            caption: Defines.tr(Defines.LBL_UID)
                            value: page.uid
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            objectName: "batteryValue"
                            caption: Defines.tr(Defines.LBL_BATTERY)
                            value: page.filled ? page.battery.toFixed(2) + " " + Defines.tr(Defines.UNIT_VOLT) : ""
                            Layout.fillWidth: true
                        }
                    }
                    LabeledField {
                        id: nameField
                        objectName: "nameField"
                        caption: Defines.tr(Defines.LBL_NAME)
                        maximumLength: 6
                        unsaved: edits.unsaved("name", text)
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_RADIO)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    GridLayout {
                        columns: 2
                        columnSpacing: 12
                        rowSpacing: 8
                        Layout.fillWidth: true
                        LabeledCombo {
                            id: region
                            objectName: "regionBox"
                            // Nothing chosen until the device tells its choice.
                            currentIndex: -1
                            unsaved: edits.unsaved("region", currentText)
                            caption: Defines.tr(Defines.LBL_REGION)
                            model: Defines.REGIONS
                            trContext: "DefinesString"
                        }
                        LabeledCombo {
                            id: channel
                            objectName: "channelBox"
                            currentIndex: -1
                            unsaved: edits.unsaved("channel", currentText)
                            caption: Defines.tr(Defines.LBL_CHANNEL)
                            model: Usb.channelsFor(region.currentText)
                        }
                        LabeledCombo {
                            id: power
                            objectName: "powerBox"
                            currentIndex: -1
                            unsaved: edits.unsaved("power", currentText)
                            caption: Defines.tr(Defines.LBL_POWER)
                            model: Defines.POWERS
                            trContext: "DefinesString"
                        }
                        LabeledField {
                            id: ssid
                            objectName: "ssidField"
                            unsaved: edits.unsaved("ssid", text)
                            caption: Defines.tr(Defines.LBL_SSID)
                            maximumLength: 8
                            validator: RegularExpressionValidator { regularExpression: /[0-9A-Fa-f]{0,8}/ }
                        }
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_FIRMWARE)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    ValueLabel {
                        objectName: "versionValue"
                        caption: Defines.tr(Defines.LBL_VERSION)
                        value: page.version
                        valueSize: 20
                    }
                    ValueLabel {
                        objectName: "serverVersionValue"
                        caption: Defines.tr(Defines.LBL_SERVER_VERSION)
                        value: page.serverVersion !== "" ? page.serverVersion
                               : page.serverChecked ? Strings.tr(Strings.STR_FW_SERVER_UNAVAILABLE)
                               : fwCall.running ? Strings.tr(Strings.STR_FW_SERVER_CHECKING) : ""
                    }
                    Label {
                        objectName: "fwStoppedNote"
                        visible: page.fwStoppedAt >= 0
                        text: page.fwStoppedText
                        color: Colors.error(page.dark)
                        wrapMode: Label.Wrap
                        Layout.fillWidth: true
                    }
                    // Its room is kept while hidden, so the cards do not move when a write starts.
                    ProgressBar {
                        objectName: "fwProgress"
                        opacity: page.busy ? 1 : 0
                        indeterminate: page.updatingFw
                        from: 0
                        to: 100
                        value: call.progress
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "updateFwButton"
                        text: Defines.tr(Defines.BTN_UPDATE_FW)
                        enabled: page.fwOffered && page.mayChange && !page.busy
                        highlighted: true
                        Material.accent: Colors.PRIMARY
                        onClicked: fwDialog.open()
                    }
                    Button {
                        objectName: "resetFwButton"
                        text: Defines.tr(Defines.BTN_RESET_FW)
                        enabled: page.answered && !page.busy
                        Material.foreground: Colors.error(page.dark)
                        flat: true
                        onClicked: resetDialog.open()
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_GPRS)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    LabeledField {
                        id: apn
                        objectName: "apnField"
                        unsaved: edits.unsaved("apn", text)
                        caption: Defines.tr(Defines.LBL_APN)
                        maximumLength: 30
                    }
                    GridLayout {
                        columns: 2
                        columnSpacing: 12
                        Layout.fillWidth: true
                        LabeledField {
                            id: gprsUser
                            objectName: "userField"
                            unsaved: edits.unsaved("gprsUser", text)
                            caption: Defines.tr(Defines.LBL_USER)
                            maximumLength: 10
                        }
                        LabeledField {
                            id: gprsPwd
                            objectName: "pwdField"
                            unsaved: edits.unsaved("gprsPwd", text)
                            caption: Defines.tr(Defines.LBL_PASSWORD)
                            maximumLength: 10
                            echoMode: TextInput.PasswordEchoOnEdit
                        }
                    }
                    LabeledField {
                        id: server
                        objectName: "serverField"
                        unsaved: edits.unsaved("server", text)
                        caption: Defines.tr(Defines.LBL_SERVER)
                        maximumLength: 55
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_USSD)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    LabeledField {
                        id: ussdBal
                        objectName: "ussdBalField"
                        unsaved: edits.unsaved("ussdBal", text)
                        caption: Defines.tr(Defines.LBL_USSD_BAL)
                        maximumLength: 15
                    }
                    LabeledField {
                        id: ussdNum
                        objectName: "ussdNumField"
                        unsaved: edits.unsaved("ussdNum", text)
                        caption: Defines.tr(Defines.LBL_USSD_NUM)
                        maximumLength: 15
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_COMPANY)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    GridLayout {
                        columns: 2
                        columnSpacing: 16
                        rowSpacing: 10
                        Layout.fillWidth: true
                        ValueLabel {
                            id: companyName
                            objectName: "companyName"
                            caption: Defines.tr(Defines.LBL_COMPANY_NAME)
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            id: companyPhone
                            objectName: "companyPhone"
                            caption: Defines.tr(Defines.LBL_COMPANY_PHONE)
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            id: companyUnp
                            objectName: "companyUnp"
                            caption: Defines.tr(Defines.LBL_COMPANY_UNP)
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            id: companyAddr
                            objectName: "companyAddr"
                            caption: Defines.tr(Defines.LBL_COMPANY_ADDR)
                            Layout.fillWidth: true
                        }
                    }
                    Label {
                        text: Strings.tr(Strings.STR_USB_COMPANY_NOTE)
                        wrapMode: Label.Wrap
                        font.pixelSize: 12
                        color: Colors.muted(page.dark)
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        background: Rectangle {
            color: Colors.card(page.dark)
            Rectangle {
                width: parent.width
                height: 1
                color: Colors.border(page.dark)
            }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 12
            Button {
                objectName: "rereadButton"
                text: Defines.tr(Defines.BTN_REREAD)
                flat: true
                enabled: !page.busy
                // Asked for: the device's values replace what was typed.
                onClicked: {
                    edits.forget()
                    page.cutSave = false
                    page.fwWriteCut = false
                    page.read(false)
                }
            }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "noRightsNote"
                visible: !page.mayChange
                text: Strings.tr(Strings.STR_USB_NO_RIGHTS)
                color: Colors.muted(page.dark)
                elide: Label.ElideRight
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
            }
            Button {
                objectName: "saveButton"
                text: Defines.tr(Defines.BTN_SAVE)
                highlighted: true
                Material.accent: Colors.PRIMARY
                enabled: page.connected && page.answered && page.mayChange && !page.busy
                onClicked: page.save()
            }
        }
    }
}
