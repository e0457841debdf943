import QtQuick 2.15
import QtQuick.Controls 2.15
import QtLocation 5.15
import QtPositioning 5.15

// The map of the transport pages: OpenStreetMap tiles from one tile host (a
// setting of the plugin; without network the tiles stay empty and the rest
// works), markers with a plain-text caption, and an optional track line.
Map {
    id: map

    // "…/{z}/{x}/{y}.png" is appended by the plugin. The tests publish their own host.
    property string tileHost: typeof mapTileHost === "string" ? mapTileHost : "https://tile.openstreetmap.org/"
    // Markers: [{ lat, lon, title, color }]; the caption is shown as plain text.
    property var markers: []
    // Track points: [{ lat, lon }].
    property var path: []
    property color trackColor: "#1976D2"

    // Set by a page that places the map by a region as soon as it opens: no
    // tiles are asked for before. The first view's tiles would be cancelled
    // while they fail, and a reply cancelled once it has failed fails twice.
    property bool placedLater: false

    signal markerClicked(int index)

    // Per marker, whether its caption is drawn: one that would cover a caption
    // drawn before it is left out (the marker's pop-up still names it).
    property var captionShown: []
    readonly property int dotSize: 18
    readonly property int captionWidth: 180

    function placeCaptions() {
        var shown = []
        var boxes = []
        for (var i = 0; i < markers.length; ++i) {
            var title = markers[i].title || ""
            var p = map.fromCoordinate(QtPositioning.coordinate(Number(markers[i].lat), Number(markers[i].lon)), false)
            if (title === "" || isNaN(p.x) || isNaN(p.y)) {
                shown.push(false)
                continue
            }
            captionMetrics.text = title
            var box = { x: p.x + dotSize / 2 + 4, y: p.y - captionMetrics.height / 2,
                        w: Math.min(captionMetrics.advanceWidth, captionWidth), h: captionMetrics.height }
            var free = boxes.every(function(b) {
                return box.x >= b.x + b.w || b.x >= box.x + box.w || box.y >= b.y + b.h || b.y >= box.y + box.h
            })
            shown.push(free)
            if (free)
                boxes.push(box)
        }
        captionShown = shown
    }

    TextMetrics {
        id: captionMetrics
        font.pixelSize: 12
    }

    onMarkersChanged: Qt.callLater(placeCaptions)

    // The region between the top-left (latMax, longMin) and bottom-right (latMin, longMax) corners.
    function showRegion(latMax, longMin, latMin, longMax) {
        // Set once and never to null: the map does not take that.
        if (!map.plugin)
            map.plugin = osm
        map.visibleRegion = QtPositioning.rectangle(QtPositioning.coordinate(Number(latMax), Number(longMin)),
                                                    QtPositioning.coordinate(Number(latMin), Number(longMax)))
    }

    function customType() {
        for (var i = 0; i < map.supportedMapTypes.length; ++i)
            if (map.supportedMapTypes[i].style === MapType.CustomMap)
                return map.supportedMapTypes[i]
        return map.activeMapType
    }

    copyrightsVisible: false
    Plugin {
        id: osm
        name: "osm"
        PluginParameter { name: "osm.mapping.custom.host"; value: map.tileHost }
        // No look-up of the tile providers on the internet.
        PluginParameter { name: "osm.mapping.providersrepository.disabled"; value: true }
        PluginParameter { name: "osm.useragent"; value: "Corvane" }
    }
    Component.onCompleted: {
        if (!placedLater)
            map.plugin = osm
        map.activeMapType = customType()
    }
    onSupportedMapTypesChanged: map.activeMapType = customType()

    // The track is drawn here rather than as a map polyline: the software
    // renderer, used wherever OpenGL runs on the processor, draws no polyline.
    Canvas {
        id: track
        objectName: "trackLine"
        anchors.fill: parent
        readonly property var points: {
            var list = []
            for (var i = 0; i < map.path.length; ++i) {
                var c = QtPositioning.coordinate(Number(map.path[i].lat), Number(map.path[i].lon))
                if (c.isValid)
                    list.push(c)
            }
            return list
        }
        onPointsChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            if (points.length < 2 || !map.mapReady)
                return
            ctx.lineWidth = 3
            ctx.lineJoin = "round"
            ctx.lineCap = "round"
            ctx.strokeStyle = map.trackColor
            ctx.beginPath()
            for (var i = 0; i < points.length; ++i) {
                var p = map.fromCoordinate(points[i], false)
                if (i === 0)
                    ctx.moveTo(p.x, p.y)
                else
                    ctx.lineTo(p.x, p.y)
            }
            ctx.stroke()
        }
    }
    // Pans, zooms and turns move the track with the map; all but a pan bring captions together or apart.
    onCenterChanged: track.requestPaint()
    onZoomLevelChanged: { track.requestPaint(); Qt.callLater(placeCaptions) }
    onBearingChanged: { track.requestPaint(); Qt.callLater(placeCaptions) }
    onTiltChanged: { track.requestPaint(); Qt.callLater(placeCaptions) }
    onWidthChanged: { track.requestPaint(); Qt.callLater(placeCaptions) }
    onHeightChanged: { track.requestPaint(); Qt.callLater(placeCaptions) }
    onMapReadyChanged: { track.requestPaint(); Qt.callLater(placeCaptions) }
    onTrackColorChanged: track.requestPaint()

    MapItemView {
        model: map.markers.length
        delegate: MapQuickItem {
            // A delegate outlives a shorter list for a moment while it is replaced.
            readonly property var entry: map.markers[index] || ({ lat: 0, lon: 0 })
            objectName: "marker" + index
            coordinate: QtPositioning.coordinate(Number(entry.lat), Number(entry.lon))
            anchorPoint.x: dot.width / 2
            anchorPoint.y: dot.height / 2
            sourceItem: Item {
                width: dot.width
                height: dot.height
                Rectangle {
                    id: dot
                    width: map.dotSize
                    height: map.dotSize
                    radius: map.dotSize / 2
                    color: entry.color || "#1976D2"
                    border.color: "white"
                    border.width: 2
                }
                // A long name is cut short: the map stays readable around its marker.
                Label {
                    objectName: "caption"
                    x: dot.width + 4
                    width: Math.min(implicitWidth, map.captionWidth)
                    anchors.verticalCenter: dot.verticalCenter
                    visible: map.captionShown[index] === true
                    text: entry.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                }
                MouseArea {
                    anchors.fill: dot
                    onClicked: map.markerClicked(index)
                }
            }
        }
    }
}
