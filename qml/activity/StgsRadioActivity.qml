import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Settings.js" as Settings
import "../functions/Strings.js" as Strings

// The radio receiver's region, channel, power and network, kept in the settings file.
Page {
    id: page
    objectName: "NAME_RADIO"
    title: Defines.tr(Defines.NAME_RADIO)

    readonly property bool dark: Material.theme === Material.Dark
    property bool receiverOn: false
    // The outcome of the setter running in call.
    property bool stored: false

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: call.run(function() { iniASettings.getRadioSettings() })

    function save() {
        if (!Settings.isHex(ssidField.text)) {
            banner.show(Strings.tr(Strings.STR_BAD_RADIO_SSID), "error")
            return
        }
        stored = false
        // The lists hold the untranslated texts, which the setter maps to stored codes.
        call.run(function() {
            iniASettings.setRadioSettings(regionCombo.currentText, channelCombo.currentText,
                                          powerCombo.currentText, ssidField.text)
        })
        if (stored) {
            syslog.sendReportMessage(Strings.tr(Strings.LOG_RADIO))
            banner.show(Strings.tr(Strings.STR_CONFIG_SAVED), "ok")
        } else {
            banner.show(Strings.tr(Strings.STR_CONFIG_ERROR), "error")
        }
    }

    StoreCall { id: call }

    Connections {
        target: iniASettings
        enabled: call.running
        function onSendRadioSettings(reg, chan, pwr, ssid, flag) {
            regionCombo.currentIndex = Settings.codeIndex(Settings.REGION_CODES, reg)
            channelCombo.currentIndex = Settings.codeIndex(Defines.RADIO_CHANNELS, chan)
            powerCombo.currentIndex = Settings.codeIndex(Settings.POWER_CODES, pwr)
            ssidField.text = ssid
            page.receiverOn = flag
        }
        function onSetParamOk() { page.stored = true }
        function onSignalERROR() { page.stored = false }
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

            ColumnLayout {
                width: Math.min(scroll.availableWidth, 520)
                SectionCard {
                    title: Defines.tr(Defines.CARD_RADIO)
                    Layout.fillWidth: true
                    Label {
                        objectName: "receiverState"
                        text: Defines.tr(Defines.LBL_STATUS) + ": "
                              + Defines.tr(page.receiverOn ? Defines.LBL_RADIO_ON : Defines.LBL_RADIO_OFF)
                        color: page.receiverOn ? Colors.success(page.dark) : Colors.muted(page.dark)
                    }
                    LabeledCombo {
                        id: regionCombo
                        objectName: "regionCombo"
                        caption: Defines.tr(Defines.LBL_REGION)
                        model: Defines.REGIONS
                        trContext: "DefinesString"
                    }
                    LabeledCombo {
                        id: channelCombo
                        objectName: "channelCombo"
                        caption: Defines.tr(Defines.LBL_CHANNEL)
                        model: Defines.RADIO_CHANNELS
                    }
                    LabeledCombo {
                        id: powerCombo
                        objectName: "powerCombo"
                        caption: Defines.tr(Defines.LBL_POWER)
                        model: Defines.POWERS
                        trContext: "DefinesString"
                    }
                    LabeledField {
                        id: ssidField
                        objectName: "ssidField"
                        caption: Defines.tr(Defines.LBL_SSID)
                        validator: RegularExpressionValidator { regularExpression: /[0-9A-Fa-f]*/ }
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
