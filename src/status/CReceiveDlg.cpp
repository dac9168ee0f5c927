#include "status/CReceiveDlg.h"

#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/Site.h"
#include "gateway/GatewaySession.h"
#include "status/AccountTabParts.h"
#include "status/AccountText.h"
#include "status/ReceiveNumbers.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The banner is drawn 2 pixels larger on every side than its design place.
constexpr int kBannerGrowth = 2;
// The colour the banner fades into, continued when the tab grows wider.
const QColor kBannerEnd(214, 239, 255);

} // namespace

CReceiveDlg::CReceiveDlg(const qm::AccountContext& account, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CReceiveDlg"));
    const qm::ReceivingNumbers numbers = qm::receivingNumbers();
    m_number[Australia] = numbers.australia;
    m_number[Malaysia] = numbers.malaysia;
    m_number[China] = numbers.china;
    const QString userName = account.session.userName;
    for (QString& name : m_userName)
        name = userName;
    createControls();
    writeControls();
    if (userName.contains(QLatin1Char('@')))
        showParentAccountLayout();
    anchorControls();
}

void CReceiveDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(qm::account::kTabWidth, qm::account::kTabHeight));

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_banner->setAccessibleName(QCoreApplication::translate("CReceiveDlg", "Receive messages"));
    m_banner->setPixmap(QPixmap(QStringLiteral(":/status/receive-banner.png")));
    m_banner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_banner->setAutoFillBackground(true);
    QPalette bannerPalette = m_banner->palette();
    bannerPalette.setColor(QPalette::Window, kBannerEnd);
    m_banner->setPalette(bannerPalette);
    m_banner->setGeometry(du.rect(0, 0, qm::account::kTabWidth, 34)
                              .adjusted(-kBannerGrowth, -kBannerGrowth, kBannerGrowth, kBannerGrowth));

    m_intro = qm::account::makeLabel(AccountText::kReceiveIntro, this);
    m_intro->setObjectName(QStringLiteral("introText"));
    m_intro->setWordWrap(true);
    m_intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_intro->setGeometry(du.rect(7, 40, 516, 18));

    m_numberGroup = new QGroupBox(AccountText::kAllocatedNumberGroup, this);
    m_numberGroup->setObjectName(QStringLiteral("numberGroup"));
    m_numberGroup->setAccessibleName(AccountText::kAllocatedNumberGroup);
    m_numberGroup->setGeometry(du.rect(7, 62, 516, 52));
    createRow(Australia, QCoreApplication::translate("CReceiveDlg", "Australian Number:"), 76);
    createRow(Malaysia, QCoreApplication::translate("CReceiveDlg", "Malaysian Number:"), 94);
    createRow(China, QCoreApplication::translate("CReceiveDlg", "China Number:"), 112);
    for (QWidget* control : { static_cast<QWidget*>(m_rows[China].label), static_cast<QWidget*>(m_rows[China].number),
             static_cast<QWidget*>(m_rows[China].at), static_cast<QWidget*>(m_rows[China].user) })
        control->hide();

    m_freeNote = qm::account::makeLabel(AccountText::kReceiveFree, this);
    m_freeNote->setObjectName(QStringLiteral("freeNote"));
    m_freeNote->setWordWrap(true);
    m_freeNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_freeNote->setGeometry(du.rect(7, 120, 516, 18));

    const QUrl page = qm::siteUrl(QStringLiteral("http"), AccountText::kReceivePage);
    m_link = new CFlatButton(qm::linkCaption(page), this);
    m_link->setKind(CFlatButton::kLinkKind);
    m_link->setObjectName(QStringLiteral("receiveLink"));
    m_link->setAccessibleName(page.toString());
    m_link->setAutoDefault(false);
    m_link->move(du.point(7, 140));
    m_link->resize(m_link->sizeHint());

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(du.rect(7, 176, 440, 2));

    m_commercialNote = qm::account::makeLabel(AccountText::kCommercialNote, this);
    m_commercialNote->setObjectName(QStringLiteral("commercialNote"));
    m_commercialNote->setWordWrap(true);
    m_commercialNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_commercialNote->setGeometry(du.rect(7, 182, 440, 18));

    m_logoButton = qm::account::makeLogoButton(this);
    connect(m_logoButton, &QPushButton::clicked, this, &CReceiveDlg::aboutRequested);
}

void CReceiveDlg::createRow(Region region, const QString& caption, int top)
{
    static const char* const kNames[RegionCount] = { "australia", "malaysia", "china" };
    const QString name = QString::fromLatin1(kNames[region]);
    const qm::DialogUnits du(font());
    Row& row = m_rows[region];
    row.label = qm::account::makeLabel(caption, this);
    row.label->setObjectName(name + QStringLiteral("Label"));
    row.label->setGeometry(du.rect(15, top + 2, 70, 8));
    row.number = new QLineEdit(this);
    row.number->setObjectName(name + QStringLiteral("Number"));
    row.number->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
    row.number->setReadOnly(true);
    row.number->setGeometry(du.rect(88, top, 90, 12));
    row.label->setBuddy(row.number);
    row.at = qm::account::makeLabel(QStringLiteral("@"), this);
    row.at->setObjectName(name + QStringLiteral("At"));
    row.at->setAlignment(Qt::AlignCenter);
    row.at->setGeometry(du.rect(180, top + 2, 10, 8));
    row.user = new QLineEdit(this);
    row.user->setObjectName(name + QStringLiteral("User"));
    row.user->setAccessibleName(QCoreApplication::translate("CReceiveDlg", "User Name"));
    row.user->setReadOnly(true);
    row.user->setGeometry(du.rect(192, top, 120, 12));
}

void CReceiveDlg::writeControls()
{
    for (int region = 0; region < RegionCount; ++region) {
        // Fills the hidden China row too, so no region needs a special case.
        m_rows[region].number->setText(m_number[region]);
        // The box shows capitals; the name itself stays as the user typed it.
        m_rows[region].user->setText(m_userName[region].toUpper());
    }
}

void CReceiveDlg::showParentAccountLayout()
{
    m_numberGroup->hide();
    for (const Row& row : m_rows) {
        row.label->hide();
        row.number->hide();
        row.at->hide();
        row.user->hide();
    }
    m_freeNote->hide();
    m_link->hide();
    m_separator->hide();
    m_commercialNote->hide();
    // Qt's labels break lines at "\n"; the text keeps its "\r\n" elsewhere.
    m_intro->setText(QString(AccountText::kReceiveParentAccount).remove(QLatin1Char('\r')));
    m_intro->setAccessibleName(m_intro->text());
    // The width stays and the height grows from 18 to 26 units. From a top of 40 the text now
    // reaches 66, past the number group's top at 62, which is free because the group is hidden.
    m_intro->resize(m_intro->width(), qm::DialogUnits(font()).y(26));
}

void CReceiveDlg::anchorControls()
{
    // Needs the design size set in createControls: the width and height recorded here are the base
    // for later resizes.
    m_layout.attach(this);
    m_layout.addCornerAnchors(m_logoButton);
    m_layout.addAnchor(m_banner, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CReceiveDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize before anchorControls has run has no recorded distances to work from, so it stops
    // at the base class.
    if (m_anchored)
        m_layout.resize(width(), height());
}
