/*
 * Finds the picture files an Add folder command offers and decides what it starts from and says
 * afterwards. FolderScan::Select lists a folder, sorts its entries with NaturalLess and sends each
 * file through MascFile, which keeps names with an accepted extension in found_; with recurse it
 * enters each subfolder before the next entry, skipping folders already in visitedFolders_.
 * NotInAlbum then drops paths the album already holds, and its duplicate count feeds
 * AddFolderMessage together with SkippedPicturesMessage.
 */
#include "view/FolderScan.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<QLatin1StringView, 6> AcceptedExtensions{
    QLatin1StringView(".jpg"),  QLatin1StringView(".jpeg"), QLatin1StringView(".JPG"),
    QLatin1StringView(".JPEG"), QLatin1StringView(".bmp"),  QLatin1StringView(".BMP")};

// Every entry of a folder but "." and "..": hidden and system ones and links included.
constexpr QDir::Filters AllEntries =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The run of digits or of other characters that starts at i.
QStringView RunAt(const QString& s, qsizetype i) {
    // Requires i < s.size(), so the run always holds at least one character; for "img10a" and i =
    // 3 it is "10".
    const bool digits = s[i].isDigit();
    qsizetype end = i;
    while (end < s.size() && s[end].isDigit() == digits)
        ++end;
    return QStringView(s).mid(i, end - i);
}

// Compares two runs of digits by value; equal values: fewer leading zeros first.
int CompareNumbers(QStringView a, QStringView b) {
    const auto strip = [](QStringView v) {
        qsizetype i = 0;
        // Leading zeros go but one digit always stays, so "000" becomes "0" rather than empty;
        // "007" becomes "7".
        while (i + 1 < v.size() && v[i] == QLatin1Char('0'))
            ++i;
        return v.mid(i);
    };
    const QStringView x = strip(a), y = strip(b);
    // After stripping, more digits means a larger value: "10" against "007" compares "10" with
    // "7", and 7 comes first.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // Equal lengths of digits compare by value exactly as they compare character by character.
    if (const int c = x.compare(y); c != 0)
        return c;
    // "7" and "007" have the same value; the shorter one, "7", comes first.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

bool IsAcceptedPictureName(const QString& path) {
    // With no '/' lastIndexOf gives -1, so the name starts at 0 and is the whole path.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QStringView ext = QStringView(name).mid(dot);
    return std::any_of(AcceptedExtensions.begin(), AcceptedExtensions.end(),
                       [ext](QLatin1StringView e) { return ext == e; });
}

void MascFile(const QString& path, QStringList& found) {
    if (IsAcceptedPictureName(path))
        found.push_back(path);
}

bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView x = RunAt(a, i), y = RunAt(b, j);
        // A digit run against a text run compares as text, so "1" sorts before "a".
        const bool numbers = x[0].isDigit() && y[0].isDigit();
        const int c = numbers ? CompareNumbers(x, y) : x.compare(y, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        i += x.size(), j += y.size();
    }
    // One name ran out while all runs so far were equal: "img" against "img2" returns true.
    if (i < a.size() || j < b.size())
        return j < b.size(); // the shorter name first
    // Gives "A.jpg" and "a.jpg" a strict order, which std::sort needs.
    return a < b;            // names that differ only in letter case: a fixed order
}

void FolderScan::Select(const QString& folder) {
    // The canonical path resolves links and is empty for a missing folder; keying visitedFolders_
    // on it stops loops of links and second visits.
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || visitedFolders_.contains(real))
        return;
    visitedFolders_.insert(real);
    QFileInfoList entries = QDir(real).entryInfoList(AllEntries, QDir::Unsorted);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return NaturalLess(a.fileName(), b.fileName());
    });
    // A root such as "/" already ends in a slash.
    const QString base = real.endsWith(QLatin1Char('/')) ? real : real + QLatin1Char('/');
    for (const QFileInfo& entry : entries) {
        // isDir follows links, so a link to a folder is scanned through its own canonical path.
        if (entry.isDir()) {
            if (recurse_)
                Select(entry.filePath());
            continue;
        }
        // A broken link names no picture.
        if (entry.isFile() && !entry.canonicalFilePath().isEmpty())
            MascFile(base + entry.fileName(), found_);
    }
}

QStringList ScanFolder(const QString& folder, bool recurse) {
    FolderScan scan(recurse);
    scan.Select(folder);
    return scan.Found();
}

QStringList NotInAlbum(const QStringList& files, const TAlbum& album, int* duplicates) {
    QSet<QString> present;
    for (const TFoto& foto : album.Fotos)
        present.insert(foto.FileName);
    QStringList fresh;
    int count = 0;
    for (const QString& file : files) {
        // present also takes each file as it is accepted, so a path given twice counts as a
        // duplicate on its second appearance; paths match only as exact strings.
        if (present.contains(file)) {
            ++count;
            continue;
        }
        present.insert(file);
        fresh << file;
    }
    if (duplicates)
        *duplicates = count;
    return fresh;
}

QString AddFolderStart(const TAlbum& album, const QString& pictures, const QString& home) {
    // Only the last entry's folder is tried, and only while it exists.
    if (!album.Fotos.isEmpty())
        if (const QFileInfo last(album.Fotos.last().FileName); last.dir().exists())
            return last.absolutePath();
    // home is returned without any check.
    return QFileInfo(pictures).isDir() ? pictures : home;
}

QString AddFolderMessage(const QVector<SkippedPicture>& skipped, int duplicates) {
    // Zero duplicates adds no part; parts are separated by a blank line, so the result is empty
    // when neither part has text.
    QStringList parts;
    if (duplicates == 1)
        parts << QStringLiteral("1 picture of the folder is already in the album and was not "
                                "added again.");
    else if (duplicates > 1)
        parts << QStringLiteral("%1 pictures of the folder are already in the album and were not "
                                "added again.")
                     .arg(duplicates);
    if (const QString left = SkippedPicturesMessage(skipped); !left.isEmpty())
        parts << left;
    return parts.join(QStringLiteral("\n\n"));
}
