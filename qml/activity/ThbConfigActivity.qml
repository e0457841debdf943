import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings
import "../functions/Usb.js" as Usb

// One store sensor's record: name, limits, alert limits and intervals. Only a
// manager saves; the alert limits are written first, then the record.
Page {
    id: page
    objectName: "NAME_THB_CONFIG"
    title: Defines.tr(Defines.NAME_THB_CONFIG)

    property int idSens: 0
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false
    readonly property bool mayChange: sysUser.managerRole()
    // The record was read: a page not filled from the store offers no edit or save.
    property bool recordRead: false
    readonly property bool editable: mayChange && recordRead
    readonly property alias banner: banner

    // As the store holds them
    property string devType: ""
    property string uid: ""
    // The name as the store holds it, for the log of a rename.
    property string storedName: ""
    property string lastTime: ""
    property double battery: 0
    property bool applied: false
    property var last: [0, 0, 0]
    readonly property int code: Usb.modelCode(devType)

    background: Rectangle { color: Colors.page(page.dark) }

    StoreCall { id: call }

    // What the store answered during the call.
    property var answers: ({})
    Connections {
        target: thbConfAct
        enabled: call.running
        function onSetInfo(devType, UID, devName, date, bat, fSettings) {
            if (thbConfAct.getReadError() !== "")
                return
            page.devType = devType
            page.uid = UID
            nameField.text = devName
            page.storedName = devName
            page.lastTime = date
            page.battery = bat
            page.applied = fSettings
        }
        function onSetMeas(Temp, TempLow, TempHigh, Hum, HumLow, HumHigh, Pres, PresLow, PresHigh,
                           TempAlertMin, TempAlertMax, HumAlertMin, HumAlertMax, PresAlertMin, PresAlertMax) {
            if (thbConfAct.getReadError() !== "")
                return
            page.last = [Temp, Hum, Pres]
            var limits = [TempLow, TempHigh, HumLow, HumHigh, PresLow, PresHigh]
            var alerts = [TempAlertMin, TempAlertMax, HumAlertMin, HumAlertMax, PresAlertMin, PresAlertMax]
            for (var i = 0; i < 6; ++i) {
                limitFields.itemAt(i).text = Usb.shortNumber(limits[i])
                alertFields.itemAt(i).text = alerts[i]
            }
        }
        function onSetRadio(time, MeasInt, PeriodSend) {
            if (thbConfAct.getReadError() !== "")
                return
            measField.text = String(MeasInt)
            periodField.text = String(PeriodSend)
        }
        function onSetParamOk() { page.answers.param = true }
        function onSetParamERROR() { page.answers.param = false }
        function onSetAlertOk() { page.answers.alert = true }
        function onSetAlertERROR() { page.answers.alert = false }
    }

    // What could not be read keeps what the page showed (nothing at first), and is said.
    function read() {
        call.run(function() { thbConfAct.thbConf_GetID(page.idSens) })
        recordRead = thbConfAct.getReadError() === ""
        if (!recordRead)
            banner.show(Strings.tr(Strings.STR_READ_FAILED).arg(Strings.tr(Strings.STR_READ_SENSOR))
                        .arg(thbConfAct.getReadError()), "error")
    }

    function quantities() {
        return [Defines.tr(Defines.LBL_TEMP), Defines.tr(Defines.LBL_HUM), Defines.tr(Defines.LBL_PRES)]
    }

    function shown(q) {
        return q === 0 || (q === 1 && Usb.hasHumidity(code)) || (q === 2 && Usb.hasPressure(code))
    }

    // Checked again as the user types, so a fault said goes once it is mended.
    readonly property string fault: limitFields.count === 6 && alertFields.count === 6 ? check() : ""
    onFaultChanged: banner.recheck(fault)

    // The first fault of the fields, "" when they may be saved.
    function check() {
        if (nameField.text.trim() === "")
            return Strings.tr(Strings.STR_BAD_SENS_NAME)
        var names = quantities()
        for (var q = 0; q < 3; ++q) {
            if (!shown(q))
                continue
            var bad = Usb.checkLimits(names[q], limitFields.itemAt(2 * q).text, limitFields.itemAt(2 * q + 1).text)
            if (bad !== "")
                return bad
            if (Store.alertText(alertFields.itemAt(2 * q).text) === null
                    || Store.alertText(alertFields.itemAt(2 * q + 1).text) === null)
                return Strings.tr(Strings.STR_BAD_ALERT).arg(names[q])
        }
        return Usb.checkIntervals(measField.text, periodField.text)
    }

    function save() {
        if (!recordRead)
            return
        if (!mayChange) {
            banner.show(Strings.tr(Strings.STR_CONFIG_NO_RIGHTS), "error")
            return
        }
        var bad = check()
        if (bad !== "") {
            banner.showFault(bad)
            return
        }
        var id = idSens
        var name = nameField.text
        var alerts = []
        var limits = []
        for (var i = 0; i < 6; ++i) {
            // A quantity the model lacks keeps the alerts it has: its fields hold what the store gave.
            var alert = Store.alertText(alertFields.itemAt(i).text)
            alerts.push(alert === null ? "" : alert)
            var n = Usb.toNumber(limitFields.itemAt(i).text)
            limits.push(isNaN(n) ? "0" : String(n))
        }
        var measInt = String(Usb.toNumber(measField.text))
        var periodSend = String(Usb.toNumber(periodField.text))
        var type = devType
        var uid = page.uid
        var before = page.storedName
        answers = {}
        call.run(function() {
            thbConfAct.thbSetAlert(id, alerts[0], alerts[1], alerts[2], alerts[3], alerts[4], alerts[5])
        })
        call.run(function() {
            thbConfAct.thbConf_WriteToDB(id, type, name, limits[0], limits[1], limits[2], limits[3], limits[4],
                                         limits[5], measInt, periodSend)
        })
        var messages = []
        if (answers.param === true) {
            // The UID names the sensor whatever it is called; a rename keeps its former name.
            syslog.sendReportMessage(name === before ? Strings.tr(Strings.STR_CONFIG_LOG).arg(name).arg(uid)
                                                     : Strings.tr(Strings.STR_CONFIG_LOG_RENAMED).arg(name).arg(uid)
                                                       .arg(before))
            read()
            thbCardModel.updateThbConfig(id, name, Number(limits[0]), Number(limits[1]), Number(limits[2]),
                                         Number(limits[3]), Number(limits[4]), Number(limits[5]),
                                         Number(measInt), Number(periodSend) / Number(measInt))
        } else {
            messages.push(Strings.tr(Strings.STR_CONFIG_ERR))
        }
        if (answers.alert !== true)
            messages.push(Strings.tr(Strings.STR_CONFIG_ALERT_ERR))
        // A save read back from a store that no longer reads says both.
        var unread = recordRead ? "" : banner.text
        if (messages.length === 0 && unread === "")
            banner.show(Strings.tr(Strings.STR_CONFIG_OK), "ok")
        else if (messages.length === 0)
            banner.show(Strings.tr(Strings.STR_CONFIG_OK) + " " + unread, "error")
        else
            banner.show(messages.concat(unread !== "" ? [unread] : []).join(" "), "error")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 20
            Layout.rightMargin: 20
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                width: scroll.availableWidth - 40
                x: 20
                spacing: 16

                SectionCard {
                    title: Defines.tr(Defines.LBL_SENSOR)
                    Layout.fillWidth: true
                    GridLayout {
                        columns: 4
                        columnSpacing: 16
                        rowSpacing: 10
                        Layout.fillWidth: true
                        LabeledField {
                            id: nameField
                            objectName: "name"
                            caption: Defines.tr(Defines.LBL_NAME)
                            maximumLength: 100
                            readOnly: !page.editable
                            Layout.columnSpan: 2
                        }
                        ValueLabel {
                            objectName: "model"
                            caption: Defines.tr(Defines.LBL_MODEL)
                            value: page.devType
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            objectName: "uid"
                            caption: Defines.tr(Defines.LBL_UID)
                            value: page.uid
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            objectName: "lastTime"
                            caption: Defines.tr(Defines.LBL_LAST_CONTACT)
                            value: page.lastTime
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            objectName: "battery"
                            caption: Defines.tr(Defines.LBL_BATTERY)
                            value: page.battery.toFixed(2) + " " + Defines.tr(Defines.UNIT_VOLT)
                            Layout.fillWidth: true
                        }
                        ValueLabel {
                            objectName: "applied"
                            caption: Defines.tr(Defines.LBL_APPLIED)
                            value: page.applied ? Defines.tr(Defines.LBL_YES) : Defines.tr(Defines.LBL_NO)
                            Layout.fillWidth: true
                            Layout.columnSpan: 2
                        }
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.LBL_LIMITS_LINE)
                    Layout.fillWidth: true
                    GridLayout {
                        id: limitsGrid
                        columns: 6
                        columnSpacing: 12
                        rowSpacing: 4
                        Layout.fillWidth: true
                        Repeater {
                            model: [Defines.LBL_LAST_VALUE, Defines.LBL_LOW, Defines.LBL_HIGH,
                                    Defines.LBL_ALERT_LOW, Defines.LBL_ALERT_HIGH]
                            Label {
                                Layout.column: index + 1
                                Layout.row: 0
                                text: Defines.tr(modelData)
                                color: Colors.muted(page.dark)
                                font.pixelSize: 12
                            }
                        }
                        Repeater {
                            model: 3
                            Label {
                                Layout.column: 0
                                Layout.row: index + 1
                                Layout.fillWidth: true
                                visible: page.shown(index)
                                text: page.quantities()[index]
                                color: Colors.text(page.dark)
                            }
                        }
                        Repeater {
                            model: 3
                            Label {
                                objectName: "last" + index
                                Layout.column: 1
                                Layout.row: index + 1
                                visible: page.shown(index)
                                text: Number(page.last[index]).toFixed(2)
                                color: Colors.text(page.dark)
                            }
                        }
                        Repeater {
                            id: limitFields
                            model: 6
                            LimitField {
                                objectName: "limit" + index
                                Layout.column: 2 + index % 2
                                Layout.row: Math.floor(index / 2) + 1
                                visible: page.shown(Math.floor(index / 2))
                                readOnly: !page.editable
                            }
                        }
                        Repeater {
                            id: alertFields
                            model: 6
                            LimitField {
                                objectName: "alert" + index
                                Layout.column: 4 + index % 2
                                Layout.row: Math.floor(index / 2) + 1
                                visible: page.shown(Math.floor(index / 2))
                                readOnly: !page.editable
                                validator: null
                                maximumLength: 8
                            }
                        }
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.LBL_RADIO)
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 16
                        LabeledField {
                            id: measField
                            objectName: "measInt"
                            caption: Defines.tr(Defines.LBL_MEAS_INT)
                            maximumLength: 3
                            counted: false
                            readOnly: !page.editable
                            validator: RegularExpressionValidator { regularExpression: /\d{0,3}/ }
                        }
                        LabeledField {
                            id: periodField
                            objectName: "periodSend"
                            caption: Defines.tr(Defines.LBL_PERIOD_SEND)
                            maximumLength: 5
                            counted: false
                            readOnly: !page.editable
                            validator: RegularExpressionValidator { regularExpression: /\d{0,5}/ }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "saveButton"
                        text: Defines.tr(Defines.BTN_SAVE)
                        highlighted: true
                        Material.accent: Colors.PRIMARY
                        visible: page.mayChange
                        enabled: page.recordRead
                        onClicked: page.save()
                    }
                }
            }
        }
    }

    Component.onCompleted: read()
}
