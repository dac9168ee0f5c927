#pragma once

#include <QRect>
#include <QSize>

// The edge rules of AnchorLayout, without any window. Rectangles are in the
// parent's coordinates; an edge is a coordinate (right = x + width).
namespace qm::anchor {

enum Edge : int {
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
};

struct Anchor
{
    int margin = 0;
    int controlEdge = 0;
    int referenceEdge = 0;
    QRect registered;
    int distance = 0;
    bool measured = false;
    // The margin widens the control once; growing it on every resize would
    // make it creep outwards each time the window is maximised or restored.
    bool marginApplied = false;
};

// The coordinate of edge on rect, or on the reference of the given size.
int edgeOf(const QRect& rect, int edge);
int referenceEdgeOf(const QSize& reference, int edge);

// Takes the distance between the registered control edge and the reference
// edge, once.
void measure(Anchor& anchor, const QSize& reference);

// The control's new rectangle: current, grown by the margin the first time,
// with only the anchored edge moved. Combinations other than right/right,
// left/right, top/bottom and bottom/bottom leave the edges as they are.
QRect apply(Anchor& anchor, const QRect& current, const QSize& reference);

} // namespace qm::anchor
