#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QXmlStreamReader;

class XmlAttribute
{
public:
    QString name;
    QString value;
};

// An element with its attributes in document order and its element children.
class XmlNode
{
public:
    XmlNode() = default;
    ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    const QString& name() const { return m_name; }
    // The text of the element and all its descendants, in document order.
    const QString& text() const { return m_text; }
    int childCount() const { return int(m_children.size()); }
    // Null when index is out of range.
    const XmlNode* child(int index) const;
    const QList<XmlAttribute>& attributes() const { return m_attributes; }
    // The first attribute of exactly that name, or null.
    const XmlAttribute* attribute(const QString& name) const;

private:
    friend class XmlDocument;

    QString m_name;
    QString m_text;
    QList<XmlAttribute> m_attributes;
    std::vector<std::unique_ptr<XmlNode>> m_children;
};

// A file read into a tree of elements, and the check-and-save of a text.
class XmlDocument
{
public:
    enum LoadResult : int {
        Loaded = 0,
        OpenFailed = 1,
        ParseFailed = 2,
    };

    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Discards the previous tree, then reads path; on Loaded root() is the
    // document element.
    int load(const QString& path);
    // Null until a load succeeded.
    const XmlNode* root() const { return m_root.get(); }
    const QString& path() const { return m_path; }
    // Why the last load failed: the system's or the parser's reason.
    const QString& errorString() const { return m_error; }

    // Parses text and, when it is well-formed, writes it to path as UTF-8
    // through a temporary file that is synced and then renamed over path, so
    // that a failed write leaves the old file. A parse or write error gives
    // false and the message for the user in *error.
    bool saveText(const QString& text, const QString& path, QString* error = nullptr);
    // The write of saveText without the parse, for bytes well-formed by
    // construction.
    static bool writeBytes(const QByteArray& bytes, const QString& path, QString* error = nullptr);

    // The message shown for a parse error of reader.
    static QString parseErrorMessage(const QXmlStreamReader& reader);

private:
    std::unique_ptr<XmlNode> m_root;
    QString m_path;
    QString m_error;
};
