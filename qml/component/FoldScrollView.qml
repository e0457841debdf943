import QtQuick 2.15
import QtQuick.Controls 2.15

// A vertically scrolling view whose bar stays drawn while part of what it
// holds lies below the fold, so a long page shows that it scrolls. The bar's
// strip is kept at all times: made only while the page overflows, it would
// change the width the page is laid out in, and so whether it overflows.
ScrollView {
    clip: true
    rightPadding: ScrollBar.vertical.width
    contentWidth: availableWidth
    ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
}
