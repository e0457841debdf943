import QtQuick 2.15
import QtQuick.Controls.Material 2.15
import "../functions/Colors.js" as Colors

// The layer behind a modal pop-up: it darkens the page in either theme (the
// style's own is a light wash over the dark theme's page).
Rectangle {
    color: Colors.dim(Material.theme === Material.Dark)
}
