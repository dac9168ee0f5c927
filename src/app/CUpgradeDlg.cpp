/*
 * Builds a notice with Download and Cancel buttons whose headline depends on the version passed
 * in. The constructor settles m_headline first, createControls then gives the label the mandatory
 * wording, and initDialog replaces that wording if there is a headline. Download opens a web page
 * and leaves the dialog up.
 */
#include "app/CUpgradeDlg.h"

#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QUrl>

CUpgradeDlg::CUpgradeDlg(const QString& version, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("upgradeDialog"));
    setWindowTitle(kTitle);
    // Version "5.1" gives "A new version 5.1 is now available!". An empty version leaves
    // m_headline empty, so headline() is empty although the label shows the mandatory text.
    if (!version.isEmpty())
        m_headline = kNewVersionHeadline.arg(version);
    createControls();
    connectControls();
    initDialog();
}

QUrl CUpgradeDlg::downloadUrl()
{
    return qm::siteUrl(QStringLiteral("http"), kDownloadPath);
}

void CUpgradeDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(250, 100));
    qm::addLeftStrip(this);
    m_animation = qm::addAnimation(this, du.point(22, 7));

    m_headlineLabel = new QLabel(kMandatoryHeadline, this);
    m_headlineLabel->setObjectName(QStringLiteral("headline"));
    // A changed copy of the label's own font, so family and size stay as they were.
    QFont bold = m_headlineLabel->font();
    bold.setBold(true);
    m_headlineLabel->setFont(bold);
    m_headlineLabel->setWordWrap(true);
    m_headlineLabel->setGeometry(du.rect(56, 8, 186, 20));

    auto* explanation = new QLabel(qm::plainLineBreaks(kExplanation), this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    explanation->setWordWrap(true);
    explanation->setMargin(du.x(2));
    explanation->setGeometry(du.rect(22, 34, 220, 40));

    m_downloadButton = new CFlatButton(QCoreApplication::translate("CUpgradeDlg", "&Download"), this);
    m_downloadButton->setObjectName(QStringLiteral("downloadButton"));
    m_downloadButton->setGeometry(du.rect(132, 80, 52, 14));
    m_downloadButton->setDefault(true);
    m_downloadButton->setFocus();

    m_cancelButton = new CFlatButton(QCoreApplication::translate("CUpgradeDlg", "&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(du.rect(190, 80, 52, 14));
}

void CUpgradeDlg::connectControls()
{
    connect(m_downloadButton, &QAbstractButton::clicked, this, &CUpgradeDlg::onDownload);
    // Nothing in this class calls accept(), so exec() ends as rejected even after a download.
    connect(m_cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
}

void CUpgradeDlg::initDialog()
{
    // An empty headline keeps the label's own, mandatory text.
    if (!m_headline.isEmpty())
        m_headlineLabel->setText(m_headline);
}

void CUpgradeDlg::onDownload()
{
    // The dialog stays open and a browser that does not start is not reported.
    qm::openUrl(downloadUrl());
}
