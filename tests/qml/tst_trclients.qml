import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The client list, the client page and its stock pop-up against the fake server.
TestCase {
    id: tc
    name: "TransportClients"
    when: windowShown
    width: 960
    height: 640

    ApplicationWindow {
        id: host
        width: 960
        height: 640
        visible: true
        StackView { id: stack; anchors.fill: parent }
    }
    SignalSpy { id: loginSpy; target: serverApi; signalName: "reqPostIdentifyUserComplete" }

    readonly property string readOnlyUser: '{"id": 20, "username": "ro", "email": "", "profile": {"first_name": "R",'
                                           + ' "last_name": "O", "name_by_father": "", "phone": ""}, "roles": []}'

    function init() {
        fakeServer.reset()
        sim.clearWarnings()
    }

    function cleanup() {
        if (stack.currentItem)
            tryCompare(stack.currentItem, "waiting", false, 3000)
        stack.clear()
        compare(sim.warnings(), [])
    }

    // The pages read the role of whoever logged in last.
    function logIn(identJson) {
        if (identJson !== undefined)
            fakeServer.setReply("/adm/user/ident", identJson)
        loginSpy.clear()
        // A request still out would have the log-in dropped; the pages read the role it sets.
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        serverApi.reqPostIdentifyUser("ivan", "secret")
        loginSpy.wait(10000)
        fakeServer.reset()
    }

    function push(url, properties) {
        var page = stack.push(Qt.resolvedUrl(url), properties || {})
        tryCompare(stack, "busy", false)
        return page
    }

    function openClients() {
        var page = push("qrc:/tr_activity/PageClients.qml")
        tryCompare(page, "waiting", false, 3000)
        return page
    }

    function showStock(popup, idStock) {
        popup.show(3, idStock)
        tryCompare(popup, "opened", true)
    }

    function test_list_search_and_requery_when_shown_again() {
        logIn()
        var page = openClients()
        compare(fakeServer.count("/web/clients"), 1)
        compare(page.clients.length, 2)
        compare(page.clients[0].nameShort, "Shop")
        compare(page.clients[0].email, "a@shop.by ...")
        findChild(page, "search").text = "depot"
        compare(page.shown.length, 1)
        compare(page.shown[0].id, 5)
        findChild(page, "search").text = ""

        // The client page's stock rows come through the same signal; the list keeps its clients.
        page.open(3)
        var about = stack.currentItem
        tryCompare(stack, "busy", false)
        compare(about.stocks.length, 1)
        compare(about.stocks[0].address, "Street 40")
        compare(page.clients.length, 2)
        compare(about.title, "Shop")

        stack.pop()
        tryCompare(stack, "busy", false)
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/web/clients"), 2)
        compare(page.clients.length, 2)
    }

    function test_stock_create_update_delete() {
        logIn()
        var page = openClients()
        page.open(3)
        var about = stack.currentItem
        tryCompare(stack, "busy", false)
        var popup = findChild(about, "generalStock")

        showStock(popup, 40)
        compare(findChild(popup, "address").text, "Street 40")
        compare(findChild(popup, "fullReport").checked, true)
        var map = findChild(popup.contentItem, "stockMap")
        compare(map.markers.length, 1)
        compare(map.markers[0].lat, "53.9")
        findChild(popup, "latitude").text = "91"
        verify(!findChild(popup, "saveStock").enabled)
        findChild(popup, "latitude").text = "53.9"
        mouseClick(findChild(popup, "saveStock"))
        tryCompare(about, "waiting", false, 3000)
        var sent = JSON.parse(fakeServer.lastBody("/web/stocks/update"))
        compare(sent.address, "Street 40")
        compare(sent.report_full, 1)
        compare(about.stocks[0].address, "Street 40a")
        // Each change is confirmed, and the pop-up closes.
        tryCompare(popup, "opened", false, 3000)
        compare(findChild(about, "bannerText").text, "Склад изменён")

        showStock(popup, 0)
        findChild(popup, "address").text = "Street 41"
        mouseClick(findChild(popup, "saveStock"))
        tryCompare(popup, "opened", false, 3000)
        compare(about.stocks.length, 2)
        compare(findChild(about, "bannerText").text, "Склад добавлен")

        showStock(popup, 41)
        about.removeStock(41, "Street 41")
        tryCompare(popup, "opened", false, 3000)
        compare(about.stocks.length, 1)
        compare(about.stocks[0].id, 40)
        compare(findChild(about, "bannerText").text, "Склад удалён")
    }

    // The hint going away moves no field, and a short window scrolls the
    // fields between the title and the buttons.
    function test_stock_popup_fits_and_keeps_its_fields_data() {
        return [{ tag: "960x640", width: 960, height: 640 }, { tag: "1200x700", width: 1200, height: 700 }]
    }

    function test_stock_popup_fits_and_keeps_its_fields(data) {
        host.width = data.width
        host.height = data.height
        logIn()
        openClients().open(3)
        tryCompare(stack, "busy", false)
        var popup = findChild(stack.currentItem, "generalStock")
        showStock(popup, 0)
        waitForRendering(popup.contentItem)
        // Why Save is greyed shows beside it, whatever the form's scroll.
        var hint = findChild(popup, "stockError")
        var save = findChild(popup, "saveStock")
        verify(!save.enabled)
        compare(hint.text, "Укажите адрес")
        verify(hint.visible && !hint.truncated && hint.width > 0)
        var hintMid = hint.mapToItem(null, 0, hint.height / 2).y
        var saveAt = save.mapToItem(null, 0, 0).y
        verify(hintMid >= saveAt && hintMid <= saveAt + save.height, "hint at " + hintMid + ", Save at " + saveAt)
        var latitude = findChild(popup, "latitude")
        var before = latitude.mapToItem(null, 0, 0)
        findChild(popup, "address").text = "Street 41"
        compare(hint.text, "")
        verify(save.enabled)
        latitude.text = "95"
        findChild(popup, "longitude").text = "27"
        compare(hint.text, "Широта от -90 до 90, долгота от -180 до 180")
        latitude.text = ""
        compare(hint.text, "Укажите широту и долготу вместе")
        findChild(popup, "longitude").text = ""
        waitForRendering(popup.contentItem)
        var after = latitude.mapToItem(null, 0, 0)
        compare(after.x, before.x)
        compare(after.y, before.y)

        var frame = popup.contentItem.mapToItem(null, 0, 0)
        verify(frame.y >= 0 && frame.y + popup.contentItem.height <= host.height, "pop-up " + frame.y)
        var buttons = ["saveStock", "closeStock"]
        for (var i = 0; i < buttons.length; ++i) {
            var b = findChild(popup, buttons[i])
            var p = b.mapToItem(null, 0, 0)
            verify(b.visible && p.y >= frame.y && p.y + b.height <= frame.y + popup.contentItem.height,
                   buttons[i] + " at " + p.y)
        }
        var scroll = findChild(popup, "stockScroll")
        verify(scroll.height > 100, "the fields get " + scroll.height)
        popup.close()
        tryCompare(popup, "visible", false)
        host.width = 960
        host.height = 640
    }

    function test_new_client_takes_its_id_and_update_reports() {
        logIn()
        var list = openClients()
        list.open(0)
        tryCompare(stack, "busy", false)
        var about = stack.currentItem
        compare(about.title, "Новый клиент")
        mouseClick(findChild(about, "saveClient"))
        compare(findChild(about, "bannerText").text, "Укажите краткое наименование клиента")
        compare(fakeServer.count("/web/clients/create"), 0)
        findChild(about, "shortName").text = "New"
        mouseClick(findChild(about, "saveClient"))
        var ask = findChild(about, "createClientDialog")
        tryCompare(ask, "opened", true)
        mouseClick(findChild(ask, "confirmButton"))
        tryCompare(about, "idClient", 31, 3000)
        compare(findChild(about, "fullName").text, "New Ltd")

        verify(findChild(about, "saveClient").enabled)
        about.save()
        verify(about.waiting)
        tryCompare(about, "waiting", false, 3000)
        compare(fakeServer.count("/web/clients/update"), 1)
        compare(findChild(about, "bannerText").text, "Данные клиента сохранены")

        about.removeClient()
        tryCompare(stack, "depth", 1, 3000)
        compare(stack.currentItem, list)
    }

    function clientsWith(stocks) {
        var list = [{ client_id: 3, unp: "190000003", contact_fio: "Contact 3", name: "Shop", full_name: "Shop Ltd",
                      emails: "a@shop.by", phones: "+375 17 3", stocks: stocks },
                    { client_id: 5, unp: "190000005", name: "Depot", full_name: "Depot JSC", stocks: [] }]
        return JSON.stringify(list)
    }

    function openShop(stocks) {
        logIn()
        fakeServer.setReply("/web/clients", clientsWith(stocks))
        var list = openClients()
        list.open(3)
        tryCompare(stack, "busy", false)
        return stack.currentItem
    }

    // A stock save answered with another stock, or with none, is not saved: the
    // pop-up stays with what was typed, and the other stock's card is unchanged.
    function test_stock_save_not_answered_with_its_record_data() {
        return [
            { tag: "another stock", reply: JSON.stringify({ stock_id: 41, client_id: 3, address: "Changed",
                                                            coords: "1@2" }) },
            { tag: "no record", reply: "{}" },
            { tag: "the stock under another client", reply: JSON.stringify({ stock_id: 40, client_id: 5,
                                                                             address: "Street 40b" }) },
            { tag: "error object", reply: JSON.stringify({ status: "error", message: "Stock not found" }) },
            { tag: "error status", status: 500 }
        ]
    }

    function test_stock_save_not_answered_with_its_record(data) {
        var about = openShop([{ stock_id: 40, address: "Street 40", coords: "53.9@27.5" },
                              { stock_id: 41, address: "Street 41", coords: "53.8@27.4" }])
        var popup = findChild(about, "generalStock")
        showStock(popup, 40)
        if (data.status)
            fakeServer.setStatus("/web/stocks/update", data.status)
        else
            fakeServer.setReply("/web/stocks/update", data.reply)
        findChild(popup, "address").text = "Street 40b"
        mouseClick(findChild(popup, "saveStock"))
        tryCompare(about, "waiting", false, 3000)
        compare(fakeServer.count("/web/stocks/update"), 1)
        // Said in the pop-up the user looks at; the banner behind it keeps the page's own words.
        compare(findChild(findChild(popup, "stockBanner"), "bannerText").text,
                "Склад «Street 40b» не сохранён. Ошибка запроса к серверу.")
        compare(findChild(about, "bannerText").text, "Shop")
        verify(popup.opened)
        compare(findChild(popup, "address").text, "Street 40b")
        verify(findChild(popup, "saveStock").enabled)
        compare(about.stocks.map(function(s) { return s.address }), ["Street 40", "Street 41"])
        popup.close()
    }

    // A click soon after one at the same place would be taken for a double click.
    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
    }

    // A stock change that fails is said whole in the stock pop-up at the smallest
    // window, long address and all; a later try clears it. One not answered in time
    // may have been made: that is said, in the pop-up and over the list read again.
    // The banner behind never keeps an earlier success ("Склад изменён") beside it.
    function test_failed_stock_change_is_said_in_the_pop_up_data() {
        var address = "г. Минск, проспект Победителей, дом 135, корпус 4, помещение 12, вход со стороны Северного переулка"
        function typed(popup) {
            findChild(popup, "address").text = address
            click(findChild(popup, "saveStock"))
        }
        var doubt = "Неизвестно, сохранён ли склад «" + address + "». Сервер не отвечает."
        return [
            { tag: "saved, no answer in time", route: "/web/stocks/update", id: 40, fail: "silent", text: doubt,
              behind: doubt, act: typed },
            { tag: "saved", route: "/web/stocks/update", id: 40,
              text: "Склад «" + address + "» не сохранён. Ошибка запроса к серверу.", act: typed },
            { tag: "created", route: "/web/stocks/create", id: 0,
              text: "Склад «" + address + "» не добавлен. Ошибка запроса к серверу.", act: typed },
            { tag: "created, connection dropped", route: "/web/stocks/create", id: 0, fail: "dropped",
              text: "Склад «" + address + "» не добавлен: в списке, прочитанном заново, его нет.", act: typed },
            { tag: "deleted", route: "/web/stocks/delete", id: 40,
              text: "Склад «Street 40» не удалён. Ошибка запроса к серверу.",
              act: function(popup) {
                  click(findChild(popup, "deleteStock"))
                  var ask = findChild(popup, "deleteStockDialog")
                  tryCompare(ask, "opened", true)
                  click(findChild(ask.footer, "confirmButton"))
              } }
        ]
    }

    function test_failed_stock_change_is_said_in_the_pop_up(data) {
        var about = openShop([{ stock_id: 40, address: "Street 40", coords: "53.9@27.5" }])
        var popup = findChild(about, "generalStock")
        var banner = findChild(about, "bannerText")
        // An earlier save that went through.
        fakeServer.setReply("/web/stocks/update",
                            JSON.stringify({ stock_id: 40, client_id: 3, address: "Street 40", coords: "53.9@27.5" }))
        showStock(popup, 40)
        mouseClick(findChild(popup, "saveStock"))
        tryCompare(popup, "visible", false, 5000)
        compare(banner.text, "Склад изменён")

        showStock(popup, data.id)
        var reads = fakeServer.count("/web/clients")
        if (data.fail === "silent")
            fakeServer.setSilent(data.route)
        else if (data.fail === "dropped")
            fakeServer.setDropped(data.route)
        else
            fakeServer.setStatus(data.route, 500)
        data.act(popup)
        if (data.fail)
            tryVerify(function() { return fakeServer.count("/web/clients") === reads + 1 }, 5000)
        tryCompare(about, "waiting", false, 5000)
        waitForRendering(host.contentItem)
        var told = findChild(findChild(popup, "stockBanner"), "bannerText")
        compare(told.text, data.text)
        verify(told.visible && !told.truncated, told.text)
        var p = told.mapToItem(host.contentItem, 0, 0)
        verify(p.x >= 0 && p.y >= 0 && p.x + told.width <= host.width && p.y + told.height <= host.height)
        compare(banner.text, data.behind || "")
        verify(popup.opened)
        // The message's line leaves the fields the pop-up's height: its buttons stand at its foot.
        var save = findChild(popup, data.id === 0 ? "saveStock" : "closeStock")
        var foot = save.mapToItem(popup.contentItem, 0, save.height).y
        verify(Math.abs(foot - popup.availableHeight) <= 1, "buttons end at " + foot + " of " + popup.availableHeight)
        popup.close()
        tryCompare(popup, "visible", false)
        compare(banner.text, data.behind || "")

        showStock(popup, data.id)
        fakeServer.reset()
        data.act(popup)
        compare(told.text, "")
        tryCompare(popup, "opened", false, 5000)
    }

    // An unchanged stock goes back as the server holds it: coordinates without their
    // separator, the comment it has no field for, report flags other than 0 and 1.
    function test_stock_save_sends_back_what_was_not_edited_data() {
        return [
            { tag: "unchanged", edit: function(popup) {},
              coords: "53.9", full: 2 },
            { tag: "coordinates edited", edit: function(popup) {
                findChild(popup, "latitude").text = "53.8"
                findChild(popup, "longitude").text = "27.4"
              }, coords: "53.8@27.4", full: 2 },
            { tag: "report flag edited", edit: function(popup) { findChild(popup, "fullReport").checked = false },
              coords: "53.9", full: 0 }
        ]
    }

    function test_stock_save_sends_back_what_was_not_edited(data) {
        var about = openShop([{ stock_id: 40, address: "Street 40", coords: "53.9", fio: "Keeper 40",
                                email: "s40@shop.by", phone: "+375 17 40", commet: "back door", report_full: 2,
                                report_link: 1 }])
        var popup = findChild(about, "generalStock")
        showStock(popup, 40)
        compare(findChild(popup, "latitude").text, "53.9")
        compare(findChild(popup, "fullReport").checked, true)
        data.edit(popup)
        verify(findChild(popup, "saveStock").enabled)
        mouseClick(findChild(popup, "saveStock"))
        tryCompare(about, "waiting", false, 3000)
        tryCompare(popup, "opened", false, 3000)
        var sent = JSON.parse(fakeServer.lastBody("/web/stocks/update"))
        compare(sent.coords, data.coords)
        compare(sent.commet, "back door")
        compare(sent.report_full, data.full)
        compare(sent.report_link, 1)
        compare(sent.address, "Street 40")
        compare(sent.fio, "Keeper 40")
    }

    // A stock saved unchanged and answered without its coordinates and comment keeps
    // them: the card reopens with them, and the next save sends them back.
    function test_stock_answered_without_some_members_keeps_them() {
        var about = openShop([{ stock_id: 201, address: "Street 201", coords: "53.9@27.5", fio: "Keeper",
                                commet: "back door", report_full: 1, report_link: 0 }])
        fakeServer.setReply("/web/stocks/update", JSON.stringify({ stock_id: 201, client_id: 3, address: "Street 201" }))
        var popup = findChild(about, "generalStock")
        for (var round = 0; round < 2; ++round) {
            showStock(popup, 201)
            compare(findChild(popup, "latitude").text, "53.9")
            compare(findChild(popup, "longitude").text, "27.5")
            compare(findChild(popup, "fio").text, "Keeper")
            mouseClick(findChild(popup, "saveStock"))
            tryCompare(about, "waiting", false, 3000)
            tryCompare(popup, "opened", false, 3000)
            var sent = JSON.parse(fakeServer.lastBody("/web/stocks/update"))
            compare(sent.coords, "53.9@27.5")
            compare(sent.commet, "back door")
            compare(sent.fio, "Keeper")
        }
        compare(fakeServer.count("/web/stocks/update"), 2)
    }

    // After a create of unknown outcome whose list could not be read again, another
    // "Сохранить" reads the list first (with another try offered beside the banner),
    // and the list read at last tells whether the create was made.
    function test_create_of_unknown_outcome_is_not_retried_before_the_list_is_read() {
        var about = openShop([{ stock_id: 40, address: "Street 40", coords: "53.9@27.5" }])
        var popup = findChild(about, "generalStock")
        showStock(popup, 0)
        var reads = fakeServer.count("/web/clients")
        fakeServer.setDropped("/web/stocks/create")
        fakeServer.setStatus("/web/clients", 500)
        findChild(popup, "address").text = "Street 41"
        click(findChild(popup, "saveStock"))
        tryVerify(function() { return fakeServer.count("/web/clients") === reads + 1 }, 5000)
        tryCompare(about, "waiting", false, 3000)
        verify(findChild(about, "retryButton").visible)

        click(findChild(popup, "saveStock"))
        tryVerify(function() { return fakeServer.count("/web/clients") === reads + 2 }, 5000)
        tryCompare(about, "waiting", false, 3000)
        compare(fakeServer.count("/web/stocks/create"), 1)

        // The list read at last holds the stock: it was made, and is not made again.
        fakeServer.setReply("/web/clients", clientsWith([{ stock_id: 40, address: "Street 40", coords: "53.9@27.5" },
                                                         { stock_id: 41, address: "Street 41", coords: "" }]))
        click(findChild(popup, "saveStock"))
        tryVerify(function() { return fakeServer.count("/web/clients") === reads + 3 }, 5000)
        tryCompare(about, "waiting", false, 3000)
        tryCompare(popup, "visible", false)
        compare(fakeServer.count("/web/stocks/create"), 1)
        compare(about.stocks.map(function(s) { return s.address }), ["Street 40", "Street 41"])
        compare(findChild(about, "bannerText").text, "Склад «Street 41» добавлен: он есть в списке, прочитанном заново.")
        verify(!findChild(about, "retryButton").visible)
    }

    // A client save answered with an error or another client is not saved and keeps what was typed.
    function test_client_save_judged_by_its_answer_data() {
        return [
            { tag: "error object", reply: JSON.stringify({ status: "error", message: "Client not found" }) },
            { tag: "another client", reply: JSON.stringify({ client_id: 5, name: "Depot" }) }
        ]
    }

    function test_client_save_judged_by_its_answer(data) {
        var about = openShop([])
        fakeServer.setReply("/web/clients/update", data.reply)
        findChild(about, "fio").text = "Typed"
        mouseClick(findChild(about, "saveClient"))
        tryCompare(about, "waiting", false, 3000)
        compare(fakeServer.count("/web/clients/update"), 1)
        compare(findChild(about, "bannerText").text, "Клиент Shop не сохранён. Ошибка запроса к серверу.")
        compare(findChild(about, "fio").text, "Typed")
        verify(findChild(about, "saveClient").enabled)
    }

    // A client the list does not hold is not shown as an empty card to save over it.
    function test_client_not_read_offers_no_save() {
        logIn()
        var about = push("qrc:/tr_activity/PageClientAbout.qml", { idClient: 99 })
        compare(findChild(about, "bannerText").text, "Не удалось прочитать клиента.")
        verify(!findChild(about, "saveClient").visible)
        verify(!findChild(about, "deleteClient").visible)
        about.save()
        compare(fakeServer.count("/web/clients/update"), 0)
        var retry = findChild(about, "retryButton")
        verify(retry.visible)
        fakeServer.setReply("/web/clients", JSON.stringify([{ client_id: 99, name: "Late", unp: "1" }]))
        mouseClick(retry)
        tryCompare(findChild(about, "shortName"), "text", "Late", 3000)
        tryCompare(about, "waiting", false, 3000)
        verify(findChild(about, "saveClient").visible)
        verify(!retry.visible)
    }

    // A stock the client model does not hold offers no save, only another try.
    function test_stock_not_read_offers_no_save() {
        var about = openShop([{ stock_id: 40, address: "Street 40", coords: "53.9@27.5" }])
        var popup = findChild(about, "generalStock")
        showStock(popup, 41)
        verify(!findChild(popup, "saveStock").visible)
        verify(!findChild(popup, "deleteStock").visible)
        compare(findChild(popup, "stockError").text, "Не удалось прочитать склад")
        fakeServer.setReply("/web/clients", clientsWith([{ stock_id: 40, address: "Street 40" },
                                                         { stock_id: 41, address: "Street 41", coords: "1@2" }]))
        mouseClick(findChild(popup, "retryStock"))
        tryCompare(findChild(popup, "address"), "text", "Street 41", 3000)
        tryCompare(about, "waiting", false, 3000)
        verify(findChild(popup, "saveStock").visible)
        verify(!findChild(popup, "retryStock").visible)
        compare(about.stocks.length, 2)
        popup.close()
    }

    // A success said on the list gives way to a change that failed later on a page already left.
    function test_success_banner_gives_way_to_a_later_failure() {
        logIn()
        var list = openClients()
        list.open(3)
        tryCompare(stack, "busy", false)
        stack.currentItem.removeClient()
        tryCompare(stack, "depth", 1, 3000)
        tryCompare(list, "waiting", false, 3000)
        compare(findChild(list, "bannerText").text, "Клиент удалён")

        list.open(5)
        tryCompare(stack, "busy", false)
        var depot = stack.currentItem
        fakeServer.setSilent("/web/clients/update")
        depot.save()
        tryVerify(function() { return fakeServer.clientBusy() }, 3000)
        stack.pop()
        tryCompare(stack, "busy", false)
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        tryCompare(list, "waiting", false, 3000)
        compare(findChild(list, "bannerText").text, "Неизвестно, сохранён ли клиент Depot. Сервер не отвечает.")
        compare(findChild(list, "banner").kind, "error")
    }

    function test_read_only_user_cannot_edit() {
        logIn(readOnlyUser)
        var page = openClients()
        verify(!findChild(page, "addButton").enabled)
        page.open(3)
        var about = stack.currentItem
        tryCompare(stack, "busy", false)
        verify(findChild(about, "unp").readOnly)
        verify(!findChild(about, "saveClient").visible)
        verify(!findChild(about, "addStock").visible)
        logIn()
    }

    function test_failure_ends_the_wait_data() {
        return [
            { tag: "error", prepare: function() { fakeServer.setStatus("/web/clients", 500) },
              text: "Ошибка запроса к серверу." },
            { tag: "no answer", prepare: function() { fakeServer.setSilent("/web/clients") },
              text: "Сервер не отвечает." },
            { tag: "offline", prepare: function() { fakeServer.setOnline(false) },
              text: "Отсутствует подключение к сети." }
        ]
    }

    // The list not read is named, and "Повторить" reads it; its answer takes the words back.
    function test_failure_ends_the_wait(data) {
        logIn()
        data.prepare()
        var page = push("qrc:/tr_activity/PageClients.qml")
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(host.contentItem)
        compare(findChild(page, "banner").busy, false)
        compare(findChild(page, "bannerText").text, "Не удалось прочитать клиентов. " + data.text)
        var retry = findChild(page, "retryButton")
        verify(retry.visible)
        fakeServer.reset()
        mouseClick(retry)
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(host.contentItem)
        compare(ScreenCheck.rows(findChild(page, "clientList")).length, 2)
        compare(findChild(page, "bannerText").text, "")
        verify(!retry.visible)
    }

    function test_one_request_at_a_time() {
        logIn()
        fakeServer.setReply("/web/clients", '[]', 300)
        var page = stack.push(Qt.resolvedUrl("qrc:/tr_activity/PageClients.qml"))
        verify(page.waiting)
        verify(!page.reload())
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/web/clients"), 1)
    }
}
