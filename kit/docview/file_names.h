// File names and files as the document/view framework handles them. A name on this system is a
// string of bytes that need not be valid UTF-8; the kit keeps it in a QString that holds every
// byte (a byte that is not part of valid UTF-8 is kept as the lone surrogate U+DC00 + byte, which
// no valid text contains), so that the name finds the same file again. DisplayFileName shows
// such bytes as replacement characters, for captions and messages only. The file operations
// below take such names. Covered by tests/kit/docview/file_names_test.cpp.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace vexora::kit::docview {

QString DecodeFileName(const QByteArray& native);
QByteArray EncodeFileName(const QString& name);
QString DisplayFileName(const QString& name);

// `name` (absolute) as a menu shows it in at most `maxLength` characters: only its last part for a
// file in the current folder; else the whole name when it fits; else the first folder, the
// kit's ellipsis and as many of the last parts as fit ("/home/.../docs/report.vex"); else the
// last part alone, however long. Bytes that are no text show as replacement characters.
QString ShortenedFileName(const QString& name, int maxLength);

// The absolute, cleaned form of `name` against the current folder, bytes kept.
QString AbsoluteFileName(const QString& name);
// The last part of `name`.
QString FileNamePart(const QString& name);

enum class FileKind { Missing, Regular, Folder, Other };
// What `name` is; a symbolic link counts as what it points to.
FileKind KindOfFile(const QString& name);
// Whether both names reach one and the same existing file.
bool SameFile(const QString& first, const QString& second);

// Opens regular file `name` for reading. A named pipe, a device or a socket is refused without
// being read (reading one would wait until someone writes to it), as is a folder; `reason` then
// says why: the kit's text for a folder or another kind of file, or the system's reason.
std::unique_ptr<QFile> OpenForReading(const QString& name, QString& reason);

// Writes a new version of a file: the bytes go to a temporary file beside the target, which
// replaces the target only on Commit, so that until then the target keeps its old bytes and a
// failure leaves it whole. A target that is a symbolic link keeps the link: the file it points
// to is replaced. The new file gets the old one's permissions, or the ordinary ones for a new
// file.
class ReplacingFile {
  public:
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False, with the reason, when the temporary file cannot be made.
    bool Open();
    QFile* Device() const { return file.get(); }
    // Flushes and puts the new bytes in place; false, with the reason, when that failed (the
    // target is then as it was).
    bool Commit();
    const QString& ErrorString() const { return error; }

  private:
    QByteArray target;
    QByteArray temporary;
    std::unique_ptr<QFile> file;
    QString error;
};

}  // namespace vexora::kit::docview
