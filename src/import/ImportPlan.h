#pragma once

#include "import/ContactUpdate.h"
#include "import/ImportEntry.h"

#include <QString>
#include <QStringList>
#include <vector>

class AllContacts;
class ContactRecord;

// What an import will do, row by row, before anything is written: the
// preview the user confirms, and what the write step follows.
namespace qm::import {

enum class RowAction {
    Add, // a new contact in the group
    Update, // an existing contact of the same name gets the row's details
    Unchanged, // an existing contact already has the row's details
    Duplicate, // an earlier row of the file has this name; the earlier row wins
    Refused, // the row fails a check of the contact details; nothing is written
};

struct PlannedRow
{
    int row = 0; // in the source, the heading row being row 1
    RowAction action = RowAction::Add;
    // The contact as the row gives it: the texts trimmed, as the Contact
    // Details dialog trims them.
    ImportEntry entry;
    // Refused: why, in the words the Contact Details dialog would use.
    QString reason;
    // Duplicate: the row that has the name first.
    int firstRow = 0;
    // Update: the values written, and one line per field that changes.
    ContactUpdate update;
    QStringList changes;
    // Update: whether it replaces something the contact had (where the
    // import used to ask), and then whether the user chose to overwrite.
    bool replaces = false;
    bool overwrite = false;
    // Refused: the source row, so that it can be saved, mended and imported again.
    QStringList fields;
};

struct PlanCounts
{
    int rows = 0;
    int add = 0;
    int update = 0; // updates that will be written
    int skip = 0; // unchanged, duplicates, and updates the user chose to skip
    int refused = 0;
    int unchanged = 0;
    int duplicate = 0;
    int replaces = 0; // updates that replace something, whatever the choice
};

struct ImportPlan
{
    QString groupName;
    ExtraHeadings headings;
    QStringList sourceHeadings;
    std::vector<PlannedRow> rows;

    PlanCounts counts() const;
    // The choice for every update that replaces something.
    void setOverwriteAll(bool overwrite);
    // Whether the write step writes this row.
    static bool writes(const PlannedRow& row);
};

// The plan for rows converted from the source, against the contacts as they
// are now. Rows keep their source fields only when they are refused.
ImportPlan planImport(std::vector<ConvertedRow> rows, const AllContacts& contacts, const ExtraHeadings& headings,
    const QString& groupName, const QStringList& sourceHeadings = {});

QString actionName(RowAction action);
// What the preview says of a row besides its action: the reason it is
// refused, the row it duplicates, the fields that change.
QString rowDetails(const PlannedRow& row);

// The refused rows as a CSV file (UTF-8 with a byte order mark, so that
// spreadsheet programs read it right): the source's headings with "Row" and
// "Reason" after them, then each refused row with its fields, its number
// and the reason.
QByteArray refusedRowsCsv(const ImportPlan& plan);

} // namespace qm::import
