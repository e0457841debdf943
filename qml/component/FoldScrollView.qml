import QtQuick 2.15
import QtQuick.Controls 2.15

// A vertically scrolling view whose bar stays drawn while part of what it
// holds lies below the fold, so a long page shows that it scrolls.
ScrollView {
    clip: true
    contentWidth: availableWidth
    ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
}
