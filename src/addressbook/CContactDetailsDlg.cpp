/*
 * Shows one contact record in a dialog for adding or editing, and changes the caller's record only
 * when OK passes the checks. An empty name on entry means a new contact; that choice is made once
 * and decides whether the name can be typed and how it is checked. The values go from the record
 * into the controls, back into a temporary record on OK, through two checks and then into the
 * caller's record. Nothing is stored here: the caller does that after exec returns Accepted.
 */
#include "addressbook/CContactDetailsDlg.h"

#include "addressbook/AddressBookText.h"
#include "addressbook/ContactChecks.h"
#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The parent owns the edit. The limit holds for typed and pasted text and for text set by the
// program, so a longer value from a record is cut when it is put in.
QLineEdit* makeEdit(const QString& objectName, const QString& accessible, int limit, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessible);
    edit->setMaxLength(limit);
    return edit;
}

QLabel* makeNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

// Accepts Y and y alone. An empty flag, N or a whole word such as Yes counts as no, so its box
// starts unticked and OK then writes N.
bool isYes(const QString& flag)
{
    return flag.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The record is held by reference, so it must outlive the dialog. Its name is tested before any
// control exists, and later typing in the name field doesn't change the mode.
CContactDetailsDlg::CContactDetailsDlg(const qm::AddressBookContext& book, ContactRecord& record, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_book(book)
    , m_record(record)
    , m_addMode(record.Name.isEmpty())
{
    setObjectName(QStringLiteral("contactDetailsDialog"));
    setWindowTitle(AddressBookUiText::kContactCaption);
    qm::setDialogIcons(this);
    createControls();
    connectControls();
    copyToControls();
}

void CContactDetailsDlg::createControls()
{
    // Qt's default Tab order follows the order in which widgets are created. No order is set by
    // hand here, so the controls are created in the order in which they appear from top to bottom.
    m_nameEdit = makeEdit(QStringLiteral("nameEdit"), QCoreApplication::translate("CContactDetailsDlg", "Name"),
        ContactRecord::kNameWidth, this);
    m_emailEdit = makeEdit(QStringLiteral("emailEdit"), QCoreApplication::translate("CContactDetailsDlg", "Email"),
        ContactRecord::kEmailWidth, this);
    m_phoneEdit = makeEdit(QStringLiteral("phoneEdit"), QCoreApplication::translate("CContactDetailsDlg", "Phone"),
        ContactRecord::kPhoneWidth, this);
    m_faxEdit = makeEdit(QStringLiteral("faxEdit"), QStringLiteral("Fax"), ContactRecord::kFaxWidth, this);

    auto* grid = new QGridLayout;
    // The buddy makes the letter marked with & in the label move the focus to the edit, so the
    // edit has to be created before its label.
    const auto addLabel = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    grid->addWidget(addLabel(QCoreApplication::translate("CContactDetailsDlg", "&Name:"), m_nameEdit), 0, 0);
    // Name and email span the three columns to the right of their labels, because phone and fax
    // share the third row with two labels and two edits.
    grid->addWidget(m_nameEdit, 0, 1, 1, 3);
    grid->addWidget(addLabel(QCoreApplication::translate("CContactDetailsDlg", "E&mail:"), m_emailEdit), 1, 0);
    grid->addWidget(m_emailEdit, 1, 1, 1, 3);
    grid->addWidget(addLabel(QCoreApplication::translate("CContactDetailsDlg", "&Phone:"), m_phoneEdit), 2, 0);
    grid->addWidget(m_phoneEdit, 2, 1);
    grid->addWidget(addLabel(QCoreApplication::translate("CContactDetailsDlg", "&Fax:"), m_faxEdit), 2, 2);
    grid->addWidget(m_faxEdit, 2, 3);

    const QUrl numbersUrl = qm::siteUrl(QStringLiteral("http"), QStringLiteral("/phonenumbers.php"));
    m_numbersLink = new CFlatButton(qm::linkCaption(numbersUrl), this);
    m_numbersLink->setKind(CFlatButton::kLinkKind);
    m_numbersLink->setObjectName(QStringLiteral("phoneNumbersLink"));
    m_numbersLink->setAccessibleName(numbersUrl.toString());
    // Push buttons in a dialog can become its default button when they get the focus; switched off
    // here, so that the link doesn't take that part from OK.
    m_numbersLink->setAutoDefault(false);

    m_smsBox = new QCheckBox(QCoreApplication::translate("CContactDetailsDlg", "Supports &SMS"), this);
    m_smsBox->setObjectName(QStringLiteral("smsCheck"));
    m_smsBox->setAccessibleName(QCoreApplication::translate("CContactDetailsDlg", "Supports SMS"));
    m_mediaBox
        = new QCheckBox(QCoreApplication::translate("CContactDetailsDlg", "Supports Me&dia (WAP and/or MMS)"), this);
    m_mediaBox->setObjectName(QStringLiteral("mediaCheck"));
    m_mediaBox->setAccessibleName(QCoreApplication::translate("CContactDetailsDlg", "Supports Media (WAP and/or MMS)"));

    auto* extras = new QGridLayout;
    // Three label and edit pairs go in each row. Index 4, the fifth extra, lands in row 1 with its
    // label in column 2 and its edit in column 3. Names and captions count from 1, so it is
    // extra5Edit.
    for (int i = 0; i < ContactRecord::kExtraCount; ++i) {
        m_extraEdits[size_t(i)] = makeEdit(QStringLiteral("extra%1Edit").arg(i + 1),
            QCoreApplication::translate("CContactDetailsDlg", "Extra %1").arg(i + 1), ContactRecord::kExtraWidth, this);
        extras->addWidget(addLabel(QCoreApplication::translate("CContactDetailsDlg", "Extra &%1:").arg(i + 1),
                              m_extraEdits[size_t(i)]),
            i / 3, (i % 3) * 2);
        extras->addWidget(m_extraEdits[size_t(i)], i / 3, (i % 3) * 2 + 1);
    }

    m_okButton = new CFlatButton(QCoreApplication::translate("CContactDetailsDlg", "&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setStandardLook();
    // Enter in a field presses this button and so runs the same checks as a click.
    m_okButton->setDefault(true);
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CContactDetailsDlg", "&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setStandardLook();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    // Takes over the grids and the button row, which were created without a parent; the order of
    // the calls is the order from top to bottom.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(makeNote(AddressBookUiText::kNumberFormatNote.arg(AddressBookUiText::kExampleFax), this));
    layout->addWidget(m_numbersLink, 0, Qt::AlignLeft);
    layout->addWidget(m_smsBox);
    layout->addWidget(m_mediaBox);
    layout->addWidget(makeNote(AddressBookUiText::kFlagsNote, this));
    layout->addLayout(extras);
    layout->addWidget(makeNote(AddressBookUiText::kExtrasNote, this));
    layout->addLayout(buttons);
    // In pixels, unlike the tab's sizes in dialog units.
    setMinimumWidth(520);
}

void CContactDetailsDlg::connectControls()
{
    // Leads to this class's own accept, which can refuse to close. Cancel goes straight to
    // QDialog's reject and leaves the record untouched.
    connect(m_okButton, &QPushButton::clicked, this, &CContactDetailsDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CContactDetailsDlg::copyToControls()
{
    m_nameEdit->setText(m_record.Name);
    // An existing contact can't be renamed here. The focus at the end of this method therefore
    // starts on the email field when editing and on the name when adding.
    m_nameEdit->setReadOnly(!m_addMode);
    m_emailEdit->setText(m_record.Email);
    m_phoneEdit->setText(m_record.Phone);
    m_faxEdit->setText(m_record.Fax);
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
        m_extraEdits[size_t(n - 1)]->setText(m_record.getExtra(n));
    m_smsBox->setChecked(isYes(m_record.SMS));
    m_mediaBox->setChecked(isYes(m_record.Media));
    (m_addMode ? m_nameEdit : m_emailEdit)->setFocus();
}

// Collects the input in a new record, so that it can be checked without touching the caller's.
// Text is trimmed first: a name of blanks reaches the checks as empty. Extras count from 1 in the
// record and from 0 in the array, so extra 1 comes from index 0.
ContactRecord CContactDetailsDlg::readControls() const
{
    ContactRecord entered;
    entered.Name = m_nameEdit->text().trimmed();
    entered.Email = m_emailEdit->text().trimmed();
    entered.Phone = m_phoneEdit->text().trimmed();
    entered.Fax = m_faxEdit->text().trimmed();
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
        entered.setExtra(n, m_extraEdits[size_t(n - 1)]->text().trimmed());
    entered.SMS = m_smsBox->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    entered.Media = m_mediaBox->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    return entered;
}

void CContactDetailsDlg::accept()
{
    // Checks and copy use this one snapshot, so what is stored is exactly what was checked.
    const ContactRecord entered = readControls();
    // The second check runs only if the first finds nothing, so the user sees one problem at a
    // time.
    QString problem = checkContact(entered, m_addMode, m_book.contacts);
    if (problem.isEmpty())
        problem = checkStorable(entered);
    if (!problem.isEmpty()) {
        qm::messageBox(problem, qm::MB_OK | qm::MB_ICONSTOP);
        // Returning without QDialog::accept keeps the dialog open with everything the user typed,
        // ready to be corrected.
        return;
    }
    // Must come before the base call that ends exec with Accepted, as the caller goes on to use
    // the record.
    m_record.copyFieldsFrom(entered);
    QDialog::accept();
}
