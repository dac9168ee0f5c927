/*
 * Turns converted rows into a plan of what an import will do with each of them, without touching
 * the address book. For each row the contact is built as it would be saved, checked, compared with
 * the names earlier rows took and with the contact already in the book, and given one action. The
 * plan is then the shared state: the preview changes its overwrite flags, and writes() reads
 * action and flags to decide whether a row is written. Counts, preview texts and the CSV of
 * refused rows are worked out from the plan when asked for.
 */
#include "import/ImportPlan.h"

#include "addressbook/AddressBook.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/ContactRecord.h"
#include "import/DelimitedText.h"
#include "import/ImportText.h"

#include <QHash>

namespace qm::import {

namespace {

ImportEntry trimmed(ImportEntry entry)
{
    // Trimming comes before the lookup by name, so a row with " Ann " updates the contact "Ann"
    // and counts as a duplicate of an earlier row "Ann".
    entry.Name = entry.Name.trimmed();
    entry.Phone = entry.Phone.trimmed();
    for (QString& extra : entry.Extra)
        extra = extra.trimmed();
    return entry;
}

// The checks of the Contact Details dialog on the record as it would be saved.
QString refusal(const ContactRecord& contact)
{
    // A name already in the book is no reason to refuse a row, as planImport makes it an update;
    // so the check gets a fresh AllContacts, not the real one.
    QString problem = checkContact(contact, false, AllContacts());
    if (problem.isEmpty())
        problem = checkStorable(contact);
    return problem;
}

QString shown(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("(empty)") : value;
}

// One line per field that differs between before and after.
QStringList changedFields(const ContactRecord& before, const ContactRecord& after, const ExtraHeadings& headings)
{
    QStringList lines;
    auto compare = [&](const QString& label, const QString& was, const QString& will) {
        if (was != will)
            lines.append(label + QStringLiteral(": ") + shown(was) + QStringLiteral(" to ") + shown(will));
    };
    compare(QStringLiteral("Phone"), before.Phone, after.Phone);
    compare(QStringLiteral("SMS"), before.SMS, after.SMS);
    compare(QStringLiteral("Media"), before.Media, after.Media);
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n) {
        // Extras count from 1 and headings from 0: Extra 2 takes headings[1], and with the heading
        // City a line reads "Extra 2 (City): (empty) to Leeds".
        const QString& heading = headings[std::size_t(n - 1)];
        const QString label = heading.isEmpty() ? QStringLiteral("Extra %1").arg(n)
                                                : QStringLiteral("Extra %1 (%2)").arg(n).arg(heading);
        compare(label, before.getExtra(n), after.getExtra(n));
    }
    return lines;
}

} // namespace

ImportPlan planImport(std::vector<ConvertedRow> rows, const AllContacts& contacts, const ExtraHeadings& headings,
    const QString& groupName, const QStringList& sourceHeadings)
{
    ImportPlan plan;
    plan.groupName = groupName;
    plan.headings = headings;
    plan.sourceHeadings = sourceHeadings;
    plan.rows.reserve(rows.size());
    // Names this file already gives a contact, and the row that does.
    QHash<QString, int> named;
    for (ConvertedRow& converted : rows) {
        PlannedRow planned;
        planned.row = converted.row;
        planned.entry = trimmed(converted.entry);
        const QString& name = planned.entry.Name;
        const ContactRecord* existing = contacts.find(name);

        ContactRecord result;
        if (existing) {
            // The update is applied to a copy, which leaves the contact in the book as it was for
            // the comparison below.
            result = *existing;
            planned.update = contactUpdate(*existing, planned.entry, headings);
            applyUpdate(result, planned.update);
        } else {
            result = newContact(planned.entry);
        }

        // The order of these tests matters. A refused row never takes its name, so a later good
        // row can: if row 2 "Ann" is refused, row 3 "Ann" is added and row 4 "Ann" is a duplicate
        // of row 3. The check sees the merged contact, not the row alone.
        if (QString problem = refusal(result); !problem.isEmpty()) {
            planned.action = RowAction::Refused;
            planned.reason = problem;
        } else if (const auto first = named.constFind(name); first != named.constEnd()) {
            planned.action = RowAction::Duplicate;
            planned.firstRow = *first;
        } else if (!existing) {
            planned.action = RowAction::Add;
        } else if (sameDetails(*existing, planned.entry)) {
            planned.action = RowAction::Unchanged;
        } else {
            planned.changes = changedFields(*existing, result, headings);
            // Filling an empty field, or importing the same value, was never asked about.
            planned.replaces = !planned.update.report.isEmpty();
            // With no field to list the row becomes Unchanged, yet replaces may still be set. That
            // is why other code tests the action together with replaces.
            planned.action = planned.changes.isEmpty() ? RowAction::Unchanged : RowAction::Update;
        }
        // The name is a reference into planned, so it has to be stored before planned is moved
        // into the plan. Unchanged rows take their name too.
        if (planned.action == RowAction::Refused)
            planned.fields = std::move(converted.fields);
        else if (planned.action != RowAction::Duplicate)
            named.insert(name, planned.row);
        plan.rows.push_back(std::move(planned));
    }
    return plan;
}

bool ImportPlan::writes(const PlannedRow& row)
{
    // An update that only fills empty fields is written without a choice; one that replaces
    // something is skipped until overwrite is set, as the flag starts false.
    return row.action == RowAction::Add || (row.action == RowAction::Update && (!row.replaces || row.overwrite));
}

void ImportPlan::setOverwriteAll(bool overwrite)
{
    for (PlannedRow& row : rows) {
        if (row.action == RowAction::Update && row.replaces)
            row.overwrite = overwrite;
    }
}

PlanCounts ImportPlan::counts() const
{
    PlanCounts counts;
    for (const PlannedRow& row : rows) {
        ++counts.rows;
        switch (row.action) {
        case RowAction::Add:
            ++counts.add;
            break;
        case RowAction::Update:
            counts.replaces += row.replaces ? 1 : 0;
            // Each update lands in either update or skip, so add, update, skip and refused add up
            // to rows. Of three updates, two replacing something and one of those ticked, update
            // is 2, skip 1 and replaces 2.
            ++(writes(row) ? counts.update : counts.skip);
            break;
        case RowAction::Unchanged:
            ++counts.unchanged;
            ++counts.skip;
            break;
        case RowAction::Duplicate:
            ++counts.duplicate;
            ++counts.skip;
            break;
        case RowAction::Refused:
            ++counts.refused;
            break;
        }
    }
    return counts;
}

QString actionName(RowAction action)
{
    switch (action) {
    case RowAction::Add:
        return QStringLiteral("New");
    case RowAction::Update:
        return QStringLiteral("Update");
    case RowAction::Unchanged:
        return QStringLiteral("Unchanged");
    case RowAction::Duplicate:
        return QStringLiteral("Duplicate");
    case RowAction::Refused:
        return QStringLiteral("Refused");
    }
    return QString();
}

QString rowDetails(const PlannedRow& row)
{
    switch (row.action) {
    case RowAction::Refused:
        return row.reason;
    case RowAction::Duplicate:
        return importtext::kPreviewDuplicate.arg(row.firstRow);
    case RowAction::Unchanged:
        return importtext::kPreviewUnchanged;
    case RowAction::Update:
        return row.changes.join(QStringLiteral("; "));
    case RowAction::Add:
        break;
    }
    return QString();
}

QByteArray refusedRowsCsv(const ImportPlan& plan)
{
    const QString separator = QStringLiteral(",");
    auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(delimited::quoted(field, separator));
        return quoted.join(separator) + QStringLiteral("\r\n");
    };
    QString text = line(plan.sourceHeadings + QStringList { QStringLiteral("Row"), QStringLiteral("Reason") });
    for (const PlannedRow& row : plan.rows) {
        if (row.action != RowAction::Refused)
            continue;
        // A row of two fields under three headings gets one empty field, so its number still
        // stands in the fourth column, under "Row".
        QStringList fields = row.fields;
        // The source's columns keep their places, so that the file can be
        // imported again with the same choices once it is mended.
        while (fields.size() < plan.sourceHeadings.size())
            fields.append(QString());
        text += line(fields + QStringList { QString::number(row.row), row.reason });
    }
    return QByteArray("\xef\xbb\xbf") + text.toUtf8();
}

} // namespace qm::import
