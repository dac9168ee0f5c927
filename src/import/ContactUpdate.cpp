/*
 * Works out what an import entry makes of a contact. newContact() builds a fresh record, while
 * contactUpdate() compares the entry with an existing contact and returns the new values and a
 * report without changing anything; applyUpdate() then writes them. Extras whose columns share a
 * heading are treated as one pool of distinct values, the contact's first and the entry's after
 * them. When a pool outgrows its fields, the oldest values fall out and the report says so.
 */
#include "import/ContactUpdate.h"

#include "import/ImportText.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

namespace qm::import {

namespace {

QString flagText(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// A report label: the fields that share it and its two value collections,
// each of distinct values in order of arrival.
struct Label
{
    QString text;
    std::vector<int> extras; // 0-based Extra numbers, in Extra order
    // How many contact fields the combined values must fit into: 1 for the phone and each flag,
    // otherwise the number of Extras under the heading.
    int fields = 0;
    QStringList old;
    QStringList combined;

    // An old value enters both collections, and all old ones are added before the entry's, so they
    // stand at the front, where report() cuts.
    void addOld(const QString& value)
    {
        if (!old.contains(value))
            old.append(value);
        addCombined(value);
    }
    void addCombined(const QString& value)
    {
        if (!combined.contains(value))
            combined.append(value);
    }
};

// The values a and b give "[ a; b ]"; no values, or a single empty one, give "[ ]".
QString formatted(const QStringList& values)
{
    const QString joined = values.join(QStringLiteral("; "));
    return joined.isEmpty() ? QStringLiteral("[ ]") : QStringLiteral("[ ") + joined + QStringLiteral(" ]");
}

} // namespace

ContactRecord newContact(const ImportEntry& entry)
{
    ContactRecord record;
    record.Name = entry.Name;
    record.Phone = entry.Phone;
    record.SMS = flagText(entry.SMS);
    record.Media = flagText(entry.Media);
    // Extras count from 1 in the record and from 0 in the entry, so setExtra(1) takes Extra[0].
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
        record.setExtra(n, entry.Extra[std::size_t(n - 1)]);
    return record;
}

// The flags are compared as text, so a stored flag other than exactly "Y" or "N" counts as a
// difference. The Name is not compared.
bool sameDetails(const ContactRecord& contact, const ImportEntry& entry)
{
    if (contact.Phone != entry.Phone || contact.SMS != flagText(entry.SMS) || contact.Media != flagText(entry.Media))
        return false;
    for (int n = 1; n <= ImportEntry::kExtraCount; ++n) {
        if (contact.getExtra(n) != entry.Extra[std::size_t(n - 1)])
            return false;
    }
    return true;
}

ContactUpdate contactUpdate(const ContactRecord& contact, const ImportEntry& entry, const ExtraHeadings& headings)
{
    Label phone { importtext::kPhoneLabel, {}, 1, {}, {} };
    Label sms { importtext::kSmsLabel, {}, 1, {}, {} };
    Label media { importtext::kMediaLabel, {}, 1, {}, {} };
    // The fixed labels stay apart from headings of the same text, so that a
    // column called "Phone Number" cannot be written into the phone.
    std::vector<Label> extraLabels;
    for (int i = 0; i < ImportEntry::kExtraCount; ++i) {
        const QString& heading = headings[std::size_t(i)];
        // An Extra without a heading joins no label, so its value in the update stays nullopt and
        // the contact keeps what it had.
        if (heading.isEmpty())
            continue;
        auto found = std::find_if(
            extraLabels.begin(), extraLabels.end(), [&](const Label& label) { return label.text == heading; });
        if (found == extraLabels.end())
            found = extraLabels.insert(extraLabels.end(), Label { heading, {}, 0, {}, {} });
        found->extras.push_back(i);
        ++found->fields;
    }

    // An empty phone is no old value, so filling it in adds no line to the report.
    if (!contact.Phone.isEmpty())
        phone.addOld(contact.Phone);
    sms.addOld(contact.SMS);
    media.addOld(contact.Media);
    for (Label& label : extraLabels) {
        for (int i : label.extras) {
            const QString value = contact.getExtra(i + 1);
            if (!value.isEmpty())
                label.addOld(value);
        }
    }
    phone.addCombined(entry.Phone);
    sms.addCombined(flagText(entry.SMS));
    media.addCombined(flagText(entry.Media));
    // Empty entry values count too: with one field, old A and an empty new value leave only the
    // empty one, reported as "[ A ] to [ ]".
    for (Label& label : extraLabels) {
        for (int i : label.extras)
            label.addCombined(entry.Extra[std::size_t(i)]);
    }

    QStringList lines;
    // Two fields headed Team that hold A and B, with B and C in the entry, combine to A, B, C.
    // That is one too many, so A goes and the line reads "Team: [ A; B ] to [ B; C ]". Values that
    // all fit are neither cut nor reported.
    const auto report = [&lines](Label& label) {
        if (label.combined.size() <= label.fields)
            return;
        label.combined.erase(label.combined.begin(), label.combined.end() - label.fields);
        lines.append(label.text + QStringLiteral(": ") + formatted(label.old) + QStringLiteral(" to ")
            + formatted(label.combined));
    };
    report(phone);
    report(sms);
    report(media);
    // Must run before the Extras are copied into the update below, since it also trims the
    // collections they are taken from.
    for (Label& label : extraLabels)
        report(label);

    ContactUpdate update;
    update.report = lines.join(QStringLiteral("\r\n"));
    // With a single field the trimmed collection always comes down to the entry's value, so it is
    // taken directly.
    update.Phone = entry.Phone;
    update.SMS = flagText(entry.SMS);
    update.Media = flagText(entry.Media);
    for (const Label& label : extraLabels) {
        // Fields beyond the collection's values keep what they held.
        for (std::size_t k = 0; k < label.extras.size() && k < std::size_t(label.combined.size()); ++k)
            update.extras[std::size_t(label.extras[k])] = label.combined[qsizetype(k)];
    }
    return update;
}

QString overwriteQuestion(const QString& name, const QString& report)
{
    // Joined with + rather than arg(), so a "%1" inside a name or a value stays as it is.
    return QCoreApplication::translate("ContactUpdate", "The contact \"") + name
        + QCoreApplication::translate("ContactUpdate", "\" will over write the following:\r\n") + report
        + QCoreApplication::translate("ContactUpdate", "\r\n\r\nDo you wish to over write the contact details?");
}

void applyUpdate(ContactRecord& contact, const ContactUpdate& update)
{
    contact.Phone = update.Phone;
    contact.SMS = update.SMS;
    contact.Media = update.Media;
    for (int i = 0; i < ImportEntry::kExtraCount; ++i) {
        // Tests whether a value is present, not whether it has text: an empty string clears the
        // Extra, and nullopt leaves it alone.
        if (const auto& value = update.extras[std::size_t(i)])
            contact.setExtra(i + 1, *value);
    }
}

} // namespace qm::import
