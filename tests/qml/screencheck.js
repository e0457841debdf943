.pragma library
// What a window draws, item by item, for the screen walks:
//   problems(window)  every shown control and text inside the window and inside its pop-up,
//                     no container, view or control of zero width or height that
//                     holds something, nothing cut at the side of a view that does
//                     not scroll across, no part of a pop-up's content under its
//                     header or footer, every list fed with data drawing rows, and (asked
//                     for) a scroll bar on every scroll view that holds more than it shows
//                     and on none that shows all, and no view scrolling past or short of
//                     what it holds;
//   barsFading(window) a shown scroll bar is still fading in or out;
//   rows(view)        the rows a list or repeater has drawn, top to bottom;
//   texts(item)       the texts shown under an item, in drawing order.
// An item is shown when it and its ancestors are visible and not transparent;
// one scrolled out of its flickable's view is skipped, since scrolling reaches it.

var TOLERANCE = 0.5

function isControl(item) {
    return item.availableWidth !== undefined && item.background !== undefined && item.contentItem !== undefined
}

function isTextInput(item) {
    return item.cursorPosition !== undefined && item.selectByMouse !== undefined
}

// A text item with something to show: a message cut off by its frame is lost.
function isShownText(item) {
    return item.textFormat !== undefined && typeof item.text === "string" && item.text !== "" && !isControl(item)
}

function isFlickable(item) {
    return item.flicking !== undefined && item.contentY !== undefined
}

// ListView, GridView, PathView and Repeater: they make their rows from a model.
// A combo box has a model too, but draws its rows in its pop-up, itself a list.
function isView(item) {
    return item.delegate !== undefined && item.count !== undefined && item.model !== undefined && !isControl(item)
}

function isRepeater(item) {
    return isView(item) && typeof item.itemAt === "function" && !isFlickable(item)
}

// A scroll view: a control whose content is a flickable.
function isScrollView(item) {
    return isControl(item) && item.contentItem !== null && isFlickable(item.contentItem)
}

// The vertical scroll bar a scroll view shows, or null: it is drawn while the
// view holds more than it shows, not only while the pointer moves it.
function verticalBarDrawn(view) {
    var candidates = childrenOf(view).concat(childrenOf(view.contentItem))
    for (var i = 0; i < candidates.length; ++i) {
        var bar = candidates[i]
        if (bar.policy !== undefined && bar.orientation === Qt.Vertical && bar.size !== undefined)
            return drawn(bar) && bar.contentItem !== null && bar.contentItem.opacity > 0.5 && drawn(bar.contentItem)
    }
    return false
}

// A shown scroll bar still fading in or out: the page grew or shrank a moment ago.
function barsFading(window) {
    var ALWAYS_ON = 2  // ScrollBar.AlwaysOn; the enum is not reachable from a library script
    function fading(item) {
        if (!item.visible)
            return false
        if (item.policy !== undefined && item.size !== undefined && item.contentItem) {
            var o = item.contentItem.opacity
            // A bar asked to stay on may not have begun to fade in; one no longer
            // needed stays drawn a moment before it fades out.
            if (item.policy === ALWAYS_ON || item.active ? o < 1 : o > 0)
                return true
        }
        var kids = childrenOf(item)
        for (var i = 0; i < kids.length; ++i)
            if (fading(kids[i]))
                return true
        return false
    }
    return fading(rootOf(window))
}

// Layouts and positioners (Row, Column, Flow, Grid) place what they hold.
function isContainer(item) {
    return (item.spacing !== undefined || item.rowSpacing !== undefined) && !isControl(item) && !isView(item)
}

function sceneRect(item) {
    var p = item.mapToItem(null, 0, 0)
    return { x: p.x, y: p.y, w: item.width, h: item.height }
}

function rectText(r) {
    return Math.round(r.x) + "," + Math.round(r.y) + " " + Math.round(r.w) + "x" + Math.round(r.h)
}

function name(item) {
    var text = item.text !== undefined && typeof item.text === "string" && item.text !== "" ? " \"" + item.text + "\"" : ""
    return (item.objectName !== "" ? item.objectName : String(item).replace(/\(0x[0-9a-f]+.*\)/, "")) + text
}

function within(r, frame) {
    return r.x >= frame.x - TOLERANCE && r.y >= frame.y - TOLERANCE
            && r.x + r.w <= frame.x + frame.w + TOLERANCE && r.y + r.h <= frame.y + frame.h + TOLERANCE
}

function meets(r, frame) {
    return r.x < frame.x + frame.w && r.x + r.w > frame.x && r.y < frame.y + frame.h && r.y + r.h > frame.y
}

function intersect(a, b) {
    var x = Math.max(a.x, b.x), y = Math.max(a.y, b.y)
    return { x: x, y: y, w: Math.max(0, Math.min(a.x + a.w, b.x + b.w) - x),
             h: Math.max(0, Math.min(a.y + a.h, b.y + b.h) - y) }
}

function childrenOf(item) {
    var list = []
    for (var i = 0; i < item.children.length; ++i)
        list.push(item.children[i])
    return list
}

function drawn(item) {
    return item.visible && item.opacity > 0 && item.width >= 1 && item.height >= 1
}

function holdsSomething(item) {
    var kids = childrenOf(item)
    for (var i = 0; i < kids.length; ++i)
        if (drawn(kids[i]))
            return true
    return false
}

// How many entries a view's model holds: a count, an array, a list model or a
// sequence handed over from C++.
function modelCount(model) {
    if (model === undefined || model === null)
        return 0
    if (typeof model === "number")
        return model
    if (typeof model === "string")
        return 0
    if (typeof model.count === "number")
        return model.count
    if (typeof model.rowCount === "function")
        return model.rowCount()
    if (typeof model.length === "number")
        return model.length
    return 0
}

// The first item at or under item, depth first, that passes test.
function firstOf(item, test) {
    if (test(item))
        return item
    var kids = childrenOf(item)
    for (var i = 0; i < kids.length; ++i) {
        var found = firstOf(kids[i], test)
        if (found)
            return found
    }
    return null
}

function firstView(item) {
    return firstOf(item, isView)
}

// The rows a view has drawn, top to bottom, as items; given a container, the
// rows of the first view in it.
function rows(view) {
    view = firstView(view)
    var found = []
    if (!view)
        return found
    if (isRepeater(view)) {
        for (var i = 0; i < view.count; ++i) {
            var d = view.itemAt(i)
            if (d && drawn(d))
                found.push(d)
        }
    } else {
        var frame = sceneRect(view)
        var kids = childrenOf(view.contentItem)
        for (var k = 0; k < kids.length; ++k) {
            var c = kids[k]
            // The view's highlight is an empty item among the rows.
            if (drawn(c) && meets(sceneRect(c), frame) && (holdsSomething(c) || texts(c).length > 0))
                found.push(c)
        }
    }
    found.sort(function(a, b) { return sceneRect(a).y - sceneRect(b).y || sceneRect(a).x - sceneRect(b).x })
    return found
}

function texts(item) {
    var out = []
    if (!item.visible || item.opacity === 0)
        return out
    // Text items and text inputs; a control's label draws through a text item of its own.
    var isText = item.textFormat !== undefined || item.echoMode !== undefined
    if (isText && typeof item.text === "string" && item.text !== "" && !isControl(item))
        out.push(item.text)
    var kids = childrenOf(item)
    kids.sort(function(a, b) { return a.y - b.y || a.x - b.x })
    for (var i = 0; i < kids.length; ++i)
        out = out.concat(texts(kids[i]))
    return out
}

function rootOf(window) {
    var root = window.contentItem
    while (root.parent)
        root = root.parent
    return root
}

// options.scrollBars: also every scroll view that holds more than it shows draws its bar.
function problems(window, options) {
    var scrollBars = options !== undefined && options.scrollBars === true
    var root = rootOf(window)
    var overlay = window.overlay
    var found = []
    var windowRect = { x: 0, y: 0, w: window.width, h: window.height }

    // state: the clip rectangle so far, whether a flickable under it scrolls
    // across (scrollsX) or down (scrolls), the pop-up frame (null outside
    // pop-ups) and, inside a pop-up, its part (content, header or footer) the
    // item belongs to.
    function walk(item, state) {
        if (!item.visible || item.opacity === 0)
            return
        var r = sceneRect(item)
        var inPopup = state.popup
        var part = state.part
        if (item.parent === overlay) {
            inPopup = { rect: r, item: item, parts: popupParts(item, r) }
            part = null
        } else if (inPopup && item.parent === inPopup.item) {
            part = item
        }
        var clipped = state.clip === null ? r : intersect(r, state.clip)
        // Scrolled out of view is reached by scrolling, but only the way its view scrolls.
        if (state.clip !== null && ((clipped.h <= 0 && state.scrolls) || (clipped.w <= 0 && state.scrollsX)))
            return
        var shownPart = state.clip === null ? r : clipped

        if (isControl(item) || isTextInput(item) || isShownText(item)) {
            var cut = state.clip !== null && ((!state.scrollsX && clipped.w + TOLERANCE < r.w)
                                              || (!state.scrolls && clipped.h + TOLERANCE < r.h))
            var under = inPopup ? partUnder(inPopup, part, shownPart) : null
            if (!within(state.scrolls ? shownPart : r, windowRect))
                found.push(name(item) + " at " + rectText(r) + " outside the window " + rectText(windowRect))
            else if (inPopup && inPopup.item !== item && !within(state.scrolls ? shownPart : r, inPopup.rect))
                found.push(name(item) + " at " + rectText(r) + " outside its pop-up at " + rectText(inPopup.rect))
            else if (cut)
                found.push(name(item) + " at " + rectText(r) + " cut to " + rectText(clipped))
            else if (under)
                found.push(name(item) + " at " + rectText(r) + " lies under " + name(under) + " of its pop-up")
        }
        if ((isControl(item) || isFlickable(item) || isContainer(item)) && (item.width < 1 || item.height < 1)
                && (isControl(item) && !isContainer(item) || holdsSomething(isFlickable(item) ? item.contentItem : item)))
            found.push(name(item) + " has no area: " + rectText(r))
        if (scrollBars && isScrollView(item) && item.height >= 1) {
            var flick = item.contentItem
            if (flick.contentHeight > flick.height + 1 && !verticalBarDrawn(item))
                found.push(name(item) + " holds more than it shows and draws no scroll bar")
            else if (flick.contentHeight <= flick.height && verticalBarDrawn(item))
                found.push(name(item) + " shows all it holds and draws a scroll bar")
            // The one thing a view holds sets how far it scrolls: past its end
            // shows a bar with nothing below, short of it hides its end.
            var content = childrenOf(flick.contentItem).filter(function(c) { return c.visible })
            var end = content.length === 1 ? content[0].y + content[0].height : 0
            var scrolls = Math.max(flick.contentHeight, flick.height)
            if (content.length === 1 && Math.abs(Math.max(end, flick.height) - scrolls) > 1)
                found.push(name(item) + " scrolls " + Math.round(flick.contentHeight) + " px over content "
                           + Math.round(end) + " px high")
        }
        if (isView(item)) {
            var entries = modelCount(item.model)
            if (entries > 0 && item.count === 0)
                found.push(name(item) + " draws no row of " + entries + " entries")
            else if (item.count > 0 && rows(item).length === 0 && (isRepeater(item) || (item.width >= 1 && item.height >= 1)))
                found.push(name(item) + " holds " + item.count + " rows and draws none")
        }

        var next = { clip: state.clip, scrolls: state.scrolls, scrollsX: state.scrollsX, popup: inPopup, part: part }
        if (item.clip) {
            next.clip = state.clip === null ? r : clipped
            next.scrolls = isFlickable(item)
            next.scrollsX = scrollsAcross(item)
        } else if (isFlickable(item)) {
            next.scrolls = true
            next.scrollsX = scrollsAcross(item)
        }
        var kids = childrenOf(item)
        for (var i = 0; i < kids.length; ++i)
            walk(kids[i], next)
    }

    walk(root, { clip: null, scrolls: false, scrollsX: false, popup: null, part: null })
    return found
}

// A flickable scrolls across only when what it holds is wider than it: a
// scroll view as wide as its view never shows what is cut at its side.
function scrollsAcross(item) {
    return isFlickable(item) && item.contentWidth > item.width + TOLERANCE
}

// The parts a pop-up is drawn in (content, header, footer): its frame's
// children with an area, but not the background that spans the whole frame.
function popupParts(frame, frameRect) {
    return childrenOf(frame).filter(function(c) {
        return drawn(c) && !within(frameRect, sceneRect(c))
    })
}

// Another part of the pop-up that a shown piece of part lies under, or null.
function partUnder(popup, part, shown) {
    if (part === null || shown.w < 1 || shown.h < 1)
        return null
    for (var i = 0; i < popup.parts.length; ++i) {
        var other = popup.parts[i]
        if (other === part)
            continue
        var overlap = intersect(shown, sceneRect(other))
        if (overlap.w > 1 && overlap.h > 1)
            return other
    }
    return null
}
