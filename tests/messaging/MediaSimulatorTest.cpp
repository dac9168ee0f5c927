/*
 * Sends a picture and a fax through the real dialogs to a gateway simulator running as a local
 * program, then follows the receipts into the history and the Status tab. The fixture locates the
 * gateway, logs in and stores one contact before the test body starts. Its send helper drives a
 * tab as a user would, with the file chooser replaced by a function that returns a preset path.
 */
#include "GatewaySimulator.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "addressbook/AddressBook.h"
#include "addressbook/CContactView.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactListModel.h"
#include "app/CBrevantApp.h"
#include "gateway/GatewayClient.h"
#include "gateway/Locator.h"
#include "messaging/CBrevantFaxDlg.h"
#include "messaging/CBrevantMMSDlg.h"
#include "messaging/FileChooser.h"
#include "status/CStatusDlg.h"
#include "status/CStatusListCtrl.h"
#include "status/StatusRecord.h"
#include "status/StatusStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A missing button ends only this helper, not the calling test, which goes on with the failure
// recorded.
void click(QWidget* parent, const char* name)
{
    auto* button = parent->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The tabs against quillmoor-gatewayd: the locator gives the endpoint and the
// limits, the demo account the session.
class MediaAgainstSimulator : public ::testing::Test
{
protected:
    // Googletest's fatal assertions cannot be used in a constructor, so the results are left in
    // located and sessionId for the test to check first.
    MediaAgainstSimulator()
        : simulator(QStringLiteral(QM_GATEWAYD_PATH), { "--max-file-size-mobile", "51200" })
        , app(QStringLiteral("media-sim-test"))
    {
        // The history has a file, as at start-up; each send saves it.
        app.status().loadStatus(profile.filePath(QStringLiteral("Status.xml")));
        // Keeps a proxy set in the environment, like the system proxy emptied below, from coming
        // between the test and the local simulator.
        qputenv("no_proxy", "127.0.0.1");
        qm::LocatorOptions options;
        options.siteHost = QStringLiteral("127.0.0.1");
        options.sitePort = simulator.port();
        options.systemProxy = [](const QString&) { return QString(); };
        // Has to come before the client is used, because it fills the session with the endpoint
        // that the login needs.
        located = locateGateway(app.session(), options);
        SessionResponse response;
        GatewayClient client(app.session());
        // On failure the session id stays empty, which is how the test notices.
        if (client.sessionStart(QStringLiteral("demo"), QStringLiteral("s3cret"), response) == 0)
            app.session().sessionId = response.sSession;
        // Phone and fax numbers differ so that the receipts show which of them each tab sent to.
        auto ann = std::make_unique<ContactRecord>();
        ann->Name = QStringLiteral("Ann");
        ann->Phone = QStringLiteral("+6140011");
        ann->Fax = QStringLiteral("+6190011");
        app.contacts().put(std::move(ann));
        // The replacement captures this fixture, so the destructor must put the previous chooser
        // back before the object is gone.
        previousChooser = qm::setFileChooser([this](QWidget*) { return chosenFile; });
    }
    ~MediaAgainstSimulator() override { qm::setFileChooser(previousChooser); }

    void send(QWidget& tab, const QString& path)
    {
        // Set before the browse click, since the chooser returns whatever is stored at that
        // moment.
        chosenFile = path;
        click(&tab, "browseButton");
        // Queued before the button that opens the dialog is clicked. The dialog is modal and that
        // click does not return while it is open, so only a timer fired from its own event loop
        // can reach it.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CSelectContactsDlg*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no Select Contacts dialog";
                return;
            }
            QAbstractItemModel* model = dialog->findChild<qm::CContactView*>("contactList")->model();
            // Ticks every contact through the model, the same route a click on the check box
            // takes.
            for (int row = 0; row < model->rowCount(); ++row)
                model->setData(model->index(row, qm::ContactListModel::SelectColumn), Qt::Checked, Qt::CheckStateRole);
            click(dialog, "selectButton");
        });
        click(&tab, "selectContactsButton");
        click(&tab, "sendButton");
    }

    // The records of type, with the gateway asked about each receipt.
    QStringList receiptsOf(const QString& type)
    {
        // Collects phone numbers despite its name, one for each record of the wanted type. The
        // receipt itself is used to query the gateway, which must know it and report no error.
        QStringList receipts;
        for (const auto& [receipt, record] : app.status().records()) {
            if (record->Type != type)
                continue;
            receipts << record->Phone;
            StatusResponse status;
            GatewayClient client(app.session());
            EXPECT_EQ(client.getStatus(app.session().sessionId, receipt, status), 0);
            EXPECT_EQ(status.nErrorCode, 0) << receipt.toStdString();
        }
        return receipts;
    }

    // Members are built in this order and destroyed in reverse, so the simulator is running before
    // the application exists and outlives it, and the directory goes last.
    TempProfile profile;
    MessageRecorder messages;
    GatewaySimulator simulator;
    CBrevantApp app;
    bool located = false;
    qm::FileChooser previousChooser;
    std::optional<QString> chosenFile;
};

TEST_F(MediaAgainstSimulator, MmsPictureAndFaxPdfGoOutAndTheirReceiptsAreKept)
{
    // Without a gateway or a session everything below would fail for the same reason, so the test
    // stops here and prints the simulator's own output.
    ASSERT_TRUE(located) << simulator.output().constData();
    ASSERT_FALSE(app.session().sessionId.isEmpty()) << simulator.output().constData();
    // The limit given to the simulator on its command line has come back through the locator.
    EXPECT_EQ(app.session().maxFileSizeMobile, 51200);

    // Even uncompressed, 16 by 16 pixels at 4 bytes are 1024 bytes, far below the limit of 51200.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString picturePath = profile.filePath("picture.png");
    ASSERT_TRUE(picture.save(picturePath, "PNG"));
    const QString pdfPath = profile.filePath("letter.pdf");
    {
        // The inner block closes the file, which writes out its buffer before the fax tab reads
        // it.
        QFile pdf(pdfPath);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                  "trailer<</Root 1 0 R>>\n%%EOF\n");
    }

    CBrevantMMSDlg mms(app.messagingContext());
    QTest::keyClicks(mms.findChild<QPlainTextEdit*>("descriptionBox"), "A small picture");
    send(mms, picturePath);
    CBrevantFaxDlg fax(app.messagingContext());
    send(fax, pdfPath);

    // Compares the whole list, so an additional message, such as an error from either tab, fails
    // the test too.
    EXPECT_EQ(messages.texts(),
        (QStringList { "Media message successfully delivered to the server.",
            "Fax message successfully delivered to the server." }));
    EXPECT_EQ(receiptsOf(QStringLiteral("MMS")), QStringList { "+6140011" });
    EXPECT_EQ(receiptsOf(QStringLiteral("Fax")), QStringList { "+6190011" });
    // The tab forgets its file after a successful send.
    EXPECT_EQ(mms.filePath(), "");

    // The Status tab lists each under its type.
    CStatusDlg statusTab(app.accountContext());
    for (const auto& [type, phone] : { std::pair { "MMS", "+6140011" }, std::pair { "Fax", "+6190011" } }) {
        statusTab.selectType(QString::fromLatin1(type));
        statusTab.refillList();
        CStatusListCtrl* list = statusTab.statusList();
        // Fatal, because the next lines dereference the first item, which would be null in an
        // empty list.
        ASSERT_EQ(list->topLevelItemCount(), 1) << type;
        EXPECT_EQ(list->topLevelItem(0)->text(CStatusListCtrl::PhoneColumn), QString::fromLatin1(phone)) << type;
        EXPECT_EQ(list->topLevelItem(0)->text(CStatusListCtrl::StatusColumn), "Delivered to Gateway") << type;
    }
}

} // namespace
