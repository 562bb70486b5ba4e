// The watch on the data folder: a file renamed into place or written there is reported, files of
// other names are not.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <string_view>

#include "platform/qt/folder_watch.h"
#include "tests/support/file_bytes.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace fusen_test;
namespace fs = std::filesystem;

bool isData(std::string_view name) { return name == "FUSENBAN.DAT"; }

TEST(FolderWatch, ReportsTheWatchedNamesAndNoOthers) {
    ensureQtApp();
    TempDir dir("fusen-watch");
    platform::FolderWatch watch(dir.path(), isData);
    ASSERT_TRUE(watch.watching());
    QSignalSpy spy(&watch, &platform::FolderWatch::changed);

    writeBytes(dir / "other.txt", "x");
    writeBytes(dir / ".syncthing.FUSENBAN.DAT.tmp", "x");
    QTest::qWait(200);
    EXPECT_EQ(spy.count(), 0);

    fs::rename(dir / ".syncthing.FUSENBAN.DAT.tmp", dir / "FUSENBAN.DAT");  // put in place by rename
    EXPECT_TRUE(spy.wait(2000));
    spy.clear();
    writeBytes(dir / "FUSENBAN.DAT", "yy");  // written in place
    EXPECT_TRUE(spy.wait(2000));
    spy.clear();
    fs::remove(dir / "FUSENBAN.DAT");
    EXPECT_TRUE(spy.wait(2000));
}

TEST(FolderWatch, AFolderThatCannotBeWatchedStaysSilent) {
    ensureQtApp();
    platform::FolderWatch watch("/nonexistent/fusen-watch", isData);
    EXPECT_FALSE(watch.watching());
}

}  // namespace
