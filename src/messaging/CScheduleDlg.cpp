#include "messaging/CScheduleDlg.h"

#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "messaging/Schedule.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

CScheduleDlg::CScheduleDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("scheduleDialog"));
    setWindowTitle(kTitle);
    createControls();
    connectControls();
    qm::setDialogIcons(this);
    // Runs last because it writes to the controls. It also gives both texts a value before the
    // dialog is first shown, so OK works without any change by the user.
    onToday();
}

void CScheduleDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(250, 250));
    qm::addLeftStrip(this);

    auto* note = new QLabel(QCoreApplication::translate("CScheduleDlg",
                                "You can schedule your messages to be sent at the given date and time:"),
        this);
    note->setWordWrap(true);
    note->setGeometry(du.rect(22, 6, 220, 18));
    m_todayButton = new CFlatButton(QCoreApplication::translate("CScheduleDlg", "Today's Date/Time"), this);
    m_todayButton->setObjectName(QStringLiteral("todayButton"));
    m_todayButton->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Today's Date/Time"));
    m_todayButton->setGeometry(du.rect(22, 26, 80, 14));

    auto* dateLabel = new QLabel(QCoreApplication::translate("CScheduleDlg", "&Date:"), this);
    dateLabel->setGeometry(du.rect(22, 46, 30, 10));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Date"));
    m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    m_calendar->setGeometry(du.rect(60, 44, 180, 110));
    dateLabel->setBuddy(m_calendar);

    auto* timeLabel = new QLabel(QCoreApplication::translate("CScheduleDlg", "&Time:"), this);
    timeLabel->setGeometry(du.rect(22, 162, 30, 10));
    m_timeEdit = new QTimeEdit(this);
    m_timeEdit->setObjectName(QStringLiteral("timeEdit"));
    m_timeEdit->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Time"));
    m_timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_timeEdit->setGeometry(du.rect(60, 160, 70, 14));
    timeLabel->setBuddy(m_timeEdit);

    auto* sendOn = new QLabel(QCoreApplication::translate("CScheduleDlg", "Send message on:"), this);
    sendOn->setGeometry(du.rect(22, 182, 60, 10));
    m_localBox = new QLineEdit(this);
    m_localBox->setObjectName(QStringLiteral("localText"));
    m_localBox->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Send message on, local time"));
    m_localBox->setReadOnly(true);
    m_localBox->setGeometry(du.rect(84, 180, 100, 12));
    (new QLabel(QCoreApplication::translate("CScheduleDlg", "local time"), this))
        ->setGeometry(du.rect(188, 182, 50, 10));
    m_gmtBox = new QLineEdit(this);
    m_gmtBox->setObjectName(QStringLiteral("gmtText"));
    m_gmtBox->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Send message on, GMT"));
    m_gmtBox->setReadOnly(true);
    m_gmtBox->setGeometry(du.rect(84, 196, 100, 12));
    (new QLabel(QCoreApplication::translate("CScheduleDlg", "GMT"), this))->setGeometry(du.rect(188, 198, 50, 10));

    m_okButton = new CFlatButton(QCoreApplication::translate("CScheduleDlg", "&Select Date/Time"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Select Date/Time"));
    m_okButton->setGeometry(du.rect(100, 226, 74, 14));
    m_okButton->setDefault(true);
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CScheduleDlg", "&Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAccessibleName(QCoreApplication::translate("CScheduleDlg", "Cancel"));
    m_cancelButton->setGeometry(du.rect(180, 226, 60, 14));
}

void CScheduleDlg::connectControls()
{
    connect(m_todayButton, &QAbstractButton::clicked, this, &CScheduleDlg::onToday);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &CScheduleDlg::onDateTimeChanged);
    connect(m_timeEdit, &QTimeEdit::timeChanged, this, &CScheduleDlg::onDateTimeChanged);
    connect(m_okButton, &QAbstractButton::clicked, this, &CScheduleDlg::accept);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
}

void CScheduleDlg::onToday()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_date = now.date();
    m_time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    const qm::ScheduleTexts texts = qm::Schedule::textsFor(now);
    m_localText = texts.local;
    m_gmtText = texts.gmt;
    {
        const QSignalBlocker calendarBlock(m_calendar);
        const QSignalBlocker timeBlock(m_timeEdit);
        m_calendar->setSelectedDate(m_date);
        m_timeEdit->setTime(m_time);
    }
    showTexts();
}

void CScheduleDlg::onDateTimeChanged()
{
    m_date = m_calendar->selectedDate();
    m_time = m_timeEdit->time();
    const qm::ScheduleTexts texts = qm::Schedule::textsFor(m_date, m_time);
    m_localText = texts.local;
    m_gmtText = texts.gmt;
    showTexts();
}

void CScheduleDlg::showTexts()
{
    m_localBox->setText(m_localText);
    m_gmtBox->setText(m_gmtText);
}

// Hides the base version so that OK refreshes the texts first. Cancel skips this but leaves the
// last computed texts in the members, so a caller must check the dialog's result before using
// them.
void CScheduleDlg::accept()
{
    // The texts as the boxes show them.
    m_localText = m_localBox->text();
    m_gmtText = m_gmtBox->text();
    QDialog::accept();
}
