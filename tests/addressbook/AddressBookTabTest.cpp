/*
 * Drives the address book tab through its widgets and checks the outcome in three places: the list
 * on screen, the book in memory and the files on disk. The fixture fills a small book and builds
 * the tab over it; the tests then select nodes and rows, click buttons and read the recorded
 * messages from rec. Dialog handlers and message answers have to be set before the click that
 * needs them, because the click runs the whole action. A fault-injecting file layer and a
 * recording progress window stand in for the real ones where a test needs them.
 */
#include "AddressBookUi.h"
#include "FaultIo.h"
#include "StoreFiles.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CContactDetailsDlg.h"
#include "addressbook/CGroupDetailsDlg.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "addressbook/FileNames.h"
#include "base/Progress.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <memory>

namespace {

// Holds the tab under test and a plain pointer to its contact list, which is usable only while the
// tab lives. The stored...() helpers read the files afresh, so they show what was really saved and
// not what the tab remembers.
class AddressBookTabTest : public AddressBookUiTest
{
protected:
    void SetUp() override
    {
        // The names mix upper and lower case, a leading digit and a leading underscore, to
        // exercise the sorting and the letter nodes: two under A, three under B, one under Z and
        // two under Other, eight in all.
        for (const char* name : { "Ann", "adam", "Bob", "bob jr", "Bill", "3M Support", "_test", "Zed" })
            addContact(QString::fromLatin1(name));
        addGroup(kPersonalGroupName, { QStringLiteral("Ann") });
        addGroup(QStringLiteral("Team"), { QStringLiteral("Ann"), QStringLiteral("adam"), QStringLiteral("Bob") });
        addGroup(QStringLiteral("X"));
        // Built after the data, so the tree starts with the three groups in it.
        tab = std::make_unique<CAddressBookDlg>(book());
        list = tab->contactList();
    }

    QStringList listedNames() const
    {
        // Reads the rows in the order of the view's model, so comparing the result checks the
        // sorting as well as the content.
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->index(row, 0).data().toString();
        return names;
    }

    QTreeWidgetItem* groupNode(const QString& name) const
    {
        // Looks at the direct children of the root only, so letter nodes are not found here. Gives
        // null when no node has that text.
        for (int i = 0; i < tab->rootNode()->childCount(); ++i) {
            if (tab->rootNode()->child(i)->text(0) == name)
                return tab->rootNode()->child(i);
        }
        return nullptr;
    }

    void selectNode(QTreeWidgetItem* node) { tab->groupTree()->setCurrentItem(node); }

    void selectRows(const QList<int>& rows)
    {
        // Rows are positions in the sorted list, counted from 0. The old selection is cleared
        // once, up front, because the Select flag adds to what is already selected.
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(
                list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The address book as the files hold it.
    QStringList storedGroupMembers(const QString& group)
    {
        AllContacts contacts;
        AllGroups groups;
        qm::Notices notices;
        loadAddressBook(folder(), contacts, groups, notices);
        // A group missing from the files gives an empty list, just as a group without members
        // does.
        QStringList names = groups.find(group) ? groups.find(group)->members.keys() : QStringList();
        // This sort heeds case, unlike the list on screen: capitals come first, so Team reads Ann,
        // Bob, adam.
        names.sort();
        return names;
    }
    bool storedContact(const QString& name)
    {
        AllContacts contacts;
        AllGroups groups;
        qm::Notices notices;
        loadAddressBook(folder(), contacts, groups, notices);
        return contacts.contains(name);
    }

    std::unique_ptr<CAddressBookDlg> tab;
    CContactListCtrl* list = nullptr;
};

TEST_F(AddressBookTabTest, StartsWithTheRootSelectedAndItsDescription)
{
    EXPECT_EQ(tab->objectName(), QStringLiteral("CAddressBookDlg"));
    EXPECT_EQ(tab->groupTree()->currentItem(), tab->rootNode());
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(tab->descriptionText(), QString(8, QLatin1Char('\n')) + AddressBookUiText::kRootDescription);
    // Groups, then "All Contacts" with A to Z and "Other".
    ASSERT_EQ(tab->rootNode()->childCount(), 4);
    EXPECT_EQ(tab->rootNode()->child(3), tab->allContactsNode());
    // 26 letters and "Other" make 27, so "Other" has index 26.
    ASSERT_EQ(tab->allContactsNode()->childCount(), 27);
    EXPECT_EQ(tab->allContactsNode()->child(0)->text(0), QStringLiteral("A"));
    EXPECT_EQ(tab->allContactsNode()->child(26)->text(0), QStringLiteral("Other"));

    selectNode(tab->allContactsNode());
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(tab->descriptionText().endsWith(QStringLiteral("Deleting or modifying is permitted")));
}

TEST_F(AddressBookTabTest, LetterOtherAndGroupNodesListTheirContactsSortedWithCaseIgnored)
{
    // An empty name has no first character to file it by, and the cases below check that it does
    // not turn up under "Other" either.
    addContact(QString()); // listed under no node
    // With case ignored, "Bob" comes before "bob jr" as the shorter of two equal beginnings. The
    // empty group X still shows the list, only without rows, whereas the root hides it.
    const struct
    {
        QTreeWidgetItem* node;
        QStringList names;
    } cases[] = {
        { tab->letterNode(u'B'), { "Bill", "Bob", "bob jr" } },
        { tab->letterNode(u'A'), { "adam", "Ann" } },
        { tab->otherNode(), { "3M Support", "_test" } },
        { groupNode(QStringLiteral("Team")), { "adam", "Ann", "Bob" } },
        { groupNode(QStringLiteral("X")), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node->text(0).toStdString());
        selectNode(c.node);
        EXPECT_FALSE(list->isHidden());
        EXPECT_EQ(listedNames(), c.names);
    }
}

TEST_F(AddressBookTabTest, SearchBoxNarrowsTheListByNameOrNumber)
{
    // No name contains 999, so a match on that text has to come from this number.
    app.contacts().find(QStringLiteral("Bill"))->Phone = QStringLiteral("+6149999");
    selectNode(tab->letterNode(u'B'));
    typeInto(tab.get(), "contactSearch", QStringLiteral("BOB"));
    EXPECT_EQ(listedNames(), (QStringList { "Bob", "bob jr" }));
    typeInto(tab.get(), "contactSearch", QStringLiteral("999"));
    EXPECT_EQ(listedNames(), QStringList { "Bill" });
    child<QLineEdit>(tab.get(), "contactSearch")->clear();
    EXPECT_EQ(listedNames().size(), 3);
}

TEST_F(AddressBookTabTest, NewContactOutsideAGroupIsRefused)
{
    for (QTreeWidgetItem* node : { tab->rootNode(), tab->allContactsNode(), tab->letterNode(u'A'), tab->otherNode() }) {
        SCOPED_TRACE(node->text(0).toStdString());
        // Cleared for each node, so that the count of 1 below belongs to this click alone.
        rec.clear();
        selectNode(node);
        click(tab.get(), "newContactButton");
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.messages()[0].text, AddressBookUiText::kSelectGroupFolder);
        EXPECT_EQ(rec.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
    }
    // Still the eight contacts of SetUp, so no refused click added one.
    EXPECT_EQ(app.contacts().size(), 8);
}

TEST_F(AddressBookTabTest, NewContactInAGroupJoinsTheBookTheGroupAndTheList)
{
    selectNode(groupNode(QStringLiteral("Team")));
    // Set before the click, which returns only when the dialog has closed; the handler fills in
    // the fields and confirms while it is open.
    onNextModal<CContactDetailsDlg>([](CContactDetailsDlg* dialog) {
        typeInto(dialog, "nameEdit", QStringLiteral("Abe"));
        typeInto(dialog, "phoneEdit", QStringLiteral("+6140077"));
        click(dialog, "okButton");
    });
    click(tab.get(), "newContactButton");
    EXPECT_EQ(rec.count(), 0);
    // Abe goes in front of adam, because b sorts before d once case is ignored.
    EXPECT_EQ(listedNames(), (QStringList { "Abe", "adam", "Ann", "Bob" }));
    EXPECT_TRUE(storedContact(QStringLiteral("Abe")));
    EXPECT_TRUE(storedGroupMembers(QStringLiteral("Team")).contains(QStringLiteral("Abe")));
}

// Fails the writes of the all-contacts file only: its open for writing, or
// every write through the descriptor of that open.
class AllContactsFileFault : public FaultIo
{
public:
    // Open makes the opening itself fail; Write lets the file open and then fails each write to
    // it.
    enum class How { Open, Write };
    explicit AllContactsFileFault(How how) : m_how(how) { }

    int open(const QByteArray& path, bool writable) override
    {
        // Reading the same file still works, and so does writing a group's own file, since a name
        // such as Team.grp does not have this ending.
        const bool target = writable && path.endsWith(".all_grp");
        if (target && m_how == How::Open)
            return RecordStore::kOpenFailed;
        const int fd = FaultIo::open(path, writable);
        if (target)
            m_fd = fd;
        return fd;
    }
    bool write(int fd, const char* buffer, std::size_t count) override
    {
        // For the remembered descriptor the write fails without reaching FaultIo. The initial -1
        // matches no open file.
        return fd != m_fd && FaultIo::write(fd, buffer, count);
    }
    void close(int fd) override
    {
        // The system may give the same number to the next file opened, so it is forgotten here;
        // otherwise writes to that other file would fail too.
        if (fd == m_fd)
            m_fd = -1;
        FaultIo::close(fd);
    }

private:
    How m_how;
    int m_fd = -1;
};

TEST_F(AddressBookTabTest, NewContactWhoseSaveFailsJoinsNoGroup)
{
    const struct
    {
        const char* what;
        AllContactsFileFault::How how;
        QString error; // what follows the sentence; empty: any "[writeItem:" text
    } cases[] = {
        { "the file cannot be opened", AllContactsFileFault::How::Open, "[writeItem:3 - Database open error!]" },
        { "the file cannot be written", AllContactsFileFault::How::Write, "" },
    };
    const QString team = QStringLiteral("Team");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass has its own name, "Abe 0" and then "Abe 1", so anything left by the first
        // cannot be taken for a result of the second.
        const QString name = QStringLiteral("Abe ") + QString::number(int(c.how));
        rec.clear();
        selectNode(groupNode(team));
        const QString teamFile = normalizeFolder(folder()) + encodeFileName(team, QStringLiteral(".grp"));
        const QByteArray teamBytes = fileBytes(teamFile);
        // A wrong path would give empty bytes before and after, and the comparison below would
        // then pass without proving anything.
        ASSERT_FALSE(teamBytes.isEmpty());
        AllContactsFileFault io(c.how);
        {
            // The faulty layer is in place only inside this block, so the checks after it read the
            // files normally. io is declared outside, as it is still asked for its open files
            // afterwards.
            ScopedRecordIo scoped(io);
            onNextModal<CContactDetailsDlg>([&name](CContactDetailsDlg* dialog) {
                typeInto(dialog, "nameEdit", name);
                typeInto(dialog, "phoneEdit", QStringLiteral("+6140077"));
                click(dialog, "okButton");
            });
            click(tab.get(), "newContactButton");
        }
        // The save's own message, as before, and nothing else.
        ASSERT_EQ(rec.count(), 1);
        const QString sentence = AddressBookText::kSaveContactFailed;
        EXPECT_TRUE(rec.messages()[0].text.startsWith(sentence + (c.error.isEmpty() ? "[writeItem:" : c.error)))
            << rec.messages()[0].text.toStdString();
        EXPECT_EQ(rec.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
        // The failed save must close what it opened.
        EXPECT_EQ(io.openFiles(), 0);
        // No member without a contact, on disk or in memory.
        EXPECT_EQ(fileBytes(teamFile), teamBytes);
        EXPECT_FALSE(storedContact(name));
        EXPECT_EQ(storedGroupMembers(team), (QStringList { "Ann", "Bob", "adam" }));
        EXPECT_FALSE(app.groups().find(team)->members.contains(name));
        EXPECT_FALSE(listedNames().contains(name));
    }
}

TEST_F(AddressBookTabTest, DeleteOfAnUndeletableNodeIsRefused)
{
    // X, a group with no members, is refused along with the fixed nodes, while Team can be deleted
    // in a later test.
    for (QTreeWidgetItem* node :
        { tab->rootNode(), groupNode(kPersonalGroupName), groupNode(QStringLiteral("X")), tab->letterNode(u'A') }) {
        SCOPED_TRACE(node->text(0).toStdString());
        rec.clear();
        selectNode(node);
        // With rows selected, the same button would act on the contacts instead of the node.
        list->clearSelection();
        click(tab.get(), "deleteButton");
        EXPECT_EQ(rec.texts(), QStringList { AddressBookText::kSelectGroupToDelete });
    }
    EXPECT_EQ(app.groups().size(), 3);
}

TEST_F(AddressBookTabTest, DeletingTwoRowsUnderALetterDeletesThemEverywhere)
{
    selectNode(tab->letterNode(u'A'));
    // Rows 0 and 1 are adam and Ann. One question covers both.
    selectRows({ 0, 1 });
    rec.answer(qm::IDYES);
    click(tab.get(), "deleteButton");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.messages()[0].text, AddressBookUiText::kConfirmDeleteContact);
    EXPECT_EQ(rec.messages()[0].style, unsigned(qm::MB_YESNO | qm::MB_ICONEXCLAMATION));
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_FALSE(app.contacts().contains(QStringLiteral("Ann")));
    EXPECT_FALSE(app.contacts().contains(QStringLiteral("adam")));
    EXPECT_EQ(app.groups().find(QStringLiteral("Team"))->members.keys(), QStringList { "Bob" });
    EXPECT_FALSE(storedContact(QStringLiteral("Ann")));
    EXPECT_FALSE(storedContact(QStringLiteral("adam")));
    EXPECT_EQ(storedGroupMembers(QStringLiteral("Team")), QStringList { "Bob" });
    // Ann was the only member here, so deleting the contact also empties a group that was not on
    // display.
    EXPECT_TRUE(storedGroupMembers(kPersonalGroupName).isEmpty());
}

TEST_F(AddressBookTabTest, DeletingTwoRowsUnderAGroupOnlyRemovesThemFromIt)
{
    selectNode(groupNode(QStringLiteral("Team")));
    selectRows({ 0, 1 }); // adam, Ann
    rec.answer(qm::IDYES);
    // The same button under a group ends only the membership: Ann and adam stay in the book, and
    // Ann stays in her other group.
    click(tab.get(), "deleteButton");
    EXPECT_EQ(rec.texts(), QStringList { AddressBookUiText::kConfirmRemoveContact });
    EXPECT_EQ(listedNames(), QStringList { "Bob" });
    EXPECT_TRUE(app.contacts().contains(QStringLiteral("Ann")));
    EXPECT_TRUE(storedContact(QStringLiteral("adam")));
    EXPECT_EQ(storedGroupMembers(QStringLiteral("Team")), QStringList { "Bob" });
    EXPECT_EQ(storedGroupMembers(kPersonalGroupName), QStringList { "Ann" });
}

TEST_F(AddressBookTabTest, AnsweringNoDeletesNothing)
{
    selectNode(tab->letterNode(u'A'));
    selectRows({ 0 });
    rec.answer(qm::IDNO);
    click(tab.get(), "deleteButton");
    // Both rows under A, and all eight contacts, are still there after the refusal.
    EXPECT_EQ(listedNames().size(), 2);
    EXPECT_EQ(app.contacts().size(), 8);
}

// Records what the user sees while a long action runs.
class WatchedProgress : public qm::ProgressWindow
{
public:
    // Recording the first text here also guarantees that text() finds a last entry. The list
    // belongs to the test and has to outlive the window.
    explicit WatchedProgress(QStringList* texts, const QString& text) : m_texts(texts) { m_texts->append(text); }
    void setText(const QString& text) override { m_texts->append(text); }
    QString text() const override { return m_texts->last(); }
    void showOnTop() override { }

private:
    QStringList* m_texts;
};

TEST_F(AddressBookTabTest, LongActionsShowProgressAndDisableTheMainWindowUntilDone)
{
    QStringList texts;
    // The factory is global and captures texts by reference, so it is reset at the end, before
    // texts goes away.
    qm::setProgressWindowFactory(
        [&texts](const QString& text, QWidget*) { return std::make_unique<WatchedProgress>(&texts, text); });
    QWidget mainWindow;
    tab->setParent(&mainWindow);
    app.setMainWindow(&mainWindow);
    // Starts as true, so a timer that never fired would fail the test.
    bool enabledDuring = true;
    // Fires only when events are processed, which has to happen inside deleteSelected() for the
    // disabled state to be seen.
    QTimer::singleShot(0, [&] { enabledDuring = mainWindow.isEnabled(); });

    selectNode(tab->letterNode(u'A'));
    selectRows({ 0 });
    rec.answer(qm::IDYES);
    tab->deleteSelected();

    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(texts, QStringList { AddressBookUiText::kDeletingContacts });
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
    app.setMainWindow(nullptr);
    qm::setProgressWindowFactory({});
    // mainWindow would delete its child tab when it goes out of scope, and the fixture's
    // unique_ptr would then delete it a second time.
    tab->setParent(nullptr);
}

TEST_F(AddressBookTabTest, EditIsGreyedInTheMenuWithTwoRowsButTheButtonEditsTheFirst)
{
    selectNode(tab->letterNode(u'B'));
    selectRows({ 0 });
    std::unique_ptr<QMenu> one(list->createContextMenu());
    // Rows 0 and 2 are Bill and bob jr. Each menu is created after its selection is made, since
    // its entries reflect the rows selected at that time.
    selectRows({ 0, 2 });
    std::unique_ptr<QMenu> two(list->createContextMenu());
    const auto editAction = [](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Edit..."))
                return action;
        }
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(editAction(one.get()), nullptr);
    EXPECT_TRUE(editAction(one.get())->isEnabled());
    EXPECT_FALSE(editAction(two.get())->isEnabled());
    // The tree's own menu keeps Edit enabled while the two rows are still selected.
    std::unique_ptr<QMenu> treeMenu(tab->groupTree()->createContextMenu());
    EXPECT_TRUE(editAction(treeMenu.get())->isEnabled());

    QString edited;
    onNextModal<CContactDetailsDlg>([&edited](CContactDetailsDlg* dialog) {
        edited = child<QLineEdit>(dialog, "nameEdit")->text();
        // Cancelling leaves the contact unchanged; the test only needs to know which one was
        // opened.
        click(dialog, "cancelButton");
    });
    click(tab.get(), "editButton");
    EXPECT_EQ(edited, QStringLiteral("Bill"));
}

TEST_F(AddressBookTabTest, EditWithoutRowsOrGroupExplains)
{
    // No contact begins with Q, so there is no row to edit, and a letter node is not a group with
    // properties.
    selectNode(tab->letterNode(u'Q'));
    click(tab.get(), "editButton");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.messages()[0].text, AddressBookUiText::kGroupPropertiesOnly);
    EXPECT_EQ(rec.messages()[0].icon(), unsigned(qm::MB_ICONINFORMATION));
}

TEST_F(AddressBookTabTest, ANewGroupGoesFirstUnderTheRootWithoutBeingSelected)
{
    QTreeWidgetItem* before = tab->groupTree()->currentItem();
    onNextModal<CGroupDetailsDlg>([](CGroupDetailsDlg* dialog) {
        typeInto(dialog, "groupNameEdit", QStringLiteral("Friends"));
        click(dialog, "okButton");
    });
    click(tab.get(), "newGroupButton");
    EXPECT_EQ(rec.count(), 0);
    // Friends comes first because its name sorts before the three existing groups.
    EXPECT_EQ(tab->rootNode()->child(0)->text(0), QStringLiteral("Friends"));
    EXPECT_EQ(tab->groupTree()->currentItem(), before);
    EXPECT_TRUE(app.groups().contains(QStringLiteral("Friends")));
    // The group's file is there right after the dialog closes, without a separate save.
    EXPECT_TRUE(QFile::exists(app.groups().find(QStringLiteral("Friends"))->filePath(folder())));
}

TEST_F(AddressBookTabTest, GroupsStandByNameWithCaseIgnoredAndANewOneTakesItsPlace)
{
    addGroup(QStringLiteral("beta"));
    addGroup(QStringLiteral("Alpha"));
    // A second tab over the same book, built once the two extra groups exist, so its initial order
    // covers them.
    CAddressBookDlg sorted(book());
    const auto nodes = [&sorted] {
        QStringList texts;
        for (int i = 0; i < sorted.rootNode()->childCount(); ++i)
            texts << sorted.rootNode()->child(i)->text(0);
        return texts;
    };
    EXPECT_EQ(nodes(), (QStringList { "Alpha", "beta", kPersonalGroupName, "Team", "X", kAllContactsName }));

    onNextModal<CGroupDetailsDlg>([](CGroupDetailsDlg* dialog) {
        typeInto(dialog, "groupNameEdit", QStringLiteral("team b"));
        click(dialog, "okButton");
    });
    click(&sorted, "newGroupButton");
    // "team b" goes between "Team" and "X" by name, while the node of all contacts stays last
    // whatever its name.
    EXPECT_EQ(nodes(), (QStringList { "Alpha", "beta", kPersonalGroupName, "Team", "team b", "X", kAllContactsName }));
}

TEST_F(AddressBookTabTest, DeletingAGroupKeepsItsContacts)
{
    selectNode(groupNode(QStringLiteral("Team")));
    // No row may be selected, or the button would remove members and leave the group.
    list->clearSelection();
    rec.answer(qm::IDYES);
    click(tab.get(), "deleteButton");
    EXPECT_EQ(rec.texts(), QStringList { AddressBookUiText::kConfirmDeleteGroup });
    EXPECT_EQ(groupNode(QStringLiteral("Team")), nullptr);
    EXPECT_FALSE(app.groups().contains(QStringLiteral("Team")));
    EXPECT_EQ(app.contacts().size(), 8);
}

} // namespace
