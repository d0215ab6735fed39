// The folder chooser of the main window: one object whose title and last
// folder carry over from one use to the next.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "FBrowse.h"
#include "TestPrint.h"

namespace {

class FolderBrowse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.path() + "/a");
        QDir().mkpath(tmp.path() + "/b");
        Dlg::SetResponder([this](const Dlg::Call& c) -> QVariant {
            calls.push_back(c);
            return answer;
        });
        fb.Title = QStringLiteral("Wybierz katalog");
    }
    void TearDown() override { Dlg::ClearResponder(); }

    QTemporaryDir tmp;
    std::vector<Dlg::Call> calls;
    QString answer;
    TFolderBrowse fb;
};

TEST_F(FolderBrowse, OpensAtTheFolderChosenLast)
{
    answer = tmp.path() + "/a";
    ASSERT_TRUE(fb.Execute());
    EXPECT_EQ(fb.Directory, tmp.path() + "/a");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(calls[0].text, QStringLiteral("Wybierz katalog"));
    EXPECT_TRUE(calls[0].value.isEmpty());   // nothing to preselect at first

    fb.Title = QStringLiteral("Wybierz folder gdzie zostanie zapisana kopia.");
    answer = tmp.path() + "/b/";
    ASSERT_TRUE(fb.Execute());
    EXPECT_EQ(calls[1].value, tmp.path() + "/a");
    EXPECT_EQ(calls[1].text, QStringLiteral("Wybierz folder gdzie zostanie zapisana kopia."));
    EXPECT_EQ(fb.Directory, tmp.path() + "/b");
}

TEST_F(FolderBrowse, CancelAndMissingFoldersKeepDirectory)
{
    answer = tmp.path() + "/a";
    ASSERT_TRUE(fb.Execute());
    for (const QString& a : {QString(), tmp.path() + "/nie_ma"}) {
        answer = a;
        EXPECT_FALSE(fb.Execute());
        EXPECT_EQ(fb.Directory, tmp.path() + "/a");
    }
    EXPECT_EQ(calls.back().value, tmp.path() + "/a");
}

} // namespace
