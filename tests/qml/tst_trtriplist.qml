import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// The trip table of one day, its sub-trips, reports and the client choice.
TestCase {
    id: tc
    name: "TransportTripList"
    when: windowShown

    ApplicationWindow {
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
        compare(findChild(page, "bannerText").text, "saved")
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
        if (data.text)
            compare(findChild(page, "bannerText").text, data.text)
        else
            compare(findChild(page, "banner").kind, "error")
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
        compare(findChild(page, "bannerText").text, "Отсутствует подключение к сети.")
    }

    function test_failed_table_ends_the_wait() {
        fakeServer.setSilent("/web/trip/table")
        var page = openDay()
        compare(findChild(page, "bannerText").text, "Сервер не отвечает.")
        compare(findChild(page, "banner").busy, false)
    }
}
