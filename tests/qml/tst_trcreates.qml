import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// Every create whose answer did not come (its connection dropped, or no answer in
// time) is judged by the list read again: a record there that was not before is
// shown as made and the same create is not offered again; a list without it says
// it was not made; a list that cannot be read keeps the doubt, and another try
// reads the list first. One body goes out per create the user is told of.
TestCase {
    id: tc
    name: "TransportCreates"
    when: windowShown

    ApplicationWindow {
        id: window
        width: 960
        height: 640
        visible: true
        StackView { id: stack; anchors.fill: parent }
    }
    SignalSpy { id: loginSpy; target: serverApi; signalName: "reqPostIdentifyUserComplete" }

    function init() {
        fakeServer.reset()
        sim.clearWarnings()
        loginSpy.clear()
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        serverApi.reqPostIdentifyUser("ivan", "secret")
        loginSpy.wait(10000)
        fakeServer.reset()
    }

    function cleanup() {
        if (stack.currentItem)
            tryCompare(stack.currentItem, "waiting", false, 3000)
        stack.clear()
        compare(sim.warnings(), [])
    }

    function push(url, properties) {
        var page = stack.push(Qt.resolvedUrl(url), properties || {})
        tryCompare(stack, "busy", false)
        tryCompare(page, "waiting", false, 3000)
        return page
    }

    function click(item) {
        verify(item.visible && item.enabled, item.objectName)
        mouseClick(item)
    }

    // A click soon after one at the same place would be taken for a double click.
    function clickAgain(item) {
        verify(item.visible && item.enabled, item.objectName)
        mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
    }

    function textOf(banner) {
        return findChild(banner, "bannerText").text
    }

    function drawnTexts(view) {
        return ScreenCheck.rows(view).map(function(r) { return ScreenCheck.texts(r).join(" ") }).join("\n")
    }

    readonly property var shop: ({ client_id: 3, unp: "190000003", name: "Shop", full_name: "Shop Ltd",
                                   stocks: [{ stock_id: 40, address: "Street 40", coords: "53.9@27.5" }] })
    readonly property var depot: ({ client_id: 5, unp: "190000005", name: "Depot", full_name: "Depot JSC", stocks: [] })

    // What each create takes: its page, the typing and click that send it, the list read
    // again with and without the new record, and where the page says what became of it.
    readonly property var kinds: ({
        stock: {
            route: "/web/stocks/create", list: "/web/clients",
            holds: JSON.stringify([Object.assign({}, shop, { stocks: shop.stocks.concat(
                                       [{ stock_id: 216, address: "Склад DROP-1", coords: "" }]) }), depot]),
            lacks: JSON.stringify([shop, depot]),
            made: "Склад «Склад DROP-1» добавлен: он есть в списке, прочитанном заново.",
            absent: "Склад «Склад DROP-1» не добавлен: в списке, прочитанном заново, его нет.",
            doubt: "Неизвестно, добавлен ли склад «Склад DROP-1».",
            open: function() {
                fakeServer.setReply("/web/clients", JSON.stringify([shop, depot]))
                var list = push("qrc:/tr_activity/PageClients.qml")
                list.open(3)
                tryCompare(stack, "busy", false)
                var about = stack.currentItem
                click(findChild(about, "addStock"))
                var popup = findChild(about, "generalStock")
                tryCompare(popup, "opened", true)
                findChild(popup, "address").text = "Склад DROP-1"
                return { page: about, popup: popup }
            },
            send: function(s, again) { (again ? clickAgain : click)(findChild(s.popup, "saveStock")) },
            // What the user reads where the create was asked for.
            told: function(s) {
                return tc.inView(s.popup) ? textOf(findChild(s.popup, "stockBanner")) : textOf(findChild(s.page, "banner"))
            },
            shownMade: function(s) {
                tryCompare(s.popup, "visible", false)
                verify(drawnTexts(findChild(s.page, "stockList")).indexOf("Склад DROP-1") >= 0)
            },
            offered: function(s) { return tc.inView(s.popup) && findChild(s.popup, "saveStock").enabled }
        },
        client: {
            route: "/web/clients/create", list: "/web/clients",
            holds: JSON.stringify([shop, depot, { client_id: 31, unp: "190000031", name: "Depot DROP-1",
                                                   full_name: "Depot DROP-1 JSC", stocks: [] }]),
            lacks: JSON.stringify([shop, depot]),
            made: "Клиент Depot DROP-1 добавлен: он есть в списке, прочитанном заново.",
            absent: "Клиент Depot DROP-1 не добавлен: в списке, прочитанном заново, его нет.",
            doubt: "Неизвестно, добавлен ли клиент Depot DROP-1.",
            open: function() {
                fakeServer.setReply("/web/clients", JSON.stringify([shop, depot]))
                var list = push("qrc:/tr_activity/PageClients.qml")
                click(findChild(list, "addButton"))
                tryCompare(stack, "busy", false)
                var about = stack.currentItem
                findChild(about, "shortName").text = "Depot DROP-1"
                findChild(about, "unp").text = "190000031"
                return { page: about }
            },
            send: function(s, again) {
                (again ? clickAgain : click)(findChild(s.page, "saveClient"))
                var ask = findChild(s.page, "createClientDialog")
                if (!ask.visible)
                    return
                tryCompare(ask, "opened", true)
                click(findChild(ask.footer, "confirmButton"))
                tryCompare(ask, "visible", false)
            },
            told: function(s) { return textOf(findChild(s.page, "banner")) },
            shownMade: function(s) {
                compare(s.page.idClient, 31)
                compare(s.page.title, "Depot DROP-1")
                verify(findChild(s.page, "deleteClient").visible)
            },
            // A save of the page then changes the client it shows: it creates none.
            offered: function(s) { return s.page.idClient === 0 && findChild(s.page, "saveClient").enabled }
        },
        car: {
            route: "/web/cars/create", list: "/web/cars",
            holds: JSON.stringify([{ id: 4, number: "1234 AB-7" }, { id: 15, number: "DROP-1" }]),
            lacks: JSON.stringify([{ id: 4, number: "1234 AB-7" }]),
            made: "Автомобиль DROP-1 добавлен: он есть в списке, прочитанном заново.",
            absent: "Автомобиль DROP-1 не добавлен: в списке, прочитанном заново, его нет.",
            doubt: "Неизвестно, добавлен ли автомобиль DROP-1.",
            open: function() {
                var page = push("qrc:/tr_settings/StgsCarActivity.qml")
                findChild(page, "newCar").text = "DROP-1"
                return { page: page }
            },
            send: function(s, again) { (again ? clickAgain : click)(findChild(s.page, "createButton")) },
            told: function(s) { return textOf(findChild(s.page, "banner")) },
            shownMade: function(s) {
                var names = ScreenCheck.rows(findChild(s.page, "carList")).map(function(r) {
                    return findChild(r, "carName").text
                })
                compare(names, ["1234 AB-7", "DROP-1"])
            },
            // The number typed for it is taken back once the car is there.
            offered: function(s) { return findChild(s.page, "newCar").text === "DROP-1" }
        }
    })

    function inView(popup) {
        return popup.visible && !(popup.exit && popup.exit.running)
    }

    function test_create_of_unknown_outcome_data() {
        var rows = []
        for (var kind of ["stock", "client", "car"]) {
            for (var how of ["dropped", "no answer"]) {
                for (var list of ["holds it", "lacks it", "cannot be read"])
                    rows.push({ tag: kind + ", " + how + ", the list read again " + list, kind: kind,
                                silent: how === "no answer", list: list })
            }
        }
        return rows
    }

    function test_create_of_unknown_outcome(data) {
        var k = kinds[data.kind]
        var s = k.open()
        var reads = fakeServer.count(k.list)
        if (data.silent)
            fakeServer.setSilent(k.route)
        else
            fakeServer.setDropped(k.route)
        if (data.list === "holds it")
            fakeServer.setReply(k.list, k.holds)
        else if (data.list === "lacks it")
            fakeServer.setReply(k.list, k.lacks)
        else
            fakeServer.setStatus(k.list, 500)
        k.send(s)
        tryVerify(function() { return fakeServer.count(k.list) === reads + 1 }, 5000)
        tryCompare(s.page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        compare(fakeServer.count(k.route), 1)
        var why = data.silent ? "Сервер не отвечает." : "Соединение с сервером прервано до ответа."

        if (data.list === "holds it") {
            compare(k.told(s), k.made)
            k.shownMade(s)
            verify(!k.offered(s), "the same create is still offered")
            // The record is known: nothing names the create as failed or in doubt.
            verify(textOf(findChild(s.page, "banner")).indexOf("Неизвестно") < 0)
            return
        }
        if (data.list === "lacks it") {
            compare(k.told(s), k.absent)
            verify(k.offered(s))
            // Told that it was not made, the user may try again: that create goes out.
            fakeServer.reset()
            k.send(s, true)
            tryVerify(function() { return fakeServer.count(k.route) === 1 }, 5000)
            tryCompare(s.page, "waiting", false, 3000)
            return
        }
        // Not known: said before another try, which reads the list first.
        var told = k.told(s)
        verify(told.indexOf(k.doubt + " " + why) === 0, told)
        verify(k.offered(s))
        k.send(s, true)
        tryVerify(function() { return fakeServer.count(k.list) === reads + 2 }, 5000)
        tryCompare(s.page, "waiting", false, 3000)
        compare(fakeServer.count(k.route), 1)
        verify(k.told(s).indexOf(k.doubt) === 0, k.told(s))
    }

    // A create in doubt whose list could not be read again offers another try, of that
    // reading: once the list can be read, it tells whether the create was made.
    function test_create_in_doubt_is_judged_by_the_try_offered_data() {
        return [{ tag: "client", kind: "client" }, { tag: "car", kind: "car" }]
    }

    function test_create_in_doubt_is_judged_by_the_try_offered(data) {
        var k = kinds[data.kind]
        var s = k.open()
        var reads = fakeServer.count(k.list)
        fakeServer.setDropped(k.route)
        fakeServer.setStatus(k.list, 500)
        k.send(s)
        tryVerify(function() { return fakeServer.count(k.list) === reads + 1 }, 5000)
        tryCompare(s.page, "waiting", false, 3000)
        var retry = findChild(s.page, "retryButton")
        waitForRendering(window.contentItem)
        verify(ScreenCheck.drawn(retry), "no other try is offered")
        fakeServer.setReply(k.list, k.holds)
        click(retry)
        tryVerify(function() { return fakeServer.count(k.list) === reads + 2 }, 5000)
        tryCompare(s.page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        compare(k.told(s), k.made)
        k.shownMade(s)
        verify(!k.offered(s), "the same create is still offered")
        verify(!ScreenCheck.drawn(retry), "another try is still offered")
        compare(fakeServer.count(k.route), 1)
    }

    // With no list known before a create (no client on the server yet, or a car list that
    // could not be read), the list is read first: a create of unknown outcome is then told
    // from it as above, never left in doubt to be sent again; while that list cannot be read
    // no create goes out.
    function test_create_with_no_list_known_before_data() {
        var rows = []
        for (var kind of ["client", "car"]) {
            for (var how of ["dropped", "no answer"])
                rows.push({ tag: kind + ", " + how, kind: kind, silent: how === "no answer", readable: true })
            rows.push({ tag: kind + ", the list still cannot be read", kind: kind, readable: false })
        }
        return rows
    }

    function test_create_with_no_list_known_before(data) {
        var k = kinds[data.kind]
        if (data.kind === "client")
            fakeServer.setReply(k.list, "[]")
        else
            fakeServer.setStatus(k.list, 500)
        var s = data.kind === "client" ? (function() {
            var list = push("qrc:/tr_activity/PageClients.qml")
            click(findChild(list, "addButton"))
            tryCompare(stack, "busy", false)
            var about = stack.currentItem
            findChild(about, "shortName").text = "Depot DROP-1"
            findChild(about, "unp").text = "190000031"
            return { page: about }
        })() : k.open()
        tryCompare(s.page, "waiting", false, 3000)
        var reads = fakeServer.count(k.list)
        if (!data.readable) {
            fakeServer.setStatus(k.list, 500)
            k.send(s)
            tryVerify(function() { return fakeServer.count(k.list) === reads + 1 }, 5000)
            tryCompare(s.page, "waiting", false, 3000)
            compare(fakeServer.count(k.route), 0)
            verify(k.told(s).indexOf("Не удалось прочитать") === 0, k.told(s))
            verify(k.offered(s))
            return
        }
        fakeServer.setReply(k.list, data.kind === "client" ? "[]" : JSON.stringify([{ id: 4, number: "1234 AB-7" }]))
        if (data.silent)
            fakeServer.setSilent(k.route)
        else
            fakeServer.setDropped(k.route, 300)
        k.send(s)
        // The server stores it, but its answer is lost.
        tryVerify(function() { return fakeServer.count(k.route) === 1 }, 5000)
        compare(fakeServer.count(k.list), reads + 1)
        fakeServer.setReply(k.list, data.kind === "client"
                            ? JSON.stringify([{ client_id: 31, unp: "190000031", name: "Depot DROP-1", stocks: [] }])
                            : k.holds)
        tryVerify(function() { return fakeServer.count(k.list) === reads + 2 }, 5000)
        tryCompare(s.page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        compare(k.told(s), k.made)
        if (data.kind === "car")
            k.shownMade(s)
        else
            compare(s.page.idClient, 31)
        verify(!k.offered(s), "the same create is still offered")
        compare(fakeServer.count(k.route), 1)
    }
}
