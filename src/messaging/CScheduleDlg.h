#pragma once

#include "base/UiText.h"

#include <QDate>
#include <QDialog>
#include <QTime>

class CFlatButton;
class QCalendarWidget;
class QLineEdit;
class QTimeEdit;

// Picks the moment at which the gateway sends the next message; the caller
// reads the local text to show and the GMT text for the gateway after OK.
class CScheduleDlg : public QDialog
{
    Q_OBJECT
public:
    static inline constexpr qm::UiText kTitle { "CScheduleDlg",
        QT_TRANSLATE_NOOP("CScheduleDlg", "Quillmoor(TM) : Schedule Messages") };

    explicit CScheduleDlg(QWidget* parent = nullptr);

    QString localText() const { return m_localText; }
    QString gmtText() const { return m_gmtText; }

public slots:
    void accept() override;

private:
    void createControls();
    void connectControls();
    void onToday();
    void onDateTimeChanged();
    void showTexts();

    QString m_localText;
    QString m_gmtText;
    QDate m_date;
    QTime m_time;

    CFlatButton* m_todayButton = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QTimeEdit* m_timeEdit = nullptr;
    QLineEdit* m_localBox = nullptr;
    QLineEdit* m_gmtBox = nullptr;
    CFlatButton* m_okButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
};
