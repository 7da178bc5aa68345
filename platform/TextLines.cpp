/*
 * Reads and writes the line-based data files. LineReader takes a whole file into memory once and
 * hands out lines by position, counting line numbers for ParseInt's messages. Writers join lines
 * with CR LF and go through WriteFileAtomic. It writes a randomly named temporary file in the
 * folder of the link-resolved target, then renames it over that target. A process-wide test hook
 * can stop writes early, as a full disk would.
 */
#include "platform/TextLines.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand for the C1 controls,
// as Windows reads them.
QString Reason() {
    // Reads errno at the moment of the call, so callers take the reason before close or unlink can
    // change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

[[noreturn]] void FailWrite(const QString& path, const QString& why) {
    throw IoError(QStringLiteral("Cannot write %1: %2").arg(DisplayPath(path), why));
}

} // namespace

QString CutShortField(const QString& text) {
    qsizetype cut = 0;
    // A surrogate pair counts as one character. If a pair starts at the 255th character, the cut
    // takes both halves and ends after 256 code units.
    for (int characters = 0; cut < text.size() && characters < ShortFieldMax; ++characters)
        cut += text[cut].isHighSurrogate() && cut + 1 < text.size() ? 2 : 1;
    return cut == text.size() ? text : text.left(cut);
}

QByteArray EncodeLine(const QString& text, const QByteArray& asRead) {
    // Example: a Windows-1252 line "caf\xE9" that still reads as "café" keeps its single byte E9
    // instead of becoming C3 A9.
    if (!asRead.isEmpty() && DecodeLine(asRead) == text)
        return asRead;
    return text.toUtf8();
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

LineReader::LineReader(const QString& path) {
    QFile file;
    if (!PathExists(path))
        throw IoError(QStringLiteral("File not found: %1").arg(DisplayPath(path)));
    const QString why = OpenForReading(file, path);
    if (!why.isEmpty())
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(DisplayPath(path), why));
    data_ = file.readAll();
}

LineReader LineReader::FromBytes(const QByteArray& bytes) {
    LineReader r;
    r.data_ = bytes;
    return r;
}

QByteArray LineReader::ReadLineBytes() {
    // The count also rises for reads past the end, so LineNumber keeps counting there.
    ++line_;
    if (AtEnd())
        return {};
    qsizetype end = data_.indexOf('\n', pos_);
    if (end < 0)
        end = data_.size();
    qsizetype stop = end;
    // Only a CR directly before the LF, or at the very end, is dropped. "a\r\nb" reads as "a",
    // then "b".
    if (stop > pos_ && data_[stop - 1] == '\r')
        --stop;
    QByteArray line = data_.mid(pos_, stop - pos_);
    // After a final line with no LF, pos_ goes one past the size. AtEnd tests >=, so this still
    // counts as the end.
    pos_ = end + 1;
    return line;
}

QString LineReader::ReadPathLine() {
    return PathFromBytes(ReadLineBytes());
}

int LineReader::ReadInt() {
    const QString text = ReadLine();
    return name_.isEmpty() ? ParseInt(text) : ParseInt(text, name_, line_);
}

QStringList LineReader::ReadAll() {
    QStringList lines;
    while (!AtEnd())
        lines << ReadLine();
    return lines;
}

QByteArrayList LineReader::ReadAllBytes() {
    QByteArrayList lines;
    while (!AtEnd())
        lines << ReadLineBytes();
    return lines;
}

QStringList ReadLines(const QString& path) {
    return LineReader(path).ReadAll();
}

QByteArrayList ReadLineBytes(const QString& path) {
    return LineReader(path).ReadAllBytes();
}

QByteArray JoinLines(const QStringList& lines) {
    return JoinLineBytes(EncodeLines(lines));
}

QByteArray JoinLineBytes(const QByteArrayList& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

QStringList DecodeLines(const QByteArrayList& lines) {
    QStringList texts;
    texts.reserve(lines.size());
    for (const QByteArray& line : lines)
        texts << DecodeLine(line);
    return texts;
}

QByteArrayList EncodeLines(const QStringList& lines) {
    QByteArrayList bytes;
    bytes.reserve(lines.size());
    for (const QString& line : lines)
        bytes << line.toUtf8();
    return bytes;
}

int ParseInt(const QString& text) {
    bool ok = false;
    // Plain decimal only: an optional minus sign and digits, no blanks.
    const bool plain = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0].isDigit()) &&
                       !text.back().isSpace();
    const int value = plain ? text.toInt(&ok, 10) : 0;
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int ParseInt(const QString& text, const QString& file, int line) {
    try {
        return ParseInt(text);
    } catch (const ConversionError& e) {
        // Wraps the first message and adds the file name and line number.
        throw ConversionError(QStringLiteral("%1 (%2, line %3)").arg(e.Message, file).arg(line));
    }
}

namespace {
WriteLimit& TestWriteLimit() {
    // A function-local static, empty until SetWriteLimitForTests sets it. When empty, writes have
    // no limit.
    static WriteLimit limit;
    return limit;
}

// Writes all of data to fd, at most limit bytes when limit >= 0; false with errno set otherwise.
bool WriteAll(int fd, const QByteArray& data, qint64 limit) {
    // Example: a limit of 10 with 100 bytes of data writes 10 bytes, then fails with ENOSPC.
    const qint64 size = limit >= 0 && limit < data.size() ? limit : data.size();
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes would otherwise loop forever and leave errno unset, so EIO gives
            // the caller a reason.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    if (size < data.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// The file a write of path replaces: the target of a symbolic link, else path itself.
QByteArray WriteTarget(const QByteArray& path) {
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // realpath follows the whole chain of links. If it fails, the path itself is used.
        if (char* real = ::realpath(path.constData(), nullptr)) {
            QByteArray resolved(real);
            ::free(real);
            return resolved;
        }
    }
    return path;
}
} // namespace

void SetWriteLimitForTests(WriteLimit limit) {
    TestWriteLimit() = std::move(limit);
}

void WriteFileAtomic(const QString& path, const QByteArray& data, int newFileMode, bool synced) {
    const QByteArray bytes = PathBytes(path);
    if (bytes.isEmpty() || bytes.contains('\0'))
        FailWrite(path, QStringLiteral("no file can have this name"));
    const QByteArray target = WriteTarget(bytes);
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        FailWrite(path, QStringLiteral("it is a folder"));
    // A file the user made read-only, or may not write, is never replaced behind its permissions
    // (the rename below would need only the folder's): the write bits count even for root.
    if (existed && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                    ::access(target.constData(), W_OK) != 0))
        FailWrite(path, QStringLiteral("the file is read-only"));
    // The temporary file is named on its own, not after the target: a target's name may already
    // be as long as the system allows.
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary file is created with O_EXCL, so a name already taken just leads to another
        // random try, up to 100 tries. Any other error ends the loop.
        temp = folder + ".krel-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(newFileMode));
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // Creation refused for permissions or a read-only file system is reported as the folder
        // being read-only. The folder's bytes are turned back into text for the message.
        if (errno == EACCES || errno == EROFS)
            FailWrite(path, QStringLiteral("the folder %1 is read-only")
                                .arg(DisplayPath(PathFromBytes(folder))));
        FailWrite(path, Reason());
    }
    // Copies all permission bits of the old file, including the set-id and sticky bits, onto the
    // new one before any data goes in.
    if (existed)
        (void)::fchmod(fd, old.st_mode & 07777);
    const qint64 limit = TestWriteLimit() ? TestWriteLimit()(path) : -1;
    if (!WriteAll(fd, data, limit) || (synced && ::fsync(fd) != 0)) {
        const QString why = Reason();
        ::close(fd);
        ::unlink(temp.constData());
        FailWrite(path, why);
    }
    // close can report a write that failed late, so it must succeed before the rename replaces the
    // target in one step.
    if (::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
        const QString why = Reason();
        ::unlink(temp.constData());
        FailWrite(path, why);
    }
}

void RemoveStaleTemporaryFiles(const QString& folder) {
    // Matches exactly ".krel-" followed by 1 to 13 base-36 digits, so a user's file that only
    // starts with ".krel-" is kept.
    static const QRegularExpression own(QStringLiteral("^\\.krel-[0-9a-z]{1,13}$"));
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    const QDir dir(folder);
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral(".krel-*")}, QDir::Files | QDir::Hidden | QDir::System))
        if (!file.isSymLink() && own.match(file.fileName()).hasMatch() &&
            file.lastModified().toUTC() < dayAgo)
            QFile::remove(file.absoluteFilePath());
}

void WriteLines(const QString& path, const QStringList& lines) {
    WriteFileAtomic(path, JoinLines(lines));
}

void WriteLineBytes(const QString& path, const QByteArrayList& lines) {
    WriteFileAtomic(path, JoinLineBytes(lines));
}
