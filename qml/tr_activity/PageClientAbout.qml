import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import "../component"
import "../tr_component"
import "../functions/Colors.js" as Colors

// One client and its stocks; client editors create, change and delete them.
ServerPage {
    id: page
    objectName: "NAME_CLIENT"
    title: shortName.text !== "" ? shortName.text : qsTr("Новый клиент")

    // 0 for a client not yet on the server.
    property int idClient: 0
    property var stocks: []
    property bool reading: false
    // The card holds the client as read (a new client has nothing to read).
    property bool loaded: idClient === 0
    // The clients of the client model, as listedClients() last read them.
    property bool listing: false
    property var listed: []

    Component.onCompleted: if (idClient !== 0) showClient()

    function showClient() {
        reading = true
        client.showStockList(idClient)
        client.showInfo(idClient)
        reading = false
        if (loaded)
            banner.show(shortName.text, "info")
        else
            readFailed(qsTr("Не удалось прочитать клиента."), reloadClient)
    }

    // The client list again, then the card from it.
    function reloadClient() {
        send(function() { serverApi.reqGetClientArray() }, "reqGetClientArrayComplete", showClient)
    }
    onRequestFailed: {
        if (!loaded)
            readFailed(qsTr("Не удалось прочитать клиента.") + " " + failureText(outcome), reloadClient)
        // What the stock pop-up asked for is told in it, not behind it.
        if (inView(stockPopup)) {
            stockPopup.tell(banner.text)
            failureToldInPopup()
        }
    }

    // A stock the pop-up could not find: the list again, then the stock.
    function reloadStock(idStock) {
        send(function() { serverApi.reqGetClientArray() }, "reqGetClientArrayComplete", function() {
            page.showStocks()
            stockPopup.show(page.idClient, idStock)
        })
    }

    // The stocks as the server now holds them, after a change whose outcome is unknown.
    function rereadStocks() {
        send(function() { serverApi.reqGetClientArray() }, "reqGetClientArrayComplete", showStocks)
    }

    function showStocks() {
        reading = true
        client.showStockList(idClient)
        reading = false
    }

    function save() {
        if (!loaded)
            return
        if (shortName.text.trim() === "") {
            banner.show(qsTr("Укажите краткое наименование клиента"), "error")
            return
        }
        if (idClient === 0)
            createDialog.open()
        else
            update()
    }

    // Asked first, as a removal is: a new client is a record on the server at once.
    function create() {
        if (idClient !== 0)
            return
        // The clients known before tell a client made by a create of unknown outcome from one
        // made earlier: with none known, they are read first.
        var before = listedClients()
        if (before !== null) {
            createKnowing(before)
            return
        }
        sendRead(qsTr("Не удалось прочитать клиентов."), function() { serverApi.reqGetClientArray() },
                 "reqGetClientArrayComplete", function() { page.createKnowing(page.listedClients() || []) })
    }

    function createKnowing(before) {
        var name = shortName.text
        var taxNumber = unp.text
        sendChange(qsTr("Клиент %1 не добавлен.").arg(name), function() {
            serverApi.reqPostCreateClient(unp.text, fullName.text, shortName.text, email.text, phone.text, fio.text)
        }, "reqPostCreateClientComplete", function(id) {
            page.idClient = id
            page.showClient()
            banner.show(qsTr("Клиент добавлен"), "ok")
        }, qsTr("Неизвестно, добавлен ли клиент %1.").arg(name), function() {
            page.rereadCreatedClient(name, taxNumber, before)
        })
    }

    // The ids of the clients the client model holds; null when it holds none, as before any list was read.
    function listedClients() {
        listing = true
        client.showList()
        listing = false
        return listed.length > 0 ? listed.map(function(c) { return c.id }) : null
    }
    // After a create of unknown outcome: the clients read again tell whether it was made,
    // as a client of that name and UNP not known before.
    function rereadCreatedClient(name, taxNumber, before) {
        send(function() { serverApi.reqGetClientArray() }, "reqGetClientArrayComplete", function() {
            listedClients()
            var made = listed.filter(function(c) {
                return c.name.trim() === name.trim() && c.unp.trim() === taxNumber.trim() && before.indexOf(c.id) < 0
            })
            page.settleDoubt(made.length > 0)
            if (made.length > 0) {
                page.idClient = made[0].id
                page.showClient()
                banner.show(qsTr("Клиент %1 добавлен: он есть в списке, прочитанном заново.").arg(name), "ok")
            } else {
                banner.show(qsTr("Клиент %1 не добавлен: в списке, прочитанном заново, его нет.").arg(name), "error")
            }
        })
    }

    function update() {
        sendChange(qsTr("Клиент %1 не сохранён.").arg(shortName.text), function() {
            serverApi.reqPostUpdateClient(page.idClient, unp.text, fullName.text, shortName.text, email.text,
                                          phone.text, fio.text)
        }, "reqPostUpdateClientComplete", function() {
            banner.show(qsTr("Данные клиента сохранены"), "ok")
        }, qsTr("Неизвестно, сохранён ли клиент %1.").arg(shortName.text), reloadClient)
    }

    function removeClient() {
        sendChange(qsTr("Клиент %1 не удалён.").arg(shortName.text), function() {
            serverApi.reqPostDeleteClient(page.idClient)
        }, "reqPostDeleteClientComplete", function() {
            // Said on the list the user goes back to.
            // Before the list is shown again: what its reload then says comes after.
            var view = page.StackView.view
            var list = view.get(page.StackView.index - 1)
            if (list && list.banner)
                list.banner.show(qsTr("Клиент удалён"), "ok")
            view.pop()
        }, qsTr("Неизвестно, удалён ли клиент %1.").arg(shortName.text), reloadClient)
    }

    function createStock(s) {
        var before = page.stocks.map(function(x) { return x.id })
        sendChange(qsTr("Склад «%1» не добавлен.").arg(s.address), function() {
            serverApi.reqPostCreateStock(page.idClient, s.address, s.latitude, s.longitude, s.fio, s.email, s.phone,
                                         s.fullReport, s.kept)
        }, "reqPostCreateStockComplete", function() {
            page.stockCreated(qsTr("Склад добавлен"))
        }, qsTr("Неизвестно, добавлен ли склад «%1».").arg(s.address), function() {
            page.rereadCreatedStock(s.address, before)
        })
    }

    function stockCreated(message) {
        stockPopup.close()
        page.showStocks()
        banner.show(message, "ok")
    }

    // After a create of unknown outcome: the stocks read again tell whether it was made,
    // as a stock at that address that the client did not have before.
    function rereadCreatedStock(address, before) {
        send(function() { serverApi.reqGetClientArray() }, "reqGetClientArrayComplete", function() {
            page.showStocks()
            var made = page.stocks.filter(function(x) {
                return x.address.trim() === address.trim() && before.indexOf(x.id) < 0
            })
            page.settleDoubt(made.length > 0)
            if (made.length > 0) {
                page.stockCreated(qsTr("Склад «%1» добавлен: он есть в списке, прочитанном заново.").arg(address))
                return
            }
            var absent = qsTr("Склад «%1» не добавлен: в списке, прочитанном заново, его нет.").arg(address)
            if (page.inView(stockPopup))
                stockPopup.tell(absent)
            else
                banner.show(absent, "error")
        })
    }

    function updateStock(idStock, s) {
        sendChange(qsTr("Склад «%1» не сохранён.").arg(s.address), function() {
            serverApi.reqPostUpdateStock(idStock, s.address, s.latitude, s.longitude, s.fio, s.email, s.phone,
                                         s.fullReport, s.kept)
        }, "reqPostUpdateStockComplete", function() {
            stockPopup.close()
            page.showStocks()
            banner.show(qsTr("Склад изменён"), "ok")
        }, qsTr("Неизвестно, сохранён ли склад «%1».").arg(s.address), rereadStocks)
    }

    function removeStock(idStock, address) {
        sendChange(qsTr("Склад «%1» не удалён.").arg(address), function() {
            serverApi.reqPostDeleteStock(idStock)
        }, "reqPostDeleteStockComplete", function() {
            client.removeStockFromList(page.idClient, idStock)
            page.showStocks()
            stockPopup.close()
            banner.show(qsTr("Склад удалён"), "ok")
        }, qsTr("Неизвестно, удалён ли склад «%1».").arg(address), rereadStocks)
    }

    Connections {
        target: client
        enabled: page.listing
        function onShowListComplete(vId, vUnp, vNameLong, vNameShort) {
            var list = []
            for (var i = 0; i < vId.length; ++i)
                list.push({ id: vId[i], unp: vUnp[i], name: vNameShort[i] })
            page.listed = list
        }
    }

    Connections {
        target: client
        enabled: page.reading
        function onShowListComplete(vId, vUnp, vNameLong, vNameShort, vEmail, vPhone, vAdr, vFio, vFTable,
                                    vStocId, vStocLat, vStocLong) {
            var list = []
            for (var i = 0; i < vStocId.length; ++i)
                list.push({ id: vStocId[i], address: vAdr[i], email: vEmail[i], phone: vPhone[i], fio: vFio[i],
                            fullReport: vFTable[i] })
            page.stocks = list
        }
        function onShowInfoComplete(_unp, _nameFull, _nameShort, _email, _phone, _fio) {
            page.loaded = true
            unp.text = _unp
            fullName.text = _nameFull
            shortName.text = _nameShort
            email.text = _email
            phone.text = _phone
            fio.text = _fio
            // Long texts show their start, as typed, not their end.
            for (var f of [unp, fullName, shortName, email, phone, fio])
                f.field.cursorPosition = 0
        }
    }

    GeneralStock {
        id: stockPopup
        editable: page.clientEditor
        waiting: page.waiting
        onCreateRequested: page.createStock(stock)
        onUpdateRequested: page.updateStock(idStock, stock)
        onDeleteRequested: page.removeStock(idStock, address)
        onRetryRequested: page.reloadStock(idStock)
    }

    ConfirmDialog {
        id: createDialog
        objectName: "createClientDialog"
        title: qsTr("Добавить клиента")
        text: qsTr("Добавить клиента «%1» на сервер?").arg(shortName.text)
        acceptText: qsTr("Добавить")
        onAccepted: page.create()
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteClientDialog"
        title: qsTr("Удалить клиента")
        text: qsTr("Удалить клиента вместе с его складами?")
        acceptText: qsTr("Удалить")
        onAccepted: page.removeClient()
    }

    SectionCard {
        Layout.fillWidth: true
        GridLayout {
            columns: 2
            columnSpacing: 16
            Layout.fillWidth: true
            LabeledField { id: unp; objectName: "unp"; caption: qsTr("УНП"); readOnly: !page.clientEditor }
            LabeledField { id: shortName; objectName: "shortName"; caption: qsTr("Краткое наименование"); readOnly: !page.clientEditor }
            LabeledField { id: fullName; objectName: "fullName"; caption: qsTr("Полное наименование"); readOnly: !page.clientEditor }
            LabeledField { id: fio; objectName: "fio"; caption: qsTr("Контактное лицо"); readOnly: !page.clientEditor }
            LabeledField { id: email; objectName: "email"; caption: qsTr("E-mail"); readOnly: !page.clientEditor }
            LabeledField { id: phone; objectName: "phone"; caption: qsTr("Телефон"); readOnly: !page.clientEditor }
        }
        RowLayout {
            visible: page.clientEditor && page.loaded
            Button {
                objectName: "saveClient"
                text: qsTr("Сохранить")
                highlighted: true
                Material.accent: Colors.PRIMARY
                enabled: !page.waiting
                onClicked: page.save()
            }
            Button {
                objectName: "deleteClient"
                text: qsTr("Удалить клиента")
                visible: page.idClient !== 0
                enabled: !page.waiting
                onClicked: deleteDialog.open()
            }
        }
    }

    SectionCard {
        title: qsTr("Склады")
        visible: page.idClient !== 0 && page.loaded
        Layout.fillWidth: true
        Button {
            objectName: "addStock"
            text: qsTr("Добавить склад")
            visible: page.clientEditor
            enabled: !page.waiting
            onClicked: stockPopup.show(page.idClient, 0)
        }
        Repeater {
            objectName: "stockList"
            model: page.stocks
            delegate: ServerCard {
                objectName: "stockCard"
                heading: modelData.address
                lines: [modelData.fio, modelData.email + "   " + modelData.phone,
                        qsTr("Полный отчёт") + ": " + modelData.fullReport]
                enabled: !page.waiting
                onClicked: stockPopup.show(page.idClient, modelData.id)
            }
        }
    }
}
