import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15

// Resting the pointer on a control, or pressing it, changes the picture of that
// control alone: no disc or tint reaches over its neighbours, in either theme.
TestCase {
    id: tc
    name: "PressEffects"
    when: windowShown

    Window {
        width: 420
        height: 260
        visible: true
        Rectangle {
            id: stage
            anchors.fill: parent
            color: Material.background
        }
    }

    function grab(item) {
        var shot = { number: -1 }
        verify(item.grabToImage(function(result) { shot.number = pixels.keep(result) }))
        tryVerify(function() { return shot.number >= 0 }, 3000)
        return shot.number
    }

    function test_effectStaysOnControl_data() {
        var kinds = [
            { tag: "flat button", qml: "Button { flat: true; text: \"КОММЕНТАРИЙ\" }" },
            { tag: "flat highlighted button", qml: "Button { flat: true; highlighted: true; text: \"ОТМЕНА\" }" },
            { tag: "wide flat button", qml: "Button { flat: true; text: \"ВЫБРАТЬ ФАЙЛ…\"; width: 240 }" },
            { tag: "tool button with text", qml: "ToolButton { text: \"НЕДЕЛЯ\" }" },
            { tag: "round tool button", qml: "ToolButton { text: \"⋮\" }" },
            { tag: "narrow tool button", qml: "ToolButton { text: \"⋮\"; width: 30 }" },
            { tag: "tab button", qml: "TabButton { text: \"СУТКИ\"; width: 140 }" },
            { tag: "item delegate", qml: "ItemDelegate { text: \"Камера 1\"; width: 200 }" },
            { tag: "check box", qml: "CheckBox { text: \"Все датчики\" }" },
            { tag: "radio button", qml: "RadioButton { text: \"Сутки\" }" },
            { tag: "switch", qml: "Switch { text: \"Звук\" }" },
            { tag: "flat combo box", qml: "ComboBox { flat: true; model: [\"месяц\", \"год\"] }" }
        ]
        var rows = []
        for (var i = 0; i < kinds.length; ++i) {
            rows.push({ tag: kinds[i].tag + ", light", qml: kinds[i].qml, dark: false })
            rows.push({ tag: kinds[i].tag + ", dark", qml: kinds[i].qml, dark: true })
        }
        return rows
    }

    function test_effectStaysOnControl(data) {
        stage.Material.theme = data.dark ? Material.Dark : Material.Light
        var control = createTemporaryQmlObject("import QtQuick 2.15; import QtQuick.Controls 2.15; " + data.qml, stage)
        control.x = (stage.width - control.width) / 2
        control.y = (stage.height - control.height) / 2
        // Hover effects follow the desktop's setting, which the test platform does not have.
        control.hoverEnabled = true
        mouseMove(stage, 2, 2)
        waitForRendering(stage)
        var before = grab(stage)
        var bounds = Qt.rect(control.x, control.y, control.width, control.height)

        mouseMove(control, control.width / 2, control.height / 2)
        tryVerify(function() { return control.hovered })
        waitForRendering(stage)
        var hovered = grab(stage)
        verify(pixels.changed(before, hovered, bounds, true) > 0, "resting on it draws no effect")
        compare(pixels.changed(before, hovered, bounds, false), 0, "the hover effect reaches beyond the control")

        mousePress(control, control.width / 2, control.height / 2)
        waitForRendering(stage)
        var pressed = grab(stage)
        compare(pixels.changed(before, pressed, bounds, false), 0, "the press effect reaches beyond the control")
        mouseRelease(control, control.width / 2, control.height / 2)
        mouseMove(stage, 2, 2)
        stage.Material.theme = Material.Light
    }
}
