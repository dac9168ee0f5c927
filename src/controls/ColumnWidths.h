#pragma once

#include <QList>

class QTreeView;

namespace qm {

// The columns of a list: each at least its design width and as wide as its
// caption, the last one filling what is left of the list. Call after the
// captions are set.
void fitColumns(QTreeView* view, const QList<int>& designWidths);

// After a fill: every column but the last made wide enough for the rows it
// shows (a sample of them in a long list); columns never shrink here.
void fitColumnsToContents(QTreeView* view);

} // namespace qm
