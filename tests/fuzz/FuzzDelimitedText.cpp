// Delimited text: decoding in every encoding, finding the records and
// splitting them. Besides not crashing, three things must hold: the records
// lie in order inside the text, each splits as a plain reference parser
// (without the shortcut for quotes that never close) splits it, and fields
// written back with quoted() split into the same fields.
#include "import/DelimitedText.h"
#include "import/TextEncoding.h"

#include <cstdint>
#include <cstdlib>

namespace {

using qm::delimited::Span;

// The rules of DelimitedText.h, one character at a time, with nothing
// remembered from one field to the next.
QStringList referenceSplit(QStringView record, QStringView separator)
{
    auto separatorAt = [&](qsizetype i) { return !separator.isEmpty() && record.sliced(i).startsWith(separator); };
    QStringList fields;
    qsizetype pos = 0;
    for (;;) {
        QString field;
        qsizetype end = -1;
        if (pos < record.size() && record[pos] == u'"') {
            QString text;
            for (qsizetype i = pos + 1; i < record.size();) {
                if (record[i] != u'"') {
                    text += record[i++];
                } else if (i + 1 < record.size() && record[i + 1] == u'"') {
                    text += u'"';
                    i += 2;
                } else if (i + 1 == record.size() || separatorAt(i + 1)) {
                    end = i + 1;
                    break;
                } else {
                    text += record[i++];
                }
            }
            if (end >= 0)
                field = text;
        }
        if (end < 0) {
            end = pos;
            while (end < record.size() && !separatorAt(end))
                ++end;
            field = record.sliced(pos, end - pos).toString();
        }
        fields.append(field);
        if (end >= record.size())
            break;
        pos = end + separator.size();
        if (pos == record.size()) {
            fields.append(QString());
            break;
        }
    }
    return fields;
}

const char16_t* const kSeparators[] = { u",", u";", u"\t", u";,", u",;.?", u"|", u"", u"\"", u",\"" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QStringView separator(kSeparators[data[0] % std::size(kSeparators)]);
    const auto encoding = qm::import::TextEncoding((data[0] >> 4) % 5);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString text = qm::import::decodeText(bytes, encoding);

    const std::vector<Span> spans = qm::delimited::recordSpans(text, separator);
    qsizetype after = 0;
    for (const Span& span : spans) {
        if (span.start < after || span.length < 0 || span.start + span.length > text.size())
            std::abort();
        after = span.start + span.length;
        const QStringView record = QStringView(text).sliced(span.start, span.length);
        const QStringList fields = qm::delimited::splitRecord(record, separator);
        if (fields != referenceSplit(record, separator))
            std::abort();
        // A separator with a quote in it cannot be written back unambiguously.
        if (separator.contains(u'"') || separator.isEmpty())
            continue;
        QStringList written;
        for (const QString& field : fields)
            written.append(qm::delimited::quoted(field, separator));
        if (qm::delimited::splitRecord(written.join(separator), separator) != fields)
            std::abort();
    }
    return 0;
}
