#include "status/XmlDocument.h"

#include "MessageRecorder.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class XmlDocumentTest : public ::testing::Test
{
protected:
    QString write(const QByteArray& bytes)
    {
        // The same file is used on each call, and opening it with WriteOnly empties it first, so a
        // later text replaces the earlier one. The QFile closes when the function returns, so the
        // bytes are on disk before load() reads them.
        const QString path = m_dir.filePath(QStringLiteral("doc.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    TempProfile m_dir;
    MessageRecorder m_messages;
};

TEST_F(XmlDocumentTest, BuildsElementsWithAttributesInOrderAndTheirTextContent)
{
    XmlDocument document;
    ASSERT_EQ(document.load(write("<?xml version=\"1.0\"?>\n<!-- about -->\n"
                                  "<Root b=\"2\" a=\"1\" b2=\"&lt;&amp;&quot;\">lead<!-- c --><?pi x?>"
                                  "<One>x<Two>y</Two>z</One><![CDATA[<raw>]]>&amp;tail</Root>")),
        XmlDocument::Loaded);
    const XmlNode* root = document.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), QStringLiteral("Root"));
    // Text is gathered from the whole subtree in document order: "lead", then "xyz" from One and
    // Two, then the CDATA part and the decoded "&tail". The comment and the processing instruction
    // add nothing.
    EXPECT_EQ(root->text(), QStringLiteral("leadxyz<raw>&tail"));
    ASSERT_EQ(root->attributes().size(), 3);
    EXPECT_EQ(root->attributes()[0].name, QStringLiteral("b"));
    EXPECT_EQ(root->attributes()[1].name, QStringLiteral("a"));
    EXPECT_EQ(root->attribute(QStringLiteral("b2"))->value, QStringLiteral("<&\""));
    // Names are matched by case, so "B" does not find "b", and a missing attribute gives null. A
    // child index outside the range gives null as well.
    EXPECT_EQ(root->attribute(QStringLiteral("B")), nullptr);

    // Only elements become children.
    ASSERT_EQ(root->childCount(), 1);
    const XmlNode* one = root->child(0);
    EXPECT_EQ(one->name(), QStringLiteral("One"));
    EXPECT_EQ(one->text(), QStringLiteral("xyz"));
    ASSERT_EQ(one->childCount(), 1);
    EXPECT_EQ(one->child(0)->text(), QStringLiteral("y"));
    EXPECT_EQ(root->child(1), nullptr);
    EXPECT_EQ(root->child(-1), nullptr);
}

TEST_F(XmlDocumentTest, AFailedLoadDiscardsThePreviousTree)
{
    XmlDocument document;
    ASSERT_EQ(document.load(write("<a/>")), XmlDocument::Loaded);
    ASSERT_NE(document.root(), nullptr);
    EXPECT_EQ(document.load(write("<a>")), XmlDocument::ParseFailed);
    EXPECT_EQ(document.root(), nullptr);
    EXPECT_EQ(document.errorString(), QStringLiteral("Premature end of document."));
    ASSERT_EQ(document.load(write("<a/>")), XmlDocument::Loaded);
    EXPECT_EQ(document.load(m_dir.filePath(QStringLiteral("missing.xml"))), XmlDocument::OpenFailed);
    EXPECT_EQ(document.root(), nullptr);
    EXPECT_EQ(document.path(), m_dir.filePath(QStringLiteral("missing.xml")));
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(XmlDocumentTest, DeepNestingNeitherCrashesNorOverflows)
{
    // Code that called itself once per level, be it to build the tree, gather the text or free the
    // nodes at the end of the test, would need 200000 nested calls here and could run out of
    // stack.
    constexpr int depth = 200000;
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "deep";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    XmlDocument document;
    ASSERT_EQ(document.load(write(text)), XmlDocument::Loaded);
    EXPECT_EQ(document.root()->childCount(), 1);
    EXPECT_EQ(document.root()->text(), QStringLiteral("deep"));
}

TEST_F(XmlDocumentTest, SaveTextReportsTheParseErrorWithLineAndPosition)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        { "<Status>\n<Message Date=\"a&b\">x</Message>\n</Status>",
            "Error 0x00000003 on line 2, position 19\r\nReason: Expected ';', but got '\"'." },
        { "<Status>\n<Message>x</Messag>\n</Status>",
            "Error 0x00000003 on line 2, position 19\r\nReason: Opening and ending tag mismatch." },
        { "<Status>\n<Message>x</Message>\n",
            "Error 0x00000004 on line 3, position 0\r\nReason: Premature end of document." },
        { "", "Error 0x00000004 on line 1, position 0\r\nReason: Premature end of document." },
    };
    const QString path = m_dir.filePath(QStringLiteral("out.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_messages.clear();
        XmlDocument document;
        QString error;
        EXPECT_FALSE(document.saveText(QString::fromUtf8(c.text), path, &error));
        EXPECT_EQ(error, QString::fromUtf8(c.message));
        // The caller decides what to show.
        EXPECT_EQ(m_messages.count(), 0);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(XmlDocumentTest, SaveTextWritesTheTextAsUtf8)
{
    const QString path = m_dir.filePath(QStringLiteral("out.xml"));
    XmlDocument document;
    ASSERT_TRUE(document.saveText(QStringLiteral("<Status>\n<Message Status=\"€\">1</Message>\n</Status>"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The euro sign becomes three bytes, and nothing else is added: no byte order mark and no XML
    // declaration, and the line feeds stay as they were.
    EXPECT_EQ(file.readAll(), QByteArray("<Status>\n<Message Status=\"\xE2\x82\xAC\">1</Message>\n</Status>"));
    EXPECT_EQ(m_messages.count(), 0);
}

} // namespace
