#include "messaging/SendingTabParts.h"

#include "controls/CFlatButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QTextCursor>

namespace qm {

int CLimitedTextEdit::room() const
{
    const QTextCursor cursor = textCursor();
    return m_limit - int(toPlainText().size()) + int(cursor.selectionEnd() - cursor.selectionStart());
}

void CLimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && event->modifiers() & Qt::ControlModifier) {
        emit sendKeyPressed();
        return;
    }
    const int typed = lineBreak ? 1 : int(event->text().size());
    const bool printable = lineBreak || (!event->text().isEmpty() && event->text().at(0).isPrint());
    if (printable && typed > room())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void CLimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    insertPlainText(source->text().left(qMax(0, room())));
}

namespace tabparts {

CFlatButton* button(QWidget* parent, const QString& caption, const char* name, const QRect& rect)
{
    auto* b = new CFlatButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    b->setGeometry(rect);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    return l;
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& accessible, const QRect& rect)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setReadOnly(true);
    box->setGeometry(rect);
    return box;
}

CFlatButton* sendButton(QWidget* tab, const QRect& rect)
{
    CFlatButton* send = button(tab, QStringLiteral("S&end >"), "sendButton", rect);
    send->setAccessibleName(QStringLiteral("Send"));
    send->setShortcut(QKeySequence());
    auto* sendKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), tab);
    sendKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(sendKey, &QShortcut::activated, send, [send] { send->animateClick(); });
    return send;
}

} // namespace tabparts

} // namespace qm
