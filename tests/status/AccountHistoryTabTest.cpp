/*
 * Runs the history tab against a gateway with canned answers and looks at the rows, messages and
 * requests that result. The fixture wraps a history text and an error code in the answer's XML,
 * and reads the list widget back as four strings per row. An answer has to be set before the
 * refresh, show or click that fetches it. Widgets are found by object name, so renaming one in the
 * dialog breaks these tests.
 */
#include "AccountTabsFixture.h"
#include "controls/CSkinListCtrl.h"
#include "status/CAccountHistoryDlg.h"
#include "status/StatusText.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace {

// Character references and not raw line ends, because an XML parser turns a literal CR LF into a
// single LF, and then no record would be ended.
const QString kCrLf = QStringLiteral("&#13;&#10;");

class HistoryTabTest : public AccountTabTest
{
protected:
    // The text goes in unescaped, so it may hold character references but has to be valid XML
    // content. It must not hold a marker such as %2 either, since the second arg would fill that
    // in.
    void answerHistory(const QString& text, int errorCode = 0)
    {
        gateway.answer("getAccountHistory",
            QStringLiteral("<sXmlAccountHistory>%1</sXmlAccountHistory><nErrorCode>%2</nErrorCode>")
                .arg(text)
                .arg(errorCode));
    }
    static QTreeWidget* list(CAccountHistoryDlg& tab) { return tab.findChild<QTreeWidget*>("historyList"); }
    // A column without text reads as an empty string, so a short record still gives four entries.
    static QList<QStringList> rows(CAccountHistoryDlg& tab)
    {
        QList<QStringList> result;
        QTreeWidget* view = list(tab);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = 0; c < 4; ++c)
                row << view->topLevelItem(i)->text(c);
            result << row;
        }
        return result;
    }
};

} // namespace

// Text after the last CR LF is not a record, and a run of tabs counts as one separator. So the
// empty amount of T3 vanishes and its description lands in the Amount column, while the doubled
// tab in T6 shifts nothing.
TEST_F(HistoryTabTest, RecordsAreTheLinesEndedByCrLf)
{
    struct Case
    {
        const char* name;
        QString text; // as it goes into the answer's XML
        QList<QStringList> rows;
    };
    const Case cases[] = {
        { "no CR LF at all", "T1\t2024-05-01\t-0.10\tSMS to 614", {} },
        { "last line without CR LF", "T1\t2024-05-01\t-0.10\tSMS" + kCrLf + "T2\t2024-05-02\t-0.20\tMMS",
            { { "T1", "2024-05-01", "-0.10", "SMS" } } },
        { "empty amount", "T3\t2024-05-03\t\tCredit card top-up" + kCrLf,
            { { "T3", "2024-05-03", "Credit card top-up", "" } } },
        { "two fields", "T4\t2024-05-04" + kCrLf, { { "T4", "2024-05-04", "", "" } } },
        { "empty lines and a bare LF", kCrLf + "T5\t2024-05-05\t1.00\tA&#10;B" + kCrLf + kCrLf,
            { { "T5", "2024-05-05", "1.00", "A\nB" } } },
        { "a fifth field is dropped", "T6\t\t2024-05-06\t2.00\tFax\textra" + kCrLf,
            { { "T6", "2024-05-06", "2.00", "Fax" } } },
    };
    for (const Case& c : cases) {
        messages.clear();
        answerHistory(c.text);
        // A new tab for each case, so that rows of an earlier case cannot be taken for a result of
        // this one.
        CAccountHistoryDlg tab(app.accountContext());
        tab.refresh();
        EXPECT_EQ(rows(tab), c.rows) << c.name;
        // An answer without a single record is still a success: the list stays empty and no
        // message appears.
        EXPECT_EQ(messages.count(), 0) << c.name;
    }
}

TEST_F(HistoryTabTest, ColumnsAndTheLastRowSelectedAndInView)
{
    QString text;
    // Both markers take the same number, so the last row is T200. Two hundred rows are far more
    // than a tab 400 pixels high can show, which gives the scrolling checks below something to
    // prove.
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("T%1\t2024-05-01 10:00\t-0.10\tSMS to 61400000%1").arg(i) + kCrLf;
    answerHistory(text);
    CAccountHistoryDlg tab(app.accountContext());
    tab.resize(700, 400);
    tab.refresh();
    tab.show();
    QTreeWidget* view = list(tab);
    ASSERT_EQ(view->topLevelItemCount(), 200);

    const QStringList titles = { "ID", "Date", "Amount", "Description" };
    // The design widths at least, never cutting a caption or a value; the
    // last column takes the rest of the list.
    const int widths[] = { 40, 120, 50, 500 };
    const QFontMetrics metrics(view->font());
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(view->headerItem()->text(c), titles[c]);
        EXPECT_GE(view->columnWidth(c), widths[c]);
        EXPECT_GT(view->columnWidth(c), metrics.horizontalAdvance(titles[c])) << c;
        // The description is left out: its column gets the width that remains, which need not fit
        // the value.
        if (c < 3) {
            EXPECT_GT(view->columnWidth(c), metrics.horizontalAdvance(view->topLevelItem(199)->text(c))) << c;
        }
    }
    EXPECT_TRUE(view->header()->stretchLastSection());
    EXPECT_TRUE(view->header()->sectionsMovable());
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);

    QTreeWidgetItem* last = view->topLevelItem(199);
    EXPECT_EQ(view->currentItem(), last);
    EXPECT_EQ(view->selectedItems(), QList<QTreeWidgetItem*> { last });
    // The position is polled, because the view may settle its layout and scroll only once events
    // are processed after show.
    EXPECT_TRUE(waitUntil([&] {
        const QRect row = view->visualItemRect(last);
        return row.top() >= 0 && row.bottom() <= view->viewport()->height();
    }));
    EXPECT_LT(view->visualItemRect(view->topLevelItem(0)).bottom(), 0); // the first rows scrolled away
}

// Each case first loads one row successfully, since an empty list after the failure proves nothing
// unless it was filled before.
TEST_F(HistoryTabTest, FailuresShowTheCodeAndLeaveTheListEmpty)
{
    struct Case
    {
        const char* name;
        bool answers;
        int errorCode;
        QString message;
    };
    // The first two fail on the code in a well-formed answer. The third fails on an answer that
    // cannot be decoded, so there is no code to report and the message says 0.
    const Case cases[] = {
        { "error code 3", true, 3, "Could not successfully obtain history details. Error: 3" },
        { "expired session", true, 7, "Could not successfully obtain history details. Error: 7" },
        { "no usable answer", false, 0, "Could not successfully obtain history details. Error: 0" },
    };
    for (const Case& c : cases) {
        // Declared before the tab, so this gateway outlives it. The session's endpoint is moved
        // here from the gateway of the base fixture.
        FakeGateway gw;
        app.session().endpoint = gw.endpoint();
        gw.answer("getAccountHistory",
            "<sXmlAccountHistory>T1\tD\t1.00\tX&#13;&#10;</sXmlAccountHistory><nErrorCode>0</nErrorCode>");
        CAccountHistoryDlg tab(app.accountContext());
        tab.refresh();
        ASSERT_EQ(list(tab)->topLevelItemCount(), 1) << c.name;

        // The next refresh fails: the rows of the earlier one go.
        if (c.answers)
            gw.answer("getAccountHistory",
                QStringLiteral("<sXmlAccountHistory>T9\tD\t1.00\tX&#13;&#10;</sXmlAccountHistory>"
                               "<nErrorCode>%1</nErrorCode>")
                    .arg(c.errorCode));
        else
            gw.answer("getAccountHistory", "<sXmlAccountHistory>"); // undecodable
        messages.clear();
        QTest::mouseClick(tab.findChild<QPushButton*>("refreshButton"), Qt::LeftButton);
        // The failing answers with a code also carry a row T9, so this shows that rows sent along
        // with an error are not used.
        EXPECT_EQ(list(tab)->topLevelItemCount(), 0) << c.name;
        ASSERT_EQ(messages.count(), 1) << c.name;
        EXPECT_EQ(messages.messages()[0].text, c.message);
        EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
    }
    EXPECT_EQ(StatusText::kHistoryFailed.arg(3), "Could not successfully obtain history details. Error: 3");
}

TEST_F(HistoryTabTest, FetchedWhenFirstShownThenOnRefreshOnly)
{
    answerHistory("T1\t2024-05-01\t-0.10\tSMS" + kCrLf);
    CAccountHistoryDlg tab(app.accountContext());
    QTest::qWait(10);
    EXPECT_TRUE(gateway.calls().isEmpty()); // a tab never opened asks nothing

    tab.show();
    // The fetch on first show is waited for. The click further down is checked at once, so its
    // request must be finished when mouseClick returns.
    EXPECT_TRUE(waitUntil([&] { return list(tab)->topLevelItemCount() == 1; }));
    // The session id that the base fixture gave the application has to travel in the request.
    EXPECT_TRUE(gateway.lastRequest("getAccountHistory").contains("S-42"));
    tab.hide();
    tab.show();
    QTest::qWait(10);
    // The whole list of calls is compared, so a second fetch on showing the tab again, or a call
    // of another operation, would fail here.
    EXPECT_EQ(gateway.calls(), QStringList { "getAccountHistory" });

    // The second answer repeats T1, so appending would give three rows where replacing gives two.
    answerHistory("T1\t2024-05-01\t-0.10\tSMS" + kCrLf + "T2\t2024-05-02\t-0.20\tMMS" + kCrLf);
    QTest::mouseClick(tab.findChild<QPushButton*>("refreshButton"), Qt::LeftButton);
    EXPECT_EQ(gateway.calls().count("getAccountHistory"), 2);
    EXPECT_EQ(list(tab)->topLevelItemCount(), 2); // replaced, not appended to
}

TEST_F(HistoryTabTest, ListAndButtonsFollowTheEdgesWhenTheTabGrows)
{
    answerHistory({});
    CAccountHistoryDlg tab(app.accountContext());
    // Shown before anything is measured, because a hidden widget gets its resize event only when
    // it is shown, and its children would not have moved yet.
    tab.show();
    auto* view = list(tab);
    auto* refresh = tab.findChild<QPushButton*>("refreshButton");
    auto* logo = tab.findChild<QPushButton*>("logoButton");
    const QSize before = tab.size();
    const QRect viewBefore = view->geometry();
    const QRect refreshBefore = refresh->geometry();
    const QRect logoBefore = logo->geometry();

    tab.resize(before + QSize(120, 80));
    // The list keeps its top left corner and grows by 120 x 80. The refresh button only moves down
    // with the bottom edge, and the logo moves with the bottom right corner.
    EXPECT_EQ(view->geometry(), viewBefore.adjusted(0, 0, 120, 80));
    EXPECT_EQ(refresh->geometry(), refreshBefore.translated(0, 80));
    EXPECT_EQ(logo->geometry(), logoBefore.translated(120, 80));
}
