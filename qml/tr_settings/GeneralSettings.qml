import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"

// The transport settings: the own user card, the server users, the
// organisation card and the cars. A section may be changed and the pop-up
// closed while the shown one waits: its page goes, and the answer that comes
// later reaches no page.
Popup {
    id: popup
    objectName: "generalSettings"
    modal: true
    Overlay.modal: DimLayer {}
    // Sized by the window, not by the page that declares it.
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(900, parent ? parent.width - 40 : 900)
    height: Math.min(640, parent ? parent.height - 40 : 600)
    padding: 0
    clip: true

    readonly property var current: stack.currentItem
    property int section: 0
    readonly property bool waiting: current !== null && current.waiting === true

    readonly property var sections: [
        { text: qsTr("Мой профиль"), url: "StgsUserCreateActivity.qml", own: true },
        { text: qsTr("Пользователи"), url: "StgsUsersActivity.qml", own: false },
        { text: qsTr("Организация"), url: "StgsOrgActivity.qml", own: false },
        { text: qsTr("Автомобили"), url: "StgsCarActivity.qml", own: false }
    ]

    onOpened: openSection(0)
    onClosed: stack.clear()

    function openSection(index) {
        var s = sections[index]
        section = index
        stack.clear()
        if (s.own)
            stack.push(Qt.resolvedUrl(s.url), { idUser: user.getUserId(), update: false })
        else
            stack.push(Qt.resolvedUrl(s.url))
        return true
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // A nested layout fills by default and would leave the pages no width.
        ColumnLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 200
            Layout.fillHeight: true
            Layout.margins: 8
            Repeater {
                model: popup.sections
                delegate: ItemDelegate {
                    objectName: "section" + index
                    text: modelData.text
                    highlighted: popup.section === index
                    Layout.fillWidth: true
                    onClicked: popup.openSection(index)
                }
            }
            Item { Layout.fillHeight: true }
            Button {
                objectName: "backButton"
                Layout.fillWidth: true
                text: qsTr("Назад")
                visible: stack.depth > 1
                onClicked: stack.pop()
            }
            Button {
                objectName: "closeButton"
                Layout.fillWidth: true
                text: qsTr("Закрыть")
                onClicked: popup.close()
            }
        }

        Rectangle {
            objectName: "sectionRule"
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Material.dividerColor
        }

        StackView {
            id: stack
            objectName: "settingsStack"
            clip: true
            Layout.fillWidth: true
            Layout.minimumWidth: 300
            Layout.fillHeight: true
        }
    }
}
