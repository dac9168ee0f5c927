#include "base/Progress.h"

#include <gtest/gtest.h>

namespace {

int g_created = 0;
int g_destroyed = 0;
int g_raised = 0;

class FakeWindow : public qm::ProgressWindow
{
public:
    explicit FakeWindow(const QString& text)
        : m_text(text)
    {
        ++g_created;
    }
    ~FakeWindow() override { ++g_destroyed; }
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }
    void showOnTop() override { ++g_raised; }

private:
    QString m_text;
};

class ProgressRules : public ::testing::Test
{
protected:
    ProgressRules()
    {
        g_created = g_destroyed = g_raised = 0;
        qm::setProgressWindowFactory([](const QString& text, QWidget*) -> std::unique_ptr<qm::ProgressWindow> {
            return std::make_unique<FakeWindow>(text);
        });
    }
    ~ProgressRules() override { qm::setProgressWindowFactory({}); }

    static QString shownText() { return qm::currentProgressWindow() ? qm::currentProgressWindow()->text() : "<none>"; }
};

} // namespace

TEST_F(ProgressRules, SecondShowKeepsTheFirstText)
{
    qm::showProgress("A");
    qm::showProgress("B");
    EXPECT_EQ(shownText(), "A");
    EXPECT_EQ(g_created, 1);
    EXPECT_EQ(g_raised, 2);
}

TEST_F(ProgressRules, EmptyTextMeansTheDefault)
{
    qm::showProgress(QString());
    EXPECT_EQ(shownText(), "Connecting to the Quillmoor gateway.");
    qm::setProgressText("Loading 20 of 45");
    EXPECT_EQ(shownText(), "Loading 20 of 45");
    qm::setProgressText(QString());
    EXPECT_EQ(shownText(), "Connecting to the Quillmoor gateway.");
}

TEST_F(ProgressRules, WithoutAWindowTextAndHideDoNothing)
{
    qm::setProgressText("ignored");
    qm::hideProgress();
    EXPECT_EQ(g_created, 0);
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
}

TEST_F(ProgressRules, HideDestroysOnceAndTheNextShowStartsAfresh)
{
    qm::showProgress("first");
    qm::hideProgress();
    qm::hideProgress();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
    qm::showProgress("second");
    EXPECT_EQ(shownText(), "second");
    EXPECT_EQ(g_created, 2);
}
