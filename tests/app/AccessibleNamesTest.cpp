/*
 * Walks the tree of accessible objects under a window and collects the shown controls that a user
 * works with but that have no name. The tests open the main window page by page, then the login,
 * the contact search and the schedule dialog, and expect an empty list for each. The fixture gives
 * the app a ready session on a fake gateway, so no login has to be played first.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "messaging/CScheduleDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The roles of what a user reaches or reads: each needs a name.
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Link:
    case QAccessible::Graphic:
    case QAccessible::PageTabList:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// Every nameless control under root, as "class objectName (role)".
void collectNameless(QAccessibleInterface* node, QStringList& nameless, int depth = 0)
{
    // The depth limit ends the walk even if the tree should lead back into itself.
    if (!node || depth > 40)
        return;
    const QAccessible::State state = node->state();
    // A name of blanks alone counts as missing. An invisible node is not reported itself, but the
    // walk still goes on to its children.
    if (!state.invisible && needsName(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        // An accessible node need not have a QObject behind it; such a node is listed with the
        // class "?" and an empty object name.
        const QObject* object = node->object();
        nameless << QStringLiteral("%1 '%2' (role %3)")
                        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
                            object ? object->objectName() : QString())
                        .arg(int(node->role()));
    }
    // Rows and cells of item views carry their data as names already.
    if (node->role() == QAccessible::Tree || node->role() == QAccessible::Table || node->role() == QAccessible::List)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectNameless(node->child(i), nameless, depth + 1);
}

QStringList namelessIn(QWidget* window)
{
    QStringList nameless;
    collectNameless(QAccessible::queryAccessibleInterface(window), nameless);
    return nameless;
}

class AccessibleNamesTest : public ::testing::Test
{
protected:
    AccessibleNamesTest() : app(QStringLiteral("a11y-test"))
    {
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-1");
        gateway.answer("getAccountBalance", QStringLiteral("<dValue>50</dValue><nErrorCode>0</nErrorCode>"));
    }
    // Members are built in this order and destroyed in reverse, so the profile, recorder and
    // gateway exist before the app and outlive it.
    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
};

} // namespace

TEST_F(AccessibleNamesTest, EveryControlOfEveryPageHasAName)
{
    CBrevantDlg dlg(app.messagingContext());
    dlg.show();
    for (int page = 0; page < dlg.pageCount(); ++page) {
        dlg.selectPage(page);
        // Lets pending events run, so that the newly selected page is up before its tree is read.
        QTest::qWait(1);
        // Comparing the joined list with an empty text makes a failure print the nameless controls
        // themselves.
        EXPECT_EQ(namelessIn(&dlg).join(QLatin1Char('\n')).toStdString(), "") << "page " << page;
    }
}

TEST_F(AccessibleNamesTest, TheLoginTheSearchBoxAndTheScheduleDialogNameTheirControls)
{
    CLoginDlg login(app.session(), app);
    login.show();
    EXPECT_EQ(namelessIn(&login).join(QLatin1Char('\n')).toStdString(), "");
    // The clear button of the search box shows once something is typed.
    CBrevantDlg dlg(app.messagingContext());
    dlg.show();
    // The page has to be the selected one: controls on a hidden page are invisible and would be
    // skipped.
    dlg.selectPage(CBrevantDlg::ContactsPage);
    QTest::keyClicks(dlg.findChild<QLineEdit*>("contactSearch"), "x");
    EXPECT_EQ(namelessIn(&dlg).join(QLatin1Char('\n')).toStdString(), "");
    CScheduleDlg schedule;
    schedule.show();
    EXPECT_EQ(namelessIn(&schedule).join(QLatin1Char('\n')).toStdString(), "");
}
