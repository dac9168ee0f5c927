#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Delimited text by the rules of RFC 4180, with any separator string: a
// field that begins with a double quote runs to the quote that is followed
// by the separator, a line end or the end; inside it separators and line
// breaks are text and two quotes stand for one. A record ends at a line feed
// outside quotes (a carriage return before it is dropped).
//
// Files are not always written by those rules, so two leniencies keep what
// they meant: a quote inside a quoted field that is followed by anything
// else is taken as it is, and a quote that never finds its closing quote is
// an ordinary character, so that one stray quote cannot swallow the rest of
// the file.
namespace qm::delimited {

struct Span
{
    qsizetype start;
    qsizetype length;
};

// Where each record of text lies, without its line end. Empty lines are
// records of one empty field; a line feed at the very end starts no record.
std::vector<Span> recordSpans(QStringView text, QStringView separator);

// The fields of one record. An empty separator never matches: the record is
// one field.
QStringList splitRecord(QStringView record, QStringView separator);

// A field as a record of this kind holds it: in quotes when it must be.
QString quoted(const QString& field, QStringView separator);

} // namespace qm::delimited
