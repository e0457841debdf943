import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../functions/Colors.js" as Colors

// A list of fixed texts with its caption above it. With a translation context the
// texts are shown translated; currentText and select() keep the untranslated ones.
ColumnLayout {
    id: item
    property alias caption: captionLabel.text
    property alias model: combo.model
    property alias currentIndex: combo.currentIndex
    property string trContext: ""
    // The device does not hold this choice yet.
    property bool unsaved: false
    readonly property string currentText: combo.currentIndex >= 0 ? combo.currentText : ""
    readonly property bool dark: Material.theme === Material.Dark
    spacing: 0
    Layout.fillWidth: true

    // Chooses the entry with this text, none when the list has no such text.
    function select(text) {
        combo.currentIndex = combo.find(text)
    }

    function shown(text) {
        return item.trContext !== "" ? qsTranslate(item.trContext, text) : text
    }

    Label {
        id: captionLabel
        color: Colors.muted(item.dark)
        font.pixelSize: 12
        UnsavedMark {
            shown: item.unsaved
            x: captionLabel.implicitWidth + 6
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    ComboBox {
        id: combo
        Layout.fillWidth: true
        Layout.minimumWidth: 90
        displayText: item.shown(combo.currentText)
        delegate: MenuItem {
            width: combo.width
            text: item.shown(modelData)
            highlighted: combo.highlightedIndex === index
            hoverEnabled: combo.hoverEnabled
            Material.foreground: combo.currentIndex === index ? combo.Material.accent : combo.Material.foreground
        }
    }
}
