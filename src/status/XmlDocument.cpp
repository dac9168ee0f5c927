/*
 * Reads an XML file into a tree of owned nodes and writes XML text back to disk. load() streams
 * the file token by token and hands the tree to m_root only once the whole file has parsed, so a
 * failed load leaves no partial tree. Saving does not use that tree: saveText() parses the given
 * text to check it, then passes its bytes to writeBytes().
 */
#include "status/XmlDocument.h"

#include "status/StatusText.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

XmlNode::~XmlNode()
{
    // Iterative, so that a deeply nested file cannot exhaust the stack.
    std::vector<std::unique_ptr<XmlNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<XmlNode>& child : node->m_children)
            pending.push_back(std::move(child));
        // The moved-from entries are null pointers now. Left in place, they would be taken over by
        // the destructor of node, which would follow a null pointer.
        node->m_children.clear();
    }
}

const XmlNode* XmlNode::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[std::size_t(index)].get();
}

const XmlAttribute* XmlNode::attribute(const QString& name) const
{
    for (const XmlAttribute& attribute : m_attributes) {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

int XmlDocument::load(const QString& path)
{
    m_root.reset();
    m_path = path;
    m_error.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return OpenFailed;
    }

    QXmlStreamReader reader(&file);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> open; // the elements from the root to the current one
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<XmlNode>();
            node->m_name = reader.qualifiedName().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            node->m_attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& attribute : attributes)
                node->m_attributes.append({ attribute.qualifiedName().toString(), attribute.value().toString() });
            // raw stays valid after the move below, since only the ownership passes to root or the
            // parent's list and the node keeps its address.
            XmlNode* raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->m_children.push_back(std::move(node));
            open.push_back(raw);
            break;
        }
        // Text goes up one level as each element ends, so an outer x, an inner y and an outer z
        // give the outer element xyz.
        case QXmlStreamReader::EndElement: {
            const XmlNode* done = open.back();
            open.pop_back();
            // An element's text holds its descendants' text too.
            if (!open.empty())
                open.back()->m_text += done->m_text;
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->m_text += reader.text();
            break;
        default:
            break;
        }
    }
    // An error late in the file ends here too: the half-built tree is destroyed with root, and
    // m_root stays null.
    if (reader.hasError() || !root) {
        m_error = reader.hasError() ? reader.errorString() : file.errorString();
        return ParseFailed;
    }
    m_root = std::move(root);
    return Loaded;
}

QString XmlDocument::parseErrorMessage(const QXmlStreamReader& reader)
{
    // The code is padded to eight digits, so an error value of 4 shows as 00000004.
    return StatusText::kErrorLoadingXml
        .arg(QStringLiteral("%1").arg(unsigned(reader.error()), 8, 16, QLatin1Char('0')).toUpper())
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

bool XmlDocument::saveText(const QString& text, const QString& path, QString* error)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        if (error)
            *error = parseErrorMessage(reader);
        return false;
    }
    return writeBytes(text.toUtf8(), path, error);
}

bool XmlDocument::writeBytes(const QByteArray& bytes, const QString& path, QString* error)
{
    QSaveFile file(path);
    // The order matters: commit() is reached only after a complete write. Without it QSaveFile
    // discards its temporary file, and the old target stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = StatusText::kStatusFileNotSaved.arg(path, file.errorString());
        return false;
    }
    return true;
}
