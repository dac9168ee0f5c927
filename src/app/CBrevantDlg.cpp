#include "app/CBrevantDlg.h"

#include "addressbook/CAddressBookDlg.h"
#include "app/CAboutDlg.h"
#include "app/CBrevantApp.h"
#include "app/CLoginDlg.h"
#include "app/CNewsDlg.h"
#include "app/DesktopWait.h"
#include "base/MessageBox.h"
#include "base/Notice.h"
#include "base/Progress.h"
#include "controls/CFlatButton.h"
#include "controls/Colours.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"
#include "gateway/GatewayCall.h"
#include "gateway/GatewayText.h"
#include "import/ImportIntoGroup.h"
#include "messaging/CBrevantFaxDlg.h"
#include "messaging/CBrevantMMSDlg.h"
#include "messaging/CBrevantSMSDlg.h"
#include "messaging/CBrevantWAPDlg.h"
#include "status/CAccountHistoryDlg.h"
#include "status/CReceiveDlg.h"
#include "status/CSettingsDlg.h"
#include "status/CStatusDlg.h"
#include "status/DeliveryFollower.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// How often the delivery follower looks at its schedule; with the quick
// timing of the environment, often enough for its seconds.
constexpr int kPollMs = 5000;
constexpr int kQuickPollMs = 250;
// Design size and places, in dialog units.
constexpr int kWidth = 566;
constexpr int kHeight = 338;
// The smallest window that keeps the top row clear of the logo and leaves
// the tab control some room; the pages scroll below their own design size.
constexpr int kMinimumWidth = 470;
constexpr int kMinimumHeight = 150;
} // namespace

CBrevantDlg::CBrevantDlg(const qm::MessagingContext& context, QWidget* parent)
    : QDialog(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("mainWindow"));
    buildControls();
    setWindowTitle(kTitle + QStringLiteral(" v") + CBrevantApp::kClientVersion);
    qm::setDialogIcons(this);
    addPages();
    connectControls();

    m_userName = m_context.account.session.userName;
    m_userEdit->setText(m_userName.toUpper());

    if (!readBalance())
        return;
    m_balanceEdit->setText(m_balance);
    m_tabs->setFocus();
    QTimer::singleShot(0, this, &CBrevantDlg::showNews);
    anchorControls();
    fitScreen();
}

CBrevantDlg::~CBrevantDlg()
{
    // The pages go before the window does, and the focus moves as they go.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void CBrevantDlg::fitScreen()
{
    const QScreen* shown = screen();
    if (!shown)
        return;
    // Room for the window manager's frame and title.
    const QSize room = shown->availableGeometry().size() - QSize(kFrameAllowance, 2 * kFrameAllowance);
    const QSize fitting = size().boundedTo(room).expandedTo(minimumSize());
    if (fitting == size())
        return;
    resize(fitting);
    // Its title bar on the screen too.
    move(shown->availableGeometry().topLeft());
}

void CBrevantDlg::buildControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(kWidth, kHeight));
    // The controls sit on a canvas that shrinks with the window down to the
    // smallest size that keeps them apart; a smaller window (a large scale
    // on a small screen) scrolls it.
    m_canvas = new qm::ResizeWatcher;
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setMinimumSize(du.size(kMinimumWidth, kMinimumHeight));
    m_canvas->resize(size());
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("canvasScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(m_canvas);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroller);
    setMinimumSize(kSmallestWindow);
    QWidget* canvas = m_canvas;

    auto* strip = new QLabel(canvas);
    strip->setObjectName(QStringLiteral("leftStrip"));
    strip->setGeometry(du.rect(0, 0, 12, kHeight));
    strip->setStyleSheet(qm::gradientSheet(Qt::Vertical, QColor(30, 100, 210), QColor(130, 205, 255), palette()));

    auto* userLabel = new QLabel(QCoreApplication::translate("CBrevantDlg", "User Name:"), canvas);
    userLabel->setGeometry(du.rect(20, 9, 44, 10));
    m_userEdit = new QLineEdit(canvas);
    m_userEdit->setObjectName(QStringLiteral("userName"));
    m_userEdit->setAccessibleName(QCoreApplication::translate("CBrevantDlg", "User Name"));
    m_userEdit->setReadOnly(true);
    m_userEdit->setGeometry(du.rect(64, 7, 110, 13));
    userLabel->setBuddy(m_userEdit);

    auto* balanceLabel = new QLabel(QCoreApplication::translate("CBrevantDlg", "Account Balance: "), canvas);
    balanceLabel->setGeometry(du.rect(184, 9, 62, 10));
    m_balanceEdit = new QLineEdit(canvas);
    m_balanceEdit->setObjectName(QStringLiteral("balance"));
    m_balanceEdit->setAccessibleName(QCoreApplication::translate("CBrevantDlg", "Account Balance"));
    m_balanceEdit->setReadOnly(true);
    m_balanceEdit->setGeometry(du.rect(246, 7, 56, 13));
    balanceLabel->setBuddy(m_balanceEdit);

    auto* note = new QLabel(QCoreApplication::translate("CBrevantDlg", "(in your account's base currency)"), canvas);
    note->setGeometry(du.rect(306, 9, 130, 10));

    m_logo = new QLabel(canvas);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAccessibleName(QCoreApplication::translate("CBrevantDlg", "Quillmoor logo"));
    m_logo->setPixmap(qm::applicationIcon().pixmap(32, 32));
    m_logo->setGeometry(QRect(du.point(kWidth - 30, 2), QSize(32, 32)));

    m_tabs = new QTabWidget(canvas);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setAccessibleName(QCoreApplication::translate("CBrevantDlg", "Pages"));
    m_tabs->setGeometry(du.rect(18, 26, kWidth - 24, 288));
    // The tab captions wear the dialog colour; a dark theme draws its own.
    if (qm::programColours())
        m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { background: #d6efff; padding: 4px 5px; }"
                                             "QTabBar::tab:selected { background: #ffffff; }"));

    m_bottom = new QLabel(canvas);
    m_bottom->setObjectName(QStringLiteral("bottomPicture"));
    m_bottom->setGeometry(du.rect(12, 318, kWidth - 80, 14));
    m_bottom->setStyleSheet(qm::gradientSheet(Qt::Horizontal, QColor(130, 205, 255), QColor(214, 239, 255), palette()));

    m_exitButton = new CFlatButton(QCoreApplication::translate("CBrevantDlg", "&Exit"), canvas);
    m_exitButton->setObjectName(QStringLiteral("exitButton"));
    m_exitButton->setStandardLook();
    m_exitButton->setAutoDefault(false);
    m_exitButton->setGeometry(du.rect(kWidth - 60, 318, 50, 14));
    // Its access key is the window's Alt+E below, which yields to Send.
    m_exitButton->setShortcut(QKeySequence());
    m_exitKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);

    QWidget::setTabOrder(m_userEdit, m_balanceEdit);
    QWidget::setTabOrder(m_balanceEdit, m_tabs);
    QWidget::setTabOrder(m_tabs, m_exitButton);
}

void CBrevantDlg::connectControls()
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &CBrevantDlg::selectPage);
    connect(m_exitButton, &QPushButton::clicked, this, &CBrevantDlg::onExit);
    connect(m_exitKey, &QShortcut::activated, m_exitButton, [this] { m_exitButton->animateClick(); });
    // Within a sending tab Alt+E is that tab's Send: two live shortcuts on one
    // key would only move the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] { m_exitKey->setEnabled(!sendingTabWithFocus()); });
    // Window managers here have no system menu to extend: the About item is
    // on the window's context menu and on F1.
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about, &QShortcut::activated, this, [this] { showAbout(this); });
}

template<typename Tab> Tab* CBrevantDlg::addAboutPage(Tab* page, const QString& caption)
{
    connect(page, &Tab::aboutRequested, this, [this, page] { showAbout(page); });
    addPage(page, caption);
    return page;
}

void CBrevantDlg::connectSendingTab(qm::SendingTab* tab)
{
    m_sendingTabs.append(tab);
    connect(tab, &qm::SendingTab::statusTabRequested, this, &CBrevantDlg::showStatusTab);
    connect(tab, &qm::SendingTab::contactsTabRequested, this, &CBrevantDlg::showContactsTab);
    connect(tab, &qm::SendingTab::loginRequested, this, &CBrevantDlg::logInAgain);
}

void CBrevantDlg::addPages()
{
    const qm::AccountContext& account = m_context.account;
    connectSendingTab(addAboutPage(new CBrevantSMSDlg(m_context), QStringLiteral("SMS")));
    connectSendingTab(addAboutPage(new CBrevantWAPDlg(m_context), QStringLiteral("WAP")));
    connectSendingTab(addAboutPage(new CBrevantMMSDlg(m_context), QStringLiteral("MMS")));
    connectSendingTab(addAboutPage(new CBrevantFaxDlg(m_context), QStringLiteral("Fax")));
    addAboutPage(new CReceiveDlg(account), QCoreApplication::translate("CBrevantDlg", "Receive Messages"));
    CAddressBookDlg* contacts = addAboutPage(
        new CAddressBookDlg(m_context.addressBook), QCoreApplication::translate("CBrevantDlg", "Contacts"));
    connect(contacts, &CAddressBookDlg::importRequested, this,
        [this, contacts] { qm::importIntoGroup(*contacts, m_context.addressBook, m_importNotes); });
    connect(contacts, &CAddressBookDlg::undoImportRequested, this,
        [this, contacts] { qm::undoLastImport(*contacts, m_context.addressBook); });
    addAboutPage(new CAccountHistoryDlg(account), QCoreApplication::translate("CBrevantDlg", "Account History"));
    m_statusPage = addAboutPage(new CStatusDlg(account), QCoreApplication::translate("CBrevantDlg", "Status"));
    connect(m_statusPage, &CStatusDlg::loginRequested, this, &CBrevantDlg::logInAgain);
    addAboutPage(new CSettingsDlg(account), QCoreApplication::translate("CBrevantDlg", "Settings"));
}

void CBrevantDlg::addPage(QWidget* page, const QString& caption)
{
    if (!page)
        return;
    m_pages.append(page);
    // A page shrinks with the window down to its design size; below that
    // it scrolls, so that no control is cut off or overlaps another.
    page->setMinimumSize(page->size());
    auto* scroller = new QScrollArea;
    scroller->setObjectName(page->objectName() + QStringLiteral("Scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(page);
    m_tabs->blockSignals(true);
    m_tabs->addTab(scroller, caption);
    m_tabs->blockSignals(false);
    if (m_pages.size() == 1) {
        m_current = 0;
        m_tabs->setCurrentIndex(0);
    }
}

void CBrevantDlg::selectPage(int index)
{
    // The last test also ends the round trip with the tab widget. From page 0, selectPage(5) sets
    // m_current to 5, setCurrentIndex signals back with 5, and that second call returns here. An
    // index of -1, sent when no tab is left, is ignored.
    if (index < 0 || index >= m_pages.size() || index == m_current)
        return;
    m_current = index;
    m_tabs->setCurrentIndex(index);
}

void CBrevantDlg::showContactsTab()
{
    selectPage(ContactsPage);
}

void CBrevantDlg::showStatusTab(const QString& messageType)
{
    // The type is passed on before the page comes to the front, even when Status is already the
    // current page and selectPage does nothing.
    m_statusPage->selectType(messageType);
    selectPage(StatusPage);
}

QString CBrevantDlg::zeroBalanceText()
{
    return QCoreApplication::translate("CBrevantDlg", "Your account balance is zero.\r\nPlease go to ")
        + qm::siteUrl(QStringLiteral("http")).toString()
        + QCoreApplication::translate("CBrevantDlg",
            ", sign-in and add credit to your account.\r\n\r\nIf you wish to trial our services then this "
            "may only be done via the website portal. In the web portal click the 'Free Trial' button. "
            "The Quillmoor Client software requires credit to send messages.");
}

QString CBrevantDlg::lowBalanceText()
{
    return QCoreApplication::translate("CBrevantDlg", "Your account balance is less than $2.00.\r\nPlease go to ")
        + qm::siteHost() + QCoreApplication::translate("CBrevantDlg", " and top up your account balance.");
}

bool CBrevantDlg::readBalance()
{
    const GatewaySession& session = m_context.account.session;
    BalanceResponse response;
    const int status = qm::callGateway(session, [&response](GatewayClient& client, const GatewaySession& copy) {
        return client.getAccountBalance(copy.sessionId, response);
    });
    if (status != 0) {
        qm::hideProgress();
        qm::messageBox(GatewayText::kGatewayUnreachable, qm::MB_ICONSTOP);
        return false;
    }
    if (response.dValue <= 0.0) {
        qm::hideProgress();
        m_context.zeroBalance = true;
        qm::messageBox(zeroBalanceText(), qm::MB_ICONINFORMATION);
    } else if (response.dValue < kLowBalance) {
        qm::hideProgress();
        qm::messageBox(lowBalanceText(), qm::MB_ICONINFORMATION);
    }
    m_balance = QString::asprintf("%.2f", response.dValue);
    return true;
}

void CBrevantDlg::anchorControls()
{
    m_layout.attach(m_canvas);
    m_layout.addCornerAnchors(m_exitButton);
    m_layout.addAnchor(m_logo, AnchorLayout::kLeft, AnchorLayout::kRight);
    m_layout.addAnchor(m_logo, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_tabs, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_tabs, AnchorLayout::kBottom, AnchorLayout::kBottom);
    m_layout.addAnchor(m_bottom, AnchorLayout::kTop, AnchorLayout::kBottom);
    m_layout.addAnchor(m_bottom, AnchorLayout::kBottom, AnchorLayout::kBottom);
    // The controls stand where the design puts them on a canvas of the
    // design size; the canvas itself may be smaller already.
    const qm::DialogUnits du(font());
    const QSize design = du.size(kWidth, kHeight);
    m_layout.recordDistances(design.width(), design.height());
    m_layout.resize(m_canvas->width(), m_canvas->height());
    connect(m_canvas, &qm::ResizeWatcher::resized, this,
        [this] { m_layout.resize(m_canvas->width(), m_canvas->height()); });
}

void CBrevantDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* about = menu.addAction(kAboutItem);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    if (menu.exec(event->globalPos()) == about)
        showAbout(this);
}

void CBrevantDlg::showNews()
{
    NewsResponse response;
    response.nErrorCode = -1;
    const int status = qm::callGateway(m_context.account.session,
        [&response](GatewayClient& client, const GatewaySession&) { return client.getNews(response); });
    if (status == 0 && response.nErrorCode == 0) {
        qm::hideProgress();
        CNewsDlg news(this);
        news.setNewsText(response.sNews);
        news.exec();
    }
    qm::hideProgress();
}

qm::SendingTab* CBrevantDlg::sendingTabWithFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    for (qm::SendingTab* tab : m_sendingTabs) {
        if (focus && (focus == tab || tab->isAncestorOf(focus)))
            return tab;
    }
    return nullptr;
}

bool CBrevantDlg::mayLeave()
{
    for (qm::SendingTab* tab : std::as_const(m_sendingTabs)) {
        if (!tab->hasUnsentMessage())
            continue;
        const QString caption = m_tabs->tabText(int(m_pages.indexOf(tab)));
        if (qm::messageBox(kUnsentQuestion.arg(caption), qm::MB_YESNO | qm::MB_ICONQUESTION) != qm::IDYES)
            return false;
        break;
    }
    return true;
}

void CBrevantDlg::onExit()
{
    if (mayLeave())
        accept();
}

void CBrevantDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog: the main window ends only on purpose.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CBrevantDlg::closeEvent(QCloseEvent* event)
{
    // The close box and the window manager ask like Exit; a close the
    // program makes itself (a logout) does not.
    if (event->spontaneous() && !mayLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CBrevantDlg::showAbout(QWidget* parent)
{
    CAboutDlg about(parent);
    about.exec();
}

void CBrevantDlg::followDelivery(qm::DesktopNotifier& notifier)
{
    if (m_follower)
        return;
    m_follower = new qm::DeliveryFollower(m_context.account.session, m_context.account.status, notifier, this,
        qm::DeliveryFollower::timingFromEnvironment());
    // The user's calls first: one under way, or a wait for one, holds the follower back.
    m_follower->setGatewayBusy([] {
        const auto* waits = dynamic_cast<const qm::DesktopWaitIndicator*>(qm::waitIndicator());
        return GatewayClient::liveClients() > 0 || (waits && waits->depth() > 0);
    });
    connect(m_follower, &qm::DeliveryFollower::statusChanged, m_statusPage, &CStatusDlg::showRecordStatus);
    connect(m_follower, &qm::DeliveryFollower::pausedChanged, m_statusPage, &CStatusDlg::setFollowPaused);
    connect(m_follower, &qm::DeliveryFollower::historyNotices, this,
        [](const qm::Notices& notices) { qm::showNotices(notices); });
    m_follower->start(qEnvironmentVariableIsSet("QUILLMOOR_FOLLOW_SECONDS") ? kQuickPollMs : kPollMs);
}

void CBrevantDlg::logInAgain()
{
    CLoginDlg login(m_context.account.session, m_context.account.settings);
    login.exec();
}
