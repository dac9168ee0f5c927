/*
 * Checks how AnchorLayout moves and stretches controls when their page changes size. A control
 * edge tied to the right or bottom of the page keeps its distance to that side, and an edge
 * without an anchor stays where it is. The distances come from the design layout, so a test first
 * resizes to the design size or calls recordDistances before the page grows. The last test takes
 * its reference size from a tab widget instead.
 */
#include "controls/AnchorLayout.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 400x300 page: a list that stretches, a button that moves with the
// bottom-right corner, and a logo that keeps its distance to the right edge.
class AnchorLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.resize(400, 300);
        list = make("list", QRect(10, 10, 300, 200));
        logo = make("logo", QRect(320, 250, 60, 30));
        exitButton = make("exit", QRect(320, 10, 60, 24));
        layout.attach(&page);
        // The second argument is the edge of the control, the third the page edge it follows. Left
        // and top are not tied, so the list grows instead of moving.
        layout.addAnchor(list, AnchorLayout::kRight, AnchorLayout::kRight);
        layout.addAnchor(list, AnchorLayout::kBottom, AnchorLayout::kBottom);
        for (int edge : { AnchorLayout::kLeft, AnchorLayout::kRight })
            layout.addAnchor(logo, edge, AnchorLayout::kRight);
        for (int edge : { AnchorLayout::kTop, AnchorLayout::kBottom })
            layout.addAnchor(logo, edge, AnchorLayout::kBottom);
        // No vertical anchors here, so the button keeps its y of 10 whatever the height.
        layout.addAnchor(exitButton, AnchorLayout::kLeft, AnchorLayout::kRight);
        layout.addAnchor(exitButton, AnchorLayout::kRight, AnchorLayout::kRight);
    }

    QWidget* make(const char* name, const QRect& rect)
    {
        // The page owns the button as its parent, so the fixture needs no cleanup of its own.
        auto* widget = new QPushButton(QString::fromLatin1(name), &page);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(rect);
        return widget;
    }

    // The page gets its new size first and the layout is told afterwards, as it does not follow
    // the page by itself here.
    void resizePage(int width, int height)
    {
        page.resize(width, height);
        layout.resize(width, height);
    }

    QWidget page;
    QWidget* list = nullptr;
    QWidget* logo = nullptr;
    QWidget* exitButton = nullptr;
    AnchorLayout layout;
};

TEST_F(AnchorLayoutTest, DesignSizeMovesNothing)
{
    resizePage(400, 300);
    EXPECT_EQ(list->geometry(), QRect(10, 10, 300, 200));
    EXPECT_EQ(logo->geometry(), QRect(320, 250, 60, 30));
}

TEST_F(AnchorLayoutTest, MaximiseAndRestore)
{
    resizePage(400, 300);
    resizePage(640, 480);
    // The page grows by 240 and 180, so the list goes from 300 by 200 to 540 by 380, and the logo
    // from (320, 250) to (560, 430).
    EXPECT_EQ(list->geometry(), QRect(10, 10, 540, 380)) << "one edge per side: stretches";
    EXPECT_EQ(logo->geometry(), QRect(560, 430, 60, 30)) << "both edges: moves with the corner";
    EXPECT_EQ(exitButton->geometry(), QRect(560, 10, 60, 24)) << "moves right only";
    // Going back must restore the exact design geometry, with no drift from the earlier resize.
    resizePage(400, 300);
    EXPECT_EQ(list->geometry(), QRect(10, 10, 300, 200));
    EXPECT_EQ(logo->geometry(), QRect(320, 250, 60, 30));
    EXPECT_EQ(exitButton->geometry(), QRect(320, 10, 60, 24));
}

TEST_F(AnchorLayoutTest, RecordedDistancesComeFromTheDesignLayout)
{
    layout.recordDistances(400, 300);
    // The window grew before the first resize call: the controls still follow.
    resizePage(500, 400);
    EXPECT_EQ(logo->geometry(), QRect(420, 350, 60, 30));
    EXPECT_EQ(list->geometry(), QRect(10, 10, 400, 300));
}

TEST_F(AnchorLayoutTest, DestroyedControlIsSkipped)
{
    resizePage(400, 300);
    // The anchors of the list are still registered when it is deleted, so the next resize has to
    // pass over them and still move the logo by 100 and 50.
    delete list;
    list = nullptr;
    resizePage(500, 350);
    EXPECT_EQ(logo->geometry(), QRect(420, 300, 60, 30));
}

TEST(AnchorLayoutTab, ReferenceIsTheTabDisplayArea)
{
    QTabWidget tabs;
    tabs.resize(420, 320);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    tabs.addTab(page, QStringLiteral("SMS"));
    tabs.show();
    // The page gets its real size only once the tab widget has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    const QSize area = page->size();
    // The page must be narrower than the tab widget, or the test could not tell which of the two
    // sizes serves as the reference.
    ASSERT_LT(area.width(), 420);

    auto* logo = new QPushButton(QStringLiteral("logo"), page);
    logo->setGeometry(area.width() - 70, area.height() - 40, 60, 30);
    AnchorLayout layout;
    layout.attach(page, &tabs);
    layout.addAnchor(logo, AnchorLayout::kLeft, AnchorLayout::kRight);
    layout.addAnchor(logo, AnchorLayout::kRight, AnchorLayout::kRight);
    layout.addAnchor(logo, AnchorLayout::kTop, AnchorLayout::kBottom);
    layout.addAnchor(logo, AnchorLayout::kBottom, AnchorLayout::kBottom);
    EXPECT_EQ(layout.referenceSize(999, 999), area) << "the given size is not the reference";
    // Zeros do no harm, because with a tab widget attached the distances are taken from the
    // display area.
    layout.recordDistances(0, 0);

    tabs.resize(620, 470);
    // Lets the tab widget pass its new size on to the page before that is read.
    QCoreApplication::processEvents();
    const QSize grown = page->size();
    ASSERT_EQ(grown, area + QSize(200, 150));
    layout.resize(620, 470);
    // The logo was placed 70 and 40 in from the far corner of the page and must be found there
    // again.
    EXPECT_EQ(logo->geometry(), QRect(grown.width() - 70, grown.height() - 40, 60, 30));
}

} // namespace
