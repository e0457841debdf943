import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// The trip table of one day, its sub-trips, reports and the client choice.
TestCase {
    id: tc
    name: "TransportTripList"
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
        serverApi.reqPostIdentifyUser("ivan", "secret")
        loginSpy.wait(3000)
        fakeServer.reset()
    }

    function cleanup() {
        if (stack.currentItem)
            tryCompare(stack.currentItem, "waiting", false, 3000)
        stack.clear()
        compare(sim.warnings(), [])
    }

    function openDay() {
        var page = stack.push(Qt.resolvedUrl("qrc:/tr_activity/TripList.qml"), { date: "2024-03-05" })
        tryCompare(stack, "busy", false)
        tryCompare(page, "waiting", false, 3000)
        return page
    }

    function test_table_sub_trips_and_client_choice() {
        var page = openDay()
        compare(fakeServer.count("/web/trip/table"), 1)
        compare(page.trips.length, 1)
        compare(page.trips[0].hash, "h77")
        verify(page.trips[0].temp.indexOf("<rp style='color: #FDA700;' >35</rp>") >= 0, page.trips[0].temp)

        verify(page.openSubTrips(77))
        tryCompare(page, "waiting", false, 3000)
        tryCompare(findChild(page, "subTripPopup"), "opened", true)
        compare(page.subTrips.length, 1)
        compare(page.subTrips[0].hash, "s77")

        page.chooseClient("s77")
        var choice = findChild(page, "choicePopup")
        tryCompare(choice, "opened", true)
        compare(page.choices.length, 2)
        page.saveChoice(7)
        tryCompare(choice, "opened", false, 3000)
        tryCompare(page, "waiting", false, 3000)
        // The sub-trip table is asked for again after the choice was saved.
        compare(fakeServer.count("/web/clients/save-choice"), 1)
        compare(fakeServer.count("/web/trip/sub-table"), 2)
        // The server's word is said in the sub-trips' pop-up, still open over the page.
        compare(bannerOf(findChild(page, "subTripBanner")).text, "saved")
    }

    function bannerOf(banner) {
        return findChild(banner, "bannerText")
    }

    // A click soon after one at the same place would be taken for a double click.
    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
    }

    // Drawn whole inside the window.
    function shownWhole(label) {
        verify(label.visible && label.text !== "" && !label.truncated, label.text)
        var p = label.mapToItem(window.contentItem, 0, 0)
        verify(p.x >= 0 && p.y >= 0 && p.x + label.width <= window.width && p.y + label.height <= window.height,
               label.text + " at " + p.x + "," + p.y)
    }

    // A choice that fails is said in the pop-up it was made in, whole; both pop-ups
    // stay for another try, and the banner behind them keeps its own words. One that
    // may have been made (no answer) is said there too, over the sub-trips read again;
    // a later choice that is saved leaves no word of it anywhere.
    function test_failed_choice_is_said_in_its_pop_up_data() {
        var doubt = "Соединение с сервером прервано до ответа: неизвестно, выполнено ли изменение."
        var late = "Сервер не ответил вовремя: неизвестно, выполнено ли изменение."
        return [{ tag: "server error", fail: function() { fakeServer.setStatus("/web/clients/save-choice", 500) },
                  text: "Точка разгрузки участка не сохранена. Ошибка запроса к серверу." },
                { tag: "off line", fail: function() { fakeServer.setOnline(false) },
                  text: "Точка разгрузки участка не сохранена. Отсутствует подключение к сети." },
                { tag: "connection dropped", fail: function() { fakeServer.setDropped("/web/clients/save-choice") },
                  text: doubt, unknown: true },
                { tag: "no answer in time", fail: function() { fakeServer.setSilent("/web/clients/save-choice") },
                  text: late, unknown: true },
                { tag: "connection dropped twice", fail: function() { fakeServer.setDropped("/web/clients/save-choice") },
                  text: doubt, unknown: true, tries: 2 },
                { tag: "no answer twice", fail: function() { fakeServer.setSilent("/web/clients/save-choice") },
                  text: late, unknown: true, tries: 2 }]
    }

    function test_failed_choice_is_said_in_its_pop_up(data) {
        var page = openDay()
        verify(page.openSubTrips(77))
        tryCompare(page, "waiting", false, 3000)
        var subTrips = findChild(page, "subTripPopup")
        tryCompare(subTrips, "opened", true)
        page.chooseClient("s77")
        var choice = findChild(page, "choicePopup")
        tryCompare(choice, "opened", true)
        data.fail()
        var tries = data.tries || 1
        for (var i = 1; i <= tries; ++i) {
            click(findChild(choice.contentItem, "choiceCard"))
            if (data.unknown)
                tryVerify(function() { return fakeServer.count("/web/trip/sub-table") === 1 + i }, 3000)
            tryCompare(page, "waiting", false, 3000)
        }
        waitForRendering(window.contentItem)
        if (data.unknown)
            compare(fakeServer.count("/web/clients/save-choice"), tries)
        var told = bannerOf(findChild(page, "choiceBanner"))
        compare(told.text, data.text)
        shownWhole(told)
        verify(choice.opened && subTrips.opened)
        compare(findChild(page, "bannerText").text, data.unknown ? data.text : "")

        fakeServer.reset()
        click(findChild(choice.contentItem, "choiceCard"))
        tryCompare(choice, "opened", false, 3000)
        tryCompare(page, "waiting", false, 3000)
        verify(subTrips.opened)
        compare(bannerOf(findChild(page, "subTripBanner")).text, "saved")
        compare(findChild(page, "bannerText").text, "")
        // Nor when the sub-trips close: no earlier try's words come back.
        subTrips.close()
        tryCompare(subTrips, "visible", false)
        compare(findChild(page, "bannerText").text, "")
    }

    // The sub-trips not read are said in their pop-up, which stays for another try.
    function test_sub_trips_not_read_said_in_their_pop_up() {
        var page = openDay()
        fakeServer.setStatus("/web/trip/sub-table", 500)
        verify(page.openSubTrips(77))
        var subTrips = findChild(page, "subTripPopup")
        tryCompare(subTrips, "opened", true)
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        var told = bannerOf(findChild(page, "subTripBanner"))
        compare(told.text, "Не удалось прочитать участки рейса. Ошибка запроса к серверу.")
        shownWhole(told)
        compare(findChild(page, "bannerText").text, "")
        subTrips.close()
    }

    // A choice answered with an error, or for another sub-trip, is not saved: its pop-up
    // stays open and nothing is read again as if it were. A connection dropped after
    // the choice went out leaves it unknown: the sub-trips are read again.
    function test_client_choice_judged_by_its_answer_data() {
        return [
            { tag: "error", reply: '{"error": "Hash not found"}', saved: false },
            { tag: "another sub-trip", reply: '{"hash": "s78", "err": ""}', saved: false },
            { tag: "dropped", drop: true, saved: false, reread: true,
              text: "Соединение с сервером прервано до ответа: неизвестно, выполнено ли изменение." },
            { tag: "saved", reply: '{"hash": "s77", "err": "saved"}', saved: true, reread: true, text: "saved" }
        ]
    }

    function test_client_choice_judged_by_its_answer(data) {
        var page = openDay()
        verify(page.openSubTrips(77))
        tryCompare(page, "waiting", false, 3000)
        page.chooseClient("s77")
        var choice = findChild(page, "choicePopup")
        tryCompare(choice, "opened", true)
        if (data.drop)
            fakeServer.setDropped("/web/clients/save-choice")
        else
            fakeServer.setReply("/web/clients/save-choice", data.reply)
        page.saveChoice(7)
        tryVerify(function() { return fakeServer.count("/web/trip/sub-table") === (data.reread ? 2 : 1) }, 3000)
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/web/clients/save-choice"), 1)
        compare(choice.opened, !data.saved)
        if (data.drop) {
            compare(findChild(page, "bannerText").text, data.text)
        } else if (data.saved) {
            compare(bannerOf(findChild(page, "subTripBanner")).text, data.text)
        } else {
            // Told in the pop-up the choice was made in; the page banner behind keeps its words.
            compare(findChild(page, "choiceBanner").kind, "error")
            verify(bannerOf(findChild(page, "choiceBanner")).text.indexOf("Точка разгрузки участка не сохранена.") === 0)
            compare(findChild(page, "bannerText").text, "")
        }
        choice.close()
    }

    function test_report_messages_data() {
        return [
            { tag: "sent", body: "1", mail: true, text: "Отчёт отправлен на почту" },
            { tag: "no address", body: "3", mail: true, text: "Отсутствует eMail адрес получателя" }
        ]
    }

    function test_report_messages(data) {
        fakeServer.setReply("/web/report/mail", data.body)
        var page = openDay()
        page.report("h77", data.mail)
        tryCompare(page, "waiting", false, 3000)
        compare(findChild(page, "bannerText").text, data.text)
        compare(fakeServer.targets().indexOf("/web/report/mail?hash=h77") >= 0, true)
    }

    function test_offline_sub_trips_open_no_pop_up() {
        var page = openDay()
        fakeServer.setOnline(false)
        verify(!page.openSubTrips(77))
        compare(findChild(page, "subTripPopup").opened, false)
        compare(findChild(page, "bannerText").text, "Не удалось прочитать участки рейса. Отсутствует подключение к сети.")
    }

    function test_failed_table_ends_the_wait() {
        fakeServer.setSilent("/web/trip/table")
        var page = openDay()
        compare(findChild(page, "bannerText").text, "Не удалось прочитать рейсы за день. Сервер не отвечает.")
        compare(findChild(page, "banner").busy, false)
    }
}
