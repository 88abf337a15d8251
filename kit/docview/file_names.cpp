// File names that keep their bytes, and the framework's file operations; see file_names.h.
#include "kit/docview/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kit/commands.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {
namespace {

// Lone surrogates U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF that are not valid UTF-8.
constexpr char16_t kByteEscape = 0xDC00;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when it is not valid
// (a stray or missing continuation, an overlong form, a surrogate, past U+10FFFF).
int ValidSequence(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
    // The cast to unsigned keeps bytes from 0x80 up from comparing as negative numbers. `at` must
    // lie inside `bytes`, since the lead byte is read before the length is checked.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid, and this check keeps the loop below
    // from reading past the end.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xC0 | 0x29 =
        // U+00E9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 AF adds up to 0x2F, below 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
    // Without this, ED B2 80 would decode to U+DC80, the escape of the single byte 0x80, and
    // EncodeFileName would give back one byte instead of three.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString DecodeFileName(const QByteArray& native) {
    QString name;
    name.reserve(native.size());
    for (qsizetype at = 0; at < native.size();) {
        const auto lead = static_cast<unsigned char>(native[at]);
        if (lead < 0x80) {
            name.append(QChar(lead));
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const int length = ValidSequence(native, at, codePoint);
        if (length == 0) {
            // Only this one byte is escaped; the next is tried as a lead of its own. E9 followed
            // by "a" gives U+DCE9 and then a plain "a".
            name.append(QChar(static_cast<char16_t>(kByteEscape + lead)));
            ++at;
            continue;
        }
        name.append(QString::fromUcs4(&codePoint, 1));
        at += length;
    }
    return name;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray native;
    native.reserve(name.size());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name[i].unicode();
        if (unit >= kByteEscape + 0x80 && unit <= kByteEscape + 0xFF) {
            native.append(static_cast<char>(unit - kByteEscape));
            continue;
        }
        // A pair is converted as a whole and its low half skipped, so that half never reaches the
        // escape test above. U+1F480 is D83D DC80, whose second unit alone would read as the byte
        // 0x80.
        qsizetype length = 1;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && name[i + 1].isLowSurrogate()) {
            length = 2;
        }
        native.append(name.mid(i, length).toUtf8());
        i += length - 1;
    }
    return native;
}

QString DisplayFileName(const QString& name) {
    QString shown = name;
    for (QChar& c : shown) {
        if (c.unicode() >= kByteEscape + 0x80 && c.unicode() <= kByteEscape + 0xFF) {
            c = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

QString ShortenedFileName(const QString& name, int maxLength) {
    const QString shown = DisplayFileName(QDir::cleanPath(name));
    const QString last = FileNamePart(shown);
    // For a file directly under the root the last slash is at 0, and the folder is "/" rather than
    // an empty string.
    const qsizetype folderEnd = shown.lastIndexOf(QLatin1Char('/'));
    const QString folder = folderEnd <= 0 ? QStringLiteral("/") : shown.left(folderEnd);
    if (folder == DisplayFileName(QDir::cleanPath(QDir::currentPath()))) return last;
    if (shown.size() <= maxLength) return shown;
    const QStringList parts = shown.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString ellipsis = KitText(kAbbreviationString);
    // Three parts are the least that leave something to drop between the first folder and the last
    // part. With a limit of 25, "/home/user/work/docs/report.vex" first tries
    // "/home/.../work/docs/report.vex" (30 characters), then returns "/home/.../docs/report.vex"
    // (25).
    if (shown.startsWith(QLatin1Char('/')) && parts.size() >= 3) {
        const QString head = QLatin1Char('/') + parts.front() + QLatin1Char('/') + ellipsis;
        // The most of the last parts that fit after the head, down to the last part alone.
        for (qsizetype first = 2; first < parts.size(); ++first) {
            const QString candidate =
                head + QLatin1Char('/') + parts.mid(first).join(QLatin1Char('/'));
            if (candidate.size() <= maxLength) return candidate;
        }
    }
    return last;
}

QString AbsoluteFileName(const QString& name) {
    // An empty name stays empty instead of becoming the current folder.
    if (name.isEmpty()) return name;
    const QString absolute =
        name.startsWith(QLatin1Char('/')) ? name : QDir::currentPath() + QLatin1Char('/') + name;
    return QDir::cleanPath(absolute);
}

QString FileNamePart(const QString& name) {
    return name.section(QLatin1Char('/'), -1);
}

FileKind KindOfFile(const QString& name) {
    struct stat info {};
    // Any failure of stat counts as Missing, a path that may not be searched included;
    // CDocument::DoFileSave then asks for a name.
    if (::stat(EncodeFileName(name).constData(), &info) != 0) return FileKind::Missing;
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

// Inode numbers are unique only within one device, so both are compared; hard links to one file
// match. A file that is gone gives false, so CDocument::DoSave writes even an unmodified document
// again.
bool SameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    if (::stat(EncodeFileName(first).constData(), &a) != 0) return false;
    if (::stat(EncodeFileName(second).constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::unique_ptr<QFile> OpenForReading(const QString& name, QString& reason) {
    // Opened without waiting, then looked at: only a regular file is read. A pipe that is
    // opened this way does not wait for a writer.
    const int fd = ::open(EncodeFileName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemReason(errno);
        return nullptr;
    }
    struct stat info {};
    // The open descriptor is examined, not the name, so the file checked is the one that gets
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (S_ISDIR(info.st_mode)) {
            reason = KitText(kNameIsFolderString);
        } else if (info.st_mode != 0) {
            // `info` starts zeroed, so a mode of 0 means that fstat itself failed and the system's
            // reason applies.
            reason = KitText(kNameIsNoFileString);
        } else {
            reason = SystemReason(error);
        }
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // Once this succeeds the QFile owns the descriptor and closes it; on failure it is closed
    // here.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file->errorString();
        ::close(fd);
        return nullptr;
    }
    return file;
}

ReplacingFile::ReplacingFile(const QString& name) : target(EncodeFileName(name)) {
    // A link stays a link: the file it points to gets the new bytes.
    char resolved[PATH_MAX];
    // For a target that does not exist yet realpath fails, and the name stays as given.
    if (::realpath(target.constData(), resolved) != nullptr) target = resolved;
}

ReplacingFile::~ReplacingFile() {
    // The file is closed before its name is removed. `temporary` is still set here when Open or
    // Commit failed or Commit was never called, so no leftover stays beside the target.
    file.reset();
    if (!temporary.isEmpty()) ::unlink(temporary.constData());
}

bool ReplacingFile::Open() {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash);
    const QByteArray base = slash < 0 ? target : target.mid(slash + 1);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // "/docs/a.vex" gives "/docs/.a.vex.XXXXXX", and mkstemp writes the name it chose into
    // `pattern` itself.
    QByteArray pattern = folder + "/." + base + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = SystemReason(errno);
        return false;
    }
    temporary = pattern;
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        // mkstemp makes the file for its owner only; a new document gets the usual mode.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        error = file->errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (file == nullptr) return false;
    // A write that failed on the way leaves its error on the device.
    const bool written =
        file->error() == QFileDevice::NoError && file->flush() && ::fsync(file->handle()) == 0;
    // Taken before close can change errno; it supplies the reason when fsync failed, which sets no
    // error on the QFile.
    const int writeError = errno;
    if (file->error() != QFileDevice::NoError) error = file->errorString();
    file->close();
    file.reset();
    if (!written) {
        if (error.isEmpty()) error = SystemReason(writeError);
        return false;
    }
    // rename swaps the name in one step, and only after fsync, so the target's name does not come
    // to stand for bytes that are not yet written out.
    if (::rename(temporary.constData(), target.constData()) != 0) {
        error = SystemReason(errno);
        return false;
    }
    // The temporary name no longer exists, so the destructor must not unlink it.
    temporary.clear();
    return true;
}

}  // namespace vexora::kit::docview
