#pragma once

#include "base/UiText.h"
#include "controls/AnchorLayout.h"
#include "messaging/MessagingContext.h"

#include <QDialog>
#include <QList>

class CFlatButton;
class CStatusDlg;
class QLabel;
class QLineEdit;
class QShortcut;
class QTabWidget;
namespace qm {
class DeliveryFollower;
class DesktopNotifier;
class SendingTab;

// A widget that says when it was resized.
class ResizeWatcher : public QWidget
{
    Q_OBJECT
signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        emit resized();
    }
};
} // namespace qm

// The main window: user name, balance, and the nine tab pages. Start-up runs
// it modally; closing it ends the program. The pages ask for what lies
// outside them (another tab, the login, the import, the About dialog) with
// signals that the main window connects here.
class CBrevantDlg : public QDialog
{
    Q_OBJECT
public:
    static inline constexpr qm::UiText kTitle { "CBrevantDlg",
        QT_TRANSLATE_NOOP("CBrevantDlg", "Quillmoor(TM) : Messaging Client") };
    static inline constexpr qm::UiText kAboutItem { "CBrevantDlg",
        QT_TRANSLATE_NOOP("CBrevantDlg", "&About Quillmoor Client...") };
    static constexpr double kLowBalance = 2.0;
    static inline constexpr qm::UiText kUnsentQuestion { "CBrevantDlg",
        QT_TRANSLATE_NOOP("CBrevantDlg", "The message on the %1 tab has not been sent.\r\n\r\nExit and lose it?") };

    // Values run from 0 for SmsPage to 8 for SettingsPage. page() finds the matching widget for
    // one of them only if the pages join m_pages in this same order.
    enum Page { SmsPage, WapPage, MmsPage, FaxPage, ReceivePage, ContactsPage, HistoryPage, StatusPage, SettingsPage };

    explicit CBrevantDlg(const qm::MessagingContext& context, QWidget* parent = nullptr);
    ~CBrevantDlg() override;

    void showContactsTab();
    void showStatusTab(const QString& messageType);
    void selectPage(int index);

    int currentPage() const { return m_current; }
    // value() gives a null pointer for an index outside the list, such as -1, or 9 with nine
    // pages, so check the result before using it.
    QWidget* page(int index) const { return m_pages.value(index); }
    int pageCount() const { return int(m_pages.size()); }
    QString balanceText() const { return m_balance; }

    static QString zeroBalanceText();
    static QString lowBalanceText();

    // "&Exit": after the question about an unsent message, the end of the run.
    void onExit();
    // The sending tab that holds the keyboard focus, or null.
    qm::SendingTab* sendingTabWithFocus() const;

    // From now on the delivery of what was sent is followed in the
    // background, its news noted through notifier (which must outlive the
    // window). The tests that never call it see no background call.
    void followDelivery(qm::DesktopNotifier& notifier);
    // The end of a long import is noted through notifier (which must outlive
    // the window).
    void noteLongImports(qm::DesktopNotifier& notifier) { m_importNotes = &notifier; }
    qm::DeliveryFollower* deliveryFollower() const { return m_follower; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void addPages();
    void addPage(QWidget* page, const QString& caption);
    // Connects the requests every page can make.
    template<typename Tab> Tab* addAboutPage(Tab* page, const QString& caption);
    void connectSendingTab(qm::SendingTab* tab);
    // The part of opening that needs the gateway; false when the balance
    // could not be had.
    bool readBalance();
    void anchorControls();
    // A window larger than the screen starts as large as the screen allows.
    void fitScreen();
    static constexpr int kFrameAllowance = 32;
    static constexpr QSize kSmallestWindow { 320, 200 };
    void showNews();
    void showAbout(QWidget* parent);
    // After an expired session: the login dialog again.
    void logInAgain();
    // False when a sending tab holds a message and the user keeps it.
    bool mayLeave();

    qm::MessagingContext m_context;
    qm::DeliveryFollower* m_follower = nullptr;
    qm::DesktopNotifier* m_importNotes = nullptr;
    QString m_userName;
    QString m_balance;
    QList<QWidget*> m_pages;
    QList<qm::SendingTab*> m_sendingTabs;
    int m_current = -1;
    AnchorLayout m_layout;

    qm::ResizeWatcher* m_canvas = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_balanceEdit = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_bottom = nullptr;
    CFlatButton* m_exitButton = nullptr;
    // Alt+E, for Exit wherever Send does not take it.
    QShortcut* m_exitKey = nullptr;
    CStatusDlg* m_statusPage = nullptr;
};
