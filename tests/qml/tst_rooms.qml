import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "layoutcheck.js" as Fit

// The room list and one room's plan, against the rooms, log and users of a
// real database file.
// The pages live beside the TestCase, which is never visible itself.
Item {
    width: 960
    height: 640

    StackView {
        id: stack
        anchors.fill: parent
    }

    TestCase {
        id: tc
        name: "Rooms"
        when: windowShown

        Transition {
            id: slowExit
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 800 }
        }

        Component {
            id: otherPage
            Page { title: "other" }
        }

        function loginAs(role) {
            var login = "rooms.r" + role
            sysUser.createUser("Комнатов", "Р", "Р", "1", role, login, "pass1")
            verify(sysUser.updateUserInfo(login))
        }

        function init() {
            sim.clearWarnings()
            verify(roomsFixture.reset())
        }

        function cleanup() {
            sim.closeFileDialogs()
            stack.clear()
            verify(roomsFixture.restore())
            verify(sysUser.updateUserInfo("QARNEL"))
            compare(sim.warnings(), [])
        }

        function openList() {
            var page = stack.push(Qt.resolvedUrl("qrc:/activity/RoomListActivity.qml"))
            verify(page)
            tryCompare(stack, "busy", false)
            return page
        }

        // As from the room list, which has filled the room cache.
        function openRoom(id, name) {
            sysMaps.update()
            var page = stack.push(Qt.resolvedUrl("qrc:/activity/RoomActivity.qml"), { idMap: id, roomName: name })
            verify(page)
            tryCompare(stack, "busy", false)
            return page
        }

        function names(list) {
            return list.map(function(r) { return r.name })
        }

        function logTexts() {
            return roomsFixture.logRows().map(function(r) { return r.text })
        }

        function test_listShowsRoomsThenTheAddTile() {
            var a = roomsFixture.addRoom("Склад", 400, 200)
            var b = roomsFixture.addRoom("Холодильник", 120, 80)
            loginAs(2)
            var page = openList()
            compare(page.rooms.map(function(r) { return r.id }), [a, b, 0])
            compare(names(page.rooms), ["Склад", "Холодильник", "Создать комнату"])
            var tile = findChild(page, "room_" + b)
            compare(findChild(tile, "roomPicture").implicitWidth, 120)
            compare(findChild(tile, "roomPicture").implicitHeight, 80)
            verify(findChild(tile, "roomMenuButton").visible)
            verify(!findChild(findChild(page, "room_0"), "roomMenuButton").visible)
        }

        // At the smallest window a long name is cut with an ellipsis and shown whole under the pointer.
        function test_longRoomNameShowsWholeUnderThePointer() {
            var name = "Холодильная камера готовой продукции, второй этаж, северное крыло"
            var id = roomsFixture.addRoom(name, 400, 200)
            loginAs(2)
            var page = openList()
            var label = findChild(findChild(page, "room_" + id), "roomName")
            verify(label.width > 0 && label.height > 0)
            verify(label.truncated)
            compare(label.ToolTip.toolTip.visible, false)
            mouseMove(label, label.width / 2, label.height / 2)
            var tip = label.ToolTip.toolTip
            tryCompare(tip, "opened", true)
            compare(tip.text, name)
            verify(tip.contentItem.width > 0 && tip.contentItem.height > 0)
            var pos = tip.contentItem.mapToItem(stack, 0, 0)
            verify(pos.x >= 0 && pos.x + tip.contentItem.width <= stack.width + 1, pos.x + " " + tip.contentItem.width)
            mouseMove(stack, 1, 1)
            tryCompare(tip, "visible", false)
        }

        function test_managerCreatesEditsAndRemovesARoom() {
            loginAs(2)
            var page = openList()
            // User text reaches the database as typed and is shown as text, not markup.
            var name = "<b>Склад</b> O'Neil"
            verify(page.saveRoom(0, name, roomsFixture.pictureFile("plan.png", 300, 150)))
            compare(findChild(page, "banner").text, "Комната создана.")
            var stored = roomsFixture.rooms()
            compare(stored.length, 1)
            compare(stored[0].name, name)
            compare([stored[0].width, stored[0].height], [300, 150])
            compare(names(page.rooms), [name, "Создать комнату"])
            var label = findChild(findChild(page, "room_" + stored[0].id), "roomName")
            compare(label.text, name)
            compare(label.textFormat, Text.PlainText)
            compare(logTexts(), ["Создана комната «" + name + "»"])

            // "database" keeps the picture; a new file replaces it.
            verify(page.saveRoom(stored[0].id, "Склад 2", "database"))
            compare(roomsFixture.rooms()[0].width, 300)
            verify(page.saveRoom(stored[0].id, "Склад 3", roomsFixture.pictureFile("new.jpg", 64, 32)))
            compare(roomsFixture.rooms()[0].name, "Склад 3")
            compare(roomsFixture.rooms()[0].width, 64)
            compare(findChild(findChild(page, "room_" + stored[0].id), "roomPicture").implicitWidth, 64)
            compare(findChild(page, "banner").text, "Комната изменена.")

            verify(roomsFixture.addSensor(1, 6, "T1", "00A1", 10, 5))
            verify(roomsFixture.place(1, stored[0].id, 10, 10))
            verify(page.removeRoom(stored[0].id))
            compare(roomsFixture.rooms(), [])
            compare(roomsFixture.placements(stored[0].id), [])
            compare(names(page.rooms), ["Создать комнату"])
            compare(logTexts().slice(3), ["Удалена комната «Склад 3»"])
        }

        // The way a user removes a room: the tile's menu, then the question.
        function test_removeThroughTheTileMenuAsks_data() {
            return [
                { tag: "short name", name: "Склад" },
                { tag: "name that wraps the question", name: "Холодильная камера номер два у погрузочной рампы" }
            ]
        }

        function test_removeThroughTheTileMenuAsks(data) {
            var a = roomsFixture.addRoom(data.name, 40, 20)
            loginAs(2)
            var page = openList()
            var tile = findChild(page, "room_" + a)
            mouseClick(findChild(tile, "roomMenuButton"))
            var remove = findChild(tile, "roomRemove")
            tryCompare(remove, "visible", true)
            mouseClick(remove)
            var dialog = findChild(page, "removeDialog")
            tryCompare(dialog, "opened", true)
            var question = findChild(dialog, "question")
            verify(question.text.indexOf(data.name) >= 0, question.text)
            verify(question.width > 0 && question.width <= 420, question.width)
            compare(Fit.outside(question, dialog.contentItem), "")
            mouseClick(findChild(dialog, "confirmButton"))
            tryCompare(dialog, "visible", false)
            compare(roomsFixture.rooms(), [])
            compare(findChild(page, "banner").text, "Комната удалена.")
        }

        // A room deleted elsewhere after the list was read: the change is neither said to be done
        // nor logged under this user, and the list drawn is read again.
        function test_changeOfARoomGoneElsewhere_data() {
            return [ { tag: "remove", remove: true, kind: "info" }, { tag: "rename", remove: false, kind: "error" } ]
        }

        function test_changeOfARoomGoneElsewhere(data) {
            var gone = roomsFixture.addRoom("Склад", 40, 20)
            var kept = roomsFixture.addRoom("Цех", 40, 20)
            loginAs(2)
            var page = openList()
            var tile = findChild(page, "room_" + gone)
            verify(settingsFixture.exec("DELETE FROM S_CORVANE_MAP_ICO WHERE ROOM_ID = " + gone))
            mouseClick(findChild(tile, "roomMenuButton"))
            var item = findChild(tile, data.remove ? "roomRemove" : "roomEdit")
            tryCompare(item, "visible", true)
            mouseClick(item)
            var dialog = findChild(page, data.remove ? "removeDialog" : "roomDialog")
            tryCompare(dialog, "opened", true)
            if (data.remove) {
                mouseClick(findChild(dialog, "confirmButton"))
            } else {
                dialog.name = "Склад 2"
                mouseClick(findChild(dialog, "roomSave"))
            }
            tryCompare(dialog, "visible", false)
            var banner = findChild(page, "banner")
            compare(findChild(banner, "bannerText").text, "Комната «Склад» уже удалена: список комнат обновлён.")
            compare(banner.kind, data.kind)
            compare(logTexts(), [])
            waitForRendering(page)
            compare(findChild(page, "room_" + gone), null)
            verify(findChild(page, "room_" + kept).visible)
            compare(names(roomsFixture.rooms()), ["Цех"])
        }

        // "Изменить" in the tile's menu opens the dialog with the name's field taking what is
        // typed, also when the dialog has opened before the menu finished closing: in the
        // program's window, whose page takes the focus back from a menu that closes.
        function test_editThroughTheTileMenuTakesTyping() {
            var a = roomsFixture.addRoom("Склад", 40, 20)
            var component = Qt.createComponent("qrc:/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            var win = createTemporaryObject(component, tc)
            var message = findChild(win, "message")
            if (message.item)
                message.item.close()
            var main = findChild(win.contentItem, "stack")
            tryCompare(main, "busy", false)
            findChild(main.currentItem, "login").text = "QARNEL"
            findChild(main.currentItem, "password").text = "quillbert"
            mouseClick(findChild(main.currentItem, "logInButton"))
            tryCompare(main.currentItem, "objectName", "NAME_CHARTS", 5000)
            tryCompare(main, "busy", false)
            win.openFromMenu("activity/RoomListActivity.qml")
            tryCompare(main, "busy", false)
            var page = main.currentItem
            var tile = findChild(page, "room_" + a)
            var dialog = findChild(page, "roomDialog")
            findChild(tile, "roomMenu").exit = slowExit
            mouseClick(findChild(tile, "roomMenuButton"))
            var edit = findChild(tile, "roomEdit")
            tryCompare(edit, "visible", true)
            mouseClick(edit)
            tryCompare(dialog, "opened", true)
            tryCompare(edit, "visible", false, 3000)
            var field = findChild(dialog, "roomNameField").field
            tryCompare(field, "activeFocus", true)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_2)
            compare(field.text, "Склад2")
            dialog.close()
            win.close()
        }

        function test_failedChangeShowsErrorWritesNoLog_data() {
            return [
                { tag: "create from a missing file", id: 0, path: "file:///no/such/plan.png",
                  message: "Не удалось создать комнату: проверьте файл изображения и базу данных." },
                { tag: "edit with a file that is no picture", id: -1, path: "file:///etc/hostname",
                  message: "Не удалось изменить комнату: проверьте файл изображения и базу данных." }
            ]
        }

        function test_failedChangeShowsErrorWritesNoLog(data) {
            var existing = roomsFixture.addRoom("Склад", 40, 20)
            loginAs(3)
            var page = openList()
            verify(!page.saveRoom(data.id === -1 ? existing : 0, "Новая", data.path))
            compare(findChild(page, "banner").text, data.message)
            compare(findChild(page, "banner").kind, "error")
            compare(logTexts(), [])
            compare(names(roomsFixture.rooms()), ["Склад"])
        }

        function test_failedSaveKeepsTheDialog_data() {
            return [
                { tag: "create", edit: false, trigger: "BEFORE INSERT ON S_CORVANE_MAP_ICO",
                  message: "Не удалось создать комнату: проверьте файл изображения и базу данных." },
                { tag: "edit", edit: true, trigger: "BEFORE UPDATE ON S_CORVANE_MAP_ICO",
                  message: "Не удалось изменить комнату: проверьте файл изображения и базу данных." }
            ]
        }

        function test_failedSaveKeepsTheDialog(data) {
            var existing = roomsFixture.addRoom("Склад", 40, 20)
            loginAs(3)
            var page = openList()
            var dialog = findChild(page, "roomDialog")
            dialog.openFor(data.edit ? existing : 0, data.edit ? "Склад" : "")
            tryCompare(dialog, "opened", true)
            var picture = roomsFixture.pictureFile("plan.png", 30, 10)
            dialog.name = "Холодильная камера"
            dialog.path = picture
            verify(settingsFixture.exec("CREATE TRIGGER refuse_rooms " + data.trigger
                                        + " BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
            mouseClick(findChild(dialog, "roomSave"))
            verify(settingsFixture.exec("DROP TRIGGER refuse_rooms"))
            verify(dialog.opened)
            compare(dialog.name, "Холодильная камера")
            compare(dialog.path, picture)
            compare(findChild(dialog, "roomProblem").text, data.message)
            compare(logTexts(), [])

            mouseClick(findChild(dialog, "roomSave"))
            tryCompare(dialog, "opened", false)
            verify(names(roomsFixture.rooms()).indexOf("Холодильная камера") >= 0)
        }

        function test_dialogRefusesEmptyNameOrMissingPicture() {
            loginAs(2)
            var page = openList()
            var dialog = findChild(page, "roomDialog")
            dialog.openFor(0, "")
            tryCompare(dialog, "opened", true)
            dialog.trySave()
            compare(findChild(dialog, "roomProblem").text, "Введите название комнаты.")
            // Typed at once: the name's text input has the focus.
            for (var i = 0; i < 5; ++i)
                keyClick("Sklad"[i])
            compare(dialog.name, "Sklad")
            dialog.trySave()
            compare(findChild(dialog, "roomProblem").text, "Выберите изображение комнаты (JPG или PNG).")
            verify(dialog.opened)
            dialog.path = roomsFixture.pictureFile("p.png", 20, 10)
            dialog.trySave()
            compare(names(roomsFixture.rooms()), ["Sklad"])
        }

        // The picture is looked for in the user's Documents folder.
        function test_pictureDialogOpensInDocuments() {
            loginAs(2)
            var page = openList()
            var dialog = findChild(page, "roomDialog")
            dialog.openFor(0, "")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog, "chooseFileButton"))
            var shown = {}
            tryVerify(function() { shown = sim.fileDialog(); return shown.folder !== undefined }, 3000, "no file dialog is shown")
            compare(shown.folder, sim.documentsFolder())
        }

        function test_operatorOnlyLooks() {
            var a = roomsFixture.addRoom("Склад", 40, 20)
            loginAs(1)
            var page = openList()
            compare(names(page.rooms), ["Склад"])
            verify(!findChild(findChild(page, "room_" + a), "roomMenuButton").visible)
            verify(!page.saveRoom(0, "Новая", roomsFixture.pictureFile("p.png", 20, 10)))
            verify(!page.removeRoom(a))
            compare(names(roomsFixture.rooms()), ["Склад"])
            compare(logTexts(), [])
            mouseClick(findChild(findChild(page, "room_" + a), "roomOpen"))
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "NAME_ROOM")
            compare(stack.currentItem.title, "Склад")
        }

        function placedRoom() {
            var room = roomsFixture.addRoom("Склад", 400, 200)
            verify(roomsFixture.addSensor(1, 6, "Вход", "00A1", 60, 5, 45))    // on time, within limits
            verify(roomsFixture.addSensor(2, 6, "Окно", "00A2", 400, 5, 45))   // 5-minute period, stale
            verify(roomsFixture.addSensor(3, 2, "Угол", "00A3", 60, 5, 45, 80)) // pressure below its limit
            verify(roomsFixture.place(1, room, 100, 50))
            verify(roomsFixture.place(2, room, 200, 100))
            verify(roomsFixture.place(3, room, 300, 150))
            return room
        }

        function test_markersShowStateAtScaledPlace() {
            var room = placedRoom()
            loginAs(1)
            var page = openRoom(room, "Склад")
            compare(page.markers.map(function(m) { return m.state }), [0, 1, 2])
            // The 400x200 plan fills the width of the page.
            compare(findChild(page, "roomPicture").width, 920)
            compare(page.scale, 920 / 400)
            var marker = findChild(page, "marker_3")
            compare(marker.x + marker.width / 2, 300 * page.scale)
            compare(marker.y + marker.height / 2, 150 * page.scale)
            verify(page.markers[2].tip.indexOf("Давление: 80.00 кПа (90.0...110.0)") >= 0)
            verify(!findChild(page, "sensorsButton").visible)
            // An operator cannot move a marker.
            mouseDrag(marker, 13, 13, 40, 20)
            compare(marker.x + marker.width / 2, 300 * page.scale)
            compare(roomsFixture.placements(room)[2], { id: 3, x: 300, y: 150 })
        }

        // Markers about 40 px apart: no drawn name covers another name or
        // another marker, and each name shows while its marker is pointed at.
        function test_closeMarkersKeepTheirNamesReadable() {
            var room = roomsFixture.addRoom("Склад", 400, 200)
            var uids = ["70B3D5A1C0FFEE01", "70B3D5A1C0FFEE02", "70B3D5A1C0FFEE03", "70B3D5A1C0FFEE04"]
            for (var i = 0; i < uids.length; ++i) {
                verify(roomsFixture.addSensor(i + 1, 6, "Д" + i, uids[i], 60, 5, 45))
                verify(roomsFixture.place(i + 1, room, 100 + 17 * i, i === 3 ? 117 : 100))
            }
            loginAs(1)
            var page = openRoom(room, "Склад")
            compare(page.markers.length, 4)
            var plan = findChild(page, "roomPicture")
            var drawn = []
            var circles = []
            for (i = 1; i <= 4; ++i) {
                var marker = findChild(page, "marker_" + i)
                var name = findChild(marker, "markerUid")
                var m = marker.mapToItem(plan, 0, 0)
                circles.push({ id: i, x: m.x, y: m.y, w: marker.width, h: marker.height })
                if (name.visible && name.width > 0) {
                    var p = name.mapToItem(plan, 0, 0)
                    drawn.push({ id: i, x: p.x, y: p.y, w: name.width, h: name.height })
                }
            }
            verify(drawn.length >= 2, drawn.length)
            var overlaps = function(a, b) {
                return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h
            }
            for (i = 0; i < drawn.length; ++i) {
                for (var j = 0; j < drawn.length; ++j)
                    verify(i === j || !overlaps(drawn[i], drawn[j]), "names " + drawn[i].id + " and " + drawn[j].id)
                for (j = 0; j < circles.length; ++j)
                    verify(circles[j].id === drawn[i].id || !overlaps(drawn[i], circles[j]),
                           "name " + drawn[i].id + " over marker " + circles[j].id)
            }
            for (i = 1; i <= 4; ++i) {
                marker = findChild(page, "marker_" + i)
                mouseMove(marker, 13, 13)
                tryVerify(function() { return findChild(marker, "markerUid").visible })
                compare(findChild(marker, "markerUid").text, uids[i - 1])
            }
        }

        function test_dragStoresPlaceInPictureUnits() {
            var room = placedRoom()
            loginAs(2)
            var page = openRoom(room, "Склад")
            var timer = findChild(page, "refreshTimer")
            verify(timer.running)
            var marker = findChild(page, "marker_1")
            var plan = findChild(page, "roomPicture")
            var at = marker.mapToItem(plan, 13, 13)
            mousePress(plan, at.x, at.y)
            verify(!timer.running)
            for (var step = 1; step <= 4; ++step)
                mouseMove(plan, at.x + 10 * step, at.y + 5 * step, -1, Qt.LeftButton)
            mouseRelease(plan, at.x + 40, at.y + 20)
            verify(timer.running)
            var centreX = marker.x + marker.width / 2, centreY = marker.y + marker.height / 2
            var stored = roomsFixture.placements(room)[0]
            compare(stored.id, 1)
            compare(stored.x, Math.round(centreX / page.scale))
            compare(stored.y, Math.round(centreY / page.scale))
            verify(stored.x > 100 && stored.y > 50)
        }

        function test_dragThatIsNotStoredSaysSo() {
            var room = placedRoom()
            loginAs(2)
            var page = openRoom(room, "Склад")
            verify(settingsFixture.exec("CREATE TRIGGER refuse_place BEFORE UPDATE ON S_CORVANE_MAP_THB"
                                        + " BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
            var marker = findChild(page, "marker_1")
            var plan = findChild(page, "roomPicture")
            var at = marker.mapToItem(plan, 13, 13)
            mousePress(plan, at.x, at.y)
            for (var step = 1; step <= 4; ++step)
                mouseMove(plan, at.x + 10 * step, at.y + 5 * step, -1, Qt.LeftButton)
            mouseRelease(plan, at.x + 40, at.y + 20)
            verify(settingsFixture.exec("DROP TRIGGER refuse_place"))
            tryCompare(findChild(page, "banner"), "kind", "error")
            compare(findChild(page, "banner").text,
                    "Новое место датчика не сохранено: база данных недоступна для записи.")
            compare(roomsFixture.placements(room)[0], { id: 1, x: 100, y: 50 })
            // The marker is drawn where the place is stored.
            var markers = findChild(page, "markers")
            tryVerify(function() {
                var m = markers.itemAt(0)
                return m && Math.abs(m.x + m.width / 2 - 100 * page.scale) < 0.5
                        && Math.abs(m.y + m.height / 2 - 50 * page.scale) < 0.5
            }, 2000, "the marker is drawn at its stored place")
        }

        // Another window moved the sensor to another room while this page showed it here.
        function test_dragOnAStalePageLeavesTheOtherRoomAlone() {
            var room = placedRoom()
            var other = roomsFixture.addRoom("Другая", 40, 20)
            loginAs(2)
            var page = openRoom(room, "Склад")
            verify(settingsFixture.exec("UPDATE S_CORVANE_MAP_THB SET MAP_ID = " + other + ", COORD_X = 5, COORD_Y = 6"
                                        + " WHERE THB_ID = 1"))
            var marker = findChild(page, "marker_1")
            var plan = findChild(page, "roomPicture")
            var at = marker.mapToItem(plan, 13, 13)
            mousePress(plan, at.x, at.y)
            for (var step = 1; step <= 4; ++step)
                mouseMove(plan, at.x + 10 * step, at.y + 5 * step, -1, Qt.LeftButton)
            mouseRelease(plan, at.x + 40, at.y + 20)
            tryCompare(findChild(page, "banner"), "kind", "error")
            compare(findChild(page, "banner").text,
                    "Датчик уже убран из этой комнаты, поэтому его место не сохранено. План обновлён.")
            compare(roomsFixture.placements(other), [{ id: 1, x: 5, y: 6 }])
            // The plan now draws the room as it is: the moved sensor's marker is gone.
            tryVerify(function() { return findChild(page, "marker_1") === null }, 2000)
            var markers = findChild(page, "markers")
            compare(markers.count, 2)
        }

        // Another window deleted the room while its page was open.
        function test_sensorsOfADeletedRoomAreNotSaved() {
            var room = placedRoom()
            verify(roomsFixture.addSensor(5, 12, "Дверь", "00A5", 60, 5))
            loginAs(3)
            var page = openRoom(room, "Склад")
            page.chooseSensors()
            var chooser = findChild(page, "thbChooser")
            tryCompare(chooser, "opened", true)
            verify(sysMaps.removeMap(room))
            chooser.setChecked(3, true)
            chooser.accept()
            compare(findChild(page, "banner").kind, "error")
            compare(findChild(page, "banner").text, "Не удалось сохранить датчики комнаты.")
            compare(logTexts(), [])
            // Nothing was placed on a room that is gone: every sensor can go to another room.
            compare(settingsFixture.rows("SELECT COUNT(*) FROM S_CORVANE_MAP_THB"), [[0]])
        }

        // Another window placed a sensor on another room while this room's chooser offered it:
        // the sensor stays on one room, and the save says which sensor it did not place.
        function test_sensorPlacedElsewhereMeanwhileIsNotPlacedTwice() {
            var room = placedRoom()
            var other = roomsFixture.addRoom("Другая", 40, 20)
            verify(roomsFixture.addSensor(5, 12, "Дверь", "00A5", 60, 5))
            verify(roomsFixture.addSensor(6, 12, "Шкаф", "00A6", 60, 5))
            loginAs(3)
            var page = openRoom(room, "Склад")
            page.chooseSensors()
            var chooser = findChild(page, "thbChooser")
            tryCompare(chooser, "opened", true)
            compare(chooser.sensors.map(function(s) { return s.id }), [1, 2, 3, 5, 6])
            verify(roomsFixture.place(5, other, 7, 8))
            chooser.setChecked(0, false)
            chooser.setChecked(3, true)
            chooser.setChecked(4, true)
            chooser.accept()
            var banner = findChild(page, "banner")
            compare(banner.kind, "error")
            var text = findChild(banner, "bannerText")
            compare(text.text, "Датчики комнаты не сохранены: уже размещены в другой комнате: Дверь(00A5).")
            verify(text.visible && !text.truncated)
            compare(roomsFixture.placements(other), [{ id: 5, x: 7, y: 8 }])
            compare(roomsFixture.placements(room).map(function(p) { return p.id }), [1, 2, 3])
            compare(logTexts(), [])
            // The next chooser offers the room's sensors and the free one, not the one placed elsewhere.
            page.chooseSensors()
            tryCompare(chooser, "opened", true)
            compare(chooser.sensors.map(function(s) { return s.id }), [1, 2, 3, 6])
            chooser.reject()
        }

        function test_refreshRunsOnlyWhileShown() {
            var room = placedRoom()
            loginAs(1)
            var page = openRoom(room, "Склад")
            var timer = findChild(page, "refreshTimer")
            compare(timer.interval, 120000)
            page.refreshInterval = 50
            verify(roomsFixture.addSensor(4, 12, "Дверь", "00A4", 60, 5))
            verify(roomsFixture.place(4, room, 10, 10))
            tryVerify(function() { return page.markers.length === 4 }, 3000)
            stack.push(otherPage)
            tryCompare(stack, "busy", false)
            verify(!timer.running)
            stack.pop()
            tryCompare(stack, "busy", false)
            verify(timer.running)
        }

        // Nothing to offer says why: no sensors at all, or each already in another room.
        function test_noFreeSensorSaysWhy_data() {
            return [
                { tag: "no sensors", sensors: 0, message: "Нет датчиков, которые можно разместить в этой комнате." },
                { tag: "every sensor in another room", sensors: 2,
                  message: "Все ваши датчики уже размещены в других комнатах. Чтобы разместить датчик здесь, уберите его из той комнаты." }
            ]
        }

        function test_noFreeSensorSaysWhy(data) {
            var room = roomsFixture.addRoom("Новая", 40, 20)
            var other = roomsFixture.addRoom("Другая", 40, 20)
            for (var i = 1; i <= data.sensors; ++i) {
                verify(roomsFixture.addSensor(i, 6, "Д" + i, "00A" + i, 60, 5))
                verify(roomsFixture.place(i, other, i, i))
            }
            loginAs(3)
            var page = openRoom(room, "Новая")
            page.chooseSensors()
            verify(!findChild(page, "thbChooser").opened)
            var text = findChild(findChild(page, "banner"), "bannerText")
            compare(text.text, data.message)
            verify(text.visible && text.width > 0)
        }

        // Taking every sensor off a room is logged as such, not as an empty list.
        function test_emptiedRoomIsLoggedAsEmptied() {
            var room = placedRoom()
            loginAs(3)
            var page = openRoom(room, "Склад")
            page.chooseSensors()
            var chooser = findChild(page, "thbChooser")
            tryCompare(chooser, "opened", true)
            for (var i = 0; i < chooser.sensors.length; ++i)
                chooser.setChecked(i, false)
            chooser.accept()
            compare(findChild(page, "banner").text, "Датчики комнаты сохранены.")
            compare(roomsFixture.placements(room), [])
            compare(logTexts(), ["Комната «Склад»: все датчики убраны"])
        }

        function test_chosenSensorsArePlacedAndLogged() {
            var room = placedRoom()
            var other = roomsFixture.addRoom("Другая", 40, 20)
            verify(roomsFixture.addSensor(5, 12, "<i>Дверь</i>", "00A5", 60, 5))
            verify(roomsFixture.addSensor(6, 12, "Шкаф", "00A6", 60, 5))
            verify(roomsFixture.place(6, other, 1, 1))
            loginAs(3)
            var page = openRoom(room, "Склад")
            page.chooseSensors()
            compare(Fit.outside(findChild(page, "sensorsButton"), page), "")
            var chooser = findChild(page, "thbChooser")
            tryCompare(chooser, "opened", true)
            // A sensor on another room is not offered.
            compare(chooser.sensors.map(function(s) { return s.id }), [1, 2, 3, 5])
            compare(chooser.sensors.map(function(s) { return s.checked }), [true, true, true, false])
            chooser.setChecked(1, false)
            chooser.setChecked(3, true)
            chooser.accept()
            compare(findChild(page, "banner").text, "Датчики комнаты сохранены.")
            compare(roomsFixture.placements(room), [{ id: 1, x: 100, y: 50 }, { id: 3, x: 300, y: 150 },
                                                    { id: 5, x: 100, y: 100 }])
            compare(page.markers.map(function(m) { return m.id }).sort(), [1, 3, 5])
            compare(logTexts(), ["Комната «Склад»: размещены датчики: Вход(00A1),Угол(00A3),<i>Дверь</i>(00A5)"])
        }

        // Opened by the mouse or by the keyboard, the chooser takes Tab at once
        // and opens at its first row, however far it was scrolled before.
        function test_sensorChooserTakesTheKeysAndOpensAtTheTop_data() {
            return [ { tag: "mouse", keys: false }, { tag: "Space", keys: true } ]
        }

        function test_sensorChooserTakesTheKeysAndOpensAtTheTop(data) {
            var room = roomsFixture.addRoom("Склад", 400, 200)
            for (var i = 1; i <= 30; ++i)
                verify(roomsFixture.addSensor(i, 6, "Датчик " + ("00" + i).slice(-3), "0C" + ("00" + i).slice(-3),
                                              60, 5, 45))
            loginAs(3)
            var page = openRoom(room, "Склад")
            var button = findChild(page, "sensorsButton")
            var chooser = findChild(page, "thbChooser")
            var flick = findChild(chooser.contentItem, "thbList")
            var first = null
            var openChooser = function() {
                if (data.keys) {
                    button.forceActiveFocus()
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(button)
                }
                tryCompare(chooser, "opened", true)
                waitForRendering(flick)
                first = findChild(chooser.contentItem, "thbCheck_1")
                verify(first)
            }
            var firstRowShown = function() {
                var at = first.mapToItem(flick, 0, 0)
                return at.y >= -0.5 && at.y + first.height <= flick.height + 0.5
            }
            openChooser()
            verify(firstRowShown())
            keyClick(Qt.Key_Tab)
            verify(first.activeFocus, "Tab does not enter the chooser")
            keyClick(Qt.Key_Space)
            verify(first.checked)
            compare(chooser.checkedIds(), [1])

            // Scrolled to its end and closed: it opens again at the top, with nothing ticked.
            flick.contentY = flick.contentHeight - flick.height
            verify(!firstRowShown())
            chooser.reject()
            tryCompare(chooser, "visible", false)
            openChooser()
            compare(flick.contentY, 0)
            verify(firstRowShown())
            verify(!first.checked)
            keyClick(Qt.Key_Tab)
            verify(first.activeFocus, "Tab does not enter the reopened chooser")
            chooser.reject()
            tryCompare(chooser, "visible", false)
        }

        // Long names alike up to their end: each row keeps its UID in sight, and a name it
        // cuts is shown whole under the pointer.
        function test_sensorChooserTellsLongNamesApart() {
            var room = roomsFixture.addRoom("Склад", 400, 200)
            var names = { 1: "Камера 1, стеллаж 14, верхняя полка у двери слева",
                          2: "Камера 1, стеллаж 14, верхняя полка у двери справа" }
            verify(roomsFixture.addSensor(1, 6, names[1], "0D000001", 60, 5, 45))
            verify(roomsFixture.addSensor(2, 6, names[2], "0D000002", 60, 5, 45))
            loginAs(3)
            var page = openRoom(room, "Склад")
            var chooser = findChild(page, "thbChooser")
            mouseClick(findChild(page, "sensorsButton"))
            tryCompare(chooser, "opened", true)
            var flick = findChild(chooser.contentItem, "thbList")
            waitForRendering(flick)
            for (var id = 1; id <= 2; ++id) {
                var name = findChild(chooser.contentItem, "thbName_" + id)
                var uid = findChild(chooser.contentItem, "thbUid_" + id)
                compare(uid.text, "(0D00000" + id + ")")
                verify(uid.visible && !uid.truncated)
                var at = uid.mapToItem(flick, 0, 0)
                verify(at.x >= name.mapToItem(flick, 0, 0).x + name.width && at.x + uid.contentWidth <= flick.width,
                       "the UID lies whole inside the list: " + at.x + "+" + uid.contentWidth + " in " + flick.width)
                verify(name.truncated, "the test's names are meant to be cut")
                mouseMove(name, name.width / 2, name.height / 2)
                tryCompare(name.ToolTip.toolTip, "visible", true)
                compare(name.ToolTip.toolTip.text, names[id])
                mouseMove(flick, 1, flick.height - 1)
                tryCompare(name.ToolTip.toolTip, "visible", false)
            }
            chooser.reject()
            tryCompare(chooser, "visible", false)
        }

        // A long list: the ticks stay as shown whatever is scrolled or failed, and Tab reaches every row.
        function test_longSensorListSavesWhatItShows() {
            var room = roomsFixture.addRoom("Склад", 400, 200)
            for (var i = 1; i <= 50; ++i) {
                var name = "Датчик " + ("00" + i).slice(-3)
                verify(roomsFixture.addSensor(i, 6, name, "0B" + ("00" + i).slice(-3), 60, 5, 45))
                verify(roomsFixture.place(i, room, i, i))
            }
            loginAs(3)
            var page = openRoom(room, "Склад")
            page.chooseSensors()
            var chooser = findChild(page, "thbChooser")
            tryCompare(chooser, "opened", true)
            var flick = findChild(chooser.contentItem, "thbList")
            var first = findChild(chooser.contentItem, "thbCheck_1")
            first.forceActiveFocus()
            for (var step = 1; step < 50; ++step)
                keyClick(Qt.Key_Tab)
            var last = findChild(chooser.contentItem, "thbCheck_50")
            verify(last.activeFocus, "Tab reaches the last row")
            var at = last.mapToItem(flick, 0, 0)
            verify(at.y >= 0 && at.y + last.height <= flick.height + 0.5, "the focused row is in view")
            keyClick(Qt.Key_Space)
            verify(!last.checked)

            flick.contentY = 0
            wait(0)
            flick.contentY = flick.contentHeight - flick.height
            wait(0)
            verify(!findChild(chooser.contentItem, "thbCheck_50").checked)
            verify(findChild(chooser.contentItem, "thbCheck_49").checked)

            // A failed save: the room keeps its sensors, and reopening shows what is stored.
            verify(settingsFixture.exec("CREATE TRIGGER refuse_rooms BEFORE DELETE ON S_CORVANE_MAP_THB"
                                        + " BEGIN SELECT RAISE(ABORT, 'read-only'); END"))
            chooser.accept()
            compare(findChild(page, "banner").kind, "error")
            compare(roomsFixture.placements(room).length, 50)
            verify(settingsFixture.exec("DROP TRIGGER refuse_rooms"))
            page.chooseSensors()
            tryCompare(chooser, "opened", true)
            verify(findChild(chooser.contentItem, "thbCheck_50").checked)
            compare(chooser.checkedIds().length, 50)

            chooser.setChecked(49, false)
            chooser.accept()
            compare(findChild(page, "banner").text, "Датчики комнаты сохранены.")
            compare(roomsFixture.placements(room).length, 49)
            compare(logTexts(), ["Комната «Склад»: размещены датчики: " + page.namesOf(chooser.checkedIds())])
        }
    }
}