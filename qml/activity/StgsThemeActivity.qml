import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Strings.js" as Strings

// Light or dark look, kept per user and applied at once by the window.
Page {
    id: page
    objectName: "NAME_THEME"
    title: Defines.tr(Defines.NAME_THEME)

    readonly property bool dark: Material.theme === Material.Dark
    readonly property var styles: ["light", "dark"]
    // The theme the window shows, which may be one the settings file did not take.
    // Read once, not bound: the settings object goes before the window at exit.
    property string current: ""
    Component.onCompleted: {
        current = dark ? "dark" : "light"
        if ((iniASettings.getTheme() === "dark" ? "dark" : "light") !== current)
            banner.show(Strings.tr(Strings.STR_THEME_UNSTORED), "error")
    }

    background: Rectangle { color: Colors.page(page.dark) }

    // Applied also when the settings file refuses it: the banner says it lasts until the program closes.
    function choose(style) {
        if (iniASettings.setTheme(style))
            banner.show("", "info")
        else
            banner.show(iniASettings.getWriteError() + " " + Strings.tr(Strings.STR_THEME_NOT_KEPT), "error")
        current = style
        var window = page.ApplicationWindow.window
        if (window && typeof window.applyTheme === "function")
            window.applyTheme(style)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        SectionCard {
            title: Defines.tr(Defines.NAME_THEME)
            Layout.preferredWidth: 360
            Repeater {
                model: page.styles
                delegate: RadioButton {
                    objectName: "theme_" + modelData
                    text: Defines.tr(modelData === "dark" ? Defines.THEME_DARK : Defines.THEME_LIGHT)
                    checked: page.current === modelData
                    onClicked: page.choose(modelData)
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
