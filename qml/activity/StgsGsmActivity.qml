import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Settings.js" as Settings
import "../functions/Strings.js" as Strings

// SMS alerts through the GSM modem: what a message holds, when one is sent,
// and the USSD requests for the SIM card's number and balance.
Page {
    id: page
    objectName: "NAME_GSM"
    title: Defines.tr(Defines.NAME_GSM)

    readonly property bool dark: Material.theme === Material.Dark
    property bool modemOn: false
    // Setters that answered setParamOk during the save.
    property int storedCount: 0
    readonly property var contentCaptions: [Defines.LBL_SMS_NAME, Defines.LBL_TEMP, Defines.LBL_HUM,
                                            Defines.LBL_PRES, Defines.LBL_SMS_BATTERY]
    readonly property var tryCounts: {
        var counts = []
        for (var n = Settings.TRY_MIN; n <= Settings.TRY_MAX; ++n)
            counts.push(String(n))
        return counts
    }

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: call.run(function() { iniASettings.getGSMSettings() })

    function contentFlags() {
        var flags = []
        for (var i = 0; i < contentRepeater.count; ++i)
            flags.push(contentRepeater.itemAt(i).checked)
        return flags
    }

    function save() {
        if (!Settings.isUssd(ussdNumField.text) || !Settings.isUssd(ussdBalField.text)) {
            banner.show(Strings.tr(Strings.STR_BAD_USSD), "error")
            return
        }
        storedCount = 0
        // The message template first, then the alerts and requests.
        call.run(function() { iniASettings.setGsmMessage(page.contentFlags()) })
        if (storedCount === 1) {
            call.run(function() {
                iniASettings.setGsmSettings(smsBox.checked, tryBox.checked, tryCombo.currentIndex + Settings.TRY_MIN,
                                            ussdNumField.text, ussdBalField.text)
            })
        }
        if (storedCount === 2)
            banner.show(Strings.tr(Strings.STR_CONFIG_SAVED), "ok")
        else
            banner.show(Strings.tr(Strings.STR_CONFIG_ERROR), "error")
    }

    StoreCall { id: call }

    Connections {
        target: iniASettings
        enabled: call.running
        function onSendGsmParam(fSms, fRadioTry, radioTry, ussdNum, ussdBal, vFlag, fGsmConnect) {
            smsBox.checked = fSms
            tryBox.checked = fRadioTry
            tryCombo.currentIndex = Settings.tryCount(radioTry) - Settings.TRY_MIN
            ussdNumField.text = ussdNum
            ussdBalField.text = ussdBal
            for (var i = 0; i < contentRepeater.count; ++i)
                contentRepeater.itemAt(i).checked = vFlag[i] === true
            page.modemOn = fGsmConnect
        }
        function onSetParamOk() { page.storedCount += 1 }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            GridLayout {
                width: scroll.availableWidth
                columns: width > 760 ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                SectionCard {
                    title: Defines.tr(Defines.CARD_SMS_CONTENT)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Repeater {
                        id: contentRepeater
                        model: page.contentCaptions
                        delegate: CheckBox {
                            objectName: "content" + index
                            text: Defines.tr(modelData)
                        }
                    }
                }

                SectionCard {
                    title: Defines.tr(Defines.CARD_SMS_ALERTS)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Label {
                        objectName: "modemState"
                        text: Defines.tr(Defines.LBL_STATUS) + ": "
                              + Defines.tr(page.modemOn ? Defines.LBL_GSM_ON : Defines.LBL_GSM_OFF)
                        color: page.modemOn ? Colors.success(page.dark) : Colors.muted(page.dark)
                    }
                    CheckBox {
                        id: smsBox
                        objectName: "smsBox"
                        text: Defines.tr(Defines.LBL_SMS_LIMITS)
                    }
                    CheckBox {
                        id: tryBox
                        objectName: "tryBox"
                        text: Defines.tr(Defines.LBL_SMS_TRY)
                    }
                    LabeledCombo {
                        id: tryCombo
                        objectName: "tryCombo"
                        caption: Defines.tr(Defines.LBL_SMS_TRY_CNT)
                        model: page.tryCounts
                    }
                    LabeledField {
                        id: ussdNumField
                        objectName: "ussdNumField"
                        caption: Defines.tr(Defines.LBL_USSD_NUM)
                        validator: RegularExpressionValidator { regularExpression: /[0-9*#]*/ }
                    }
                    LabeledField {
                        id: ussdBalField
                        objectName: "ussdBalField"
                        caption: Defines.tr(Defines.LBL_USSD_BAL)
                        validator: RegularExpressionValidator { regularExpression: /[0-9*#]*/ }
                    }
                }
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        background: Rectangle { color: Colors.card(page.dark) }
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveButton"
                text: Defines.tr(Defines.BTN_SAVE)
                highlighted: true
                Material.accent: Colors.PRIMARY
                onClicked: page.save()
            }
        }
    }
}
