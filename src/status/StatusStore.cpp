#include "status/StatusStore.h"

#include "base/MessageBox.h"
#include "status/StatusText.h"
#include "status/XmlDocument.h"

#include <QFileInfo>
#include <algorithm>
#include <set>
#include <vector>

namespace {

// The layout of Status.xml.
const QString kRootOpen = QStringLiteral("<Status>\n");
const QString kRootClose = QStringLiteral("</Status>");
const QString kMessageElement = QStringLiteral("Message");
const QString kDateAttribute = QStringLiteral("Date");
const QString kTypeAttribute = QStringLiteral("Type");
const QString kPhoneAttribute = QStringLiteral("Phone");
const QString kStatusAttribute = QStringLiteral("Status");

// Tab, line feed and carriage return are written as references too: a parser
// would otherwise turn them into blanks (attributes) or "\n" (text).
void appendEscaped(QString& out, const QString& value)
{
    for (QChar ch : value) {
        switch (ch.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\t':
            out += QLatin1String("&#9;");
            break;
        case '\n':
            out += QLatin1String("&#10;");
            break;
        case '\r':
            out += QLatin1String("&#13;");
            break;
        default:
            out += ch;
        }
    }
}

void appendAttribute(QString& out, const QString& name, const QString& value)
{
    out += QLatin1Char(' ');
    out += name;
    out += QLatin1String("=\"");
    appendEscaped(out, value);
    out += QLatin1Char('"');
}

QString attributeValue(const XmlNode& node, const QString& name)
{
    const XmlAttribute* attribute = node.attribute(name);
    return attribute ? attribute->value : QString();
}

} // namespace

namespace StatusDate {

QString format(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QDateTime parse(const QString& date)
{
    // day/month/year hour:minute:second, each field decimal digits (a leading
    // zero included) followed by its separator.
    static constexpr char16_t kSeparators[] = { u'/', u'/', u' ', u':', u':', 0 };
    const QString text = date.trimmed();
    int fields[6] = {};
    qsizetype at = 0;
    for (int field = 0; field < 6; ++field) {
        const qsizetype begin = at;
        while (at < text.size() && at - begin < 4 && text[at] >= u'0' && text[at] <= u'9')
            fields[field] = fields[field] * 10 + (text[at++].unicode() - u'0');
        if (at == begin)
            return {};
        if (kSeparators[field] != 0 && (at >= text.size() || text[at++] != kSeparators[field]))
            return {};
    }
    const QDate day(fields[2], fields[1], fields[0]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (at != text.size() || !day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, Qt::UTC);
}

} // namespace StatusDate

void StatusStore::loadStatus(const QString& path, int pathError)
{
    if (path.isEmpty()) {
        qm::messageBox(StatusText::kModuleNameFailed.arg(pathError), qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    m_path = path;
    if (!QFileInfo::exists(path)) {
        qm::messageBox(StatusText::kStatusFileMissing, qm::MB_OK | qm::MB_ICONEXCLAMATION);
        return;
    }

    XmlDocument document;
    if (document.load(path) != XmlDocument::Loaded)
        return;
    const XmlNode* root = document.root();
    // Children of any name count toward the limit.
    const int examined = std::min(root->childCount(), kMaxRecords);
    for (int i = 0; i < examined; ++i) {
        const XmlNode* child = root->child(i);
        if (child->name() != kMessageElement)
            continue;
        std::unique_ptr<StatusRecord> record = recordFromElement(*child);
        const QString receipt = record->Receipt;
        m_records[receipt] = std::move(record);
    }
}

std::unique_ptr<StatusRecord> StatusStore::recordFromElement(const XmlNode& message)
{
    return std::make_unique<StatusRecord>(attributeValue(message, kPhoneAttribute), message.text(),
        attributeValue(message, kStatusAttribute), attributeValue(message, kTypeAttribute),
        attributeValue(message, kDateAttribute));
}

void StatusStore::addStatus(std::unique_ptr<StatusRecord> record)
{
    if (!record)
        return;
    const QString receipt = record->Receipt;
    m_records[receipt] = std::move(record);
    m_changed = true;
}

void StatusStore::setStatus(StatusRecord& record, const QString& status)
{
    record.Status = status;
    m_changed = true;
}

StatusRecord* StatusStore::find(const QString& receipt) const
{
    const auto it = m_records.find(receipt);
    return it == m_records.end() ? nullptr : it->second.get();
}

QString StatusStore::documentText() const
{
    std::vector<const StatusRecord*> written;
    written.reserve(m_records.size());
    for (const auto& [receipt, record] : m_records) {
        if (record)
            written.push_back(record.get());
    }
    if (written.size() > std::size_t(kMaxRecords)) {
        // Keep the newest by Date; a Date that cannot be read counts as oldest.
        std::vector<std::pair<QDateTime, const StatusRecord*>> byDate;
        byDate.reserve(written.size());
        for (const StatusRecord* record : written)
            byDate.emplace_back(StatusDate::parse(record->Date), record);
        std::stable_sort(byDate.begin(), byDate.end(), [](const auto& a, const auto& b) {
            if (a.first.isValid() != b.first.isValid())
                return a.first.isValid();
            return a.first.isValid() && a.first > b.first;
        });
        std::set<const StatusRecord*> kept;
        for (int i = 0; i < kMaxRecords; ++i)
            kept.insert(byDate[std::size_t(i)].second);
        std::erase_if(written, [&](const StatusRecord* record) { return !kept.contains(record); });
    }

    QString text;
    text.reserve(kRootOpen.size() + kRootClose.size() + qsizetype(written.size()) * 128);
    text += kRootOpen;
    for (const StatusRecord* record : written) {
        text += QLatin1Char('<');
        text += kMessageElement;
        appendAttribute(text, kDateAttribute, record->Date);
        appendAttribute(text, kTypeAttribute, record->Type);
        appendAttribute(text, kPhoneAttribute, record->Phone);
        appendAttribute(text, kStatusAttribute, record->Status);
        text += QLatin1Char('>');
        appendEscaped(text, record->Receipt);
        text += QLatin1String("</");
        text += kMessageElement;
        text += QLatin1String(">\n");
    }
    text += kRootClose;
    return text;
}

bool StatusStore::saveStatus()
{
    XmlDocument document;
    if (!document.saveText(documentText(), m_path))
        return false;
    m_changed = false;
    return true;
}
