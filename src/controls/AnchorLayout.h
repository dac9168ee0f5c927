#pragma once

#include "controls/AnchorRules.h"

#include <QList>
#include <QPointer>
#include <QSize>

class QTabWidget;
class QWidget;

// Keeps controls at their distances from the right and bottom edges of a
// reference (the parent, or the display area of a tab control) when it is
// resized. The parent calls resize() on every restore and maximise.
class AnchorLayout
{
public:
    using Edge = qm::anchor::Edge;
    static constexpr int kLeft = qm::anchor::Left;
    static constexpr int kRight = qm::anchor::Right;
    static constexpr int kTop = qm::anchor::Top;
    static constexpr int kBottom = qm::anchor::Bottom;

    // reference may be null: the parent's own size is then the reference.
    void attach(QWidget* parent, QTabWidget* reference = nullptr);
    // controlEdge of control keeps its distance from referenceEdge (one edge
    // each: kLeft, kRight, kTop or kBottom). The control's rectangle is taken
    // now; the distance on the first resize or recordDistances().
    void addAnchor(QWidget* control, int controlEdge, int referenceEdge, int margin = 0);
    // The control keeps all four edges at their distances from the right and
    // bottom edges: it rides in the corner without changing size.
    void addCornerAnchors(QWidget* control);
    // Takes the distances not yet taken, moving nothing.
    void recordDistances(int width, int height);
    // Moves the anchored edges for the reference's new size.
    void resize(int width, int height);

    int anchorCount() const { return int(m_anchors.size()); }
    // The reference size that resize(width, height) works with.
    QSize referenceSize(int width, int height) const;

private:
    struct Entry
    {
        QPointer<QWidget> control;
        qm::anchor::Anchor anchor;
    };

    QPointer<QWidget> m_parent;
    QPointer<QTabWidget> m_reference;
    QList<Entry> m_anchors;
};
