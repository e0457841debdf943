import QtQuick 2.15
import QtQuick.Controls 2.15

// A vertically scrolling view whose bar stays drawn while part of what it
// holds lies below the fold, so a long page shows that it scrolls. The bar's
// strip is kept at all times: made only while the page overflows, it would
// change the width the page is laid out in, and so whether it overflows.
ScrollView {
    clip: true
    rightPadding: ScrollBar.vertical.width
    ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    contentWidth: availableWidth

    // Setting the content width also hands the view's content height to its
    // flickable, and that height may be one read before the content was laid
    // out at its width (a grid in one column, then two). The view then keeps
    // it and scrolls past the content's end. The flickable is put right after
    // such a change; set, not bound, as the content's height may follow the
    // view's size and a pop-up's size what the view holds.
    Component.onCompleted: {
        if (contentChildren.length !== 1)
            return
        var held = contentChildren[0]
        var flickable = contentItem
        function follow() {
            if (Math.abs(flickable.contentHeight - held.implicitHeight) > 0.5)
                flickable.contentHeight = held.implicitHeight
        }
        held.implicitHeightChanged.connect(function() { Qt.callLater(follow) })
        follow()
    }
}
