import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import "../functions/Colors.js" as Colors

// One line that tells what the page did last: information, success or a failure.
// Its place is kept while it is empty, so that a message never moves the page
// under the pointer; a message too long for the line wraps and its letters get
// smaller until the whole text fits in the banner's place.
Rectangle {
    id: banner
    property string text: ""
    property string kind: "info" // "info", "ok", "error"
    property bool busy: false
    readonly property bool dark: Material.theme === Material.Dark

    // A page that lists many fields in its messages: a text that would need
    // letters smaller than 12 px makes the banner taller instead.
    property bool growsForText: false
    implicitHeight: growsForText ? Math.max(40, Math.ceil(measure.height) + 8) : 40
    radius: 6
    color: text !== "" ? Colors.tint(kind, dark) : "transparent"

    function show(message, messageKind) {
        // What the page says about itself (its title) does not hide a change that was lost;
        // it is said once that is taken back.
        if (lost && (messageKind || "info") === "info") {
            infoBehind = message
            return
        }
        lost = false
        text = message
        kind = messageKind || "info"
    }

    // A change the user asked for that failed after its page had gone.
    property bool lost: false
    property string infoBehind: ""
    function showLost(message) {
        var under = lost ? infoBehind : kind === "info" ? text : ""
        show(message, "error")
        lost = true
        infoBehind = under
    }
    // The lost change was made after all: the page's own words come back.
    function takeBackLost() {
        if (!lost)
            return
        lost = false
        text = infoBehind
        kind = "info"
    }

    // A fault of the page's fields, said until the fields are mended: the page
    // hands every new verdict of its check to recheck() as the user types.
    property string fieldFault: ""
    function showFault(message) {
        show(message, "error")
        fieldFault = message
    }
    function recheck(fault) {
        if (fieldFault === "" || text !== fieldFault)
            return
        fieldFault = fault
        show(fault, fault !== "" ? "error" : "info")
    }

    BusyIndicator {
        id: spinner
        objectName: "bannerBusy"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: banner.busy
        running: banner.busy
        width: 24
        height: 24
        padding: 0
    }
    Label {
        id: label
        objectName: "bannerText"
        x: banner.busy ? 44 : 12
        width: banner.width - x - 12
        y: 2
        height: banner.height - 4
        verticalAlignment: Text.AlignVCenter
        text: banner.text
        // Messages carry names and server texts: never read as markup.
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
        lineHeight: 0.95
        elide: Label.ElideRight
        color: banner.kind === "error" ? Colors.error(banner.dark)
             : banner.kind === "ok" ? Colors.success(banner.dark) : Colors.text(banner.dark)
        font.pixelSize: 14
    }
    // The text as it wraps at 12 px, to size the banner by.
    Label {
        id: measure
        visible: false
        width: label.width
        text: banner.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 0.95
        font.pixelSize: 12
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: label.truncated
        acceptedButtons: Qt.NoButton
    }
    ToolTip {
        visible: hover.containsMouse && label.truncated
        contentItem: Label {
            text: banner.text
            textFormat: Text.PlainText
            wrapMode: Label.Wrap
        }
    }
}
