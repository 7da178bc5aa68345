/*
 * Reads and writes the album file line by line. AlbumFileReader wraps a LineReader and must be
 * called in file order: ReadHeader, then ReadNumbers, then ReadEntries, because each call consumes
 * the lines the next one expects. AlbumFileBytes builds the whole file from an album plus the
 * entries whose pictures were missing, and WriteAlbumFile hands those bytes to WriteFileAtomic.
 * Every text field passes through OneLine so that each line stays at its fixed position.
 */
#include "album/AlbumFile.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QStringList>

#include <algorithm>

namespace {

// The format has no escaping: a line break inside a field would shift every later line, so it is
// written as a blank.
QString OneLine(QString text) {
    // CR LF is replaced first so a Windows line break becomes one blank, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray PathLine(const QString& path) {
    return PathBytes(OneLine(path));
}

// Theme paths are cut to the short-field length before writing, the same cut ReadHeader applies
// when reading.
QByteArray ShortPathLine(const QString& path) {
    return PathLine(CutShortField(path));
}

// asRead stays empty for fields such as Name, which keep no bytes as read.
QByteArray TextLine(const QString& text, const QByteArray& asRead = {}) {
    return EncodeLine(OneLine(text), asRead);
}

} // namespace

// path_ is used only in error messages; the other constructor reads bytes already in memory
// instead of the file.
AlbumFileReader::AlbumFileReader(const QString& path) : path_(path), lines_(path) {}

AlbumFileReader::AlbumFileReader(const QString& path, const QByteArray& bytes)
    : path_(path), lines_(LineReader::FromBytes(bytes)) {}

void AlbumFileReader::ReadHeader(TAlbum& album) {
    lines_.ReadLine(); // header and notice are not checked
    lines_.ReadLine();
    // Name keeps no bytes as read, so AlbumFileBytes writes it back as new text.
    album.Name = lines_.ReadLine();
    album.ThemeNameAsRead = lines_.ReadLineBytes();
    album.ThemeName = DecodeLine(album.ThemeNameAsRead);
    album.CoverPath = CutShortField(lines_.ReadPathLine());
    album.LeftPath = CutShortField(lines_.ReadPathLine());
    album.RightPath = CutShortField(lines_.ReadPathLine());
    album.BackPath = CutShortField(lines_.ReadPathLine());
}

// Turns a LineReader error into an IoError naming the file, the line and what the line holds. The
// reader does not count lines, so each caller passes the number of the line it is at.
int AlbumFileReader::ReadNumberLine(int line, const char* what) {
    try {
        return lines_.ReadInt();
    } catch (const KrelError& e) {
        throw IoError(QStringLiteral("The album file %1 is damaged: line %2 (%3): %4")
                          .arg(path_)
                          .arg(line)
                          .arg(QLatin1String(what), e.Message));
    }
}

AlbumFileNumbers AlbumFileReader::ReadNumbers() {
    AlbumFileNumbers n;
    n.Orientation = ReadNumberLine(9, "layout");
    if (!IsValidOrientation(n.Orientation))
        throw IoError(QStringLiteral("The album file %1 is damaged: line 9 gives the layout %2, "
                                     "but only 1 (vertical) and 2 (horizontal) exist")
                          .arg(path_)
                          .arg(n.Orientation));
    n.Count = ReadNumberLine(10, "number of pictures");
    if (n.Count < 0)
        throw IoError(QStringLiteral("The album file %1 is damaged: line 10 gives %2 pictures")
                          .arg(path_)
                          .arg(n.Count));
    // IndexPages is taken as read, without any check.
    n.IndexPages = ReadNumberLine(11, "contents pages");
    return n;
}

QVector<AlbumFileEntry> AlbumFileReader::ReadEntries(int count) {
    QVector<AlbumFileEntry> entries;
    // A negative count reads nothing, and a file that ends early yields fewer entries.
    for (int i = 0; i < count && !lines_.AtEnd(); ++i) {
        AlbumFileEntry e;
        e.FileName = lines_.ReadPathLine(); // a path is never cut: a cut one names another file
        e.NoteAsRead = lines_.ReadLineBytes();
        e.Note = DecodeLine(e.NoteAsRead);
        entries << e;
    }
    return entries;
}

QByteArray AlbumFileBytes(const TAlbum& album, const QVector<TMissingFoto>& missing) {
    // Entries past the end of Fotos are skipped when Count claims more.
    const int count = std::min<int>(album.Count, album.Fotos.size());
    QVector<QByteArrayList> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({PathLine(album.Fotos[i].FileName),
                           TextLine(album.Fotos[i].Note, album.Fotos[i].NoteAsRead)});
    // Missing entries are inserted in the order given, each at its Place clamped to the list so
    // far. With Fotos A, B and missing places 1 and 3, the list becomes A, M1, B, then A, M1, B,
    // M3. Each entry lands at its old place only when missing comes in ascending Place order.
    for (const TMissingFoto& m : missing)
        entries.insert(std::clamp<qsizetype>(m.Place, 0, entries.size()),
                       {PathLine(m.FileName), m.NoteAsRead});
    QByteArrayList lines{AlbumFileHeader,
                         AlbumFileNotice,
                         TextLine(album.Name),
                         TextLine(album.ThemeName, album.ThemeNameAsRead),
                         ShortPathLine(album.CoverPath),
                         ShortPathLine(album.LeftPath),
                         ShortPathLine(album.RightPath),
                         ShortPathLine(album.BackPath),
                         QByteArray::number(album.Orientation),
                         QByteArray::number(entries.size()),
                         QByteArray::number(album.IndexPages)};
    for (const QByteArrayList& entry : entries)
        lines << entry;
    return JoinLineBytes(lines);
}

void WriteAlbumFile(const QString& path, const TAlbum& album,
                    const QVector<TMissingFoto>& missing) {
    WriteFileAtomic(path, AlbumFileBytes(album, missing));
}
