import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings

// Text messages arriving on a UDP port, one coloured line each; the port and
// the broadcast choice are kept in the settings.
Page {
    id: page
    objectName: "NAME_UDP"
    title: Defines.tr(Defines.NAME_UDP)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool busy: false
    property bool listening: false
    // The oldest lines go beyond this many: a talkative sender must not fill the memory.
    property int maxLines: 1000
    property alias portText: portField.text
    property alias broadcast: broadcastBox.checked

    background: Rectangle { color: Colors.page(page.dark) }

    Component.onCompleted: {
        portField.text = iniASettings.getUdpPort()
        broadcastBox.checked = iniASettings.getBroadcastFlag()
    }

    // A port left open would go on receiving for nobody.
    Component.onDestruction: if (listening) udpPort.disconnectUdpPort()

    function toggle() {
        if (listening) {
            udpPort.disconnectUdpPort()
            listening = false
            banner.show(Strings.tr(Strings.STR_UDP_CLOSED), "info")
            return
        }
        var port = portField.text
        // No port to be busy: say what is wrong with the number instead.
        if (Number(port) > 65535) {
            banner.show(Strings.tr(Strings.STR_UDP_RANGE_ERR).arg(port), "error")
            return
        }
        if (udpPort.connectUdpPort(port, broadcastBox.checked)) {
            listening = true
            banner.show(Strings.tr(Strings.STR_UDP_LISTENING).arg(port), "ok")
        } else {
            banner.show(Strings.tr(Strings.STR_UDP_BIND_ERR).arg(port), "error")
        }
    }

    // The flag is kept only with a port the settings accept. What was not
    // stored stays in the fields with the reason, to be saved again.
    function save() {
        saving.accepted = false
        if (call.run(function() { iniASettings.setUdpPort(portField.text) }) !== StoreCall.Outcome.Done
                || !saving.accepted) {
            var writeError = iniASettings.getWriteError()
            banner.show(writeError !== "" ? writeError : Strings.tr(Strings.STR_UDP_SAVE_ERR), "error")
            return false
        }
        if (!iniASettings.setBroadcastFlag(broadcastBox.checked)) {
            banner.show(iniASettings.getWriteError(), "error")
            return false
        }
        banner.show(Strings.tr(Strings.STR_UDP_SAVED), "ok")
        return true
    }

    function append(stamp, text) {
        lines.append({ stamp: stamp, text: text })
        if (lines.count > maxLines)
            lines.remove(0, lines.count - maxLines)
        messages.positionViewAtEnd()
    }

    StoreCall { id: call }

    Connections {
        id: saving
        target: iniASettings
        enabled: call.running
        property bool accepted: false
        function onSetParamOk() { saving.accepted = true }
        function onSignalERROR() { saving.accepted = false }
    }

    Connections {
        target: udpPort
        function onSendUdpData(dateTime, data) { page.append(dateTime, data) }
    }

    ListModel { id: lines }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        SectionCard {
            Layout.fillWidth: true
            padding: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                LabeledField {
                    id: portField
                    objectName: "portField"
                    caption: Defines.tr(Defines.LBL_UDP_PORT)
                    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,5}/ }
                    enabled: !page.listening
                    Layout.fillWidth: false
                    Layout.preferredWidth: 120
                }
                CheckBox {
                    id: broadcastBox
                    objectName: "broadcastBox"
                    text: Defines.tr(Defines.LBL_BROADCAST)
                    enabled: !page.listening
                    Layout.alignment: Qt.AlignBottom
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "saveButton"
                    text: Defines.tr(Defines.BTN_SAVE)
                    flat: true
                    Layout.alignment: Qt.AlignBottom
                    onClicked: page.save()
                }
                Button {
                    objectName: "connectButton"
                    text: Defines.tr(page.listening ? Defines.BTN_DISCONNECT_PORT : Defines.BTN_CONNECT_PORT)
                    highlighted: true
                    Material.accent: Colors.PRIMARY
                    Layout.alignment: Qt.AlignBottom
                    onClicked: page.toggle()
                }
            }
        }

        // A card whose list takes the height left on the page.
        Pane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 8
            background: Rectangle {
                color: Colors.card(page.dark)
                radius: 6
                border.color: Colors.border(page.dark)
            }
            ColumnLayout {
                anchors.fill: parent
                spacing: 8
                ListView {
                    id: messages
                    objectName: "messages"
                    model: lines
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 200
                    ScrollBar.vertical: ScrollBar {}
                    delegate: RowLayout {
                        width: ListView.view.width
                        spacing: 6
                        // The texts come from the network: never read as markup.
                        Label {
                            objectName: "stamp"
                            text: model.stamp
                            textFormat: Text.PlainText
                            color: Colors.title(page.dark)
                            font.family: "monospace"
                        }
                        Label {
                            objectName: "message"
                            text: model.text
                            textFormat: Text.PlainText
                            color: Colors.text(page.dark)
                            wrapMode: Label.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }
}
