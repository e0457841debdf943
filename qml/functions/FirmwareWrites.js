.pragma library
// Firmware writes that stopped before their end, by bridge UID: the share
// written, in percent. A bridge plugged again is still said to need the write
// until one completes.

var stopped = {}

function stop(uid, percent) {
    stopped[uid] = Math.max(0, Math.min(99, percent))
}

function complete(uid) {
    delete stopped[uid]
}

// -1 when the bridge's last write completed or none stopped.
function stoppedAt(uid) {
    return stopped.hasOwnProperty(uid) ? stopped[uid] : -1
}
