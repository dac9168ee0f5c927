#include "controls/Site.h"

#include "base/SiteOverride.h"

#include <gtest/gtest.h>

namespace {

// Sets QUILLMOOR_SITE for one test and puts the old value back.
class SiteEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty value and a missing one must both be restored as they were, which the value
        // alone does not show clearly.
        m_hadValue = qEnvironmentVariableIsSet("QUILLMOOR_SITE");
        m_oldValue = qgetenv("QUILLMOOR_SITE");
    }
    void TearDown() override
    {
        if (m_hadValue)
            qputenv("QUILLMOOR_SITE", m_oldValue);
        else
            qunsetenv("QUILLMOOR_SITE");
    }
    // A null pointer removes the variable, while an empty string sets it to nothing. The two are
    // separate cases in the table below.
    static void setSite(const char* value)
    {
        if (value)
            qputenv("QUILLMOOR_SITE", value);
        else
            qunsetenv("QUILLMOOR_SITE");
    }

private:
    bool m_hadValue = false;
    QByteArray m_oldValue;
};

struct SiteCase
{
    const char* environment; // nullptr: not set
    const char* host;
    // -1 is also QUrl's value for no port, and then the address carries no port at all.
    int port;
    const char* downloadPage;
};

// Joins the parameter to the saving fixture, which already has a Test base of its own.
class SiteOverrideTest : public SiteEnvironment, public ::testing::WithParamInterface<SiteCase>
{
};

// Host, port and full address are read separately and must agree. For " example.test:81 " the
// spaces are trimmed, giving host example.test and port 81. For "host:70000" the port is above
// 65535, so the host is dropped too and the default site is used.
TEST_P(SiteOverrideTest, BuildsHostAndPageAddress)
{
    const SiteCase& c = GetParam();
    setSite(c.environment);
    EXPECT_EQ(qm::siteHost(), QString::fromLatin1(c.host));
    EXPECT_EQ(qm::sitePort(), c.port);
    EXPECT_EQ(qm::siteUrl(QStringLiteral("http"), QStringLiteral("/messagingclient.php")).toString(),
        QString::fromLatin1(c.downloadPage));
}

INSTANTIATE_TEST_SUITE_P(Site, SiteOverrideTest,
    ::testing::Values(SiteCase { nullptr, "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { "", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { "  ", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { "localhost", "localhost", -1, "http://localhost/messagingclient.php" },
        SiteCase { "127.0.0.1:8080", "127.0.0.1", 8080, "http://127.0.0.1:8080/messagingclient.php" },
        SiteCase { " example.test:81 ", "example.test", 81, "http://example.test:81/messagingclient.php" },
        // Unusable values fall back to the operator's site rather than a broken link.
        SiteCase { "host:0", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { "host:70000", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { "host:abc", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { ":8080", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" },
        SiteCase { "evil.test/path?x=", "www.quillmoor.com", -1, "http://www.quillmoor.com/messagingclient.php" }));

TEST_F(SiteEnvironment, SiteAddressWithoutPathHasNoTrailingSlash)
{
    // The fixture leaves an outside value in place, so the default site has to be asked for here.
    setSite(nullptr);
    EXPECT_EQ(qm::siteUrl(QStringLiteral("http")).toString(), QStringLiteral("http://www.quillmoor.com"));
    // The scheme comes from the caller and does not affect the host.
    EXPECT_EQ(qm::siteUrl(QStringLiteral("https"), QStringLiteral("/signup.php")).toString(),
        QStringLiteral("https://www.quillmoor.com/signup.php"));
}

TEST_F(SiteEnvironment, TheCommandLinesSiteWinsOverTheEnvironment)
{
    setSite("env.test:81");
    qm::setSiteOverride(qm::parseSite(QStringLiteral("127.0.0.1:8090")));
    EXPECT_EQ(qm::siteUrl(QStringLiteral("http"), QStringLiteral("/receive.php")).toString(),
        QStringLiteral("http://127.0.0.1:8090/receive.php"));
    EXPECT_EQ(qm::siteHost(), QStringLiteral("127.0.0.1"));
    // Forgotten again, the environment holds.
    qm::setSiteOverride({});
    EXPECT_EQ(qm::siteHost(), QStringLiteral("env.test"));
    EXPECT_EQ(qm::sitePort(), 81);
}

struct LinkCase
{
    const char* caption;
    const char* address;
};

class LinkAddressTest : public ::testing::TestWithParam<LinkCase>
{
};

// Each pair gives one ampersand, so four become two, and a single one is kept as it is.
TEST_P(LinkAddressTest, DoubledAmpersandsBecomeSingle)
{
    EXPECT_EQ(qm::linkAddress(QString::fromLatin1(GetParam().caption)), QString::fromLatin1(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(Link, LinkAddressTest,
    ::testing::Values(LinkCase { "http://www.quillmoor.com", "http://www.quillmoor.com" },
        LinkCase { "http://h/p.php?a=1&&b=2", "http://h/p.php?a=1&b=2" },
        LinkCase { "http://h/p.php?a=1&&b=2&&c=3", "http://h/p.php?a=1&b=2&c=3" },
        LinkCase { "http://h/p?a&&&&b", "http://h/p?a&&b" }, LinkCase { "a&b", "a&b" }, LinkCase { "", "" }));

TEST(LinkCaption, DoublesAmpersandsSoTheAddressComesBack)
{
    const QUrl url(QStringLiteral("http://www.quillmoor.com/x.php?a=1&b=2&c"));
    const QString caption = qm::linkCaption(url);
    EXPECT_EQ(caption, QStringLiteral("http://www.quillmoor.com/x.php?a=1&&b=2&&c"));
    // The round trip must hold for every ampersand, including the one before the last parameter,
    // which has no value.
    EXPECT_EQ(qm::linkAddress(caption), url.toString());
}

} // namespace
