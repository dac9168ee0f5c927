/*
 * Calculates where an anchored edge belongs, using plain rectangles and sizes. The first call to
 * measure() or apply() stores the edge's distance from the reference, and later calls to apply()
 * reuse it, so repeated resizes do not add up errors.
 */
#include "controls/AnchorRules.h"

#include <cstdlib>

namespace qm::anchor {

int edgeOf(const QRect& rect, int edge)
{
    switch (edge) {
    case Left:
        return rect.x();
    case Right:
        // QRect::right() would be one less than this, so x plus width is used throughout.
        return rect.x() + rect.width();
    case Top:
        return rect.y();
    case Bottom:
        return rect.y() + rect.height();
    default:
        return 0;
    }
}

int referenceEdgeOf(const QSize& reference, int edge)
{
    switch (edge) {
    case Right:
        return reference.width();
    case Bottom:
        return reference.height();
    default:
        return 0;
    }
}

void measure(Anchor& anchor, const QSize& reference)
{
    if (anchor.measured)
        return;
    anchor.distance
        = std::abs(edgeOf(anchor.registered, anchor.controlEdge) - referenceEdgeOf(reference, anchor.referenceEdge));
    anchor.measured = true;
}

QRect apply(Anchor& anchor, const QRect& current, const QSize& reference)
{
    measure(anchor, reference);
    int left = current.x();
    int top = current.y();
    int right = current.x() + current.width();
    int bottom = current.y() + current.height();
    // For a supported pair, the branch below overwrites the anchored edge, so the margin shows on
    // the other three edges only.
    if (!anchor.marginApplied) {
        left -= anchor.margin;
        top -= anchor.margin;
        right += anchor.margin;
        bottom += anchor.margin;
        anchor.marginApplied = true;
    }
    // A right edge at 380 in a width of 400 has distance 20; at width 500 it moves to 480.
    if (anchor.referenceEdge == Right && anchor.controlEdge == Right)
        right = reference.width() - anchor.distance;
    else if (anchor.referenceEdge == Right && anchor.controlEdge == Left)
        left = reference.width() - anchor.distance;
    else if (anchor.referenceEdge == Bottom && anchor.controlEdge == Top)
        top = reference.height() - anchor.distance;
    else if (anchor.referenceEdge == Bottom && anchor.controlEdge == Bottom)
        bottom = reference.height() - anchor.distance;
    return QRect(left, top, right - left, bottom - top);
}

} // namespace qm::anchor
