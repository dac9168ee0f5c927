#pragma once

#include "messaging/SmsCharacters.h"

#include <QList>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>

class CFlatButton;
class QLabel;
class QLineEdit;

namespace qm {

// A multi-line box with an input limit that typing and pasting cannot pass;
// text set by the program may, so that the counting sees it. A paste that
// does not fit is cut before a character, never inside one. It can mark
// characters (a look of their own and a tooltip) without touching the text.
class CLimitedTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CLimitedTextEdit(QWidget* parent, int limit) : QPlainTextEdit(parent), m_limit(limit) { }
    void setInputLimit(int limit) { m_limit = limit; }
    int inputLimit() const { return m_limit; }

    void setMarks(const QList<SmsMark>& marks);
    const QList<SmsMark>& marks() const { return m_marks; }
    // The tooltip of the marked character at point (viewport coordinates);
    // empty where there is none.
    QString markTipAt(const QPoint& point) const;
    // The text as the document holds it (no-break spaces included), with
    // "\n" between lines: its positions are the document's.
    QString rawText() const;

signals:
    // Ctrl+Return: the message is to go, not to get a line break.
    void sendKeyPressed();

protected:
    int room() const;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool viewportEvent(QEvent* event) override;

private:
    int m_limit;
    QList<SmsMark> m_marks;
};

// The pieces the sending tabs build alike.
namespace tabparts {

// A flat button with its caption (without "&") as accessible name.
CFlatButton* button(QWidget* parent, const QString& caption, const char* name, const QRect& rect);
QLabel* label(QWidget* parent, const QString& text, const QRect& rect);
QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& accessible, const QRect& rect);
// "S&end >": Alt+E while the focus is anywhere in the tab; the main window's
// "&Exit" keeps Alt+E everywhere else.
CFlatButton* sendButton(QWidget* tab, const QRect& rect);

} // namespace tabparts

} // namespace qm
