import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../functions/Strings.js" as Strings

// One limit of one quantity: a signed number with up to two decimals. A key
// the field refuses says why, instead of doing nothing.
TextField {
    id: field
    property bool refused: false
    // The device does not hold this limit yet.
    property bool unsaved: false
    readonly property var pattern: /^-?\d{0,3}([.,]\d{0,2})?$/

    selectByMouse: true
    horizontalAlignment: TextInput.AlignRight
    Layout.preferredWidth: 90
    validator: RegularExpressionValidator { regularExpression: /-?\d{0,3}([.,]\d{0,2})?/ }
    // A value that cannot be changed draws no line to type on.
    background.visible: !readOnly

    Keys.onPressed: {
        if (readOnly || event.text.length === 0 || event.text.charCodeAt(0) < 32)
            return
        var from = Math.min(selectionStart, selectionEnd, cursorPosition)
        var to = selectionStart !== selectionEnd ? Math.max(selectionStart, selectionEnd) : cursorPosition
        refused = !pattern.test(text.slice(0, from) + event.text + text.slice(to))
    }
    onTextEdited: refused = false
    onActiveFocusChanged: if (!activeFocus) refused = false

    UnsavedMark {
        shown: field.unsaved
        x: 2
        anchors.verticalCenter: parent.verticalCenter
    }

    ToolTip.visible: refused && activeFocus
    ToolTip.text: Strings.tr(Strings.STR_LIMIT_FORMAT)
}
