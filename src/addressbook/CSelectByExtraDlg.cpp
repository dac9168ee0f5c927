/*
 * Offers one list of values for each Extra attribute and turns the chosen values into a list of
 * contacts. The lists are filled once from the address book when the dialog is built. On Select,
 * accept() gathers the choice for each attribute, refuses an empty one and stores the matches in
 * m_result, where the caller fetches them after exec() returns.
 */
#include "addressbook/CSelectByExtraDlg.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactPicking.h"
#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUtil.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CSelectByExtraDlg::CSelectByExtraDlg(const qm::AddressBookContext& book, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_book(book)
{
    setObjectName(QStringLiteral("selectByExtraDialog"));
    setWindowTitle(AddressBookUiText::kContactCaption);
    qm::setDialogIcons(this);
    createControls();
    connectControls();
    fillLists();
}

void CSelectByExtraDlg::createControls()
{
    auto* explanation = new QLabel(AddressBookUiText::kExtraExplanation, this);
    explanation->setWordWrap(true);

    auto* grid = new QGridLayout;
    for (int i = 0; i < ContactRecord::kExtraCount; ++i) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("extra%1List").arg(i + 1));
        list->setAccessibleName(QCoreApplication::translate("CSelectByExtraDlg", "Extra %1").arg(i + 1));
        // In this mode a plain click switches one value on or off, so several can be chosen
        // without holding Ctrl.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        auto* label = new QLabel(QCoreApplication::translate("CSelectByExtraDlg", "Extra &%1:").arg(i + 1), this);
        label->setBuddy(list);
        // Two attributes stand side by side, each with its label above its list, so each pair
        // takes two grid rows. For i = 2 this gives row 2 and column 0: the label goes to row 2
        // and the list to row 3.
        const int row = (i / 2) * 2;
        const int column = i % 2;
        grid->addWidget(label, row, column);
        grid->addWidget(list, row + 1, column);
        m_lists[size_t(i)] = list;
    }

    m_selectButton = new CFlatButton(QCoreApplication::translate("CSelectByExtraDlg", "&Select"), this);
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    m_selectButton->setStandardLook();
    m_selectButton->setDefault(true);
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CSelectByExtraDlg", "&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setStandardLook();
    // Keeps Enter on Select, even when Cancel has the focus.
    m_cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_selectButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 480);
}

void CSelectByExtraDlg::connectControls()
{
    connect(m_selectButton, &QPushButton::clicked, this, &CSelectByExtraDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CSelectByExtraDlg::fillLists()
{
    // extraValues() is given the attribute's number, counted from 1, while m_lists is indexed from
    // 0.
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
        m_lists[size_t(n - 1)]->addItems(extraValues(m_book.contacts, n));
}

void CSelectByExtraDlg::accept()
{
    // One list of texts per attribute, at the attribute's index. Choosing A and B in the first
    // list and C in the second gives {A, B} at 0 and {C} at 1; an attribute without a choice keeps
    // an empty list.
    ExtraChoice chosen;
    for (int i = 0; i < ContactRecord::kExtraCount; ++i) {
        for (const QListWidgetItem* item : m_lists[size_t(i)]->selectedItems())
            chosen[size_t(i)].append(item->text());
    }
    if (!anyExtraChosen(chosen)) {
        qm::messageBox(AddressBookUiText::kNoExtraChosen, qm::MB_OK | qm::MB_ICONSTOP);
        // The dialog stays open with its lists as they are, and m_result is not touched.
        return;
    }
    // Stored before QDialog::accept() ends the dialog, so it is ready when exec() returns. After
    // Cancel the list is still empty.
    m_result = matchExtras(m_book.contacts, chosen);
    QDialog::accept();
}
