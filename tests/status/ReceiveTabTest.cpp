/*
 * Checks the tab that shows an account the numbers it can receive messages on. The tests that
 * depend on the user name set it in the session before they build the tab, then compare the set of
 * visible controls and their texts. The fixture swaps the program's URL opener for one that
 * records addresses, so a clicked link ends up in a list and no browser starts.
 */
#include "AccountTabsFixture.h"
#include "controls/UrlOpener.h"
#include "status/CReceiveDlg.h"
#include "status/ReceiveNumbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

class ReceiveTabTest : public AccountTabTest
{
protected:
    ReceiveTabTest()
    {
        // Removed so that a value set on the machine cannot affect the run; the link test expects
        // one fixed address.
        qunsetenv("QUILLMOOR_SITE");
        previousOpener = qm::setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    ~ReceiveTabTest() override { qm::setUrlOpener(previousOpener); }

    // The named controls a user can see on the tab.
    static QSet<QString> visibleControls(CReceiveDlg& tab)
    {
        // Most checks run on a tab that has not been shown, where isVisible() would be false
        // throughout. isVisibleTo() asks whether the control would appear once the tab does.
        // Widgets nested deeper are left out.
        QSet<QString> names;
        for (QWidget* control : tab.findChildren<QWidget*>())
            if (control->parentWidget() == &tab && !control->objectName().isEmpty() && control->isVisibleTo(&tab))
                names.insert(control->objectName());
        return names;
    }
    static QString text(CReceiveDlg& tab, const char* name)
    {
        auto* edit = tab.findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("<missing>");
    }

    QStringList opened;
    qm::UrlOpener previousOpener;
};

} // namespace

TEST_F(ReceiveTabTest, NumbersOfTheDeploymentBesideTheUserNameInCapitals)
{
    app.session().userName = QStringLiteral("Demo.User");
    CReceiveDlg tab(app.accountContext());
    const qm::ReceivingNumbers numbers = qm::receivingNumbers();
    // Checked first because two empty strings compare equal, and blank boxes would then pass the
    // comparisons below.
    EXPECT_FALSE(numbers.australia.isEmpty());
    EXPECT_FALSE(numbers.malaysia.isEmpty());
    EXPECT_EQ(text(tab, "australiaNumber"), numbers.australia);
    EXPECT_EQ(text(tab, "malaysiaNumber"), numbers.malaysia);
    EXPECT_EQ(text(tab, "chinaNumber"), numbers.china);
    for (const char* user : { "australiaUser", "malaysiaUser", "chinaUser" }) {
        EXPECT_EQ(text(tab, user), "DEMO.USER") << user;
        EXPECT_TRUE(tab.findChild<QLineEdit*>(user)->isReadOnly()) << user;
    }
    EXPECT_EQ(app.session().userName, "Demo.User"); // only the boxes show capitals

    const QSet<QString> expected = { "banner", "introText", "numberGroup", "australiaLabel", "australiaNumber",
        "australiaAt", "australiaUser", "malaysiaLabel", "malaysiaNumber", "malaysiaAt", "malaysiaUser", "freeNote",
        "receiveLink", "separator", "commercialNote", "logoButton" };
    EXPECT_EQ(visibleControls(tab), expected); // the China row stays hidden
    EXPECT_TRUE(tab.findChild<QLabel*>("introText")->text().startsWith("You can receive SMS (plain text"));

    QTest::mouseClick(tab.findChild<QPushButton*>("receiveLink"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList { "http://www.quillmoor.com/receive.php" });
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(ReceiveTabTest, AnAccountUnderAParentKeepsOnlyBannerTextAndLogo)
{
    // The user name alone switches the tab to its short form: three controls remain of the sixteen
    // listed in the test above.
    app.session().userName = QStringLiteral("child@parent");
    CReceiveDlg tab(app.accountContext());
    EXPECT_EQ(visibleControls(tab), (QSet<QString> { "banner", "introText", "logoButton" }));
    EXPECT_EQ(tab.findChild<QLabel*>("introText")->text(),
        "If your parent account has been assigned a dedicated number then it is possible for you to receive replies "
        "to your SMS.\nEmail Quillmoor for further information.");
}

TEST_F(ReceiveTabTest, BannerStretchesAndLogoFollowsTheCorner)
{
    CReceiveDlg tab(app.accountContext());
    auto* banner = tab.findChild<QLabel*>("banner");
    auto* logo = tab.findChild<QPushButton*>("logoButton");
    EXPECT_FALSE(banner->pixmap().isNull());
    // Two pixels beyond the tab's top left corner and its design width.
    EXPECT_EQ(banner->geometry().topLeft(), QPoint(-2, -2));
    // QRect::right() is left plus width minus one. For a tab 400 wide the last column is 399, so
    // 401 lies two pixels beyond it and the banner is 404 wide.
    EXPECT_EQ(banner->geometry().right(), tab.width() + 1);
    // A visible widget gets its resize event at once, while a hidden one gets it later, so the tab
    // is shown before the geometry is noted and the size changed.
    tab.show();
    const QRect bannerBefore = banner->geometry();
    const QRect logoBefore = logo->geometry();
    tab.resize(tab.size() + QSize(150, 90));
    EXPECT_EQ(banner->geometry(), bannerBefore.adjusted(0, 0, 150, 0));
    EXPECT_EQ(logo->geometry(), logoBefore.translated(150, 90));
}
