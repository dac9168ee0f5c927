#include "status/CStatusDlg.h"

#include "base/MessageBox.h"
#include "base/Notice.h"
#include "base/Progress.h"
#include "controls/CFlatButton.h"
#include "controls/ColumnWidths.h"
#include "controls/DialogUnits.h"
#include "controls/PageButtons.h"
#include "controls/SaveFileChooser.h"
#include "gateway/GatewayCall.h"
#include "gateway/GatewayText.h"
#include "gateway/Login.h"
#include "status/CStatusListCtrl.h"
#include "status/StatusExport.h"
#include "status/StatusRecord.h"
#include "status/StatusStore.h"
#include "status/StatusTabText.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

namespace {

// The tab's design size, in dialog units.
constexpr int kWidth = 530;
constexpr int kHeight = 260;

// Newest first; a Date that cannot be read sorts after every readable one.
int compareNewestFirst(const QTreeWidgetItem& first, const QTreeWidgetItem& second)
{
    const QDateTime a = StatusDate::parse(first.text(CStatusListCtrl::DateColumn));
    const QDateTime b = StatusDate::parse(second.text(CStatusListCtrl::DateColumn));
    if (a.isValid() != b.isValid())
        return a.isValid() ? -1 : 1;
    // Two unreadable dates compare as equal, which keeps the order consistent for the sort.
    if (!a.isValid())
        return 0;
    // For a at 10:05 and b at 10:00 this gives 300, so the result is -1 and a comes first. Only
    // the sign is returned, because a long span in seconds might not fit an int.
    const qint64 seconds = b.secsTo(a);
    return seconds > 0 ? -1 : seconds < 0 ? 1 : 0;
}

} // namespace

CStatusDlg::CStatusDlg(const qm::AccountContext& account, QWidget* parent) : QWidget(parent), m_account(account)
{
    setObjectName(QStringLiteral("CStatusDlg"));
    createControls();
    connectControls();
    selectType(QStringLiteral("SMS"));
    refillList();
    anchorControls();
}

void CStatusDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(kWidth, kHeight));

    m_logoButton = qm::makeLogoButton(this, du.rect(kWidth - 70, 233, 64, 22), du.size(60, 18));

    m_typeLabel = new QLabel(StatusTabText::kMessageTypeLabel, this);
    m_typeLabel->setObjectName(QStringLiteral("messageTypeLabel"));
    m_typeLabel->setGeometry(du.rect(7, 9, 50, 8));

    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QStringLiteral("messageType"));
    m_typeCombo->setAccessibleName(QCoreApplication::translate("CStatusDlg", "Message Type"));
    m_typeCombo->addItems(StatusTabText::kMessageTypes);
    m_typeCombo->setCurrentIndex(1);
    m_typeCombo->setGeometry(du.rect(60, 7, 80, 12));
    m_typeLabel->setBuddy(m_typeCombo);

    m_list = new CStatusListCtrl(this);
    m_list->setObjectName(QStringLiteral("statusList"));
    m_list->setAccessibleName(QCoreApplication::translate("CStatusDlg", "Sent messages"));
    m_list->setupColumns();
    m_list->setGeometry(du.rect(7, 24, 516, 205));

    m_getStatusButton = new CFlatButton(StatusTabText::kGetStatus, this);
    m_getStatusButton->setObjectName(QStringLiteral("getStatusButton"));
    m_getStatusButton->setAccessibleName(QString(StatusTabText::kGetStatus).remove(QLatin1Char('&')));
    m_getStatusButton->setStandardLook();
    m_getStatusButton->setAutoDefault(false);
    m_getStatusButton->setGeometry(du.rect(7, 236, 60, 15));

    auto* searchLabel = new QLabel(StatusTabText::kSearchLabel, this);
    searchLabel->setGeometry(du.rect(152, 9, 22, 8));
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("statusSearch"));
    m_searchBox->setAccessibleName(QString(StatusTabText::kSearchLabel).remove(QLatin1Char('&')).remove(u':'));
    m_searchBox->setPlaceholderText(StatusTabText::kSearchHint);
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->setGeometry(du.rect(176, 7, 150, 12));
    searchLabel->setBuddy(m_searchBox);

    const auto bottomButton = [&](const QString& caption, const char* name, const QRect& place) {
        auto* button = new CFlatButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
        button->setStandardLook();
        button->setAutoDefault(false);
        button->setGeometry(place);
        return button;
    };
    m_refreshAllButton = bottomButton(StatusTabText::kRefreshAll, "refreshAllButton", du.rect(72, 236, 60, 15));
    m_exportButton = bottomButton(StatusTabText::kExport, "exportButton", du.rect(137, 236, 72, 15));

    m_followNote = new QLabel(StatusTabText::kFollowPaused, this);
    m_followNote->setObjectName(QStringLiteral("followNote"));
    m_followNote->setGeometry(du.rect(214, 239, 240, 10));
    m_followNote->hide();

    QWidget::setTabOrder(m_typeCombo, m_searchBox);
    QWidget::setTabOrder(m_searchBox, m_list);
    QWidget::setTabOrder(m_list, m_getStatusButton);
    QWidget::setTabOrder(m_getStatusButton, m_refreshAllButton);
    QWidget::setTabOrder(m_refreshAllButton, m_exportButton);
    QWidget::setTabOrder(m_exportButton, m_logoButton);
}

void CStatusDlg::connectControls()
{
    connect(m_typeCombo, &QComboBox::currentIndexChanged, this, &CStatusDlg::refillList);
    connect(m_list, &CStatusListCtrl::statusRequested, this, &CStatusDlg::requestStatus);
    connect(m_getStatusButton, &QPushButton::clicked, this, &CStatusDlg::requestStatus);
    connect(m_refreshAllButton, &QPushButton::clicked, this, &CStatusDlg::refreshAll);
    connect(m_exportButton, &QPushButton::clicked, this, &CStatusDlg::exportList);
    connect(m_searchBox, &QLineEdit::textChanged, this, &CStatusDlg::refillList);
    connect(m_logoButton, &QPushButton::clicked, this, &CStatusDlg::aboutRequested);
}

void CStatusDlg::anchorControls()
{
    m_layout.attach(this);
    m_layout.addAnchor(m_list, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_list, AnchorLayout::kBottom, AnchorLayout::kBottom);
    for (QWidget* control : { static_cast<QWidget*>(m_getStatusButton), static_cast<QWidget*>(m_refreshAllButton),
             static_cast<QWidget*>(m_exportButton), static_cast<QWidget*>(m_followNote) }) {
        m_layout.addAnchor(control, AnchorLayout::kTop, AnchorLayout::kBottom);
        m_layout.addAnchor(control, AnchorLayout::kBottom, AnchorLayout::kBottom);
    }
    m_layout.addCornerAnchors(m_logoButton);
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CStatusDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_anchored)
        m_layout.resize(width(), height());
}

void CStatusDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Records sent while the tab was hidden appear now.
    refillList();
}

void CStatusDlg::selectType(const QString& type)
{
    // Picks the first entry that begins with the given text, ignoring case; without a match the
    // selection stays as it was.
    for (int i = 0; i < m_typeCombo->count(); ++i) {
        if (m_typeCombo->itemText(i).startsWith(type, Qt::CaseInsensitive)) {
            m_typeCombo->setCurrentIndex(i);
            return;
        }
    }
}

QString CStatusDlg::selectedType() const
{
    return m_typeCombo->currentText();
}

void CStatusDlg::refillList()
{
    const QString type = m_typeCombo->currentText();
    const QString search = m_searchBox->text();
    m_list->clear();
    QList<QTreeWidgetItem*> rows;
    for (const auto& [receipt, record] : m_account.status.records()) {
        if (!record || record->Type != type || !qm::matchesStatusSearch(*record, search))
            continue;
        auto* row = new QTreeWidgetItem({ record->Date, record->Receipt, record->Phone, record->Status });
        CSkinListCtrl::setItemData(row, receipt);
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
    m_list->sortItems(compareNewestFirst);
    qm::fitColumnsToContents(m_list);
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        m_list->topLevelItem(0)->setSelected(true);
    }
}

StatusRecord* CStatusDlg::rowRecord(int row) const
{
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? m_account.status.find(CSkinListCtrl::itemData(item).toString()) : nullptr;
}

void CStatusDlg::selectReceipt(const QString& receipt)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        if (CSkinListCtrl::itemData(row).toString() == receipt) {
            m_list->setCurrentItem(row);
            row->setSelected(true);
            return;
        }
    }
}

void CStatusDlg::requestStatus()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row)
        return;
    StatusRecord* record = rowRecord(m_list->indexOfTopLevelItem(row));
    if (!record)
        return;

    StatusResponse response;
    const int status = fetchStatus(record->Receipt, response);
    if (status != 0) {
        qm::messageBox(GatewayText::kGatewayUnreachable, qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    if (response.nErrorCode == qm::kSessionExpiredCode) {
        qm::messageBox(StatusTabText::kSessionExpired, qm::MB_OK | qm::MB_ICONSTOP);
        emit loginRequested();
        return;
    }
    if (response.nErrorCode != 0) {
        qm::messageBox(StatusTabText::kGetStatusError.arg(response.nErrorCode), qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    m_account.status.setStatus(*record, response.sStatus);
    row->setText(CStatusListCtrl::StatusColumn, record->Status);

    // Saved at once; the list then shows what other writers added as well.
    const QString receipt = record->Receipt;
    const StatusStore::SaveOutcome saved = m_account.status.saveStatus();
    qm::showNotices(saved.notices);
    refillList();
    selectReceipt(receipt);
}

int CStatusDlg::fetchStatus(const QString& receipt, StatusResponse& response) const
{
    return qm::callGateway(
        m_account.session, [&response, receipt](GatewayClient& client, const GatewaySession& session) {
            return client.getStatus(session.sessionId, receipt, response);
        });
}

QString CStatusDlg::currentReceipt() const
{
    const QTreeWidgetItem* current = m_list->currentItem();
    return current ? CSkinListCtrl::itemData(current).toString() : QString();
}

QStringList CStatusDlg::listedReceipts() const
{
    QStringList receipts;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        receipts << CSkinListCtrl::itemData(m_list->topLevelItem(i)).toString();
    return receipts;
}

void CStatusDlg::refreshAll()
{
    const QStringList receipts = listedReceipts();
    if (receipts.isEmpty())
        return;
    const QString selected = currentReceipt();
    int refused = 0;
    int lastCode = 0;
    bool changed = false;
    qm::showProgress(StatusTabText::kRefreshing.arg(1).arg(receipts.size()), this);
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        qm::setProgressText(StatusTabText::kRefreshing.arg(i + 1).arg(receipts.size()));
        StatusRecord* record = m_account.status.find(receipts.at(i));
        if (!record)
            continue;
        StatusResponse response;
        const int status = fetchStatus(record->Receipt, response);
        if (status != 0 || response.nErrorCode == qm::kSessionExpiredCode) {
            qm::hideProgress();
            const bool expired = status == 0;
            qm::messageBox(expired ? StatusTabText::kSessionExpired : GatewayText::kGatewayUnreachable,
                qm::MB_OK | qm::MB_ICONSTOP);
            if (expired)
                emit loginRequested();
            break;
        }
        if (response.nErrorCode != 0) {
            ++refused;
            lastCode = response.nErrorCode;
            continue;
        }
        if (record->Status != response.sStatus) {
            m_account.status.setStatus(*record, response.sStatus);
            changed = true;
        }
    }
    qm::hideProgress();
    if (refused > 0)
        qm::messageBox(StatusTabText::kSomeStatusRefused.arg(refused).arg(lastCode), qm::MB_OK | qm::MB_ICONSTOP);
    // What was learnt before a failure is kept all the same.
    if (changed)
        qm::showNotices(m_account.status.saveStatus().notices);
    refillList();
    selectReceipt(selected);
}

void CStatusDlg::exportList()
{
    QList<const StatusRecord*> rows;
    for (const QString& receipt : listedReceipts()) {
        if (const StatusRecord* record = m_account.status.find(receipt))
            rows << record;
    }
    const std::optional<QString> path = qm::chooseSaveFile({ this, StatusTabText::kExportTitle,
        StatusTabText::kExportName.arg(selectedType()), StatusTabText::kExportFilter });
    if (!path)
        return;
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(qm::statusCsv(rows).toUtf8()) < 0 || !file.commit())
        qm::messageBox(StatusTabText::kExportFailed.arg(*path, file.errorString()), qm::MB_OK | qm::MB_ICONSTOP);
}

void CStatusDlg::showRecordStatus(const QString& receipt)
{
    const StatusRecord* record = m_account.status.find(receipt);
    if (!record)
        return;
    // Under a search the row may now be found, or no longer.
    if (!m_searchBox->text().trimmed().isEmpty()) {
        const QString selected = currentReceipt();
        refillList();
        selectReceipt(selected);
        return;
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        if (CSkinListCtrl::itemData(row).toString() == receipt)
            row->setText(CStatusListCtrl::StatusColumn, record->Status);
    }
}

void CStatusDlg::setFollowPaused(bool paused)
{
    m_followNote->setVisible(paused);
}
