.pragma library
// Where a shown item lies on its page: "" when wholly inside it, else what sticks out.
function outside(item, page) {
    // Nothing drawn lies inside anything: a hidden or empty item is a finding, not a pass.
    if (!item.visible || item.width <= 0 || item.height <= 0)
        return item.objectName + " is not shown (" + item.width + "x" + item.height
                + (item.visible ? "" : ", hidden") + ")"
    var p = item.mapToItem(page, 0, 0)
    if (p.x >= -0.5 && p.y >= -0.5 && p.x + item.width <= page.width + 0.5 && p.y + item.height <= page.height + 0.5)
        return ""
    return item.objectName + " at " + p.x + "," + p.y + " " + item.width + "x" + item.height
            + " outside " + page.width + "x" + page.height
}
