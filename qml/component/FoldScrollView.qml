import QtQuick 2.15
import QtQuick.Controls 2.15

// A vertically scrolling view whose bar stays drawn while part of what it
// holds lies below the fold, so a long page shows that it scrolls. The bar's
// strip is kept at all times: made only while the page overflows, it would
// change the width the page is laid out in, and so whether it overflows.
ScrollView {
    id: view
    clip: true
    rightPadding: ScrollBar.vertical.width
    contentWidth: availableWidth
    ScrollBar.vertical.policy: overflows ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    // Never sideways. An unneeded bar is only transparent: it would take the
    // presses meant for what lies along the view's bottom edge.
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    // Whether part of the content lies below the fold, once the view and its
    // content have settled: content laid out before the view had its size
    // overflows only for a moment, and a bar asked for then would stay drawn
    // for seconds while it fades.
    property bool overflows: false
    // The one item held, whose height the flickable takes.
    property Item held: null

    // Setting the content width also hands the view's content height to its
    // flickable, and that height may be one read before the content was laid
    // out at its width (a grid in one column, then two). The view then keeps
    // it and scrolls past the content's end. The flickable is put right after
    // each change; set, not bound, as the content's height may follow the
    // view's size and a pop-up's size what the view holds.
    function settle() {
        if (held && Math.abs(contentItem.contentHeight - held.implicitHeight) > 0.5)
            contentItem.contentHeight = held.implicitHeight
        overflows = availableHeight > 0 && contentItem.contentHeight > availableHeight + 0.5
    }
    // Once the present change is through; a timer, unlike a deferred call,
    // goes with the view when it is destroyed.
    Timer {
        id: settler
        interval: 0
        onTriggered: view.settle()
    }
    function settleLater() {
        if (settler)
            settler.restart()
    }
    onAvailableHeightChanged: settleLater()

    Component.onCompleted: {
        contentItem.contentHeightChanged.connect(settleLater)
        if (contentChildren.length === 1) {
            held = contentChildren[0]
            held.implicitHeightChanged.connect(settleLater)
        }
        settle()
    }
}
