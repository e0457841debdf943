import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../functions/Colors.js" as Colors
import "../functions/DefinesString.js" as Defines
import "../functions/Store.js" as Store
import "../functions/Strings.js" as Strings

// The organisation and the responsible person named in report headers.
Page {
    id: page
    objectName: "NAME_ORGANIZATION"
    title: Defines.tr(Defines.NAME_ORGANIZATION)

    readonly property bool dark: Material.theme === Material.Dark
    property var loaded: ({ name: "", address: "", person: "" })

    background: Rectangle { color: Colors.page(page.dark) }

    // Both parts were read: a page not filled from the store offers no save.
    property bool read: false

    Component.onCompleted: {
        var failure = load()
        if (failure !== "")
            banner.show(failure, "error")
    }

    // Fills the fields from the store; what could not be read, in words, or "".
    function load() {
        var failures = []
        call.run(function() { sysSettings.getCompanyData() })
        if (sysSettings.getReadError() !== "")
            failures.push({ what: Strings.tr(Strings.STR_READ_ORGANIZATION), reason: sysSettings.getReadError() })
        call.run(function() { return sysSettings.getMainUser() })
        var person = call.value
        if (sysSettings.getReadError() !== "")
            failures.push({ what: Strings.tr(Strings.STR_READ_PERSON), reason: sysSettings.getReadError() })
        read = failures.length === 0
        loaded = { name: nameField.text, address: addressField.text, person: person }
        personField.text = person
        return Store.readFailures(Strings.tr(Strings.STR_READ_FAILED), failures)
    }

    function save() {
        if (!read)
            return
        var changed = false
        var typed = { name: nameField.text, address: addressField.text, person: personField.text }
        var organizationFailed = false
        var personFailed = false
        if (typed.name !== loaded.name || typed.address !== loaded.address) {
            if (sysSettings.setCompanyData(typed.name, typed.address)) {
                syslog.sendReportMessage(Strings.tr(Strings.LOG_ORGANIZATION))
                changed = true
            } else {
                organizationFailed = true
            }
        }
        if (typed.person !== loaded.person) {
            if (sysSettings.setMainUser(typed.person)) {
                syslog.sendReportMessage(Strings.tr(Strings.LOG_MAIN_USER).arg(typed.person))
                changed = true
            } else {
                personFailed = true
            }
        }
        // Shows what was stored (names and addresses are stored simplified);
        // what could not be stored stays as typed, to be saved again.
        var unread = load()
        if (unread !== "") {
            // Not read back: the fields keep what was typed, and the page offers no save.
            nameField.text = typed.name
            addressField.text = typed.address
            personField.text = typed.person
        }
        if (organizationFailed) {
            nameField.text = typed.name
            addressField.text = typed.address
        }
        if (personFailed)
            personField.text = typed.person
        var failed = organizationFailed || personFailed
        if (failed)
            banner.show(Strings.tr(Strings.STR_CONFIG_ERROR) + (unread !== "" ? " " + unread : ""), "error")
        else if (unread !== "")
            banner.show(Strings.tr(changed ? Strings.STR_CONFIG_SAVED : Strings.STR_NOTHING_CHANGED) + " " + unread,
                        "error")
        else
            banner.show(Strings.tr(changed ? Strings.STR_CONFIG_SAVED : Strings.STR_NOTHING_CHANGED),
                        changed ? "ok" : "info")
    }

    StoreCall { id: call }

    Connections {
        target: sysSettings
        enabled: call.running
        function onGetCompanyDataComplete(nameOrg, addrOrg) {
            nameField.text = nameOrg
            addressField.text = addrOrg
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        StatusBanner {
            id: banner
            objectName: "banner"
            Layout.fillWidth: true
        }

        FoldScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                width: Math.min(scroll.availableWidth, 720)
                SectionCard {
                    title: Defines.tr(Defines.NAME_ORGANIZATION)
                    Layout.fillWidth: true
                    enabled: page.read
                    LabeledField {
                        id: nameField
                        objectName: "nameField"
                        caption: Defines.tr(Defines.LBL_ORG_NAME)
                    }
                    LabeledField {
                        id: addressField
                        objectName: "addressField"
                        caption: Defines.tr(Defines.LBL_ORG_ADDR)
                    }
                    LabeledField {
                        id: personField
                        objectName: "personField"
                        caption: Defines.tr(Defines.LBL_MAIN_USER)
                    }
                }
            }
        }
    }

    footer: Pane {
        padding: 12
        leftPadding: 20
        rightPadding: 20
        background: Rectangle { color: Colors.card(page.dark) }
        RowLayout {
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveButton"
                text: Defines.tr(Defines.BTN_SAVE)
                highlighted: true
                Material.accent: Colors.PRIMARY
                enabled: page.read
                onClicked: page.save()
            }
        }
    }
}
