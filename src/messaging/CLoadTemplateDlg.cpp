#include "messaging/CLoadTemplateDlg.h"

#include "addressbook/FileNames.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "messaging/MessageTemplate.h"
#include "messaging/MessagingText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

CLoadTemplateDlg::CLoadTemplateDlg(const QString& folder, QWidget* parent) : QDialog(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("loadTemplateDialog"));
    setWindowTitle(kTitle);
    createControls();
    connectControls();
    qm::setDialogIcons(this);
    fillList();
}

void CLoadTemplateDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(200, 150));
    auto* heading = new QLabel(
        QCoreApplication::translate("CLoadTemplateDlg", "Select the Template you wish to Load or  Delete:"), this);
    heading->setGeometry(du.rect(7, 6, 186, 10));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("templateList"));
    m_list->setAccessibleName(QCoreApplication::translate("CLoadTemplateDlg", "Templates"));
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(du.rect(7, 18, 130, 124));
    heading->setBuddy(m_list);

    m_loadButton = new CFlatButton(QCoreApplication::translate("CLoadTemplateDlg", "&Load"), this);
    m_loadButton->setObjectName(QStringLiteral("loadButton"));
    m_loadButton->setAccessibleName(QCoreApplication::translate("CLoadTemplateDlg", "Load"));
    m_loadButton->setGeometry(du.rect(143, 18, 50, 14));
    m_loadButton->setDefault(true);
    m_deleteButton = new CFlatButton(QCoreApplication::translate("CLoadTemplateDlg", "&Delete"), this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setAccessibleName(QCoreApplication::translate("CLoadTemplateDlg", "Delete"));
    m_deleteButton->setGeometry(du.rect(143, 36, 50, 14));
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CLoadTemplateDlg", "&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAccessibleName(QCoreApplication::translate("CLoadTemplateDlg", "Cancel"));
    m_cancelButton->setGeometry(du.rect(143, 54, 50, 14));
    m_animation = qm::addAnimation(this, du.point(160, 116));
}

void CLoadTemplateDlg::connectControls()
{
    connect(m_loadButton, &QAbstractButton::clicked, this, &CLoadTemplateDlg::onLoad);
    // A double click selects its row first, so onLoad can read the selection and ignore the item
    // the signal carries.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CLoadTemplateDlg::onLoad);
    connect(m_deleteButton, &QAbstractButton::clicked, this, &CLoadTemplateDlg::onDelete);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
}

void CLoadTemplateDlg::fillList()
{
    qm::makeFolderPath(m_folder);
    m_list->clear();
    m_list->addItems(MessageTemplate::list(m_folder));
    // Selecting the first sorted row lets Load and Delete work at once; an empty folder leaves
    // nothing selected, and both then show a notice.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setFocus();
}

// Returns an empty string when nothing is selected.
QString CLoadTemplateDlg::selectedName() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void CLoadTemplateDlg::onLoad()
{
    if (m_list->selectedItems().isEmpty()) {
        qm::messageBox(MessagingText::kSelectTemplateToLoad, qm::MB_ICONEXCLAMATION);
        return;
    }
    const QString name = selectedName();
    if (qm::messageBox(MessagingText::kConfirmLoadTemplate.arg(name), qm::MB_YESNO | qm::MB_ICONQUESTION) != qm::IDYES)
        return;
    // Loading goes into a local object, so a broken file leaves m_contacts and m_message as they
    // were and the dialog open for another choice.
    MessageTemplate loaded;
    if (!loaded.load(m_folder, name)) {
        qm::messageBox(MessagingText::kTemplateBroken, qm::MB_ICONSTOP);
        return;
    }
    m_contacts = loaded.contacts;
    m_message = loaded.message;
    accept();
}

void CLoadTemplateDlg::onDelete()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        qm::messageBox(MessagingText::kSelectTemplateToDelete, qm::MB_ICONEXCLAMATION);
        return;
    }
    const QString name = selected.first()->text();
    if (qm::messageBox(MessagingText::kConfirmDeleteTemplate.arg(name), qm::MB_YESNO | qm::MB_ICONQUESTION)
        != qm::IDYES)
        return;
    removeFile(MessageTemplate::filePath(m_folder, name));
    // Deleting the item also takes its row out of the list widget. The pointer in selected dangles
    // afterwards, so this must stay its last use.
    delete selected.first();
}
