/*
 * Checks the arithmetic that keeps an edge of a control at a fixed distance from an edge of a
 * resized reference area. An anchor records its distance once, from its registered rectangle and
 * the first size it is given, and later calls to apply place the edge from that distance. The
 * cases mostly go from a 400x300 design size to 500x350 and cover edge pairings, stacked anchors,
 * the margin and shrinking.
 */
#include "controls/AnchorRules.h"

#include <gtest/gtest.h>
#include <ostream>

// Sits inside Qt's namespace macros so that gtest finds it by argument-dependent lookup even when
// Qt is built with its own namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}
QT_END_NAMESPACE

namespace {

using namespace qm::anchor;

// A control at (300, 200) sized 80x20 in a 400x300 reference: 20 pixels
// from the right edge, 80 from the bottom edge.
const QRect kControl(300, 200, 80, 20);
const QSize kDesign(400, 300);
const QSize kLarger(500, 350);

struct EdgeCase
{
    // Becomes the suffix of the test name, so it must be unique and hold only letters and digits.
    const char* name;
    int controlEdge;
    int referenceEdge;
    QRect expected; // after going from kDesign to kLarger
};

class AnchorEdgeTest : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(AnchorEdgeTest, MovesOnlyTheAnchoredEdge)
{
    const EdgeCase& c = GetParam();
    Anchor anchor;
    anchor.controlEdge = c.controlEdge;
    anchor.referenceEdge = c.referenceEdge;
    anchor.registered = kControl;
    // Fixes the distance against the design size. Without this, apply would measure against the
    // larger size on first use and the edge would not move.
    measure(anchor, kDesign);
    EXPECT_EQ(apply(anchor, kControl, kLarger), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, AnchorEdgeTest,
    ::testing::Values(EdgeCase { "RightFollowsRight", Right, Right, QRect(300, 200, 180, 20) },
        EdgeCase { "LeftFollowsRight", Left, Right, QRect(400, 200, -20, 20) },
        EdgeCase { "TopFollowsBottom", Top, Bottom, QRect(300, 250, 80, -30) },
        EdgeCase { "BottomFollowsBottom", Bottom, Bottom, QRect(300, 200, 80, 70) },
        // Any other pairing leaves the control alone.
        EdgeCase { "LeftFollowsLeft", Left, Left, kControl }, EdgeCase { "TopFollowsTop", Top, Top, kControl },
        EdgeCase { "RightFollowsBottom", Right, Bottom, kControl },
        EdgeCase { "BottomFollowsRight", Bottom, Right, kControl }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnchorRules, BothSideEdgesMoveTheControlOneEdgeStretchesIt)
{
    Anchor left { 0, Left, Right, kControl };
    Anchor right { 0, Right, Right, kControl };
    QRect moved = apply(left, kControl, kDesign);
    moved = apply(right, moved, kDesign);
    EXPECT_EQ(moved, kControl) << "the design size changes nothing";
    // The left anchor gives x = 500 - 100 = 400 and, for a moment, width -20. The right anchor
    // then puts the right edge at 480, which restores the width of 80.
    moved = apply(left, moved, kLarger);
    moved = apply(right, moved, kLarger);
    EXPECT_EQ(moved, QRect(400, 200, 80, 20));

    Anchor stretch { 0, Right, Right, kControl };
    measure(stretch, kDesign);
    EXPECT_EQ(apply(stretch, kControl, kLarger), QRect(300, 200, 180, 20));
}

TEST(AnchorRules, DistanceIsTakenOnceFromTheRegisteredRectangle)
{
    Anchor anchor { 0, Right, Right, kControl };
    measure(anchor, kDesign);
    EXPECT_EQ(anchor.distance, 20);
    // Measuring again here would give 500 - 380 = 120.
    measure(anchor, kLarger);
    EXPECT_EQ(anchor.distance, 20) << "a later size must not re-measure";

    Anchor firstUse { 0, Bottom, Bottom, kControl };
    apply(firstUse, kControl, kDesign);
    EXPECT_TRUE(firstUse.measured);
    EXPECT_EQ(firstUse.distance, 80);
}

TEST(AnchorRules, DistanceIsAbsoluteForAControlBeyondTheEdge)
{
    Anchor anchor { 0, Right, Right, QRect(390, 0, 30, 10) }; // right edge 420 > 400
    measure(anchor, kDesign);
    EXPECT_EQ(anchor.distance, 20);
}

TEST(AnchorRules, MarginWidensTheControlOnceAndNotOnEveryResize)
{
    // The margin of 2 moves the top left corner to -2 and adds 4 to the height, but the right edge
    // stays at 400 - 20 = 380, hence width 382 and not 384.
    Anchor banner { 2, Right, Right, QRect(0, 0, 380, 40) };
    QRect rect = apply(banner, banner.registered, kDesign);
    EXPECT_EQ(rect, QRect(-2, -2, 382, 44));
    for (int i = 0; i < 5; ++i)
        rect = apply(banner, rect, kDesign);
    EXPECT_EQ(rect, QRect(-2, -2, 382, 44)) << "repeated restores must not make the banner creep";
    EXPECT_EQ(apply(banner, rect, kLarger), QRect(-2, -2, 482, 44));
}

TEST(AnchorRules, ShrinkingBelowTheDesignSizeMovesBack)
{
    Anchor bottom { 0, Bottom, Bottom, kControl };
    measure(bottom, kDesign);
    QRect rect = apply(bottom, kControl, kLarger);
    // The bottom edge lands at 250 - 80 = 170, above the top at 200, so the height becomes -30 and
    // is not clamped.
    rect = apply(bottom, rect, QSize(300, 250));
    EXPECT_EQ(rect, QRect(300, 200, 80, -30)) << "the bottom edge follows the reference up";
}

} // namespace
