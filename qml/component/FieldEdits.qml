import QtQml 2.15

// What the user typed on a device page outlives a new read of the device (a
// replug, the read after a firmware write): a field changed since the last
// read keeps its value until it is saved or the user asks to read again.
QtObject {
    // The page's field values by name.
    property var values: function() { return ({}) }
    // The values the fields showed after the last read.
    property var afterRead: ({})
    property var kept: ({})
    property bool reading: false

    function edited(key, now) {
        return afterRead.hasOwnProperty(key) && now[key] !== afterRead[key]
    }

    // Before a read: the fields changed since the last one are kept.
    function beginRead() {
        var now = values()
        var changed = {}
        for (var key in afterRead) {
            if (edited(key, now))
                changed[key] = true
        }
        kept = changed
        reading = true
    }

    // A value read for the field: apply() shows it unless the user changed the field.
    // Outside a read (a job's own report) the field must be unchanged right now.
    function fill(key, apply) {
        if (reading ? kept[key] : edited(key, values()))
            return
        apply()
        if (!reading && afterRead.hasOwnProperty(key))
            afterRead[key] = values()[key]
    }

    // A text field takes the value read unless the user changed it.
    function fillText(field, key, value) {
        fill(key, function() { field.text = value })
    }

    // After the read; a kept field stays changed.
    function endRead() {
        var now = values()
        for (var key in kept)
            now[key] = afterRead[key]
        afterRead = now
        kept = {}
        reading = false
    }

    // What the fields show is what the device holds (saved), or is to be
    // dropped (read again on request).
    function forget() {
        afterRead = {}
        kept = {}
    }
}
