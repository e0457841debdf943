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

    signal markerClicked(int index)

    // The region between the top-left (latMax, longMin) and bottom-right (latMin, longMax) corners.
    function showRegion(latMax, longMin, latMin, longMax) {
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
    plugin: Plugin {
        name: "osm"
        PluginParameter { name: "osm.mapping.custom.host"; value: map.tileHost }
        // No look-up of the tile providers on the internet.
        PluginParameter { name: "osm.mapping.providersrepository.disabled"; value: true }
        PluginParameter { name: "osm.useragent"; value: "Corvane" }
    }
    Component.onCompleted: map.activeMapType = customType()

    MapPolyline {
        line.width: 3
        line.color: map.trackColor
        path: {
            var points = []
            for (var i = 0; i < map.path.length; ++i)
                points.push(QtPositioning.coordinate(Number(map.path[i].lat), Number(map.path[i].lon)))
            return points
        }
    }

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
                    width: 18
                    height: 18
                    radius: 9
                    color: entry.color || "#1976D2"
                    border.color: "white"
                    border.width: 2
                }
                Label {
                    x: dot.width + 4
                    anchors.verticalCenter: dot.verticalCenter
                    text: entry.title || ""
                    textFormat: Text.PlainText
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
