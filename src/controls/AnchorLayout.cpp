/*
 * Holds a list of edge anchors and turns each new parent size into new control rectangles. The
 * arithmetic is left to qm::anchor; this class finds the reference size, combines the anchors of
 * one control and moves the widgets. Attach the parent and any tab widget before sizes are
 * recorded, because the first measurement fixes the distances.
 */
#include "controls/AnchorLayout.h"

#include <QHash>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

void AnchorLayout::attach(QWidget* parent, QTabWidget* reference)
{
    m_parent = parent;
    m_reference = reference;
}

void AnchorLayout::addAnchor(QWidget* control, int controlEdge, int referenceEdge, int margin)
{
    if (!control)
        return;
    Entry entry;
    entry.control = control;
    entry.anchor.controlEdge = controlEdge;
    entry.anchor.referenceEdge = referenceEdge;
    entry.anchor.margin = margin;
    // The distance is later measured from this rectangle, so the control must already be at its
    // design position.
    entry.anchor.registered = control->geometry();
    m_anchors.append(entry);
}

QSize AnchorLayout::referenceSize(int width, int height) const
{
    if (!m_reference)
        return QSize(width, height);
    // The pages sit in the tab widget's stack, whose geometry is the display area.
    if (auto* stack = m_reference->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack->size();
    return m_reference->contentsRect().size();
}

void AnchorLayout::addCornerAnchors(QWidget* control)
{
    // Left and right move by the same amount, as do top and bottom, which keeps the size
    // unchanged.
    addAnchor(control, kLeft, kRight);
    addAnchor(control, kRight, kRight);
    addAnchor(control, kTop, kBottom);
    addAnchor(control, kBottom, kBottom);
}

void AnchorLayout::recordDistances(int width, int height)
{
    const QSize reference = referenceSize(width, height);
    for (Entry& entry : m_anchors) {
        if (entry.control)
            qm::anchor::measure(entry.anchor, reference);
    }
}

void AnchorLayout::resize(int width, int height)
{
    const QSize reference = referenceSize(width, height);
    // Several anchors of one control act on one rectangle, moved once.
    QList<QWidget*> order;
    // Each anchor starts from the rectangle the previous one left. The separate list keeps the
    // order of first appearance, which a hash does not.
    QHash<QWidget*, QRect> rects;
    for (Entry& entry : m_anchors) {
        QWidget* control = entry.control;
        // The pointer turns null when the control is deleted, so its anchors are skipped.
        if (!control)
            continue;
        auto it = rects.find(control);
        if (it == rects.end()) {
            order.append(control);
            it = rects.insert(control, control->geometry());
        }
        *it = qm::anchor::apply(entry.anchor, *it, reference);
    }
    for (QWidget* control : order) {
        const QRect& rect = rects.value(control);
        // A reference that shrinks too far can put the right edge left of the left one; the size
        // then stops at zero.
        control->setGeometry(rect.x(), rect.y(), qMax(0, rect.width()), qMax(0, rect.height()));
    }
    if (m_parent)
        m_parent->update();
}
