import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors

// A transport page: the status banner on top, the rest scrolling, and one
// request to the server at a time. send() starts a request and hands the
// completion's arguments to its handler; a failure, a time-out or being off
// line ends the wait and shows in the banner.
Page {
    id: page

    default property alias content: body.data
    property alias banner: banner
    readonly property bool waiting: call.running
    readonly property bool busy: call.running
    // Leaving while a request runs is allowed: the call is let go with the
    // page, so its answer, when it comes, reaches no page.
    readonly property bool leavableWhileBusy: true
    // The height the scrolling part shows at once, for a part that scrolls by itself.
    readonly property real viewHeight: scroll.availableHeight
    // Server role of the logged-in user: 1 devices, 2 clients, 3 both.
    readonly property int role: user.getUserRole()
    readonly property bool deviceEditor: role === 1 || role === 3
    readonly property bool clientEditor: role === 2 || role === 3
    readonly property bool dark: Material.theme === Material.Dark
    // The request out (or the last one) is the page's own refresh, not asked
    // for by the user: its failure shows in the banner alone, no dialog.
    property bool quiet: false
    // When this page's last request was answered; null before the first answer.
    property var answeredAt: null
    // The page keeps what it showed when a later request fails: the failure says how old that is.
    property bool keepsLastAnswer: false

    // Called with the outcome after a request that did not complete.
    signal requestFailed(int outcome)

    background: Rectangle { color: Colors.page(page.dark) }

    // Sends one request; false (nothing sent) while the previous one is waiting.
    function send(command, completeSignal, onDone) {
        return sendWith(command, completeSignal, onDone, false)
    }

    // The same for the page's own refresh.
    function sendRefresh(command, completeSignal, onDone) {
        return sendWith(command, completeSignal, onDone, true)
    }

    function sendWith(command, completeSignal, onDone, refreshing) {
        if (call.running)
            return false
        d.handler = onDone
        quiet = refreshing
        return call.start(command, completeSignal)
    }

    QtObject {
        id: d
        property var handler: null
    }

    ServerCall {
        id: call
        // Longer than the client's own time-out, so the client reports first.
        silenceLimit: 25000
        onFinished: {
            var handler = d.handler
            d.handler = null
            if (outcome === ServerCall.Outcome.Done) {
                page.answeredAt = new Date()
                if (handler)
                    handler.apply(null, result)
            } else {
                var text = call.failureText(outcome)
                if (page.keepsLastAnswer && page.answeredAt !== null)
                    text += " " + qsTr("На экране данные ответа от %1.")
                                  .arg(Qt.formatDateTime(page.answeredAt, "dd.MM.yyyy hh:mm:ss"))
                banner.show(text, "error")
                page.requestFailed(outcome)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            busy: call.running
            Layout.fillWidth: true
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: body
                width: scroll.availableWidth
                spacing: 12
            }
        }
    }
}
