import QtQml 2.15

// What the user typed on a device page, against what the device holds. A
// field that differs from the device's value keeps what was typed across a
// new read of the same device (a replug, the read after a write) until it is
// saved or the user asks to read again; unsaved() marks it meanwhile.
QtObject {
    // The page's field values by name.
    property var values: function() { return ({}) }
    // Whether a field's value and the device's are the same; pages with numbers may compare as numbers.
    property var same: function(key, a, b) { return a === b }
    // What the device holds, in the form its field shows, by name.
    property var device: ({})
    property var kept: ({})
    property var skipped: ({})
    property bool reading: false
    // Moves whenever what the device holds changes, for bindings on unsaved().
    property int revision: 0

    function edited(key, now) {
        return device.hasOwnProperty(key) && !same(key, now[key], device[key])
    }

    // A binding's question: does this field hold a value the device lacks?
    function unsaved(key, value) {
        return revision >= 0 && device.hasOwnProperty(key) && !same(key, value, device[key])
    }

    // In the page's order of its fields.
    function unsavedKeys() {
        var now = values()
        var keys = []
        for (var key in now) {
            if (edited(key, now))
                keys.push(key)
        }
        return keys
    }

    // Before a read: the fields changed since the last one are kept.
    function beginRead() {
        var now = values()
        var changed = {}
        for (var key in device) {
            if (edited(key, now))
                changed[key] = true
        }
        kept = changed
        skipped = {}
        reading = true
    }

    // A value read for the field: apply() shows it unless the user changed the field.
    // Outside a read (a job's own report) the field must be unchanged right now.
    function fill(key, value, apply) {
        if (reading ? kept[key] : edited(key, values())) {
            if (reading)
                skipped[key] = apply
            device[key] = value
        } else {
            apply()
            device[key] = values()[key]
        }
        if (!reading)
            ++revision
    }

    // A text field takes the value read unless the user changed it.
    function fillText(field, key, value) {
        fill(key, String(value), function() { field.text = value })
    }

    // After the read. For another device than the one read before, what was
    // typed was meant for that one: the fields show this device's values.
    function endRead(dropEdits) {
        if (dropEdits) {
            for (var key in skipped) {
                skipped[key]()
                device[key] = values()[key]
            }
        }
        kept = {}
        skipped = {}
        reading = false
        ++revision
    }

    // The device confirmed writing these fields: what they show is what it holds.
    function confirm(keys) {
        var now = values()
        keys.forEach(function(key) {
            if (device.hasOwnProperty(key))
                device[key] = now[key]
        })
        ++revision
    }

    // What the fields show is what the device holds (saved), or is to be
    // dropped (read again on request).
    function forget() {
        device = {}
        kept = {}
        skipped = {}
        ++revision
    }
}
