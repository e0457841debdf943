import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/component"
import "plaintext.js" as Plain

// Names and messages from the server, users and devices are drawn as their
// characters wherever they show: page titles, banners and their tool tips,
// lists, pop-ups and dialogs. A name holding markup and an image on the fake
// server must neither turn bold nor make the program fetch the image.
TestCase {
    id: tc
    name: "OutsideTextPlain"
    when: windowShown

    readonly property string image: "<img src=\"http://" + fakeServer.host + "/t.png\">"
    readonly property string markup: "<b>x</b> " + image
    property var window: null

    Component {
        id: hostComponent
        ApplicationWindow {
            property alias stack: stack
            width: 1200
            height: 700
            visible: true
            header: HeaderBar {
                title: "Corvane"
                pageTitle: stack.currentItem && stack.currentItem.title ? stack.currentItem.title : ""
            }
            StackView { id: stack; anchors.fill: parent }
        }
    }

    SignalSpy { id: identified; target: serverApi; signalName: "updateUserIdentify" }

    function init() {
        fakeServer.reset()
        iniASettings.setTransportUrl(fakeServer.host)
        sim.reset()
        sim.clearWarnings()
    }

    function cleanup() {
        if (window) {
            if (window.stack.currentItem && window.stack.currentItem.waiting !== undefined)
                tryCompare(window.stack.currentItem, "waiting", false, 5000)
            window.destroy()
        }
        window = null
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        compare(sim.warnings(), [])
    }

    function open(url, properties) {
        window = createTemporaryObject(hostComponent, tc)
        window.stack.push(url, properties || {})
        tryCompare(window.stack, "busy", false)
        return window.stack.currentItem
    }

    function idle(page) {
        tryCompare(page, "busy", false, 5000)
    }

    function logIn(firstName) {
        fakeServer.setReply("/adm/user/ident", JSON.stringify({
            id: 12, username: "ivan", profile: { first_name: firstName, last_name: "Petrov" },
            roles: [{ item_name: "DeviceEditor" }, { item_name: "ClientEditor" }] }))
        identified.clear()
        serverApi.reqPostIdentifyUser("ivan", "pw")
        identified.wait(5000)
    }

    // What the window draws: the text as its characters at least `places`
    // times, nowhere as markup, and no request for the image.
    function shownAsText(places) {
        var root = window.contentItem.parent
        waitForRendering(window.contentItem)
        compare(Plain.markupShown(root, image), "")
        verify(Plain.shownAsText(root, image) >= places, "shown " + Plain.shownAsText(root, image) + " times")
        compare(fakeServer.count("/t.png"), 0)
    }

    function test_user_name_in_the_menu_banner() {
        logIn(markup)
        open("qrc:/tr_activity/MenuTransport.qml")
        compare(findChild(window.stack.currentItem, "bannerText").text, markup + " Petrov")
        shownAsText(1)
    }

    function test_station_page_title_banner_and_cars() {
        logIn("Ivan")
        fakeServer.setReply("/web/bs", JSON.stringify([{
            Id_BS: 3, BS_MAC: "B1", BS_name: markup, BS_lat: "53.9", BS_long: "27.5", car: { id: 6, number: markup },
            history: [{ date: "2024-03-01 10:00:00", attr_name: "BS_name", oldVal: markup, newVal: "North" }] }]))
        fakeServer.setReply("/web/cars", JSON.stringify([{ id: 6, number: markup }, { id: 7, number: "7" }]))
        var page = open("qrc:/tr_activity/PageBsAbout.qml", { mac: "B1" })
        tryVerify(function() { return page.cars.length === 2 }, 5000)
        idle(page)
        var cars = findChild(page, "carBox")
        cars.popup.open()
        tryCompare(cars.popup, "opened", true)
        // Banner, map caption, history row and the car list.
        shownAsText(4)
        cars.popup.close()
    }

    // A name typed with markup and an image reaches the server's record as it
    // was typed, and shows as its characters when the station is read back.
    function test_station_name_saved_and_read_back() {
        logIn("Ivan")
        var page = open("qrc:/tr_activity/PageBsAbout.qml", { mac: "B1" })
        idle(page)
        findChild(page, "nameField").text = markup
        findChild(page, "saveButton").clicked()
        idle(page)
        compare(JSON.parse(fakeServer.lastBody("/web/bs/update")).BS_name, markup)
        compare(fakeServer.count("/t.png"), 0)

        // The server's record now holds the name.
        fakeServer.setReply("/web/bs", JSON.stringify([{ Id_BS: 3, BS_MAC: "B1", BS_name: markup, BS_lat: "53.9",
                                                         BS_long: "27.5" }]))
        window.stack.clear()
        window.stack.push("qrc:/tr_activity/PageBsAbout.qml", { mac: "B1" })
        tryCompare(window.stack, "busy", false)
        idle(window.stack.currentItem)
        compare(findChild(window.stack.currentItem, "nameField").text, markup)
        // Banner and map caption.
        shownAsText(2)
    }

    function test_sensor_page_banner() {
        logIn("Ivan")
        fakeServer.setReply("/web/sensors", JSON.stringify([{ Id_sens: 5, Sens_MAC: "S1", Sens_NAME: markup,
                                                              bs: { BS_MAC: "B1", BS_name: markup } }]))
        var page = open("qrc:/tr_activity/PageSensAbout.qml", { mac: "S1" })
        idle(page)
        compare(findChild(page, "bannerText").text, markup)
        shownAsText(2)
    }

    function test_client_list_and_page_title() {
        logIn("Ivan")
        fakeServer.setReply("/web/clients", JSON.stringify([{ client_id: 3, name: markup, full_name: markup,
                                                              stocks: [{ stock_id: 40, address: markup }] }]))
        var list = open("qrc:/tr_activity/PageClients.qml")
        idle(list)
        shownAsText(1)
        list.open(3)
        tryCompare(window.stack, "busy", false)
        var page = window.stack.currentItem
        compare(page.title, markup)
        // The header's page title and the banner.
        shownAsText(2)
    }

    function test_sub_trips_and_server_message() {
        logIn("Ivan")
        fakeServer.setReply("/web/trip/sub-table", JSON.stringify([{
            trip_id: 77, mac: "B1", name: "North", stDate: "2024-03-05 08:00:00", endDate: "null",
            t_min: markup, t_max: 7.9, t_avg: 4.5, mkt: 4.8, t_out: image,
            client: { hash: "s77", client_cid: "7", data: [{ cid: 7, client: markup, address: "Road 7" }] } }]))
        fakeServer.setReply("/web/clients/save-choice", JSON.stringify({ err: markup }))
        var page = open("qrc:/tr_activity/TripList.qml", { date: "05.03.2024" })
        idle(page)
        verify(page.openSubTrips(77))
        idle(page)
        tryCompare(findChild(page, "subTripPopup"), "opened", true)
        compare(page.subTrips.length, 1)
        // The cells are rich text, escaped by the parser: the image is shown as its characters.
        waitForRendering(window.contentItem)
        compare(fakeServer.count("/t.png"), 0)
        page.chooseClient("s77")
        tryCompare(findChild(page, "choicePopup"), "opened", true)
        shownAsText(2)
        page.saveChoice(7)
        idle(page)
        tryCompare(findChild(page, "subTripPopup"), "opened", true)
        // The server's word is said in the sub-trips' pop-up, still open.
        compare(findChild(findChild(page, "subTripBanner"), "bannerText").text, markup)
        shownAsText(1)
    }

    function test_dashboard_lists_and_map() {
        fakeServer.setReply("/web/bs", JSON.stringify([{ Id_BS: 3, BS_MAC: "B1", BS_name: markup, BS_lat: "53.9",
                                                         BS_long: "27.5" }]))
        fakeServer.setReply("/web/report/stat-last-shipments", JSON.stringify([{
            date: "2024-03-05 10:00:00", bs: { mac: "B1", name: markup }, stock: markup, address: markup }]))
        var page = open("qrc:/tr_activity/PageMap.qml")
        tryVerify(function() { return page.cutOffs.length === 1 }, 5000)
        idle(page)
        // The station's caption on the map and the cut-off row.
        shownAsText(2)
    }

    function test_banner_tool_tip() {
        var page = open("qrc:/tr_activity/PageBs.qml")
        idle(page)
        var banner = findChild(page, "banner")
        banner.show(markup + " " + "long ".repeat(100), "error")
        var label = findChild(banner, "bannerText")
        tryCompare(label, "truncated", true)
        mouseMove(banner, banner.width / 2, banner.height / 2)
        tryVerify(function() { return Plain.shownAsText(window.contentItem.parent, image) >= 2 }, 3000)
        shownAsText(2)
    }

    function test_room_title() {
        open("qrc:/activity/RoomActivity.qml", { idMap: 0, roomName: markup })
        shownAsText(1)
    }

    function test_message_dialog() {
        window = createTemporaryObject(hostComponent, tc)
        var message = createTemporaryObject(Qt.createComponent("qrc:/component/MessagePopup.qml"), window.contentItem)
        message.show(markup)
        tryCompare(message, "opened", true)
        shownAsText(1)
        message.close()
    }

    function test_device_name_on_the_scan_screen() {
        sim.plugOther(markup)
        var scan = open("qrc:/activity/UsbScanActivity.qml")
        tryVerify(function() { return findChild(scan, "scanStatus").text.indexOf(image) >= 0 }, 3000)
        shownAsText(1)
        scan.StackView.view.clear()
    }
}
