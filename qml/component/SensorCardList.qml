import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Usb.js" as Usb

// The store's sensors as cards: name, UID, last values against their limits,
// battery and time of the last reading, and the box that puts a sensor on the charts.
ListView {
    id: list
    readonly property bool dark: Material.theme === Material.Dark
    // Box clicks are refused while the page waits for the store.
    property bool locked: false
    // The list could not be read: "no sensors" would be untrue.
    property bool unread: false

    signal checkChanged(int idSens, bool state)
    signal cardClicked(int idSens)

    clip: true
    spacing: 6
    model: ListModel { id: cards }

    // Rebuilds the cards from the list's rows.
    function rebuild(rows) {
        cards.clear()
        for (var i = 0; i < rows.length; ++i)
            cards.append(rows[i])
    }

    // The check marks as the list holds them now.
    function refreshChecks(checks) {
        for (var i = 0; i < cards.count; ++i)
            cards.setProperty(i, "checked", checks[String(cards.get(i).idSens)] === true)
    }

    // One card after its sensor's settings were saved.
    function updateCard(idSens, name, tLow, tHigh, hLow, hHigh, pLow, pHigh, measInt, txInt) {
        for (var i = 0; i < cards.count; ++i) {
            if (cards.get(i).idSens !== idSens)
                continue
            cards.set(i, { "name": name, "tempLow": tLow, "tempHigh": tHigh, "humLow": hLow, "humHigh": hHigh,
                           "presLow": pLow, "presHigh": pHigh, "measInt": measInt, "txInt": txInt })
            return
        }
    }

    function card(i) { return cards.get(i) }

    Label {
        objectName: "noSensors"
        anchors.centerIn: parent
        visible: cards.count === 0 && !list.unread
        text: Defines.tr(Defines.LBL_NO_SENSORS)
        color: Colors.muted(list.dark)
    }

    delegate: Rectangle {
        id: cardItem
        objectName: "card_" + model.idSens
        readonly property var out: Store.excursions(model)
        width: list.width
        height: body.implicitHeight + 12
        radius: 6
        color: Colors.card(list.dark)
        border.color: Store.hasExcursion(model) ? Colors.error(list.dark) : Colors.border(list.dark)

        MouseArea {
            anchors.fill: parent
            onClicked: list.cardClicked(model.idSens)
        }

        RowLayout {
            id: body
            anchors.fill: parent
            anchors.margins: 6
            spacing: 4
            CheckBox {
                objectName: "cardCheck"
                checked: model.checked
                enabled: !list.locked
                onToggled: list.checkChanged(model.idSens, checked)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "cardName"
                    text: model.name
                    // The user's own text, never markup.
                    textFormat: Text.PlainText
                    font.bold: true
                    elide: Label.ElideRight
                    Layout.fillWidth: true
                    color: Colors.text(list.dark)
                }
                Label {
                    text: Store.modelName(model.type) + "  " + model.uid
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Colors.muted(list.dark)
                }
                RowLayout {
                    spacing: 10
                    Label {
                        text: model.temp.toFixed(1) + " " + Defines.tr(Defines.UNIT_TEMP)
                        color: cardItem.out.temp ? Colors.error(list.dark) : Colors.text(list.dark)
                    }
                    Label {
                        visible: Usb.hasHumidity(model.type)
                        text: model.hum.toFixed(1) + " " + Defines.tr(Defines.UNIT_HUM)
                        color: cardItem.out.hum ? Colors.error(list.dark) : Colors.text(list.dark)
                    }
                    Label {
                        visible: Usb.hasPressure(model.type)
                        text: model.pres.toFixed(1) + " " + Defines.tr(Defines.UNIT_PRES)
                        color: cardItem.out.pres ? Colors.error(list.dark) : Colors.text(list.dark)
                    }
                }
                Label {
                    font.pixelSize: 11
                    color: Colors.muted(list.dark)
                    text: (model.time === Store.NO_TIME ? Defines.tr(Defines.LBL_NO_READING)
                           : Qt.formatDateTime(new Date(model.time * 1000), "dd.MM.yyyy hh:mm"))
                          + "   " + Defines.tr(Defines.LBL_BATTERY) + " " + Math.round(model.battery) + " %"
                }
            }
        }
    }
}
