#pragma once

#include "addressbook/ContactSelection.h"
#include "base/Notice.h"

#include <QString>
#include <functional>

class AllContacts;

// The recipients of one sending tab: the selection set, the text shown in the
// Contacts box (entries "name [number]" joined by ",") and the number list
// sent to the gateway (the numbers alone, in the same order). The three move
// together only through the operations below. What the user is to see comes
// back as notices, and a question goes to the caller's confirm, so the tabs
// and the command line behave alike.
class RecipientList
{
public:
    // Which tab the list belongs to: entry format, number field, contact kind.
    enum class Tab { Sms, Wap, Mms, Fax };

    explicit RecipientList(Tab tab = Tab::Sms);

    Tab tab() const { return m_tab; }
    // "SMS", "Media" or "Fax": what the selection dialog offers.
    QString contactKind() const;

    // The Contacts box text; empty means no recipients.
    const QString& text() const { return m_text; }
    // The numbers joined by ","; what the gateway receives.
    const QString& numbers() const { return m_numbers; }
    bool isEmpty() const { return m_text.isEmpty(); }

    qm::ContactSelection& selection() { return m_selection; }
    const qm::ContactSelection& selection() const { return m_selection; }

    // One entry of this tab's format.
    QString entry(const QString& name, const QString& number) const;

    // Rebuilds both texts from the selection set (after the selection dialog
    // closed either way). Contacts without a number starting with "+" stay in
    // the set and are left out; the result is then the stop message naming
    // them, for the tab to show once its box shows the new text (empty when
    // all were usable). Names whose contact left the address book drop out
    // of the set.
    QString rebuild(const AllContacts& contacts);

    enum class RemoveResult {
        NothingSelected, // no selection: nothing to tell
        Declined, // the user answered No: nothing changed
        NoneRemovable, // "Can't delete..." is in the notices
        Removed,
    };
    // The Delete key over the box's selection [start, end) of text():
    // removes every selected whole entry whose name is in contacts, after one
    // Yes/No question put to confirm.
    RemoveResult removeSelected(
        int start, int end, const AllContacts& contacts, const qm::Confirm& confirm, qm::Notices& notices);

    // A template's contacts text becomes the list as it stands; the numbers
    // are those in its brackets. The selection set is not touched.
    void loadTemplate(const QString& contactsText);

    // Empties both texts; the selection set keeps its names.
    void clear();

    // The check before a send: false, with the "contacts list is blank"
    // refusal in notices, when there are no recipients.
    bool checkForSend(qm::Notices& notices) const;

    // Name and number of one piece: the text before the last "[" and the text
    // between it and the last "]", both trimmed; both empty when the
    // brackets are missing or out of order.
    static void parseEntry(const QString& piece, QString& name, QString& number);

private:
    Tab m_tab;
    qm::ContactSelection m_selection;
    QString m_text;
    QString m_numbers;
};
