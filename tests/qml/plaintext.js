.pragma library
// What the window draws of an outside text: every text item under `root` that
// holds `needle` and would read it as markup (rich or styled text), as a
// description; "" when there is none. Controls draw their texts through such
// items too (a button's or delegate's label, a tool tip's content), so they are
// found the same way. Start from a window's `contentItem.parent` to take in the
// header and the open pop-ups.
function markupShown(root, needle) {
    var found = []
    visit(root, function(item) {
        if (holds(item, needle) && item.textFormat !== 0) // Text.PlainText
            found.push(describe(item))
    })
    return found.join("; ")
}

// How many drawn text items show `needle` as its characters (plain text, of a size).
function shownAsText(root, needle) {
    var count = 0
    visit(root, function(item) {
        if (holds(item, needle) && item.textFormat === 0 && item.visible && item.width > 0 && item.height > 0)
            ++count
    })
    return count
}

function holds(item, needle) {
    return item.textFormat !== undefined && typeof item.text === "string" && item.text.indexOf(needle) >= 0
}

function visit(item, check) {
    if (!item)
        return
    check(item)
    var kids = item.children || []
    for (var i = 0; i < kids.length; ++i)
        visit(kids[i], check)
}

function describe(item) {
    var owner = item
    while (owner && owner.objectName === "")
        owner = owner.parent
    return "\"" + item.text + "\" (format " + item.textFormat + ") in " + (owner ? owner.objectName : String(item))
}
