import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"

// The cars of the organisation; device editors add, rename and delete them.
ServerPage {
    id: page
    objectName: "NAME_CARS"
    title: qsTr("Автомобили")

    property var cars: []
    property bool reading: false
    // The list as read: until then the page says so and offers another try.
    property bool listed: false

    Component.onCompleted: reload()

    // Its failure is named, with another try, until a later reading is answered.
    function reload() {
        return readCars(reload, null)
    }

    // `then` follows a reading that was answered; `retry` is the try its failure offers.
    function readCars(retry, then) {
        return sendRead(qsTr("Не удалось прочитать автомобили."), function() { serverApi.reqGetAllCar() },
                        "reqGetAllCarComplete", function() {
            page.reading = true
            bs.showCarList()
            page.reading = false
            if (then)
                then()
        }, retry)
    }

    // A change the server confirmed is followed by the new list, and what an earlier
    // change said goes; one it refused is named (`lost`).
    function changed(flag, lost) {
        if (flag) {
            banner.show("", "info")
            reload()
        } else {
            banner.show(lost + " " + qsTr("Сервер не принял изменение"), "error")
        }
    }

    function create(name) {
        if (name.trim() === "") {
            banner.show(qsTr("Укажите номер автомобиля"), "error")
            return
        }
        var number = name.trim()
        // The cars listed before tell a car made by a create of unknown outcome from one made
        // earlier: with no list read, it is read first.
        if (listed) {
            createKnowing(number, cars.map(function(c) { return c.id }))
            return
        }
        readCars(reload, function() { page.createKnowing(number, page.cars.map(function(c) { return c.id })) })
    }

    function createKnowing(number, before) {
        var lost = qsTr("Автомобиль %1 не добавлен.").arg(number)
        sendChange(lost, function() {
            serverApi.reqPostCarCreate(number)
        }, "reqPostCarCreateComplete", function(flag) {
            if (flag)
                newCar.text = ""
            page.changed(flag, lost)
        }, qsTr("Неизвестно, добавлен ли автомобиль %1.").arg(number), function() {
            // Its failure offers the reading again that judges the create, as another try would.
            page.readCars(null, function() { page.judgeCreatedCar(number, before) })
        })
    }

    // After a create of unknown outcome: the cars read again tell whether it was made,
    // as a car of that number not listed before.
    function judgeCreatedCar(number, before) {
        var made = page.cars.filter(function(c) { return c.name.trim() === number && before.indexOf(c.id) < 0 })
        page.settleDoubt(made.length > 0)
        if (made.length > 0) {
            newCar.text = ""
            banner.show(qsTr("Автомобиль %1 добавлен: он есть в списке, прочитанном заново.").arg(number), "ok")
        } else {
            banner.show(qsTr("Автомобиль %1 не добавлен: в списке, прочитанном заново, его нет.").arg(number), "error")
        }
    }

    // What the user types is limited; a longer number the server holds is shown whole.
    readonly property int numberLimit: 32

    function rename(carId, name, oldName) {
        if (name.trim() === "") {
            banner.show(qsTr("Укажите номер автомобиля"), "error")
            return
        }
        if (name.trim().length > numberLimit) {
            banner.show(qsTr("Номер автомобиля не длиннее %1 символов").arg(numberLimit), "error")
            return
        }
        var lost = qsTr("Автомобиль %1 не сохранён.").arg(oldName)
        sendChange(lost, function() {
            serverApi.reqPostCarUpdate(carId, name.trim())
        }, "reqPostCarUpdateComplete", function(flag) { page.changed(flag, lost) },
        qsTr("Неизвестно, сохранён ли автомобиль %1.").arg(oldName), reload)
    }

    function remove(carId, name) {
        var lost = qsTr("Автомобиль %1 не удалён.").arg(name)
        sendChange(lost, function() { serverApi.reqPostCarDelete(carId) }, "reqPostCarDeleteComplete",
                   function(flag) { page.changed(flag, lost) }, qsTr("Неизвестно, удалён ли автомобиль %1.").arg(name),
                   reload)
    }

    Connections {
        target: bs
        enabled: page.reading
        function onShowCarListComplete(vCarId, vCarName) {
            var list = []
            for (var i = 0; i < vCarId.length; ++i)
                list.push({ id: vCarId[i], name: vCarName[i] })
            page.cars = list
            page.listed = true
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property int carId: 0
        property string carName: ""
        title: qsTr("Удалить автомобиль")
        text: qsTr("Удалить автомобиль из списка?")
        acceptText: qsTr("Удалить")
        onAccepted: page.remove(carId, carName)
    }

    SectionCard {
        visible: page.deviceEditor
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            LabeledField { id: newCar; objectName: "newCar"; caption: qsTr("Номер автомобиля"); maximumLength: 32 }
            Button {
                objectName: "createButton"
                text: qsTr("Добавить")
                enabled: !page.waiting
                onClicked: page.create(newCar.text)
            }
        }
    }

    SectionCard {
        title: qsTr("Автомобили")
        Layout.fillWidth: true
        Label {
            visible: page.listed && page.cars.length === 0 && !page.waiting
            text: qsTr("Автомобилей нет")
        }
        Repeater {
            objectName: "carList"
            model: page.cars
            delegate: RowLayout {
                Layout.fillWidth: true
                TextField {
                    id: carName
                    objectName: "carName"
                    text: modelData.name
                    readOnly: !page.deviceEditor
                    maximumLength: Math.max(page.numberLimit, modelData.name.length)
                    selectByMouse: true
                    Layout.fillWidth: true
                    // A number longer than the field shows its start, as typed.
                    Component.onCompleted: cursorPosition = 0
                }
                Button {
                    objectName: "saveCar"
                    text: qsTr("Сохранить")
                    visible: page.deviceEditor
                    enabled: !page.waiting && carName.text !== modelData.name
                    onClicked: page.rename(modelData.id, carName.text, modelData.name)
                }
                Button {
                    objectName: "deleteCar"
                    text: qsTr("Удалить")
                    visible: page.deviceEditor
                    enabled: !page.waiting
                    onClicked: {
                        deleteDialog.carId = modelData.id
                        deleteDialog.carName = modelData.name
                        deleteDialog.open()
                    }
                }
            }
        }
    }
}
