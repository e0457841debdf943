import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import QtLocation 5.15
import QtPositioning 5.15
import "qrc:/tr_component"

// The transport map: tiles from the configured host only, markers, region and track.
TestCase {
    id: tc
    name: "TrMap"
    when: windowShown

    Component {
        id: windowComponent
        Window {
            property alias map: map
            width: 600
            height: 400
            visible: true
            TrMap { id: map; anchors.fill: parent }
        }
    }

    function init() {
        sim.clearWarnings()
    }

    function cleanup() {
        compare(sim.warnings(), [])
    }

    function openMap() {
        var map = createTemporaryObject(windowComponent, tc).map
        tryVerify(function() { return map.mapReady })
        return map
    }

    SignalSpy { id: clicks; signalName: "markerClicked" }

    function marker(map, name) {
        for (var i = 0; i < map.mapItems.length; ++i)
            if (map.mapItems[i].objectName === name)
                return map.mapItems[i]
        return null
    }

    function test_tiles_come_from_the_configured_host() {
        var map = openMap()
        compare(map.tileHost, mapTileHost)
        compare(map.activeMapType.style, MapType.CustomMap)
    }

    function test_markers_region_and_click() {
        var map = openMap()
        map.markers = [{ lat: "53.9", lon: "27.5", title: "<b>A</b>", color: "red" },
                       { lat: "54.2", lon: "27.9", title: "B" }]
        map.path = [{ lat: 53.9, lon: 27.5 }, { lat: 54.2, lon: 27.9 }]
        map.showRegion(54.4, 27.4, 53.8, 28.0)
        // The region drawn, read from the window's corners.
        var topLeft = map.toCoordinate(Qt.point(0, 0), false)
        var bottomRight = map.toCoordinate(Qt.point(map.width, map.height), false)
        function shown(lat, lon) {
            return lat <= topLeft.latitude && lat >= bottomRight.latitude
                    && lon >= topLeft.longitude && lon <= bottomRight.longitude
        }
        verify(shown(53.9, 27.5))
        verify(shown(54.2, 27.9))
        verify(!shown(55.0, 27.5))
        tryVerify(function() { return marker(map, "marker1") !== null })
        var first = marker(map, "marker0")
        verify(first)
        tryVerify(function() { return first.visible })
        clicks.target = map
        clicks.clear()
        // The marker is placed on a later polish; click once it sits on its coordinate.
        var p = map.fromCoordinate(QtPositioning.coordinate(53.9, 27.5), false)
        tryVerify(function() {
            var c = first.mapToItem(map, first.width / 2, first.height / 2)
            return Math.abs(c.x - p.x) < 2 && Math.abs(c.y - p.y) < 2
        })
        mouseClick(map, p.x, p.y)
        compare(clicks.count, 1)
        compare(clicks.signalArguments[0][0], 0)
    }

    // Clients close together: the captions drawn never cover each other, and a
    // caption of its own place is drawn.
    function test_captions_never_cover_each_other() {
        var map = openMap()
        var list = []
        for (var i = 0; i < 6; ++i)
            list.push({ lat: String(53.9 + i * 0.0005), lon: String(27.5 + i * 0.0005),
                        title: "ООО «Клиент номер " + i + "»" })
        list.push({ lat: "54.2", lon: "27.9", title: "Далеко" })
        map.markers = list
        map.showRegion(54.4, 27.4, 53.8, 28.0)
        tryVerify(function() { return marker(map, "marker6") !== null })
        waitForRendering(map)
        function drawn() {
            var boxes = []
            for (var k = 0; k < list.length; ++k) {
                var caption = findChild(marker(map, "marker" + k), "caption")
                if (caption.visible) {
                    var at = caption.mapToItem(map, 0, 0)
                    boxes.push({ index: k, x: at.x, y: at.y, w: caption.width, h: caption.height })
                }
            }
            return boxes
        }
        tryVerify(function() { return drawn().length >= 2 })
        var boxes = drawn()
        var indexes = boxes.map(function(b) { return b.index })
        verify(indexes.indexOf(0) >= 0 && indexes.indexOf(6) >= 0, indexes)
        for (var a = 0; a < boxes.length; ++a)
            for (var b = a + 1; b < boxes.length; ++b) {
                var p = boxes[a], q = boxes[b]
                verify(p.x >= q.x + q.w || q.x >= p.x + p.w || p.y >= q.y + q.h || q.y >= p.y + p.h,
                       "captions " + p.index + " and " + q.index + " overlap")
            }
        // Zoomed in far enough, each has room.
        map.zoomLevel = 19
        map.center = QtPositioning.coordinate(53.9012, 27.5012)
        tryVerify(function() { return drawn().filter(function(b) { return b.index < 6 }).length === 6 }, 3000)
    }

    // The picture the item draws, kept by the pixel probe.
    function grab(item) {
        var shot = { number: -1 }
        verify(item.grabToImage(function(result) { shot.number = pixels.keep(result) }))
        tryVerify(function() { return shot.number >= 0 }, 3000)
        return shot.number
    }

    // Pixels of the track's colour within two of (x, y) in the map's picture.
    function trackPixels(map, x, y) {
        var picture = grab(map)
        var n = 0
        for (var dx = -2; dx <= 2; ++dx)
            for (var dy = -2; dy <= 2; ++dy) {
                var c = pixels.at(picture, Math.round(x) + dx, Math.round(y) + dy)
                if (c !== "" && pixels.distance(c, String(map.trackColor)) < 25)
                    ++n
            }
        return n
    }

    // The line is found in the map's picture between its two points, follows a
    // pan, and is gone with the track.
    function test_track_line_is_drawn() {
        var map = openMap()
        var a = QtPositioning.coordinate(53.9, 27.5), b = QtPositioning.coordinate(54.2, 27.9)
        map.path = [{ lat: "53.9", lon: "27.5" }, { lat: "54.2", lon: "27.9" }]
        map.showRegion(54.4, 27.4, 53.8, 28.0)
        function middle() {
            var p = map.fromCoordinate(a, false), q = map.fromCoordinate(b, false)
            return { x: (p.x + q.x) / 2, y: (p.y + q.y) / 2 }
        }
        waitForRendering(map)
        var m = middle()
        verify(m.x > 10 && m.x < map.width - 10 && m.y > 10 && m.y < map.height - 10, JSON.stringify(m))
        tryVerify(function() { return trackPixels(map, m.x, m.y) > 0 }, 3000)
        // Beside the line, away from it, no track.
        compare(trackPixels(map, m.x, m.y - 60), 0)

        map.pan(0, 50)
        var moved = middle()
        verify(Math.abs(moved.y - m.y) > 20)
        tryVerify(function() { return trackPixels(map, moved.x, moved.y) > 0 }, 3000)

        map.path = []
        tryVerify(function() { return trackPixels(map, moved.x, moved.y) === 0 }, 3000)
    }
}
