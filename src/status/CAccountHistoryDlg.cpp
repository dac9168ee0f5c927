/*
 * Shows the account's transactions in a list that is filled from the gateway. The first show event
 * queues refresh, which the button can call again later; refresh asks the gateway, and fillList
 * shows the parsed rows. m_fetched keeps later show events from fetching again, and m_anchored
 * holds back the layout until the distances are recorded.
 */
#include "status/CAccountHistoryDlg.h"

#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/CSkinListCtrl.h"
#include "controls/ColumnWidths.h"
#include "controls/DialogUnits.h"
#include "gateway/GatewayCall.h"
#include "status/AccountHistory.h"
#include "status/AccountTabParts.h"
#include "status/AccountText.h"
#include "status/StatusText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

struct ColumnSpec
{
    const char* title;
    int width; // pixels
};
// The order has to match the Column enum and the field order in fillList. The titles are only
// marked here and translated in createControls, because this table is fixed at compile time,
// before a translator can be installed.
constexpr ColumnSpec kColumns[] = { { QT_TRANSLATE_NOOP("CAccountHistoryDlg", "ID"), 40 },
    { QT_TRANSLATE_NOOP("CAccountHistoryDlg", "Date"), 120 }, { QT_TRANSLATE_NOOP("CAccountHistoryDlg", "Amount"), 50 },
    { QT_TRANSLATE_NOOP("CAccountHistoryDlg", "Description"), 500 } };

} // namespace

CAccountHistoryDlg::CAccountHistoryDlg(const qm::AccountContext& account, QWidget* parent)
    : QWidget(parent), m_account(account)
{
    setObjectName(QStringLiteral("CAccountHistoryDlg"));
    // The order matters: connecting needs the widgets to exist, and anchoring measures the places
    // createControls gave them.
    createControls();
    connectControls();
    anchorControls();
}

void CAccountHistoryDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(qm::account::kTabWidth, qm::account::kTabHeight));

    m_note = qm::account::makeLabel(AccountText::kHistoryNote, this);
    m_note->setObjectName(QStringLiteral("historyNote"));
    m_note->setGeometry(du.rect(7, 7, 516, 10));

    m_list = new CSkinListCtrl(this);
    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setAccessibleName(QCoreApplication::translate("CAccountHistoryDlg", "Account history"));
    m_list->setup();
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnCount(int(std::size(kColumns)));
    QStringList titles;
    for (const ColumnSpec& column : kColumns)
        titles << QCoreApplication::translate("CAccountHistoryDlg", column.title);
    m_list->setHeaderLabels(titles);
    QList<int> widths;
    for (const ColumnSpec& column : kColumns)
        widths << column.width;
    // Starting widths for the empty list; fillList fits the columns again once there are rows.
    qm::fitColumns(m_list, widths);
    m_list->setGeometry(du.rect(7, 20, 516, 209));

    m_refreshButton = qm::account::makeButton(
        QCoreApplication::translate("CAccountHistoryDlg", "&Refresh"), QStringLiteral("refreshButton"), this);
    m_refreshButton->setGeometry(du.rect(7, 236, 60, 15));

    m_logoButton = qm::account::makeLogoButton(this);
}

void CAccountHistoryDlg::connectControls()
{
    connect(m_refreshButton, &QPushButton::clicked, this, &CAccountHistoryDlg::refresh);
    connect(m_logoButton, &QPushButton::clicked, this, &CAccountHistoryDlg::aboutRequested);
}

void CAccountHistoryDlg::anchorControls()
{
    m_layout.attach(this);
    m_layout.addAnchor(m_list, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_list, AnchorLayout::kBottom, AnchorLayout::kBottom);
    // Both the top and the bottom edge go with the tab's bottom, so the button moves down without
    // growing taller.
    m_layout.addAnchor(m_refreshButton, AnchorLayout::kTop, AnchorLayout::kBottom);
    m_layout.addAnchor(m_refreshButton, AnchorLayout::kBottom, AnchorLayout::kBottom);
    m_layout.addCornerAnchors(m_logoButton);
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CAccountHistoryDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes each time the user returns to the tab; the list then stays as it is.
    if (m_fetched)
        return;
    // Set before the timer fires, so a second show event in between queues no second fetch.
    m_fetched = true;
    // After the tab has painted, so that a message box does not open over a blank page.
    QTimer::singleShot(0, this, &CAccountHistoryDlg::refresh);
}

void CAccountHistoryDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize that arrives during construction has no recorded distances to work from.
    if (m_anchored)
        m_layout.resize(width(), height());
}

void CAccountHistoryDlg::refresh()
{
    // A refresh called before the tab is first shown counts as the first fetch.
    m_fetched = true;
    // Emptied before the call, so a failed refresh leaves no old rows that could pass for current
    // ones.
    m_list->clear();
    AccountHistoryResponse response;
    const int status
        = qm::callGateway(m_account.session, [&response](GatewayClient& client, const GatewaySession& session) {
              return client.getAccountHistory(session.sessionId, response);
          });
    // Two things can go wrong, the call itself and the gateway's handling of it; the history is
    // parsed only when both report 0.
    if (status != 0 || response.nErrorCode != 0) {
        qm::messageBox(StatusText::kHistoryFailed.arg(response.nErrorCode), qm::MB_ICONSTOP);
        return;
    }
    fillList(qm::parseAccountHistory(response.sXmlAccountHistory));
}

void CAccountHistoryDlg::fillList(const QList<qm::AccountHistoryRow>& rows)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    // The items have no parent yet; the list takes ownership when they are added below, in one
    // step instead of row by row.
    for (const qm::AccountHistoryRow& row : rows)
        items.append(new QTreeWidgetItem(QStringList { row.id, row.date, row.amount, row.description }));
    m_list->addTopLevelItems(items);
    qm::fitColumnsToContents(m_list);
    // last() must not be called on an empty list, and an account without transactions gives one.
    if (items.isEmpty())
        return;
    QTreeWidgetItem* last = items.last();
    // Brings the end of the history into view, in whatever order the gateway sent it.
    m_list->setCurrentItem(last);
    last->setSelected(true);
    m_list->scrollToItem(last);
}
