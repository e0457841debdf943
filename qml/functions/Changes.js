.pragma library
// The change out at the server client and the banners that may name it once
// lost. Its failure is told by the page that sent it while that page is on
// screen, else by the page shown; a later success of the same change takes
// the word back wherever it stands.

// The call that sent the change now out (or last), while it lives.
var sender = null
// Functions given the labels of each change that succeeded: the one for its loss and
// the one for its unknown outcome.
var listeners = []

function sent(call) {
    sender = call
}

function gone(call) {
    if (sender === call)
        sender = null
}

// The page that sent the change is on screen and says itself what became of it.
function toldBySender() {
    return sender !== null && sender.visible === true
}

function listen(f) {
    listeners.push(f)
}

function unlisten(f) {
    var i = listeners.indexOf(f)
    if (i >= 0)
        listeners.splice(i, 1)
}

function saved(label, unsure) {
    var all = listeners.slice()
    for (var i = 0; i < all.length; ++i)
        all[i](label, unsure)
}
