#include "messaging/CSaveTemplateDlg.h"

#include "base/MessageBox.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "messaging/MessageTemplate.h"
#include "messaging/MessagingText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

CSaveTemplateDlg::CSaveTemplateDlg(
    const QString& folder, const QString& contacts, const QString& message, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_contacts(contacts), m_message(message)
{
    setObjectName(QStringLiteral("saveTemplateDialog"));
    setWindowTitle(kTitle);
    createControls();
    connectControls();
    qm::setDialogIcons(this);
}

void CSaveTemplateDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(220, 56));
    auto* nameLabel = new QLabel(QCoreApplication::translate("CSaveTemplateDlg", "Template &Name:"), this);
    nameLabel->setGeometry(du.rect(7, 9, 56, 10));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("templateName"));
    m_nameEdit->setAccessibleName(QCoreApplication::translate("CSaveTemplateDlg", "Template Name"));
    m_nameEdit->setGeometry(du.rect(64, 7, 110, 12));
    nameLabel->setBuddy(m_nameEdit);

    m_saveButton = new CFlatButton(QCoreApplication::translate("CSaveTemplateDlg", "&Save"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setAccessibleName(QCoreApplication::translate("CSaveTemplateDlg", "Save"));
    m_saveButton->setGeometry(du.rect(64, 32, 50, 14));
    m_saveButton->setDefault(true);
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CSaveTemplateDlg", "&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAccessibleName(QCoreApplication::translate("CSaveTemplateDlg", "Cancel"));
    m_cancelButton->setGeometry(du.rect(124, 32, 50, 14));
    m_animation = qm::addAnimation(this, du.point(182, 7));
    m_nameEdit->setFocus();
}

void CSaveTemplateDlg::connectControls()
{
    connect(m_saveButton, &QAbstractButton::clicked, this, &CSaveTemplateDlg::onSave);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
}

void CSaveTemplateDlg::onSave()
{
    m_name = m_nameEdit->text();
    MessageTemplate saved;
    saved.name = m_name;
    saved.contacts = m_contacts;
    saved.message = m_message;
    if (!saved.save(m_folder)) {
        qm::messageBox(MessagingText::kTemplateNotSaved, qm::MB_ICONSTOP);
        return;
    }
    qm::messageBox(MessagingText::kTemplateSaved, qm::MB_ICONINFORMATION);
    accept();
}
