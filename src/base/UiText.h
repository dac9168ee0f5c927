#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

namespace qm {

// A text the user reads, kept as its English source and put into the
// user's language each time it is used: a constant made before the
// catalogue was loaded speaks the language all the same. lupdate finds
// the source through QT_TRANSLATE_NOOP beside it.
class UiText
{
public:
    constexpr UiText() = default;
    constexpr UiText(const char* context, const char* source) : m_context(context), m_source(source) { }

    QString text() const { return QCoreApplication::translate(m_context, m_source); }
    operator QString() const { return text(); }

    template<typename... Args> QString arg(Args&&... args) const { return text().arg(std::forward<Args>(args)...); }
    bool isEmpty() const { return !*m_source; }
    qsizetype size() const { return text().size(); }
    qsizetype length() const { return text().size(); }
    bool contains(const QString& part) const { return text().contains(part); }
    bool startsWith(const QString& part) const { return text().startsWith(part); }
    QString left(qsizetype n) const { return text().left(n); }
    QString trimmed() const { return text().trimmed(); }
    std::string toStdString() const { return text().toStdString(); }
    QByteArray toUtf8() const { return text().toUtf8(); }
    QByteArray toLocal8Bit() const { return text().toLocal8Bit(); }
    const char* source() const { return m_source; }

    friend bool operator==(const UiText& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const QString& a, const UiText& b) { return a == b.text(); }
    friend bool operator!=(const UiText& a, const QString& b) { return a.text() != b; }
    friend bool operator!=(const QString& a, const UiText& b) { return a != b.text(); }
    friend QString operator+(const UiText& a, const QString& b) { return a.text() + b; }
    friend QString operator+(const QString& a, const UiText& b) { return a + b.text(); }
    friend QString operator+(const UiText& a, const UiText& b) { return a.text() + b.text(); }
    friend QString operator+(const UiText& a, QChar b) { return a.text() + b; }

private:
    const char* m_context = "";
    const char* m_source = "";
};

} // namespace qm
