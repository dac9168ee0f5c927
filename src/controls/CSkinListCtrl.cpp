#include "controls/CSkinListCtrl.h"

#include "controls/ControlResources.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace {

// The 12px margins keep the ends of the groove free for the arrow buttons, which are placed in the
// margin, so margin and arrow size must change together. The 3px border slices keep the ends of
// the thumb unstretched while its middle grows.
const char* const kScrollBarSheet = R"(
QScrollBar:vertical { width: 12px; background: #f0f9ff; margin: 12px 0 12px 0; }
QScrollBar:horizontal { height: 12px; background: #f0f9ff; margin: 0 12px 0 12px; }
QScrollBar::handle:vertical { border-image: url(:/controls/thumb-v.png) 3 0 3 0 stretch stretch;
                              border-width: 3px 0 3px 0; min-height: 12px; }
QScrollBar::handle:horizontal { border-image: url(:/controls/thumb-h.png) 0 3 0 3 stretch stretch;
                                border-width: 0 3px 0 3px; min-width: 12px; }
QScrollBar::sub-line:vertical { image: url(:/controls/arrow-up.png); height: 12px;
                                subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::add-line:vertical { image: url(:/controls/arrow-down.png); height: 12px;
                                subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:horizontal { image: url(:/controls/arrow-left.png); width: 12px;
                                  subcontrol-position: left; subcontrol-origin: margin; }
QScrollBar::add-line:horizontal { image: url(:/controls/arrow-right.png); width: 12px;
                                  subcontrol-position: right; subcontrol-origin: margin; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow, QScrollBar::right-arrow { background: none; }
)";

} // namespace

namespace qm {

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // The resources must be registered first, because the style sheet refers to bitmaps under
    // ":/controls/".
    qm::initControlResources();
    setStyleSheet(QString::fromLatin1(kScrollBarSheet));
    connect(&m_repeatTimer, &QTimer::timeout, this, &CSkinScrollBar::repeatStep);
}

// Asks the style which part lies under pos, so the answer follows the arrow places set by the
// style sheet. The groove and the thumb give SliderNoAction.
QAbstractSlider::SliderAction CSkinScrollBar::arrowAt(const QPoint& pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    switch (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this)) {
    case QStyle::SC_ScrollBarAddLine:
        return SliderSingleStepAdd;
    case QStyle::SC_ScrollBarSubLine:
        return SliderSingleStepSub;
    default:
        return SliderNoAction;
    }
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event)
{
    const SliderAction arrow
        = event->button() == Qt::LeftButton ? arrowAt(event->position().toPoint()) : SliderNoAction;
    if (arrow == SliderNoAction) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    // The arrows repeat on their own timing; the rest of the bar is Qt's.
    event->accept();
    // The press never reaches QScrollBar, so its built-in arrow repeat does not start alongside
    // this one. An arrow held for 400 ms steps at about 0, 250, 300, 350 and 400 ms.
    m_heldArrow = arrow;
    setSliderDown(false);
    triggerAction(arrow);
    m_repeatTimer.start(kRepeatDelayMs);
}

void CSkinScrollBar::repeatStep()
{
    // Covers a call made while no arrow is held, since this method is public as well as the
    // timer's slot.
    if (m_heldArrow == SliderNoAction) {
        m_repeatTimer.stop();
        return;
    }
    triggerAction(m_heldArrow);
    // The first firing still has the 250 ms interval and restarts the timer at 50 ms; later
    // firings find 50 already set and let it run on.
    if (m_repeatTimer.interval() != kRepeatIntervalMs)
        m_repeatTimer.start(kRepeatIntervalMs);
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button ends the repeat; releasing another one while an arrow is held goes to
    // QScrollBar.
    if (m_heldArrow != SliderNoAction && event->button() == Qt::LeftButton) {
        stopRepeat();
        event->accept();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    // A held arrow keeps repeating until the button comes up, wherever the mouse goes.
    if (m_heldArrow != SliderNoAction) {
        event->accept();
        return;
    }
    QScrollBar::mouseMoveEvent(event);
}

void CSkinScrollBar::hideEvent(QHideEvent* event)
{
    // A hidden bar may never see the button come up, so the repeat has to end here or it would go
    // on scrolling.
    stopRepeat();
    QScrollBar::hideEvent(event);
}

void CSkinScrollBar::stopRepeat()
{
    m_heldArrow = SliderNoAction;
    m_repeatTimer.stop();
}

CSkinHeader::CSkinHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    qm::initControlResources();
    m_left.load(QStringLiteral(":/controls/header-left.png"));
    m_body.load(QStringLiteral(":/controls/header-body.png"));
    m_separator.load(QStringLiteral(":/controls/header-separator.png"));
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
}

// A font 13 pixels high gives 16, the bitmap height; one 18 pixels high gives 20.
QSize CSkinHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The bitmaps are 16 pixels high; a larger font still gets room for its titles.
    size.setHeight(qMax(kHeight, fontMetrics().height() + 2));
    return size;
}

void CSkinHeader::paintEvent(QPaintEvent* event)
{
    // Drawn whole, so that the strip beyond the last column wears the skin too.
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, QColor::fromRgb(CSkinListCtrl::kBackground));
    if (!m_body.isNull())
        painter.drawPixmap(area, m_body);
    // Sections are visited in visual order, but position, size and hidden state are looked up by
    // logical index, which stays with a column when it is moved.
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), area.height());
        if (section.intersects(event->rect()))
            paintSection(&painter, section, logical);
    }
}

// Layers are painted from back to front: background, body, left edge, separator, title. A bitmap
// that failed to load is left out, so the title still shows on the plain background.
void CSkinHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    painter->fillRect(rect, QColor::fromRgb(CSkinListCtrl::kBackground));
    if (!m_body.isNull())
        painter->drawPixmap(rect, m_body);
    // The left edge belongs to whichever column is shown first, so it goes by visual position, not
    // logical index.
    if (visualIndex(logicalIndex) == 0 && !m_left.isNull())
        painter->drawPixmap(QRect(rect.left(), rect.top(), m_left.width(), rect.height()), m_left);
    // QRect::right() is left + width - 1, hence the + 1. For a section at 0, 100 wide, with a
    // separator 2 wide, x is 99 + 1 - 2 = 98, covering the last two pixels.
    if (!m_separator.isNull())
        painter->drawPixmap(
            QRect(rect.right() + 1 - m_separator.width(), rect.top(), m_separator.width(), rect.height()), m_separator);
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->setPen(Qt::black);
    painter->setFont(font());
    painter->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->restore();
}

} // namespace qm

CSkinListCtrl::CSkinListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
}

void CSkinListCtrl::setup()
{
    if (m_skinned)
        return;
    m_skinned = true;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor::fromRgb(kBackground));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* header = new qm::CSkinHeader(this);
    header->setObjectName(objectName() + QStringLiteral("Header"));
    header->setSectionsMovable(true);
    setHeader(header);

    setVerticalScrollBar(new qm::CSkinScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new qm::CSkinScrollBar(Qt::Horizontal, this));

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
}

qm::CSkinHeader* CSkinListCtrl::skinHeader() const
{
    return qobject_cast<qm::CSkinHeader*>(header());
}

qm::CSkinScrollBar* CSkinListCtrl::skinVerticalBar() const
{
    return qobject_cast<qm::CSkinScrollBar*>(verticalScrollBar());
}

qm::CSkinScrollBar* CSkinListCtrl::skinHorizontalBar() const
{
    return qobject_cast<qm::CSkinScrollBar*>(horizontalScrollBar());
}

void CSkinListCtrl::sortItems(const CompareFunction& compare)
{
    if (!compare)
        return;
    // Taking rows out of the tree drops the selection and moves the current item, so both are
    // noted first. The item pointers stay valid because the rows are moved, not recreated.
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(topLevelItemCount());
    // From here until addTopLevelItems() the rows belong to no tree, so there must be no return in
    // between.
    while (topLevelItemCount() > 0)
        rows.append(takeTopLevelItem(0));
    // compare must order consistently: if a comes before b, b must not come before a, or the
    // sort's result is undefined.
    std::stable_sort(rows.begin(), rows.end(),
        [&compare](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return compare(*a, *b) < 0; });
    addTopLevelItems(rows);
    // NoUpdate moves only the current item; the selection is then restored row by row.
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

// The data sit in column 0 under Qt::UserRole, so other code storing a value there would overwrite
// them. A null item is ignored here and reads back as an invalid QVariant.
void CSkinListCtrl::setItemData(QTreeWidgetItem* item, const QVariant& data)
{
    if (item)
        item->setData(0, Qt::UserRole, data);
}

QVariant CSkinListCtrl::itemData(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole) : QVariant();
}
