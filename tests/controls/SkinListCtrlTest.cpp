/*
 * Checks a skinned tree list through real widgets: its palette, its painted header, its sorting
 * and the auto-repeat of its scroll bar's arrows. A base fixture gives each test its own
 * two-column list on which setup() has already run. A derived fixture adds 200 rows and shows the
 * list, because the arrow presses are aimed by the bar's real size. The repeat tests call
 * repeatStep() themselves rather than wait for the timer, and read the timer's interval to see
 * which delay comes next.
 */
#include "controls/CSkinListCtrl.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SkinListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.setObjectName(QStringLiteral("statusList"));
        list.setColumnCount(2);
        list.setHeaderLabels({ QStringLiteral("Date"), QStringLiteral("Receipt") });
        list.setup();
    }

    // The item's constructor appends it to the list, which then owns it, so rows start in call
    // order and callers must not delete them. The key goes in through setItemData() and is what
    // the sort test reads back.
    QTreeWidgetItem* addRow(const QString& text, int key)
    {
        auto* item = new QTreeWidgetItem(&list, QStringList { text });
        CSkinListCtrl::setItemData(item, key);
        return item;
    }

    QStringList rowTexts() const
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts.append(list.topLevelItem(i)->text(0));
        return texts;
    }

    CSkinListCtrl list;
};

TEST_F(SkinListTest, SetupPutsOnTheSkin)
{
    EXPECT_TRUE(list.isSkinned());
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(240, 249, 255));
    EXPECT_EQ(list.palette().color(QPalette::Text), QColor(Qt::black));
    // This must be an ASSERT, as the lines below dereference the pointer.
    ASSERT_NE(list.skinHeader(), nullptr);
    EXPECT_GE(list.skinHeader()->sizeHint().height(), qm::CSkinHeader::kHeight);
    EXPECT_TRUE(list.skinHeader()->sectionsMovable());
    ASSERT_NE(list.skinVerticalBar(), nullptr);
    ASSERT_NE(list.skinHorizontalBar(), nullptr);
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    list.setup(); // a second call changes nothing
    EXPECT_EQ(list.skinHeader()->model(), list.model());
}

TEST_F(SkinListTest, HeaderIsPaintedOnTheLightBackground)
{
    list.resize(300, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // grab() runs the header's own painting into an image, so the colours checked are those the
    // paint code produced, not those of the palette.
    const QImage image = list.skinHeader()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Beyond the last column the header shows only its background.
    const QColor far = image.pixelColor(image.width() - 2, image.height() / 2);
    EXPECT_GE(far.blue(), 230);
    EXPECT_GE(far.green(), 220);
    // A neutral grey has equal channels, so a bright one could pass both bounds above but not this
    // one.
    EXPECT_LT(far.red(), far.blue()) << "the skin's light blue, not the style's grey";
}

TEST_F(SkinListTest, SortByComparisonIsStableAndKeepsSelection)
{
    // "b1" and "b2" share key 2, so only a stable sort leaves them in the order they were added.
    struct Row
    {
        const char* text;
        int key;
    } rows[] = { { "b1", 2 }, { "c", 3 }, { "a", 1 }, { "b2", 2 }, { "none", -1 } };
    QTreeWidgetItem* selected = nullptr;
    for (const Row& row : rows) {
        QTreeWidgetItem* item = addRow(QString::fromLatin1(row.text), row.key);
        if (row.key == 1)
            selected = item;
    }
    list.setCurrentItem(selected);
    // Newest first, rows without a key last, as the status tab sorts.
    list.sortItems([](const QTreeWidgetItem& first, const QTreeWidgetItem& second) {
        const int a = CSkinListCtrl::itemData(&first).toInt();
        const int b = CSkinListCtrl::itemData(&second).toInt();
        // A positive result puts the second item first: "b1" (2) against "c" (3) gives 1, so "c"
        // moves ahead. Equal keys give 0 and keep their order, and -1 sinks below every real key.
        return b - a;
    });
    EXPECT_EQ(rowTexts(), (QStringList { "c", "b1", "b2", "a", "none" }));
    // The comparison is by pointer, so the sort has to move the existing items; replacing them
    // with copies would fail here.
    EXPECT_EQ(list.currentItem(), selected);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_EQ(list.selectedItems().size(), 1);
}

TEST_F(SkinListTest, SortWithoutFunctionOrRowsDoesNothing)
{
    // Runs once on an empty list and once with a row; the missing function must not be called in
    // either case.
    list.sortItems(CSkinListCtrl::CompareFunction());
    EXPECT_EQ(list.topLevelItemCount(), 0);
    addRow(QStringLiteral("x"), 1);
    list.sortItems(CSkinListCtrl::CompareFunction());
    EXPECT_EQ(rowTexts(), QStringList { QStringLiteral("x") });
}

// A list long enough to scroll, shown so that its bar has a real geometry.
class SkinScrollBarTest : public SkinListTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the columns and the skinned bar read below depend on
        // it.
        SkinListTest::SetUp();
        for (int i = 0; i < 200; ++i)
            addRow(QStringLiteral("row %1").arg(i), i);
        list.resize(300, 150);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        bar = list.skinVerticalBar();
        ASSERT_NE(bar, nullptr);
        // A failed ASSERT in SetUp() keeps the test body from running, so tests may use bar
        // unchecked. A maximum above 20 leaves room to move down from the starting value of 10.
        ASSERT_GT(bar->maximum(), 20);
        ASSERT_EQ(bar->width(), qm::CSkinScrollBar::kThickness);
        bar->setValue(10);
    }

    // Both points lie 4 pixels from an end of the bar, inside its arrow. A point 20 pixels from
    // the bottom is already in the page area, as a test below relies on.
    QPoint downArrow() const { return QPoint(bar->width() / 2, bar->height() - 4); }
    QPoint upArrow() const { return QPoint(bar->width() / 2, 4); }

    qm::CSkinScrollBar* bar = nullptr;
};

TEST_F(SkinScrollBarTest, HeldArrowStepsAtOnceThenAfterTheDelayThenFaster)
{
    const int step = bar->singleStep();
    QTest::mousePress(bar, Qt::LeftButton, {}, downArrow());
    EXPECT_EQ(bar->value(), 10 + step) << "one step at once";
    EXPECT_TRUE(bar->isRepeating());
    EXPECT_EQ(bar->repeatTimerInterval(), 250);
    // Takes the place of the timer firing: the first repeat shortens the interval from 250 to 50
    // ms, and later ones leave it there.
    bar->repeatStep();
    EXPECT_EQ(bar->value(), 10 + 2 * step);
    EXPECT_EQ(bar->repeatTimerInterval(), 50);
    bar->repeatStep();
    EXPECT_EQ(bar->value(), 10 + 3 * step);
    EXPECT_EQ(bar->repeatTimerInterval(), 50);
    // Moving off the arrow does not stop the repeat; releasing does.
    QTest::mouseMove(bar, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_TRUE(bar->isRepeating());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, downArrow());
    EXPECT_FALSE(bar->isRepeating());
    EXPECT_EQ(bar->heldArrow(), QAbstractSlider::SliderNoAction);
    // A tick that comes after the release must find no held arrow and leave the value alone.
    bar->repeatStep();
    EXPECT_EQ(bar->value(), 10 + 3 * step) << "no step after release";
}

TEST_F(SkinScrollBarTest, UpArrowScrollsBackAndStopsAtTheTop)
{
    QTest::mousePress(bar, Qt::LeftButton, {}, upArrow());
    EXPECT_EQ(bar->value(), 10 - bar->singleStep());
    EXPECT_EQ(bar->heldArrow(), QAbstractSlider::SliderSingleStepSub);
    // Thirty more steps are far more than the way back from 10, so the value has to stop at 0 and
    // not go negative.
    for (int i = 0; i < 30; ++i)
        bar->repeatStep();
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, upArrow());
    EXPECT_FALSE(bar->isRepeating());
}

TEST_F(SkinScrollBarTest, HidingTheListStopsTheRepeat)
{
    QTest::mousePress(bar, Qt::LeftButton, {}, downArrow());
    ASSERT_TRUE(bar->isRepeating());
    // No release is sent, so hiding alone has to end the repeat.
    list.hide();
    EXPECT_FALSE(bar->isRepeating());
}

TEST_F(SkinScrollBarTest, PageAreaIsNotAnArrow)
{
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
    EXPECT_EQ(bar->heldArrow(), QAbstractSlider::SliderNoAction);
    EXPECT_GT(bar->value(), 10) << "a page step down";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
}

TEST_F(SkinScrollBarTest, ListFollowsTheBar)
{
    QTest::mousePress(bar, Qt::LeftButton, {}, downArrow());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, downArrow());
    EXPECT_EQ(list.verticalScrollBar()->value(), bar->value());
    // Equal bar values alone would not show that the contents scrolled, so this looks at the row
    // drawn near the top edge.
    EXPECT_NE(list.itemAt(QPoint(5, 2)), list.topLevelItem(0)) << "the first visible row moved";
}

} // namespace
