/*
 * Builds a fixed-size window with a read-only text box and a single OK button. The constructor
 * makes the controls before it wires them, and setNewsText needs the finished box. The text is
 * held twice: as given in m_newsText, and with its line breaks converted in the box.
 */
#include "app/CNewsDlg.h"

#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"

#include <QCoreApplication>
#include <QTextEdit>

CNewsDlg::CNewsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("newsDialog"));
    setWindowTitle(kTitle);
    createControls();
    connectControls();
    qm::setDialogIcons(this);
}

void CNewsDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(270, 160));
    qm::addLeftStrip(this);
    m_animation = qm::addAnimation(this, du.point(22, 7));

    m_newsBox = new QTextEdit(this);
    m_newsBox->setObjectName(QStringLiteral("newsText"));
    m_newsBox->setAccessibleName(QCoreApplication::translate("CNewsDlg", "News"));
    m_newsBox->setReadOnly(true);
    m_newsBox->setAcceptRichText(false);
    // Must follow setReadOnly, which sets these flags itself; keyboard selection keeps the text
    // usable without a mouse.
    m_newsBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_newsBox->setLineWrapMode(QTextEdit::WidgetWidth);
    m_newsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_newsBox->setGeometry(du.rect(22, 30, 240, 106));

    m_okButton = new CFlatButton(QCoreApplication::translate("CNewsDlg", "&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(du.rect(212, 140, 50, 14));
    m_okButton->setDefault(true);
    m_okButton->setFocus();
}

void CNewsDlg::connectControls()
{
    connect(m_okButton, &QAbstractButton::clicked, this, &QDialog::accept);
}

void CNewsDlg::setNewsText(const QString& text)
{
    m_newsText = text;
    // Plain text in, so markup in the news shows as typed and is not interpreted.
    m_newsBox->setPlainText(qm::plainLineBreaks(m_newsText));
}

void CNewsDlg::showEvent(QShowEvent* event)
{
    // Opening shows the start of the news, with OK ready for Enter.
    m_newsBox->moveCursor(QTextCursor::Start);
    m_okButton->setFocus();
    QDialog::showEvent(event);
}
