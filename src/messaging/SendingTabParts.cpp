#include "messaging/SendingTabParts.h"

#include "controls/CFlatButton.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace qm {

int CLimitedTextEdit::room() const
{
    const QTextCursor cursor = textCursor();
    // Selected characters count as free because new input replaces them: with a limit of 160, a
    // full box and 5 selected, the room is 5. The result is negative if the text already exceeds
    // the limit.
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
    insertPlainText(fitToRoom(source->text(), room()));
}

void CLimitedTextEdit::setMarks(const QList<SmsMark>& marks)
{
    m_marks = marks;
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(marks.size());
    for (const SmsMark& mark : marks) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(document());
        selection.cursor.setPosition(mark.position);
        selection.cursor.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
        // Told apart by the line as well as the colour.
        if (mark.kind == SmsMarkKind::NotInStandardSet) {
            selection.format.setBackground(QColor(0xff, 0xd4, 0xd4));
            selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            selection.format.setUnderlineColor(QColor(0xc0, 0x00, 0x00));
        } else {
            selection.format.setBackground(QColor(0xff, 0xf0, 0xc0));
            selection.format.setUnderlineStyle(QTextCharFormat::DotLine);
            selection.format.setUnderlineColor(QColor(0x9a, 0x5b, 0x00));
        }
        selections.append(selection);
    }
    setExtraSelections(selections);
}

QString CLimitedTextEdit::markTipAt(const QPoint& point) const
{
    const int near = cursorForPosition(point).position();
    for (const SmsMark& mark : m_marks) {
        if (mark.position + mark.length < near - 1 || mark.position > near)
            continue;
        QTextCursor start(document());
        start.setPosition(mark.position);
        QTextCursor end(document());
        end.setPosition(mark.position + mark.length);
        const QRect first = cursorRect(start);
        const QRect last = cursorRect(end);
        if (first.top() == last.top() && point.x() >= first.left() && point.x() <= last.left()
            && point.y() >= first.top() && point.y() <= first.bottom())
            return mark.tip;
    }
    return QString();
}

QString CLimitedTextEdit::rawText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

bool CLimitedTextEdit::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = markTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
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
    CFlatButton* send = button(tab, QCoreApplication::translate("SendingTabParts", "S&end >"), "sendButton", rect);
    send->setAccessibleName(QCoreApplication::translate("SendingTabParts", "Send"));
    send->setShortcut(QKeySequence());
    auto* sendKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), tab);
    sendKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(sendKey, &QShortcut::activated, send, [send] { send->animateClick(); });
    return send;
}

} // namespace tabparts

} // namespace qm
