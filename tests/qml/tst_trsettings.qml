import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "screencheck.js" as ScreenCheck

// The transport settings: organisation card, cars, server users and the own user card.
TestCase {
    id: tc
    name: "TransportSettings"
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
        // A request still out would have the log-in dropped; the pages read the role it sets.
        tryVerify(function() { return !fakeServer.clientBusy() }, 5000)
        serverApi.reqPostIdentifyUser("ivan", "secret")
        loginSpy.wait(10000)
        fakeServer.reset()
    }

    function cleanup() {
        if (stack.currentItem)
            tryCompare(stack.currentItem, "waiting", false, 3000)
        stack.clear()
        window.width = 960
        window.height = 640
        compare(sim.warnings(), [])
    }

    function push(url, properties) {
        var page = stack.push(Qt.resolvedUrl(url), properties || {})
        tryCompare(stack, "busy", false)
        tryCompare(page, "waiting", false, 3000)
        return page
    }

    // A click soon after one at the same place would be taken for a double click.
    function click(item) {
        mouseClick(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, 500)
    }

    function bannerLabel(page) {
        return findChild(findChild(page, "banner"), "bannerText")
    }

    // Drawn whole inside the window.
    function shownWhole(label) {
        verify(label.visible && label.text !== "" && !label.truncated, label.text)
        var p = label.mapToItem(window.contentItem, 0, 0)
        verify(p.x >= 0 && p.y >= 0 && p.x + label.width <= window.width && p.y + label.height <= window.height,
               label.text + " at " + p.x + "," + p.y)
    }

    // The transport menu at the smallest window, its settings pop-up open on a section.
    function menuWithSettings(section) {
        var menu = push("qrc:/tr_activity/MenuTransport.qml")
        mouseClick(findChild(menu, "settingsButton"))
        var settings = findChild(menu, "generalSettings")
        tryCompare(settings, "opened", true)
        rendered(settings)
        if (section > 0) {
            mouseClick(findChild(settings.contentItem, "section" + section))
            rendered(settings)
        }
        return { menu: menu, settings: settings }
    }

    function ownChanges() {
        return [
            { tag: "own profile", section: 0, route: "/adm/user/update",
              lost: "Данные пользователя ivan не сохранены. Ошибка запроса к серверу.",
              saved: "Данные пользователя сохранены",
              act: function(page) {
                  findChild(page, "phone").text = "+375 29 9"
                  click(findChild(page, "saveButton"))
              } },
            { tag: "car", section: 3, route: "/web/cars/create",
              lost: "Автомобиль 9999 XX-1 не добавлен. Ошибка запроса к серверу.", saved: "",
              act: function(page) {
                  findChild(page, "newCar").text = "9999 XX-1"
                  click(findChild(page, "createButton"))
              } }
        ]
    }

    // A change in the settings pop-up that fails is said in the pop-up alone, not
    // again in the menu behind it; a later try that succeeds leaves no word of it.
    function test_failed_change_is_said_in_the_pop_up_alone_data() {
        return ownChanges()
    }

    function test_failed_change_is_said_in_the_pop_up_alone(data) {
        var shown = menuWithSettings(data.section)
        var fio = bannerLabel(shown.menu).text
        compare(fio, user.getUserFio())
        var page = shown.settings.current
        fakeServer.setStatus(data.route, 500)
        data.act(page)
        tryCompare(page, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        compare(bannerLabel(page).text, data.lost)
        shownWhole(bannerLabel(page))
        compare(bannerLabel(shown.menu).text, fio)

        fakeServer.reset()
        data.act(page)
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count(data.route), 1)
        waitForRendering(window.contentItem)
        compare(bannerLabel(page).text, data.saved)
        compare(bannerLabel(shown.menu).text, fio)
        shown.settings.close()
        tryCompare(shown.settings, "visible", false)
        compare(bannerLabel(shown.menu).text, fio)
    }

    // A change whose section was closed before its answer is said in the menu
    // when it fails, and taken back there once a later try succeeds.
    function test_change_lost_with_its_section_is_taken_back_by_a_later_save() {
        var shown = menuWithSettings(0)
        var fio = bannerLabel(shown.menu).text
        var page = shown.settings.current
        fakeServer.setSilent("/adm/user/update")
        findChild(page, "phone").text = "+375 29 9"
        click(findChild(page, "saveButton"))
        verify(page.waiting)
        mouseClick(findChild(shown.settings.contentItem, "closeButton"))
        tryCompare(shown.settings, "visible", false)
        tryCompare(bannerLabel(shown.menu), "text", "Неизвестно, сохранены ли данные пользователя ivan. Сервер не отвечает.",
                   5000)
        waitForRendering(window.contentItem)
        shownWhole(bannerLabel(shown.menu))

        fakeServer.reset()
        mouseClick(findChild(shown.menu, "settingsButton"))
        tryCompare(shown.settings, "opened", true)
        rendered(shown.settings)
        page = shown.settings.current
        findChild(page, "phone").text = "+375 29 9"
        click(findChild(page, "saveButton"))
        tryCompare(page, "waiting", false, 3000)
        compare(bannerLabel(page).text, "Данные пользователя сохранены")
        compare(bannerLabel(shown.menu).text, fio)
        shown.settings.close()
    }

    function test_organisation_card() {
        var page = push("qrc:/tr_settings/StgsOrgActivity.qml")
        compare(findChild(page, "unp").text, "100000001")
        compare(findChild(page, "fullName").text, "Carrier Ltd")
        compare(findChild(page, "address").text, "Main 1")
        verify(findChild(page, "contact").readOnly)
    }

    // A card not read says so and offers another try, which fills it.
    function test_organisation_card_not_read_is_tried_again() {
        fakeServer.setStatus("/web/settings/ocard", 500)
        var page = push("qrc:/tr_settings/StgsOrgActivity.qml")
        waitForRendering(window.contentItem)
        compare(bannerLabel(page).text, "Не удалось прочитать карточку организации. Ошибка запроса к серверу.")
        shownWhole(bannerLabel(page))
        compare(findChild(page, "unp").text, "")
        var retry = findChild(page, "retryButton")
        verify(retry.visible)
        fakeServer.reset()
        mouseClick(retry)
        tryCompare(page, "waiting", false, 3000)
        compare(findChild(page, "unp").text, "100000001")
        compare(bannerLabel(page).text, "")
        verify(!retry.visible)
    }

    function test_cars_reload_after_a_confirmed_change() {
        var page = push("qrc:/tr_settings/StgsCarActivity.qml")
        compare(page.cars, [{ id: 4, name: "1234 AB-7" }])
        findChild(page, "newCar").text = "  "
        page.create(findChild(page, "newCar").text)
        compare(fakeServer.count("/web/cars/create"), 0)
        page.create("9999 XX-1")
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/web/cars/create"), 1)
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/web/cars"), 2)
        // A refused change is said so and nothing is reloaded.
        fakeServer.setReply("/web/cars/delete", '{"err": "in use"}')
        page.remove(4)
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/web/cars"), 2)
    }

    // A rename or create answered with another car is a failure that keeps what was typed.
    function test_car_change_judged_by_its_answer_data() {
        return [
            { tag: "renamed, another car answers", route: "/web/cars/update", reply: '{"id": 3, "number": "TEST-2"}',
              text: "Автомобиль 1234 AB-7 не сохранён. Ошибка запроса к серверу.",
              act: function(page) {
                  findChild(page, "carName").text = "TEST-2"
                  mouseClick(findChild(page, "saveCar"))
              },
              typed: function(page) { return findChild(page, "carName").text }, kept: "TEST-2" },
            { tag: "created, another car answers", route: "/web/cars/create", reply: '{"id": 9, "number": "OTHER-9"}',
              text: "Автомобиль TEST-1 не добавлен. Ошибка запроса к серверу.",
              act: function(page) {
                  findChild(page, "newCar").text = "TEST-1"
                  mouseClick(findChild(page, "createButton"))
              },
              typed: function(page) { return findChild(page, "newCar").text }, kept: "TEST-1" },
            { tag: "renamed, refused", route: "/web/cars/update", reply: '{}',
              text: "Автомобиль 1234 AB-7 не сохранён. Сервер не принял изменение",
              act: function(page) {
                  findChild(page, "carName").text = "TEST-2"
                  mouseClick(findChild(page, "saveCar"))
              },
              typed: function(page) { return findChild(page, "carName").text }, kept: "TEST-2" },
            { tag: "created, refused", route: "/web/cars/create", reply: '{}',
              text: "Автомобиль TEST-1 не добавлен. Сервер не принял изменение",
              act: function(page) {
                  findChild(page, "newCar").text = "TEST-1"
                  mouseClick(findChild(page, "createButton"))
              },
              typed: function(page) { return findChild(page, "newCar").text }, kept: "TEST-1" }
        ]
    }

    function test_car_change_judged_by_its_answer(data) {
        fakeServer.setReply("/web/cars", JSON.stringify([{ id: 12, number: "1234 AB-7" }]))
        var page = push("qrc:/tr_settings/StgsCarActivity.qml")
        fakeServer.setReply(data.route, data.reply)
        data.act(page)
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count(data.route), 1)
        compare(findChild(page, "bannerText").text, data.text)
        compare(findChild(page, "banner").kind, "error")
        compare(data.typed(page), data.kept)
        // Nothing changed on the server as far as the page knows: the list is not read again.
        compare(fakeServer.count("/web/cars"), 1)

        // A later change the server confirms, of another number, leaves no word of the earlier one.
        fakeServer.reset()
        page.create("9999 XX-1")
        tryVerify(function() { return fakeServer.count("/web/cars") === 1 }, 3000)
        tryCompare(page, "waiting", false, 3000)
        compare(findChild(page, "bannerText").text, "")
    }

    function test_car_list_not_read_is_tried_again() {
        fakeServer.setStatus("/web/cars", 500)
        var page = push("qrc:/tr_settings/StgsCarActivity.qml")
        compare(findChild(page, "bannerText").text, "Не удалось прочитать автомобили. Ошибка запроса к серверу.")
        fakeServer.reset()
        mouseClick(findChild(page, "retryButton"))
        tryCompare(page, "waiting", false, 3000)
        compare(page.cars, [{ id: 4, name: "1234 AB-7" }])
        verify(!findChild(page, "retryButton").visible)
        // The list read at last takes back what its failure said.
        compare(findChild(page, "bannerText").text, "")
    }

    // A number longer than a typed one may be is shown whole and not offered for saving unchanged.
    function test_long_car_number_is_shown_whole() {
        var number = "AB-1234567890-1234567890-1234567890-XYZ"
        fakeServer.setReply("/web/cars", JSON.stringify([{ id: 4, number: number }]))
        var page = push("qrc:/tr_settings/StgsCarActivity.qml")
        var field = findChild(page, "carName")
        compare(field.text, number)
        verify(!findChild(page, "saveCar").enabled)
        // What the user types is held to 32 characters.
        field.text = number + "Q"
        compare(field.text, number)
        field.text = number.substring(0, 35)
        mouseClick(findChild(page, "saveCar"))
        compare(findChild(page, "bannerText").text, "Номер автомобиля не длиннее 32 символов")
        compare(fakeServer.count("/web/cars/update"), 0)
        field.text = "5678 CE-1"
        mouseClick(findChild(page, "saveCar"))
        tryCompare(page, "waiting", false, 3000)
        compare(JSON.parse(fakeServer.lastBody("/web/cars/update")).number, "5678 CE-1")
    }

    function test_users_list_and_another_users_card() {
        var page = push("qrc:/tr_settings/StgsUsersActivity.qml")
        compare(page.users.length, 2)
        findChild(page, "search").text = "olga"
        compare(page.shown.length, 1)
        page.open(15)
        tryCompare(stack, "busy", false)
        var card = stack.currentItem
        compare(findChild(card, "firstName").text, "Olga")
        compare(findChild(card, "lastName").text, "Sidorova")
        compare(findChild(card, "roleLabel").text, "ClientEditor")
        verify(!findChild(card, "saveButton").visible)
        verify(!findChild(card, "sensorGroups").visible)
        compare(fakeServer.count("/adm/user"), 1)
    }

    function test_own_card_from_the_server_and_saved() {
        var settings = Qt.createComponent("qrc:/tr_settings/GeneralSettings.qml").createObject(window.contentItem)
        settings.open()
        tryCompare(settings, "opened", true)
        var card = settings.current
        tryCompare(card, "waiting", false, 3000)
        verify(findChild(card, "form").enabled)
        compare(findChild(card, "login").text, "ivan")
        compare(findChild(card, "fatherName").text, "Ivanovich")
        compare(findChild(card, "roleLabel").text, "DeviceEditor")
        compare(card.groups.length, 2)
        compare(card.groups[0].group, "North (B1)")
        compare(card.groups[0].sensors, ["Box 1 (S1)", "Box 2 (S2)"])

        findChild(card, "phone").text = "+375 29 9"
        verify(findChild(card, "saveButton").enabled)
        card.save()
        verify(!findChild(card, "form").enabled)
        verify(settings.waiting)
        tryCompare(card, "waiting", false, 3000)
        verify(findChild(card, "form").enabled)
        compare(JSON.parse(fakeServer.lastBody("/adm/user/update")).profile.phone, "+375 29 9")
        settings.close()
        settings.destroy()
    }

    // A card the server did not give is not saved over the real one: it says so and offers another try.
    function test_own_card_not_read_offers_no_save_data() {
        return [
            { tag: "error status", status: 500 },
            { tag: "null", reply: "null" },
            { tag: "no user", reply: "[]" },
            { tag: "another user", reply: JSON.stringify([{ id: 15, username: "olga" }]) }
        ]
    }

    function test_own_card_not_read_offers_no_save(data) {
        if (data.status)
            fakeServer.setStatus("/adm/user", data.status)
        else
            fakeServer.setReply("/adm/user", data.reply)
        var page = push("qrc:/tr_settings/StgsUserCreateActivity.qml", { idUser: 12, update: false })
        verify(findChild(page, "form").enabled)
        compare(findChild(page, "bannerText").text, "Не удалось прочитать пользователя. Ошибка запроса к серверу.")
        verify(!findChild(page, "saveButton").visible)
        verify(findChild(page, "login").readOnly)
        compare(findChild(page, "login").text, "")
        // No role is shown for a user not read.
        compare(findChild(page, "roleLabel").text, "")
        page.save()
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/adm/user/update"), 0)
        // The logged-in user stays who they are.
        compare(user.getUserId(), 12)
        compare(user.getUserRole(), 3)

        fakeServer.reset()
        var retry = findChild(page, "retryButton")
        verify(retry.visible)
        mouseClick(retry)
        tryCompare(findChild(page, "login"), "text", "ivan", 3000)
        tryCompare(page, "waiting", false, 3000)
        verify(findChild(page, "saveButton").visible)
        verify(!retry.visible)
    }

    // A save answered with another user, or none, keeps what was typed and says it was not saved.
    function test_own_card_save_not_answered_with_the_user_data() {
        return [
            { tag: "another user", reply: JSON.stringify([{ id: 15, username: "olga" }]) },
            { tag: "no user", reply: "[]" }
        ]
    }

    function test_own_card_save_not_answered_with_the_user(data) {
        var page = push("qrc:/tr_settings/StgsUserCreateActivity.qml", { idUser: 12, update: false })
        fakeServer.setReply("/adm/user/update", data.reply)
        findChild(page, "phone").text = "+375 29 9"
        click(findChild(page, "saveButton"))
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.count("/adm/user/update"), 1)
        compare(findChild(page, "bannerText").text, "Данные пользователя ivan не сохранены. Ошибка запроса к серверу.")
        compare(findChild(page, "phone").text, "+375 29 9")
        verify(findChild(page, "form").enabled)
        verify(findChild(page, "saveButton").visible)
        compare(user.getUserId(), 12)
    }

    function openSettings(size) {
        window.width = size[0]
        window.height = size[1]
        var settings = createTemporaryObject(Qt.createComponent("qrc:/tr_settings/GeneralSettings.qml"), window.contentItem)
        settings.open()
        tryCompare(settings, "opened", true)
        tryCompare(settings.current, "waiting", false, 3000)
        waitForRendering(window.contentItem)
        return settings
    }

    function rendered(settings) {
        var stack = findChild(settings.contentItem, "settingsStack")
        tryCompare(stack, "busy", false)
        tryCompare(settings.current, "waiting", false, 3000)
        waitForRendering(window.contentItem)
    }

    function sectionRows() {
        return [
            { section: 0, control: "phone" },
            { section: 1, control: "search" },
            { section: 2, control: "unp" },
            { section: 3, control: "createButton" }
        ]
    }

    function test_pop_up_pages_fit_data() {
        var rows = []
        var sizes = [[960, 640], [1200, 800]]
        for (var s = 0; s < sizes.length; ++s)
            for (var i = 0; i < 4; ++i)
                rows.push({ tag: "section " + i + " " + sizes[s][0] + "x" + sizes[s][1], size: sizes[s],
                            section: i, control: sectionRows()[i].control })
        return rows
    }

    // Each page is reached by its entry and drawn inside the pop-up, which
    // fits the window and leaves the page most of its width.
    function test_pop_up_pages_fit(data) {
        var settings = openSettings(data.size)
        verify(settings.width <= window.width && settings.height <= window.height)
        mouseClick(findChild(settings.contentItem, "section" + data.section))
        rendered(settings)
        var stack = findChild(settings.contentItem, "settingsStack")
        verify(stack.width > settings.width * 0.6, "page area " + stack.width + " of " + settings.width)
        verify(stack.height > settings.height * 0.8, "page area " + stack.height + " of " + settings.height)
        var control = findChild(settings.current, data.control)
        verify(control !== null && control.visible && control.width > 0 && control.height > 0, data.control)
        var found = ScreenCheck.problems(window)
        verify(found.length === 0, found.join("\n"))
        settings.close()
    }

    // A car number longer than its field shows its start in the settings pop-up.
    function test_long_car_number_shows_its_start() {
        var number = "АВТОПОЕЗД 1234 АВ-7 С ПОЛУПРИЦЕПОМ 5678 СЕ-1 И ВТОРЫМ ПРИЦЕПОМ 9012 КХ-3 РЕФРИЖЕРАТОР"
        fakeServer.setReply("/web/cars", JSON.stringify([{ id: 4, number: number }]))
        var settings = openSettings([960, 640])
        mouseClick(findChild(settings.contentItem, "section3"))
        rendered(settings)
        var field = findChild(settings.current, "carName")
        compare(field.text, number)
        verify(field.contentWidth > field.width, "the number fits its field")
        var first = field.positionToRectangle(0)
        verify(first.x >= 0 && first.x < field.width / 2, "the number starts at " + first.x)
        settings.close()
    }

    // A car is added, renamed and removed with the pop-up's own controls.
    function test_cars_changed_inside_the_pop_up() {
        var settings = openSettings([960, 640])
        mouseClick(findChild(settings.contentItem, "section3"))
        rendered(settings)
        var page = settings.current
        compare(page.objectName, "NAME_CARS")

        var field = findChild(page, "newCar").field
        // Keys go to the test's own window: the text is put in, the controls are clicked.
        mouseClick(field)
        field.text = "9999 XX-1"
        mouseClick(findChild(page, "createButton"))
        tryCompare(page, "waiting", false, 3000)
        compare(JSON.parse(fakeServer.lastBody("/web/cars/create")).number, "9999 XX-1")

        var name = findChild(page, "carName")
        mouseClick(name)
        name.text = name.text + "X"
        mouseClick(findChild(page, "saveCar"))
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.targets().filter(function(t) { return t.indexOf("/web/cars/update?id=4") === 0 }).length, 1)
        compare(JSON.parse(fakeServer.lastBody("/web/cars/update")).number, "1234 AB-7X")

        mouseClick(findChild(page, "deleteCar"))
        var dialog = findChild(page, "deleteDialog")
        tryCompare(dialog, "opened", true)
        waitForRendering(window.contentItem)
        var found = ScreenCheck.problems(window)
        verify(found.length === 0, found.join("\n"))
        mouseClick(findChild(dialog.footer, "confirmButton"))
        tryCompare(page, "waiting", false, 3000)
        compare(fakeServer.targets().filter(function(t) { return t.indexOf("/web/cars/delete?id=4") === 0 }).length, 1)
        settings.close()
    }
}
