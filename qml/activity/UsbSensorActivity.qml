import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// Settings of a plugged sensor: identity, battery, clock, measurements,
// limits, radio, intervals and the flash flag.
Page {
    id: page
    objectName: "NAME_USB_SENSOR"
    title: Defines.tr(Defines.NAME_USB_SENSOR)

    property string idn: ""
    readonly property string model: Usb.sensorModel(idn)
    readonly property int code: Usb.modelCode(model)
    readonly property bool shown: StackView.status === StackView.Active
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false
    // Saving needs the manager role; this edition's built-in user has it.
    readonly property bool mayChange: sysUser.managerRole()

    // As the device reported them, in its last whole read
    property string uid: ""
    property string clock: ""
    property double battery: 0
    property double temp: 0
    property double hum: 0
    property double pres: 0
    // The fields hold a whole read of the device; until then nothing can be typed or saved.
    property bool filled: false
    // The last read was whole: the device shown is plugged and may be written.
    property bool answered: false
    property bool connected: true
    // The last read failed: "Повторить" is offered.
    property bool readFailed: false
    // A save into the device shown stopped part way (unplugged, or another device in its
    // place): what was typed stays marked until that very device is read again.
    property bool cutSave: false
    // That save did not get the device's confirmation that it keeps what it holds.
    property bool cutNotKept: false
    // What the read in progress reported; it fills the page only when the read was whole.
    property var reading: ({})

    // uid: the sensor shown, whose log is asked for.
    signal openLog(string idn, string uid)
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

    // Reads everything again; quiet keeps the message of the last action.
    // Tells what it found: "absent", "left", "silent", "other" (another
    // device of this model: what was typed is dropped), "held" (another
    // device while a cut save waits for the one shown: it is not taken) or "same".
    function read(quiet) {
        var found = usbManager.getIDN()
        if (found === "") {
            // Not told what it is: the next device check that finds it reads it again.
            connected = false
            watch.connected = false
            if (!cutSave)
                banner.show(Strings.tr(Strings.STR_USB_NO_DEVICE), "error")
            return "absent"
        }
        if (found !== idn) {
            // A cut save waits for its own sensor, whatever stands in its place.
            if (cutSave) {
                holdForCutSave(found, usbManager.getUID())
                return "held"
            }
            leave()
            return "left"
        }
        connected = true
        reading = {}
        var whole = call.run(function() { usbManager.getThbConfig() }) === DeviceCall.Outcome.Done
        readFailed = !whole
        if (!whole) {
            answered = false
            banner.show(Strings.tr(Strings.STR_USB_NOT_ANSWER), "error")
            return "silent"
        }
        var other = filled && reading.uid !== uid
        if (other && cutSave) {
            holdForCutSave(model, reading.uid)
            return "held"
        }
        var wasCut = cutSave
        edits.beginRead()
        apply(reading)
        edits.endRead(other)
        filled = true
        answered = true
        cutSave = false
        if (other) {
            banner.show(Strings.tr(Strings.STR_USB_OTHER_READ).arg(model).arg(uid), "error")
            return "other"
        }
        if (!quiet) {
            var pending = unsavedText()
            // Whole again after a cut save, a sensor that keeps its settings only when told to
            // has not been told.
            var notKept = wasCut && cutNotKept
            if (pending !== "")
                banner.show(Strings.tr(Strings.STR_USB_READ_UNSAVED).arg(pending)
                            + (notKept ? " " + Strings.tr(Strings.STR_USB_WRITTEN_NOT_KEPT) : ""),
                            notKept ? "error" : "info")
            else if (notKept)
                banner.show(Strings.tr(Strings.STR_USB_SAVE_UNCONFIRMED), "error")
            else
                banner.show(Strings.tr(Strings.STR_USB_READ_OK), "ok")
        }
        return "same"
    }

    // A whole read into the page.
    function apply(r) {
        uid = r.uid
        clock = r.clock
        battery = r.battery
        temp = r.thb[0]
        hum = r.thb[1]
        pres = r.thb[2]
        edits.fill("flash", r.flash, function() { flash.checked = r.flash })
        var limits = [[tempLow, "tempLow"], [tempHigh, "tempHigh"], [humLow, "humLow"], [humHigh, "humHigh"],
                      [presLow, "presLow"], [presHigh, "presHigh"]]
        limits.forEach(function(l, i) { edits.fillText(l[0], l[1], Usb.shortNumber(r.thb[3 + i])) })
        edits.fillText(nameField, "name", r.name)
        var radio = r.radio
        edits.fill("region", Usb.regionText(radio[0]), function() { region.select(Usb.regionText(radio[0])) })
        edits.fill("channel", Usb.channelText(radio[1]), function() { channel.select(Usb.channelText(radio[1])) })
        edits.fill("power", Usb.powerText(radio[2]), function() { power.select(Usb.powerText(radio[2])) })
        edits.fillText(measInt, "measInt", radio[3])
        edits.fillText(periodSend, "periodSend", radio[4])
        edits.fillText(ssid, "ssid", radio[5])
    }

    // The captions of the fields that hold values the device lacks.
    function unsavedText() {
        return Usb.fieldCaptions(edits.unsavedKeys())
    }

    // Another device stands where the one of a cut save was: it is not read into the page, so
    // that what was typed stays marked for the device it was meant for.
    function holdForCutSave(otherIdn, otherUid) {
        cutSave = true
        connected = false
        answered = false
        watch.connected = false
        banner.show(Strings.tr(Strings.STR_USB_CUT_OTHER).arg(otherIdn).arg(otherUid !== "" ? otherUid : "\u2014")
                    .arg(uid), "error")
    }

    // Checked again as the user types, so a fault said goes once it is mended.
    readonly property string fault: validate()
    onFaultChanged: banner.recheck(fault)

    function validate() {
        var checks = [
            Usb.checkName(nameField.text),
            Usb.checkLimits(Defines.tr(Defines.LBL_TEMP), tempLow.text, tempHigh.text),
            Usb.checkLimits(Defines.tr(Defines.LBL_HUM), humLow.text, humHigh.text),
            Usb.hasPressure(code) ? Usb.checkLimits(Defines.tr(Defines.LBL_PRES), presLow.text, presHigh.text) : "",
            Usb.checkRadio(region.currentText, channel.currentText, power.currentText),
            Usb.checkSsid(ssid.text),
            Usb.checkIntervals(measInt.text, periodSend.text)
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
        writeNotes.leftOut = []
        writeNotes.confirmed = []
        var outcome = call.run(function() {
            usbManager.expectDevice(idn, uid)
            usbManager.setThbConfig(uid, nameField.text, tempLow.text, tempHigh.text, humLow.text, humHigh.text,
                                    presLow.text, presHigh.text, region.currentText, channel.currentText,
                                    power.currentText, measInt.text.trim(), periodSend.text.trim(),
                                    ssid.text.trim(), flash.checked)
        })
        var notKept = Usb.needsSaveToFlash(model) && writeNotes.confirmed.indexOf("SET_SAVE_TO_FLASH") < 0
        if (outcome === DeviceCall.Outcome.Done) {
            var saved = Strings.tr(Strings.STR_USB_SAVE_OK)
            banner.show(saved, "ok")
            // The screen shows what the device now holds; a failed read-back is said beside the save.
            edits.forget()
            var savedTo = uid
            var back = read(true)
            // Another sensor read back in its place: the save into this one still happened.
            if (back === "other")
                banner.show(Strings.tr(Strings.STR_USB_SAVED_NOW_OTHER).arg(savedTo).arg(model).arg(uid), "info")
            else if (back === "silent" || back === "absent")
                banner.show(saved + " " + Strings.tr(back === "absent" ? Strings.STR_USB_NO_DEVICE
                                                                      : Strings.STR_USB_READ_BACK_FAILED), "error")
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
        writeFailed(typed, writeNotes.leftOut, writeNotes.confirmed, notKept)
    }

    // A write that did not go through whole: what the device holds now is
    // read back, and the fields it lacks stay marked. typed: the fields that
    // differed from the device before the save; confirmed: the write commands
    // the device confirmed.
    function writeFailed(typed, leftOut, confirmed, notKept) {
        // Until it is read again, the device may hold any part of the save.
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
        // Not read back: what the save did is told by the device's replies to it.
        if (back === "silent") {
            var fields = Usb.fieldsOfCommands(confirmed, false)
            edits.confirm(typed.filter(function(key) { return fields.indexOf(key) >= 0 }))
            banner.show(Usb.unreadSaveText(typed, fields, leftOut, notKept), "error")
            return
        }
        if (back !== "same")
            return
        banner.show(Usb.failedSaveText(typed, edits.unsavedKeys(), leftOut, notKept), "error")
    }

    function syncClock() {
        if (!answered)
            return
        var outcome = call.run(function() {
            usbManager.expectDevice(idn, uid)
            usbManager.sync(uid)
        })
        if (outcome === DeviceCall.Outcome.Done) {
            clock = Qt.formatDateTime(new Date(), Defines.CLOCK_FORMAT)
            banner.show(Strings.tr(Strings.STR_USB_SYNC_OK), "ok")
        } else if (outcome === DeviceCall.Outcome.OtherDevice) {
            banner.show(Strings.tr(Strings.STR_USB_OTHER_DEVICE).arg(call.foundIdn).arg(call.foundUid), "error")
        } else if (read(true) === "same") {
            // An unanswered command may have set the clock all the same: the clock shown is the one read now.
            banner.show(Strings.tr(Strings.STR_USB_SYNC_UNCONFIRMED), "error")
        }
    }

    DeviceCall { id: call }

    FieldEdits {
        id: edits
        values: function() {
            return { name: nameField.text, tempLow: tempLow.text, tempHigh: tempHigh.text, humLow: humLow.text,
                     humHigh: humHigh.text, presLow: presLow.text, presHigh: presHigh.text,
                     region: region.currentText, channel: channel.currentText, power: power.currentText,
                     measInt: measInt.text, periodSend: periodSend.text, ssid: ssid.text, flash: flash.checked }
        }
        // A limit typed as 6.0 is the 6 the device holds; a network id typed as 12ab its 000012AB.
        same: function(key, a, b) {
            if (limitKeys.indexOf(key) >= 0 && !isNaN(Usb.toNumber(a)) && !isNaN(Usb.toNumber(b)))
                return Usb.toNumber(a) === Usb.toNumber(b)
            if (key === "ssid")
                return Usb.sameSsid(a, b)
            return a === b
        }
        readonly property var limitKeys: ["tempLow", "tempHigh", "humLow", "humHigh", "presLow", "presHigh"]
    }

    // What the link said about the save in progress besides its outcome.
    QtObject {
        id: writeNotes
        property bool cut: false
        property var leftOut: []
        property var confirmed: []
    }

    Connections {
        target: usbManager
        // Replies to this page's own calls only; the log screen above reads the same signals.
        enabled: call.running
        function onReadyFlashFlag(fFlag) { page.reading.flash = fFlag }
        function onReadyUID(UID) { page.reading.uid = UID }
        function onReadyUTC(Time) { page.reading.clock = Time }
        function onReadyBattery(Bat) { page.reading.battery = Bat }
        function onReadyThbParam(Temp, Hum, Pres, TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh) {
            page.reading.thb = [Temp, Hum, Pres, TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh]
        }
        function onReadyDevName(devName) { page.reading.name = devName }
        function onReadyRadio(RadioReg, RadioChan, RadioPower, MeasInt, PeriodSend, SSID) {
            page.reading.radio = [RadioReg, RadioChan, RadioPower, MeasInt, PeriodSend, SSID]
        }
        function onWriteCut() { writeNotes.cut = true }
        function onSettingLeftOut(field) { writeNotes.leftOut.push(field) }
        function onCommandConfirmed(command) { writeNotes.confirmed.push(command) }
    }

    DeviceWatch {
        objectName: "deviceWatch"
        id: watch
        active: page.shown
        expected: page.idn
        expectedUid: page.filled ? page.uid : ""
        onLost: {
            page.connected = false
            // A cut save's message says more than that the device is gone; it stays until the device is read.
            if (!page.cutSave)
                banner.show(Strings.tr(Strings.STR_USB_DISCONNECTED), "error")
        }
        onReturned: page.read(false)
        onReplaced: {
            if (page.cutSave)
                page.holdForCutSave(idn, usbManager.getUID())
            else
                page.leave()
        }
        onOtherPlugged: {
            if (page.cutSave) {
                page.holdForCutSave(page.model, uid)
                return
            }
            var found = page.read(false)
            if (found === "same" || found === "other")
                watch.connected = true
        }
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
                            value: page.model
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
                        ValueLabel {
                            objectName: "clockValue"
                            caption: Defines.tr(Defines.LBL_CLOCK)
                            value: page.clock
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
                    Button {
                        objectName: "syncButton"
                        text: Defines.tr(Defines.BTN_SYNC)
                        enabled: page.answered
                        flat: true
                        Material.foreground: Colors.title(page.dark)
                        onClicked: page.syncClock()
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_MEAS)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    ValueLabel {
                        objectName: "tempValue"
                        caption: Defines.tr(Defines.LBL_TEMP)
                        value: page.filled ? page.temp.toFixed(2) + " " + Defines.tr(Defines.UNIT_TEMP) : ""
                        valueSize: 26
                    }
                    ValueLabel {
                        objectName: "humValue"
                        visible: Usb.hasHumidity(page.code)
                        caption: Defines.tr(Defines.LBL_HUM)
                        value: page.filled ? page.hum.toFixed(2) + " " + Defines.tr(Defines.UNIT_HUM) : ""
                        valueSize: 26
                    }
                    ValueLabel {
                        objectName: "presValue"
                        visible: Usb.hasPressure(page.code)
                        caption: Defines.tr(Defines.LBL_PRES)
                        value: page.filled ? page.pres.toFixed(2) + " " + Defines.tr(Defines.UNIT_PRES) : ""
                        valueSize: 26
                    }
                    MeasGauges {
                        Layout.fillWidth: true
                        code: page.code
                        known: page.filled
                        temp: page.temp
                        hum: page.hum
                        pres: page.pres
                        tempLow: tempLow.text
                        tempHigh: tempHigh.text
                        humLow: humLow.text
                        humHigh: humHigh.text
                        presLow: presLow.text
                        presHigh: presHigh.text
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_LIMITS)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    GridLayout {
                        columns: 3
                        columnSpacing: 12
                        rowSpacing: 0
                        Layout.fillWidth: true
                        Item { Layout.preferredWidth: 1 }
                        Label {
                            text: Defines.tr(Defines.LBL_LOW)
                            color: Colors.muted(page.dark)
                            font.pixelSize: 12
                        }
                        Label {
                            text: Defines.tr(Defines.LBL_HIGH)
                            color: Colors.muted(page.dark)
                            font.pixelSize: 12
                        }
                        Label {
                            text: Defines.tr(Defines.LBL_TEMP) + ", " + Defines.tr(Defines.UNIT_TEMP)
                            color: Colors.text(page.dark)
                            Layout.fillWidth: true
                        }
                        LimitField { id: tempLow; objectName: "tempLow"; unsaved: edits.unsaved("tempLow", text) }
                        LimitField { id: tempHigh; objectName: "tempHigh"; unsaved: edits.unsaved("tempHigh", text) }
                        Label {
                            visible: Usb.hasHumidity(page.code)
                            text: Defines.tr(Defines.LBL_HUM) + ", " + Defines.tr(Defines.UNIT_HUM)
                            color: Colors.text(page.dark)
                            Layout.fillWidth: true
                        }
                        LimitField { id: humLow; objectName: "humLow"; unsaved: edits.unsaved("humLow", text); visible: Usb.hasHumidity(page.code) }
                        LimitField { id: humHigh; objectName: "humHigh"; unsaved: edits.unsaved("humHigh", text); visible: Usb.hasHumidity(page.code) }
                        Label {
                            visible: Usb.hasPressure(page.code)
                            text: Defines.tr(Defines.LBL_PRES) + ", " + Defines.tr(Defines.UNIT_PRES)
                            color: Colors.text(page.dark)
                            Layout.fillWidth: true
                        }
                        LimitField { id: presLow; objectName: "presLow"; unsaved: edits.unsaved("presLow", text); visible: Usb.hasPressure(page.code) }
                        LimitField { id: presHigh; objectName: "presHigh"; unsaved: edits.unsaved("presHigh", text); visible: Usb.hasPressure(page.code) }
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
                    title: Defines.tr(Defines.CARD_INTERVALS)
                    Layout.preferredWidth: grid.cardWidth
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    GridLayout {
                        columns: 2
                        columnSpacing: 12
                        Layout.fillWidth: true
                        LabeledField {
                            id: measInt
                            objectName: "measIntField"
                            unsaved: edits.unsaved("measInt", text)
                            caption: Defines.tr(Defines.LBL_MEAS_INT)
                            validator: IntValidator { bottom: 0; top: 999 }
                        }
                        LabeledField {
                            id: periodSend
                            objectName: "periodSendField"
                            unsaved: edits.unsaved("periodSend", text)
                            caption: Defines.tr(Defines.LBL_PERIOD_SEND)
                            validator: IntValidator { bottom: 0; top: 99999 }
                        }
                    }
                    CheckBox {
                        id: flash
                        objectName: "flashBox"
                        text: Defines.tr(Defines.LBL_FLASH)
                        UnsavedMark {
                            shown: edits.unsaved("flash", flash.checked)
                            x: flash.implicitWidth
                            anchors.verticalCenter: parent.verticalCenter
                        }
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
                // Asked for: the device's values replace what was typed.
                onClicked: {
                    edits.forget()
                    page.cutSave = false
                    page.read(false)
                }
            }
            Button {
                objectName: "logButton"
                text: Defines.tr(Defines.BTN_LOG)
                enabled: page.connected && page.answered
                onClicked: page.openLog(page.idn, page.uid)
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
                enabled: page.connected && page.answered && page.mayChange
                onClicked: page.save()
            }
        }
    }
}
