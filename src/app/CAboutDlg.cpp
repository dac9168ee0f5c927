#include "app/CAboutDlg.h"

#include "app/CBrevantApp.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/ControlResources.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QLabel>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(kTitle);
    createControls();
    connectControls();
    initDialog();
}

void CAboutDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(236, 108));
    qm::addLeftStrip(this);
    m_animation = qm::addAnimation(this, du.point(22, 7));

    qm::initControlResources();
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAccessibleName(QCoreApplication::translate("CAboutDlg", "Quillmoor logo"));
    QPixmap bitmap(QStringLiteral(":/controls/logo.png"));
    bitmap.setMask(bitmap.createMaskFromColor(QColor::fromRgb(CFlatButton::kDefaultTransparent)));
    logo->setPixmap(bitmap);
    logo->resize(bitmap.size());
    logo->move(width() - bitmap.width() - du.x(7), du.y(7));

    m_product = new QLabel(kProductText, this);
    m_product->setObjectName(QStringLiteral("productText"));
    m_product->setGeometry(du.rect(22, 40, 206, 10));

    auto* notice = new QLabel(QCoreApplication::translate("CAboutDlg",
                                  "Sends SMS, MMS, WAP and fax messages through the Quillmoor gateway.\n"
                                  "Copyright (C) Quillmoor. All rights reserved."),
        this);
    notice->setObjectName(QStringLiteral("noticeText"));
    notice->setWordWrap(true);
    notice->setGeometry(du.rect(22, 52, 206, 26));

    m_link = new CFlatButton(qm::linkCaption(qm::siteUrl(QStringLiteral("http"))), this);
    m_link->setObjectName(QStringLiteral("siteLink"));
    m_link->setKind(CFlatButton::kLinkKind);
    m_link->move(du.point(20, 86));
    m_link->resize(m_link->sizeHint());

    m_okButton = new CFlatButton(QCoreApplication::translate("CAboutDlg", "OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(du.rect(179, 86, 50, 14));
    m_okButton->setDefault(true);
    m_okButton->setFocus();
}

void CAboutDlg::connectControls()
{
    connect(m_okButton, &QAbstractButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::initDialog()
{
    QString product = m_product->text();
    // "Version X.XX" becomes "Version 2.24"; kProductText must keep this exact placeholder or no
    // version appears.
    product.replace(QLatin1String("X.XX"), CBrevantApp::kClientVersion);
    m_product->setText(product);
}
