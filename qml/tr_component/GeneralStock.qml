import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import QtQuick.Controls.Material 2.15
import "../component"
import "../functions/Colors.js" as Colors

// One stock (delivery point) of a client: shown from the client model, and
// created, changed or deleted by the page that owns it, which sends the
// request and closes the pop-up when the server has confirmed.
Popup {
    id: popup
    objectName: "generalStock"
    modal: true
    Overlay.modal: DimLayer {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(520, Overlay.overlay ? Overlay.overlay.width - 32 : 520)
    // Out of a window (its page leaving) the pop-up takes no height from its
    // content, which is then laid out anew and would feed back into it.
    height: Overlay.overlay ? Math.min(implicitHeight, Overlay.overlay.height - 32) : 0
    padding: 16
    closePolicy: waiting ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    property int idClient: 0
    // 0 for a new stock.
    property int idStock: 0
    property bool editable: false
    property bool waiting: false
    property bool reading: false
    // The stock as read (a new stock has nothing to read): only then is it saved or deleted.
    property bool loaded: false
    // What the server gave for the members the form does not edit, and the form as shown.
    property var sent: ({})
    property var shown: ({})

    signal createRequested(var stock)
    signal updateRequested(int idStock, var stock)
    signal deleteRequested(int idStock, string address)
    signal retryRequested(int idStock)

    // A failure of what the pop-up asked for, said in it: the page's banner lies behind it.
    function tell(message) {
        stockBanner.show(message, "error")
    }

    function show(clientId, stockId) {
        stockBanner.show("", "info")
        idClient = clientId
        idStock = stockId
        for (var f of [address, fio, email, phone, latitude, longitude])
            f.text = ""
        fullReport.checked = false
        sent = {}
        loaded = stockId === 0
        if (stockId !== 0) {
            reading = true
            client.showStockInfo(clientId, stockId)
            reading = false
        }
        shown = { latitude: latitude.text, longitude: longitude.text, fullReport: fullReport.checked }
        open()
    }

    readonly property bool coordsUntouched: loaded && idStock !== 0 && latitude.text === shown.latitude
                                            && longitude.text === shown.longitude

    function fields() {
        // The comment and the link flag have no field here; coordinates and the report
        // flag left as shown go back as the server holds them.
        var kept = {}
        for (var k of ["commet", "report_link"]) {
            if (k in sent)
                kept[k] = sent[k]
        }
        if (coordsUntouched && "coords" in sent)
            kept.coords = sent.coords
        if (fullReport.checked === shown.fullReport && "report_full" in sent)
            kept.report_full = sent.report_full
        return { address: address.text, latitude: latitude.text.trim(), longitude: longitude.text.trim(),
                 fio: fio.text, email: email.text, phone: phone.text, fullReport: fullReport.checked, kept: kept }
    }

    // Empty, or a number within its range: a map position the server can keep.
    function coordinateOk(text, limit) {
        var t = text.trim()
        if (t === "")
            return true
        var v = Number(t)
        return /^-?\d+(\.\d+)?$/.test(t) && Math.abs(v) <= limit
    }

    // What keeps the stock from being saved, "" when nothing does.
    function invalidReason() {
        if (!loaded)
            return qsTr("Не удалось прочитать склад")
        if (address.text.trim() === "")
            return qsTr("Укажите адрес")
        if (coordsUntouched)
            return ""
        if (!coordinateOk(latitude.text, 90) || !coordinateOk(longitude.text, 180))
            return qsTr("Широта от -90 до 90, долгота от -180 до 180")
        if ((latitude.text.trim() === "") !== (longitude.text.trim() === ""))
            return qsTr("Укажите широту и долготу вместе")
        return ""
    }

    readonly property bool valid: loaded && address.text.trim() !== ""
                                  && (coordsUntouched || coordinateOk(latitude.text, 90)
                                      && coordinateOk(longitude.text, 180)
                                      && (latitude.text.trim() === "") === (longitude.text.trim() === ""))

    Connections {
        target: client
        enabled: popup.reading
        function onShowStockInfoComplete(_address, _fio, _eMail, _phone, _fTable, _latitude, _longitude, kept) {
            popup.loaded = true
            popup.sent = kept
            address.text = _address
            fio.text = _fio
            email.text = _eMail
            phone.text = _phone
            fullReport.checked = _fTable
            latitude.text = _latitude
            longitude.text = _longitude
            // Coordinates without their separator are shown whole rather than as nothing.
            var coords = kept.coords
            if (_latitude === "" && _longitude === "" && typeof coords === "string")
                latitude.text = coords
            // Long texts show their start, as typed, not their end.
            for (var f of [address, fio, email, phone])
                f.field.cursorPosition = 0
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteStockDialog"
        title: qsTr("Удалить склад")
        text: qsTr("Удалить точку разгрузки клиента?")
        acceptText: qsTr("Удалить")
        onAccepted: {
            stockBanner.show("", "info")
            popup.deleteRequested(popup.idStock, address.text)
        }
    }

    // Title and buttons stay in view; the fields scroll when the window is short.
    contentItem: ColumnLayout {
        spacing: 8
        // The title, and beside it what became of the last request.
        Item {
            Layout.fillWidth: true
            implicitHeight: stockBanner.implicitHeight
            Label {
                id: stockTitle
                anchors.verticalCenter: parent.verticalCenter
                text: popup.idStock === 0 ? qsTr("Новый склад") : qsTr("Склад")
                font.bold: true
                font.pixelSize: 16
            }
            StatusBanner {
                id: stockBanner
                objectName: "stockBanner"
                // A message naming a long address takes more lines rather than losing its cause.
                growsForText: true
                x: stockTitle.width + 12
                width: parent.width - x
                height: parent.height
                busy: popup.waiting
            }
        }
        FoldScrollView {
            id: scroll
            objectName: "stockScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: form.implicitHeight
            ColumnLayout {
                id: form
                width: scroll.availableWidth
                spacing: 8
                LabeledField { id: address; objectName: "address"; caption: qsTr("Адрес"); readOnly: !popup.editable }
                LabeledField { id: fio; objectName: "fio"; caption: qsTr("Контактное лицо"); readOnly: !popup.editable }
                LabeledField { id: email; objectName: "email"; caption: qsTr("E-mail"); readOnly: !popup.editable }
                LabeledField { id: phone; objectName: "phone"; caption: qsTr("Телефон"); readOnly: !popup.editable }
                RowLayout {
                    Layout.fillWidth: true
                    LabeledField { id: latitude; objectName: "latitude"; caption: qsTr("Широта"); readOnly: !popup.editable }
                    LabeledField { id: longitude; objectName: "longitude"; caption: qsTr("Долгота"); readOnly: !popup.editable }
                }
                // Made once the pop-up is in its window: a map needs one.
                Loader {
                    objectName: "stockMapLoader"
                    active: popup.opened
                    Layout.fillWidth: true
                    Layout.preferredHeight: 160
                    sourceComponent: TrMap {
                        readonly property bool placed: latitude.text.trim() !== "" && longitude.text.trim() !== ""
                                                       && popup.coordinateOk(latitude.text, 90)
                                                       && popup.coordinateOk(longitude.text, 180)
                        objectName: "stockMap"
                        markers: placed ? [{ lat: latitude.text.trim(), lon: longitude.text.trim(), title: address.text }] : []
                        center: placed ? QtPositioning.coordinate(Number(latitude.text), Number(longitude.text))
                                       : QtPositioning.coordinate(53.9, 27.56)
                        zoomLevel: 14
                    }
                }
                CheckBox {
                    id: fullReport
                    objectName: "fullReport"
                    text: qsTr("Полный отчёт")
                    enabled: popup.editable
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "deleteStock"
                text: qsTr("Удалить")
                visible: popup.editable && popup.idStock !== 0 && popup.loaded
                enabled: !popup.waiting
                onClicked: deleteDialog.open()
            }
            Button {
                objectName: "retryStock"
                text: qsTr("Повторить")
                visible: !popup.loaded
                enabled: !popup.waiting
                onClicked: {
                    stockBanner.show("", "info")
                    popup.retryRequested(popup.idStock)
                }
            }
            // Why Save is greyed, beside it: a hint in the form may lie below the fold.
            Label {
                objectName: "stockError"
                text: popup.editable || !popup.loaded ? popup.invalidReason() : ""
                wrapMode: Label.Wrap
                maximumLineCount: 2
                elide: Label.ElideRight
                font.pixelSize: 12
                color: Colors.error(Material.theme === Material.Dark)
                horizontalAlignment: Text.AlignRight
                Layout.fillWidth: true
            }
            Button {
                objectName: "closeStock"
                text: qsTr("Закрыть")
                enabled: !popup.waiting
                onClicked: popup.close()
            }
            Button {
                objectName: "saveStock"
                text: qsTr("Сохранить")
                highlighted: true
                Material.accent: Colors.PRIMARY
                visible: popup.editable && popup.loaded
                enabled: !popup.waiting && popup.valid
                onClicked: {
                    stockBanner.show("", "info")
                    if (popup.idStock === 0)
                        popup.createRequested(popup.fields())
                    else
                        popup.updateRequested(popup.idStock, popup.fields())
                }
            }
        }
    }
}
