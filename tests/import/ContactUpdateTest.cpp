/*
 * Checks how a stored contact is compared with an imported row and what then gets overwritten.
 * Each case in a table goes through contactUpdate, which yields the report, and then through
 * applyUpdate on a copy of the contact, so the report text and the resulting fields are judged
 * from the same input. The builders contact and entry give both sides the same name and matching
 * flags by default, so a case spells out only what differs. Two smaller tests cover the plain
 * same-or-different comparison and the wording of the question that carries the report.
 */
#include "import/ContactUpdate.h"

#include "addressbook/ContactRecord.h"

#include <gtest/gtest.h>

namespace {

using namespace qm::import;

// report is the exact text expected, empty when no value would be lost. phone and extras are what
// the record holds after the update; the expected flags have no field because the loop derives
// them from the entry.
struct UpdateCase
{
    const char* what;
    ContactRecord contact;
    ImportEntry entry;
    ExtraHeadings headings;
    QString report;
    QString phone;
    std::array<QString, 6> extras;
};

ContactRecord contact(const char* phone, std::array<const char*, 6> extras = { "", "", "", "", "", "" },
    const char* sms = "Y", const char* media = "Y")
{
    ContactRecord record;
    record.Name = QStringLiteral("Anna");
    record.Phone = QString::fromUtf8(phone);
    record.SMS = QString::fromUtf8(sms);
    record.Media = QString::fromUtf8(media);
    // setExtra counts from 1, the array from 0. A case that passes {} for extras has null pointers
    // here, not ""; QString::fromUtf8 turns those into null strings, which compare equal to empty
    // ones.
    for (int n = 1; n <= 6; ++n)
        record.setExtra(n, QString::fromUtf8(extras[std::size_t(n - 1)]));
    return record;
}

ImportEntry entry(const char* phone, std::array<const char*, 6> extras = { "", "", "", "", "", "" }, bool sms = true,
    bool media = true)
{
    ImportEntry e;
    e.Name = QStringLiteral("Anna");
    e.Phone = QString::fromUtf8(phone);
    e.SMS = sms;
    e.Media = media;
    for (std::size_t i = 0; i < 6; ++i)
        e.Extra[i] = QString::fromUtf8(extras[i]);
    return e;
}

TEST(ContactUpdateTest, ReportLinesAndOverwrittenValues)
{
    const ExtraHeadings none;
    // Only Extra 1 has a heading here. An Extra without one is left alone, which is why "kept" in
    // Extra 3 survives an entry whose Extra 3 is empty.
    const ExtraHeadings state { QStringLiteral("State"), {}, {}, {}, {}, {} };
    // Extras 1 and 2 share a heading, so they are reported as one line: x, y against y, z gives
    // "x; y" to "y; z". If the values are only swapped there is no line, and the contact keeps its
    // own order.
    const ExtraHeadings shared { QStringLiteral("Tag"), QStringLiteral("Tag"), {}, {}, {}, {} };
    const UpdateCase cases[] = {
        { "another phone", contact("A"), entry("B"), none, "Phone Number: [ A ] to [ B ]", "B", {} },
        { "an empty phone cell clears the phone", contact("A"), entry(""), none, "Phone Number: [ A ] to [ ]", "", {} },
        { "an empty phone is filled without a question", contact(""), entry("B"), none, "", "B", {} },
        { "the flags", contact("A", {}, "Y", "N"), entry("A", {}, false, true), none,
            "SMS Supported: [ Y ] to [ N ]\r\nMMS Supported: [ N ] to [ Y ]", "A", {} },
        { "an Extra under its heading", contact("A", { "NSW", "", "", "", "", "" }),
            entry("B", { "VIC", "", "", "", "", "" }), state,
            "Phone Number: [ A ] to [ B ]\r\nState: [ NSW ] to [ VIC ]", "B", { "VIC" } },
        { "an empty Extra is filled silently", contact("A"), entry("A", { "VIC", "", "", "", "", "" }), state, "", "A",
            { "VIC" } },
        { "an Extra emptied", contact("A", { "NSW", "", "", "", "", "" }), entry("A"), state, "State: [ NSW ] to [ ]",
            "A", { "" } },
        { "an unmapped Extra keeps its value", contact("A", { "", "", "kept", "", "", "" }), entry("B"), state,
            "Phone Number: [ A ] to [ B ]", "B", { "", "", "kept" } },
        { "two Extras share one heading", contact("A", { "x", "y", "", "", "", "" }),
            entry("A", { "y", "z", "", "", "", "" }), shared, "Tag: [ x; y ] to [ y; z ]", "A", { "y", "z" } },
        { "two Extras, the same values in another order", contact("A", { "x", "y", "", "", "", "" }),
            entry("A", { "y", "x", "", "", "", "" }), shared, "", "A", { "x", "y" } },
        { "a heading named like a fixed label stays apart", contact("A", { "old", "", "", "", "", "" }),
            entry("A", { "new", "", "", "", "", "" }),
            ExtraHeadings { QStringLiteral("Phone Number"), {}, {}, {}, {}, {} }, "Phone Number: [ old ] to [ new ]",
            "A", { "new" } },
    };
    for (const UpdateCase& c : cases) {
        const ContactUpdate update = contactUpdate(c.contact, c.entry, c.headings);
        EXPECT_EQ(update.report, c.report) << c.what;
        // The update is applied to a copy, so the Name check below still has the untouched contact
        // to compare with.
        ContactRecord changed = c.contact;
        applyUpdate(changed, update);
        EXPECT_EQ(changed.Phone, c.phone) << c.what;
        EXPECT_EQ(changed.SMS, c.entry.SMS ? QStringLiteral("Y") : QStringLiteral("N")) << c.what;
        EXPECT_EQ(changed.Media, c.entry.Media ? QStringLiteral("Y") : QStringLiteral("N")) << c.what;
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(changed.getExtra(n), c.extras[std::size_t(n - 1)]) << c.what << " Extra " << n;
        EXPECT_EQ(changed.Name, c.contact.Name) << c.what;
    }
}

TEST(ContactUpdateTest, SameDetailsComparesFlagsAsValues)
{
    EXPECT_TRUE(sameDetails(contact("A", {}, "Y", "N"), entry("A", {}, true, false)));
    EXPECT_FALSE(sameDetails(contact("A", {}, "Y", "Y"), entry("A", {}, true, false)));
    EXPECT_FALSE(sameDetails(contact("A"), entry("B")));
    // No headings are passed to sameDetails, so a difference in Extra 6 alone is enough to make it
    // false.
    EXPECT_FALSE(sameDetails(contact("A", { "", "", "", "", "", "x" }), entry("A")));
}

TEST(ContactUpdateTest, QuestionWording)
{
    EXPECT_EQ(overwriteQuestion(QStringLiteral("Anna"), QStringLiteral("Phone Number: [ A ] to [ B ]")),
        QStringLiteral("The contact \"Anna\" will over write the following:\r\nPhone Number: [ A ] to [ B ]\r\n\r\n"
                       "Do you wish to over write the contact details?"));
}

} // namespace
