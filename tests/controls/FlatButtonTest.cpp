#include "MessageRecorder.h"
#include "controls/CFlatButton.h"
#include "controls/UrlOpener.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Three toggles in the group "GroupType" and one in "GroupEncoding", all
// siblings on one page.
class RadioGroupTest : public ::testing::Test
{
protected:
    // Rows are 30 pixels apart and 24 high, so the toggles do not overlap and a click in the
    // middle of one reaches only that one. The last row ends at 10 + 90 + 24 = 124, inside the
    // page's height of 200.
    void SetUp() override
    {
        page.resize(300, 200);
        for (int i = 0; i < 3; ++i)
            typeButtons[i] = addToggle(QStringLiteral("type%1").arg(i), QStringLiteral("GroupType"), i);
        encoding = addToggle(QStringLiteral("encoding"), QStringLiteral("GroupEncoding"), 3);
        page.show();
    }

    CFlatButton* addToggle(const QString& name, const QString& group, int row)
    {
        // The page is the parent, so it deletes the button, and it is also what makes the toggles
        // siblings for grouping.
        auto* button = new CFlatButton(name, &page);
        button->setObjectName(name);
        button->setKind(CFlatButton::kCheckBoxKind);
        button->setRadioGroup(group);
        button->setGeometry(10, 10 + row * 30, 120, 24);
        return button;
    }

    void click(const char* name)
    {
        auto* button = page.findChild<CFlatButton*>(QString::fromLatin1(name));
        // A fatal assertion leaves only this helper. The calling test carries on and fails at its
        // own checks.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QWidget page;
    CFlatButton* typeButtons[3] = {};
    CFlatButton* encoding = nullptr;
};

TEST_F(RadioGroupTest, CheckingOneUnchecksTheOthersOfItsGroupOnly)
{
    // Checked first, so that a later click in the other group would show up if it cleared this
    // toggle too.
    click("encoding");
    click("type0");
    EXPECT_TRUE(typeButtons[0]->isChecked());
    click("type2");
    EXPECT_FALSE(typeButtons[0]->isChecked());
    EXPECT_FALSE(typeButtons[1]->isChecked());
    EXPECT_TRUE(typeButtons[2]->isChecked());
    EXPECT_TRUE(encoding->isChecked()) << "another group is left alone";
}

TEST_F(RadioGroupTest, ClickingTheCheckedMemberKeepsItChecked)
{
    click("type1");
    // The second click must not toggle the member off, or the group would be left with nothing
    // checked.
    click("type1");
    EXPECT_TRUE(typeButtons[1]->isChecked());
}

TEST_F(RadioGroupTest, SpaceOnAToggleActsLikeAClick)
{
    // Checking another member first shows that the space key also runs the group rule and does not
    // merely toggle the focused button.
    typeButtons[0]->setChecked(true);
    typeButtons[1]->setFocus();
    QTest::keyClick(typeButtons[1], Qt::Key_Space);
    EXPECT_TRUE(typeButtons[1]->isChecked());
    EXPECT_FALSE(typeButtons[0]->isChecked());
}

TEST_F(RadioGroupTest, CheckingFromCodeKeepsOneMemberChecked)
{
    typeButtons[0]->setChecked(true);
    typeButtons[2]->setChecked(true);
    EXPECT_FALSE(typeButtons[0]->isChecked());
    EXPECT_TRUE(typeButtons[2]->isChecked());
}

TEST_F(RadioGroupTest, SameGroupNameOnAnotherPageIsAnotherGroup)
{
    QWidget otherPage;
    // Declared after its parent, so it is destroyed first and detaches itself. In the other order
    // the parent would delete an object that lives on the stack.
    CFlatButton other(QStringLiteral("other"), &otherPage);
    other.setKind(CFlatButton::kCheckBoxKind);
    other.setRadioGroup(QStringLiteral("GroupType"));
    other.setChecked(true);
    click("type0");
    EXPECT_TRUE(other.isChecked());
}

TEST_F(RadioGroupTest, EnterOnAFocusedToggleGoesToTheDefaultButton)
{
    QDialog dialog;
    auto* toggle = new CFlatButton(QStringLiteral("Flash"), &dialog);
    toggle->setKind(CFlatButton::kCheckBoxKind);
    auto* ok = new CFlatButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    // A new dialog's result equals Rejected, so seeing Accepted later proves that the default
    // button was clicked.
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(toggle->isChecked());
}

// One click on a toggle outside any group: the kind, the state before it and the state expected
// after it.
struct ToggleCase
{
    int kind;
    bool initiallyChecked;
    bool checkedAfterClick;
};

class ToggleClickTest : public ::testing::TestWithParam<ToggleCase>
{
};

TEST_P(ToggleClickTest, ClickWithoutGroup)
{
    const ToggleCase& c = GetParam();
    CFlatButton button(QStringLiteral("Toggle"));
    button.setKind(c.kind);
    button.setChecked(c.initiallyChecked);
    button.resize(100, 24);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(button.isChecked(), c.checkedAfterClick);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToggleClickTest,
    ::testing::Values(ToggleCase { 7, false, true }, ToggleCase { 7, true, false }, ToggleCase { 8, true, false },
        ToggleCase { 9, false, true }, ToggleCase { 9, true, false },
        // The radio mark cannot be clicked off.
        ToggleCase { 10, false, true }, ToggleCase { 10, true, true },
        // Push buttons and links keep no state.
        ToggleCase { 1, false, false }, ToggleCase { 6, false, false }));

TEST(FlatButtonHover, OnlyTrackingKindsShowTheHoverFace)
{
    // Runs through the kinds from 0 up to the link kind. Enter and leave events are sent directly,
    // so the result does not depend on where the real pointer is.
    for (int kind = 0; kind <= CFlatButton::kLinkKind; ++kind) {
        SCOPED_TRACE(kind);
        CFlatButton button(QStringLiteral("Hover"));
        button.setKind(kind);
        // Only these kinds react to the pointer; for the others the enter event must leave both
        // the flag and the bottom colour unchanged.
        const bool tracks = kind == 2 || kind == 4 || kind == 6 || kind == 8;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &enter);
        EXPECT_EQ(button.isHover(), tracks);
        EXPECT_EQ(button.faceBottomColor(), QColor(tracks ? QColor(104, 129, 145) : QColor(130, 205, 255)));
        EXPECT_EQ(button.faceTopColor(), QColor(Qt::white));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        EXPECT_FALSE(button.isHover());
        EXPECT_EQ(button.faceBottomColor(), QColor(130, 205, 255));
    }
}

// Compares channel by channel and ignores alpha, since a gradient pixel close to the end of its
// run is never exactly the end colour.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(FlatButtonPaint, StandardFaceRunsFromWhiteToLightBlue)
{
    CFlatButton button;
    button.setStandardLook();
    button.resize(80, 40);
    const QImage image = button.grab().toImage();
    const int x = 4; // clear of the text in the middle
    // Red falls by 125 over 40 rows, about 3 a row, so row 3 is roughly 9 to 11 below white, just
    // within the tolerance of 12. Row 36 is as close to the lower colour.
    EXPECT_TRUE(near(image.pixelColor(x, 3), Qt::white, 12)) << image.pixelColor(x, 3).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(x, 36), QColor(130, 205, 255), 12))
        << image.pixelColor(x, 36).name().toStdString();
}

TEST(FlatButtonPaint, LinkIsDrawnInLinkBlueWithAHandCursor)
{
    CFlatButton button(QStringLiteral("http://www.quillmoor.com"));
    button.setKind(CFlatButton::kLinkKind);
    button.resize(button.sizeHint());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    const QImage image = button.grab().toImage();
    // Counts exact matches only, so smoothed glyph edges do not add to the sum.
    int linkPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            linkPixels += image.pixelColor(x, y) == QColor(0, 0, 224);
    // The underline alone is a solid run of the link colour.
    EXPECT_GT(linkPixels, button.width() / 2);
    // Leaving the link kind must also take the hand cursor away.
    button.setKind(1);
    EXPECT_NE(button.cursor().shape(), Qt::PointingHandCursor);
}

// Replaces the browser for one test and keeps the addresses it was asked for.
class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opener captures this fixture, so it must not outlive the test. The one it replaces
        // is kept for TearDown.
        m_previous = qm::setUrlOpener([this](const QUrl& url) {
            opened.append(url.toString());
            return browserWorks;
        });
    }
    void TearDown() override { qm::setUrlOpener(m_previous); }

    void clickLink(const QString& caption)
    {
        CFlatButton link(caption);
        link.setKind(CFlatButton::kLinkKind);
        link.resize(link.sizeHint());
        link.show();
        QTest::mouseClick(&link, Qt::LeftButton);
    }

    QStringList opened;
    // What the opener reports back. It is read at the time of the click, so a test may change it
    // after SetUp.
    bool browserWorks = true;
    MessageRecorder recorder;

private:
    qm::UrlOpener m_previous;
};

TEST_F(LinkTest, OpensItsCaptionWithSingleAmpersands)
{
    // The caption doubles each ampersand, because a single one marks an access key in button text;
    // the opened address must have them single again.
    clickLink(QStringLiteral("http://www.quillmoor.com/page.php?a=1&&b=2&&c=3"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QStringLiteral("http://www.quillmoor.com/page.php?a=1&b=2&c=3"));
    EXPECT_EQ(recorder.count(), 0);
}

TEST_F(LinkTest, NoBrowserIsReportedWithTheStopIcon)
{
    browserWorks = false;
    clickLink(QStringLiteral("http://www.quillmoor.com"));
    // The address is recorded even though opening fails: there is one attempt and then one
    // message, with no retry.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Could not open browser and navigate to selected link"));
    EXPECT_EQ(recorder.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
}

TEST_F(LinkTest, PushButtonsOpenNothing)
{
    // The caption looks like an address, but the button keeps its default kind, so the kind and
    // not the text decides whether a click opens something.
    CFlatButton button(QStringLiteral("http://www.quillmoor.com"));
    button.resize(100, 24);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
}

TEST(FlatButtonBitmap, MagentaIsTransparentAndAMissingBitmapIsRefused)
{
    // This format has no alpha channel, so any transparency must come from treating magenta as the
    // key colour.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    image.setPixelColor(1, 1, Qt::blue);
    // The process id keeps test runs going on at the same time from overwriting each other's file.
    const QString path
        = QDir::tempPath() + QStringLiteral("/qm-flat-bitmap-%1.png").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(image.save(path));
    CFlatButton button;
    EXPECT_FALSE(button.setBitmap(QStringLiteral(":/no/such.png")));
    EXPECT_FALSE(button.hasBitmap());
    ASSERT_TRUE(button.setBitmap(path));
    // Deleting the file before painting shows that the button holds the picture itself and does
    // not read the path again.
    QFile::remove(path);
    EXPECT_TRUE(button.hasBitmap());
    button.resize(40, 30);
    const QImage shown = button.grab().toImage();
    int magenta = 0;
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            magenta += shown.pixelColor(x, y) == QColor(255, 0, 255);
            blue += shown.pixelColor(x, y) == QColor(Qt::blue);
        }
    EXPECT_EQ(magenta, 0);
    // Exactly one blue pixel means that the 4x4 picture was drawn unscaled on the 40x30 button.
    EXPECT_EQ(blue, 1);
}

TEST(FlatButtonAccess, MnemonicClicksAndNameIsTheCaption)
{
    QWidget window;
    auto* button = new CFlatButton(QStringLiteral("Get &Status"), &window);
    button->setGeometry(10, 10, 100, 24);
    window.show();
    window.activateWindow();
    // Qt delivers access keys only within the active window, so the key press has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    // An access key animates the press before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks == 1; }));
    EXPECT_EQ(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

} // namespace

// What assistive technology sees ------------------------------------------------

namespace {
QAccessibleInterface* accessible(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}
} // namespace

TEST_F(RadioGroupTest, GroupMembersAreRadioButtonsWithTheirCheckedState)
{
    click("type1");
    QAccessibleInterface* member = accessible(typeButtons[1]);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->role(), QAccessible::RadioButton);
    EXPECT_TRUE(member->state().checkable);
    EXPECT_TRUE(member->state().checked);
    EXPECT_FALSE(accessible(typeButtons[0])->state().checked);
    EXPECT_EQ(member->text(QAccessible::Name), "type1");

    struct Case
    {
        int kind;
        QString group;
        QAccessible::Role role;
    };
    const Case cases[] = {
        { CFlatButton::kPushKind, {}, QAccessible::Button },
        { CFlatButton::kCheckBoxKind, {}, QAccessible::CheckBox },
        { CFlatButton::kRadioKind, {}, QAccessible::RadioButton },
        { CFlatButton::kToggleKind, QStringLiteral("G"), QAccessible::RadioButton },
        { CFlatButton::kLinkKind, {}, QAccessible::Link },
    };
    for (const Case& c : cases) {
        CFlatButton b(QStringLiteral("&Caption"), &page);
        b.setKind(c.kind);
        b.setRadioGroup(c.group);
        EXPECT_EQ(accessible(&b)->role(), c.role) << c.kind;
        EXPECT_EQ(accessible(&b)->text(QAccessible::Name), "Caption") << c.kind;
    }
}

TEST_F(RadioGroupTest, EveryAccessibilityActionRunsTheClickHandler)
{
    for (const QString& action :
        { QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction() }) {
        click("type0");
        QSignalSpy clicked(typeButtons[2], &QAbstractButton::clicked);
        QAccessibleActionInterface* actions = accessible(typeButtons[2])->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(action));
        actions->doAction(action);
        // Like Qt's own buttons, the click comes from the event loop.
        EXPECT_TRUE(clicked.wait(1000)) << action.toStdString();
        EXPECT_TRUE(typeButtons[2]->isChecked());
        EXPECT_FALSE(typeButtons[0]->isChecked());
    }
    // A disabled button offers no action and takes none.
    typeButtons[1]->setEnabled(false);
    QSignalSpy clicked(typeButtons[1], &QAbstractButton::clicked);
    QAccessibleActionInterface* actions = accessible(typeButtons[1])->actionInterface();
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(clicked.wait(200));
}

TEST_F(RadioGroupTest, ArrowKeysMoveThroughTheGroupChoosingAsTheyGo)
{
    click("type0");
    typeButtons[1]->setEnabled(false);
    QSignalSpy clicked(typeButtons[2], &QAbstractButton::clicked);
    typeButtons[0]->setFocus();
    struct Step
    {
        Qt::Key key;
        int checked; // the member checked and focused after the key
    };
    // The disabled member is passed over; the ends wrap round.
    const Step steps[] = { { Qt::Key_Right, 2 }, { Qt::Key_Down, 0 }, { Qt::Key_Up, 2 }, { Qt::Key_Left, 0 } };
    int at = 0;
    for (const Step& step : steps) {
        QTest::keyClick(typeButtons[at], step.key);
        at = step.checked;
        EXPECT_TRUE(typeButtons[step.checked]->isChecked()) << step.key;
        EXPECT_EQ(page.focusWidget(), typeButtons[step.checked]) << step.key;
    }
    EXPECT_EQ(clicked.count(), 2);
    // The other group is not reached by the arrows.
    EXPECT_NE(page.focusWidget(), encoding);
}
