import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"

// The card of the organisation the server belongs to, read only.
ServerPage {
    id: page
    objectName: "NAME_ORG"
    title: qsTr("Организация")

    property bool reading: false

    Component.onCompleted: load()

    function load() {
        return sendRead(qsTr("Не удалось прочитать карточку организации."), function() { serverApi.regGetOrgCard() },
                        "reqGetOrgCardComplete", function() {
            page.reading = true
            client.showOrgCard()
            page.reading = false
        }, load)
    }

    Connections {
        target: client
        enabled: page.reading
        function onShowOrgCardComplete(fullName, name, unp, email, phone, address, contact) {
            unpField.text = unp
            fullField.text = fullName
            shortField.text = name
            emailField.text = email
            phoneField.text = phone
            contactField.text = contact
            addressField.text = address
        }
    }

    SectionCard {
        Layout.fillWidth: true
        LabeledField { id: unpField; objectName: "unp"; caption: qsTr("УНП"); readOnly: true }
        LabeledField { id: fullField; objectName: "fullName"; caption: qsTr("Полное наименование"); readOnly: true }
        LabeledField { id: shortField; objectName: "shortName"; caption: qsTr("Краткое наименование"); readOnly: true }
        LabeledField { id: emailField; objectName: "email"; caption: qsTr("E-mail"); readOnly: true }
        LabeledField { id: phoneField; objectName: "phone"; caption: qsTr("Телефон"); readOnly: true }
        LabeledField { id: contactField; objectName: "contact"; caption: qsTr("Контактное лицо"); readOnly: true }
        LabeledField { id: addressField; objectName: "address"; caption: qsTr("Адрес"); readOnly: true }
    }
}
