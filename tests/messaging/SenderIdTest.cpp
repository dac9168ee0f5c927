#include "messaging/SenderId.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// A profile in memory that counts its reads and writes.
class SenderIdTest : public ::testing::Test
{
protected:
    // The lambdas capture this, so the SenderId must not outlive the fixture.
    SenderId makeSenderId()
    {
        return SenderId(
            [this] {
                ++m_reads;
                return m_profile;
            },
            [this](const QString& value) {
                ++m_writes;
                m_profile = value;
            });
    }

    QString m_profile;
    int m_reads = 0;
    int m_writes = 0;
    MessageRecorder m_messages;
};

TEST(SenderIdCheckTest, PlusAndOneToThirtyDigitsAsAWhole)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    // The long rows are the limit, 30 digits after the plus, and one past it. The row with a
    // trailing line break matters because a pattern that ends in $ could let it through.
    const Case cases[] = {
        { "", true }, { "+61400111", true }, { "+1", true }, { "+123456789012345678901234567890", true },
        { "+1234567890123456789012345678901", false }, { "61400111", false }, { "+", false }, { "+614 001", false },
        { "+61400111 ", false }, { " +61400111", false }, { "+6140a111", false }, { "Quillmoor", false },
        { "++61400111", false }, { "+61400111\n", false },
        { "+\xD9\xA1\xD9\xA2", false }, // Arabic-Indic digits are not decimal digits here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SenderId::isValid(QString::fromUtf8(c.text)), c.valid);
    }
}

TEST_F(SenderIdTest, TheKeptCopyIsFilledFromTheProfileOnlyByGet)
{
    m_profile = QStringLiteral("+61400111");
    SenderId id = makeSenderId();
    EXPECT_TRUE(id.kept().isEmpty());
    EXPECT_EQ(m_reads, 0);
    EXPECT_EQ(id.get(), QStringLiteral("+61400111"));
    EXPECT_EQ(id.kept(), QStringLiteral("+61400111"));
    id.get();
    // Two calls of get but one read: the second is answered from the kept copy.
    EXPECT_EQ(m_reads, 1);
}

TEST_F(SenderIdTest, SaveStoresValidTextsAndRefusesOthers)
{
    SenderId id = makeSenderId();
    qm::Notices notices;
    EXPECT_TRUE(id.save(QStringLiteral("+61400111"), notices));
    EXPECT_EQ(id.kept(), QStringLiteral("+61400111"));
    EXPECT_EQ(m_profile, QStringLiteral("+61400111"));
    EXPECT_EQ(notices.size(), 0);

    EXPECT_FALSE(id.save(QStringLiteral("61400111"), notices));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text,
        QStringLiteral("Invalid Phone Number. Ensure that the phone number is in an International format."));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Error);
    EXPECT_EQ(m_messages.count(), 0);
    EXPECT_EQ(id.kept(), QStringLiteral("+61400111"));
    EXPECT_EQ(m_writes, 1);

    // Empty is stored: no sender ID from now on.
    EXPECT_TRUE(id.save(QString(), notices));
    EXPECT_TRUE(id.kept().isEmpty());
    EXPECT_TRUE(m_profile.isEmpty());
    EXPECT_EQ(m_writes, 2);
}

TEST(SenderIdNoProfileTest, TheKeptCopyHoldsWithoutAProfile)
{
    // Both functions are empty here, so set and get must work without a profile to call.
    SenderId id({}, {});
    id.set(QStringLiteral("+1"));
    EXPECT_EQ(id.kept(), QStringLiteral("+1"));
    EXPECT_EQ(id.get(), QStringLiteral("+1"));
}

} // namespace
