#pragma once

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace qm {

// A scroll bar drawn from the program's bitmaps whose arrows step once at
// once, then after kRepeatDelayMs every kRepeatIntervalMs while held.
class CSkinScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int kRepeatDelayMs = 250;
    static constexpr int kRepeatIntervalMs = 50;
    static constexpr int kThickness = 12;

    explicit CSkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The arrow being held: SliderSingleStepAdd/Sub, or SliderNoAction.
    SliderAction heldArrow() const { return m_heldArrow; }
    bool isRepeating() const { return m_repeatTimer.isActive(); }
    // The wait before the next repeated step, in milliseconds.
    int repeatTimerInterval() const { return m_repeatTimer.interval(); }
    // One repeated step, as when the repeat timer fires.
    void repeatStep();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SliderAction arrowAt(const QPoint& pos) const;
    void stopRepeat();

    QTimer m_repeatTimer;
    SliderAction m_heldArrow = SliderNoAction;
};

// The list's header, painted on the list's light background from the
// header bitmaps (left edge, stretched body, separator).
class CSkinHeader : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int kHeight = 16;

    explicit CSkinHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QPixmap m_left;
    QPixmap m_body;
    QPixmap m_separator;
};

} // namespace qm

// The program's report-view list: light background, skinned header and
// scroll bars, and sorting through a comparison function.
class CSkinListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr QRgb kBackground = 0xfff0f9ff; // RGB(240, 249, 255)

    // Negative when first comes before second, positive after, 0 when equal.
    using CompareFunction = std::function<int(const QTreeWidgetItem& first, const QTreeWidgetItem& second)>;

    explicit CSkinListCtrl(QWidget* parent = nullptr);

    // Puts on the skin: background and text colours, header, scroll bars,
    // full-row selection, movable columns. Call once after creation.
    void setup();
    bool isSkinned() const { return m_skinned; }

    qm::CSkinHeader* skinHeader() const;
    qm::CSkinScrollBar* skinVerticalBar() const;
    qm::CSkinScrollBar* skinHorizontalBar() const;

    // Reorders the rows by compare, keeping the order of equal rows, the
    // selection and the current row.
    void sortItems(const CompareFunction& compare);
    using QTreeWidget::sortItems;

    // The data a row carries for its owner (the list's item data).
    static void setItemData(QTreeWidgetItem* item, const QVariant& data);
    static QVariant itemData(const QTreeWidgetItem* item);

private:
    bool m_skinned = false;
};
