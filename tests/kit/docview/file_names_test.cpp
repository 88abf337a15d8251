// File names keep their bytes through the kit, whatever the bytes are; only regular files are
// opened for reading, and a pipe or a device is refused without waiting on it; a save writes a
// temporary file and replaces the target only when it is complete.
#include "kit/docview/file_names.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "kit/commands.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {
namespace {

// Read by the bytes of the name, past the kit.
QByteArray ReadAll(const QByteArray& native) {
    // The caller can't tell a missing file from one that holds the text "<missing>", so a failed
    // open shows up as a mismatch in the comparison rather than as a separate error.
    FILE* file = std::fopen(native.constData(), "rb");
    if (file == nullptr) return "<missing>";
    QByteArray bytes;
    char buffer[256];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    std::fclose(file);
    return bytes;
}

// A recent-file item shows a name in at most 30 characters, keeping its start and its end.
TEST(FileNamesTest, ShortenedNamesKeepTheFirstFolderAndTheLastParts) {
    struct Case {
        QString name;
        QString shown;
    };
    // With a limit of 30, "/home/.../april/summary.vex" has 27 characters, and putting "/2007"
    // back would make 32, so that folder goes. A last part that is too long by itself, here 41
    // characters, is shown whole without any folder, so the result can exceed the limit. A file in
    // the current folder loses its path, and a byte that is no text counts as one replacement
    // character.
    const Case cases[] = {
        {"/tmp/a.vex", "/tmp/a.vex"},
        {"/home/someone/documents/reports/2007/april/summary.vex", "/home/.../april/summary.vex"},
        {"/home/someone/documents/reports/verylongname.vex", "/home/.../verylongname.vex"},
        {"/home/u/x/a-file-name-far-too-long-for-the-menu.vex",
         "a-file-name-far-too-long-for-the-menu.vex"},
        {"/a-file-name-far-too-long-for-the-menu.vex", "a-file-name-far-too-long-for-the-menu.vex"},
        {QDir::currentPath() + "/here.vex", "here.vex"},
        {DecodeFileName("/tmp/caf\xff.vex"),
         QString("/tmp/caf") + QChar::ReplacementCharacter + ".vex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ShortenedFileName(c.name, 30), c.shown);
    }
}

TEST(FileNamesTest, EveryByteStringComesBackAsItWent) {
    const QByteArray cases[] = {
        "plain.vex",
        "caf\xc3\xa9.vex",       // valid UTF-8
        "\xf0\x9f\x93\x84.vex",  // valid, outside the basic plane
        "latin1 \xe9t\xe9.vex",  // bytes of another code page
        "\xff\xfe",              // never valid
        "\xc0\xaf",              // an overlong slash
        "\xed\xa0\x80",          // an encoded surrogate
        "cut \xe2\x82",          // a sequence cut short
        "\xf4\x90\x80\x80",      // past U+10FFFF
        "\x80 lone continuation",
    };
    for (const QByteArray& native : cases) {
        // The trace prints hex because most of these names are not valid UTF-8.
        SCOPED_TRACE(native.toHex().toStdString());
        EXPECT_EQ(EncodeFileName(DecodeFileName(native)), native);
    }
    // The round trip alone would also hold for a private encoding; this pins valid UTF-8 to its
    // ordinary text.
    EXPECT_EQ(DecodeFileName("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
}

TEST(FileNamesTest, BytesThatAreNoTextShowAsReplacementCharacters) {
    // Each stray byte gives one U+FFFD, written here as its UTF-8 bytes ef bf bd, and the letter
    // between the two survives.
    EXPECT_EQ(DisplayFileName(DecodeFileName("latin1 \xe9t\xe9.vex")),
              QString::fromUtf8("latin1 \xef\xbf\xbdt\xef\xbf\xbd.vex"));
    EXPECT_EQ(DisplayFileName(DecodeFileName("caf\xc3\xa9")), QString::fromUtf8("caf\xc3\xa9"));
}

// The entries of a folder, counted by their bytes.
int CountEntries(const QByteArray& folder) {
    // A folder that cannot be opened gives -1, which no real count equals. Names starting with a
    // dot are counted too, so a hidden temporary file does not go unnoticed.
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") ++count;
    }
    ::closedir(dir);
    return count;
}

// Googletest builds a new fixture for each test, so each starts with an empty folder of its own,
// which QTemporaryDir removes at the end.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The name is appended as raw bytes, so it may hold bytes that are not UTF-8; passing it
    // through QString here could change them.
    QByteArray Native(const char* name) const { return folder.path().toUtf8() + "/" + name; }
    QString Name(const QByteArray& native) const { return DecodeFileName(native); }
    QByteArray Write(const char* name, const QByteArray& bytes) const {
        const QByteArray native = Native(name);
        FILE* file = std::fopen(native.constData(), "wb");
        // An ASSERT macro returns without a value, so it does not compile in a function that
        // returns one; hence the expectation and the separate null check.
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
            std::fclose(file);
        }
        return native;
    }

    QTemporaryDir folder;
};

TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    const QByteArray regular = Write("latin1 \xe9t\xe9.vex", "bytes");
    const QByteArray pipe = Native("pipe");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so an attempt to simply open it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    struct Case {
        const char* name;
        QByteArray native;
        FileKind kind;
        QString reason;  // empty: the file is read
    };
    const Case cases[] = {
        {"regular file with bytes that are no text", regular, FileKind::Regular, {}},
        {"named pipe nobody writes to", pipe, FileKind::Other, KitText(kNameIsNoFileString)},
        {"device", "/dev/null", FileKind::Other, KitText(kNameIsNoFileString)},
        {"folder", folder.path().toUtf8(), FileKind::Folder, KitText(kNameIsFolderString)},
        {"missing file", Native("missing"), FileKind::Missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindOfFile(Name(c.native)), c.kind);
        QString reason;
        const std::unique_ptr<QFile> file = OpenForReading(Name(c.native), reason);
        EXPECT_EQ(reason, c.reason);
        // A file comes back exactly when no reason is given.
        EXPECT_EQ(file != nullptr, c.reason.isEmpty());
        if (file != nullptr) {
            EXPECT_EQ(file->readAll(), "bytes");
        }
    }
    EXPECT_TRUE(SameFile(Name(regular), Name(regular)));
    EXPECT_FALSE(SameFile(Name(regular), Name(pipe)));
    // A name that leads to no file is not the same file even as itself.
    EXPECT_FALSE(SameFile(Name(Native("missing")), Name(Native("missing"))));
}

TEST_F(FilesTest, TheTargetKeepsItsOldBytesUntilTheNewOnesAreComplete) {
    const QByteArray target = Write("doc \xe9.vex", "old bytes");
    // New files usually get 0600 or 0644, so finding 0640 after the save shows that the mode was
    // carried over.
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    {
        ReplacingFile file(Name(target));
        ASSERT_TRUE(file.Open());
        file.Device()->write("new bytes");
        // Without the flush the new bytes might still sit in a buffer, and the check below would
        // prove little.
        file.Device()->flush();
        EXPECT_EQ(ReadAll(target), "old bytes");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadAll(target), "new bytes");
    struct stat info {};
    ASSERT_EQ(::stat(target.constData(), &info), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Nothing is left beside it.
    EXPECT_EQ(CountEntries(folder.path().toUtf8()), 1);
}

TEST_F(FilesTest, AnUncommittedSaveLeavesTheTargetAndNoTemporaryFile) {
    const QByteArray target = Write("doc.vex", "old bytes");
    {
        ReplacingFile file(Name(target));
        ASSERT_TRUE(file.Open());
        // The block ends without Commit, so destroying the object has to discard the unfinished
        // bytes.
        file.Device()->write("half of the new");
    }
    EXPECT_EQ(ReadAll(target), "old bytes");
    EXPECT_EQ(CountEntries(folder.path().toUtf8()), 1);
}

TEST_F(FilesTest, ALinkStaysALinkAndItsFileGetsTheBytes) {
    const QByteArray target = Write("real.vex", "old bytes");
    const QByteArray link = Native("link.vex");
    ASSERT_EQ(::symlink(target.constData(), link.constData()), 0);
    ReplacingFile file(Name(link));
    ASSERT_TRUE(file.Open());
    file.Device()->write("new bytes");
    ASSERT_TRUE(file.Commit());
    struct stat info {};
    // lstat describes the link itself; stat would follow it and report a regular file even if the
    // link were intact.
    ASSERT_EQ(::lstat(link.constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadAll(target), "new bytes");
}

TEST_F(FilesTest, ASaveIntoAMissingFolderFailsWithTheReason) {
    ReplacingFile file(Name(Native("no such folder/doc.vex")));
    EXPECT_FALSE(file.Open());
    // This is the system's text for ENOENT, so the comparison depends on English messages.
    EXPECT_EQ(file.ErrorString(), "No such file or directory");
}

}  // namespace
}  // namespace vexora::kit::docview
