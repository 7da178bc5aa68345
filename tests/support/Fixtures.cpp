/*
 * Test helpers that put pictures, raw bytes, theme folders and albums on disk and read them back.
 * Pictures come from MakeImage and are saved by extension, while FlatGreyJpeg assembles a JPEG
 * stream by hand so that huge sizes stay small. WriteBytes, FileNameBytesIn and RemoveTreeByBytes
 * go through PathBytes and POSIX calls so that names which are not UTF-8 survive.
 * TempProgramFolder hands out paths below a temporary folder and creates their parents, and
 * WriteThemeFolder builds on it.
 */
#include "Fixtures.h"
#include "album/Album.h"

#include "pictures/PictureIO.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

// The mark is a quarter of each side but at least one pixel, so a 40 x 30 picture gets a 10 x 7
// red rectangle and a 1 x 1 picture is all red.
QImage MakeImage(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, std::max(1, w / 4), std::max(1, h / 4), Qt::red);
    return image;
}

// Any kind but BMP is written as JPEG at quality 95; the parent folders are made first and the
// save results are not checked.
QString WritePicture(const QString& path, int w, int h, QColor colour) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage image = MakeImage(w, h, colour);
    if (PictureKindOf(path) == PictureKind::Bmp)
        SaveBmp24(image, path);
    else
        SaveJpeg(image, path, 95);
    return path;
}

QByteArray FlatGreyJpeg(int w, int h) {
    QByteArray out;
    const auto byte = [&](int b) { out.append(char(b)); };
    // High byte first, as JPEG's 16-bit fields are big-endian.
    const auto word = [&](int v) { byte(v >> 8), byte(v & 0xff); };
    word(0xFFD8);
    word(0xFFDB), word(67), byte(0); // quantisation table 0: every step 1
    out.append(64, char(1));
    // A baseline frame with 8-bit samples, height before width, and one component with id 1,
    // sampling 1 x 1 and quantisation table 0.
    word(0xFFC0), word(11), byte(8), word(h), word(w), byte(1), byte(1), byte(0x11), byte(0);
    // DC table 0 and AC table 0, each one code of one bit: DC difference 0, end of block.
    for (int table : {0x00, 0x10}) {
        // The length 20 counts the length field, the class/id byte, the sixteen code-length counts
        // and the one symbol.
        word(0xFFC4), word(2 + 1 + 16 + 1), byte(table), byte(1);
        out.append(15, char(0));
        byte(0);
    }
    word(0xFFDA), word(8), byte(1), byte(1), byte(0x00), byte(0), byte(63), byte(0);
    // Each side is rounded up to 8 and the product taken in 64 bits: 1000 x 1000 gives 15625
    // blocks, 31250 bits and 3907 bytes, and since 15625 % 4 is 1 the last byte is 0xFF >> 2, two
    // zero bits then six ones.
    const qint64 blocks = qint64((w + 7) / 8) * ((h + 7) / 8);
    out.append(qsizetype((blocks * 2 + 7) / 8), char(0)); // two zero bits a block
    if (blocks % 4 != 0)                                  // the last byte is padded with one bits
        out.back() = char(0xFF >> (2 * (blocks % 4)));
    word(0xFFD9);
    return out;
}

QString WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // By the name's bytes, which QFile would not keep.
    const int fd =
        ::open(PathBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A failed open writes nothing and the path is still returned.
    if (fd >= 0) {
        (void)!::write(fd, bytes.constData(), size_t(bytes.size()));
        ::close(fd);
    }
    return path;
}

// The open result is ignored; reading a QFile that never opened yields an empty array.
QByteArray FileBytes(const QString& path) {
    QFile f;
    (void)OpenForReading(f, path);
    return f.readAll();
}

QByteArrayList FileNameBytesIn(const QString& folder) {
    QByteArrayList names;
    if (DIR* dir = ::opendir(PathBytes(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    // Sorting by bytes makes the order independent of readdir; an unreadable folder gives an empty
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// FTW_DEPTH visits a folder's entries before the folder, so remove() finds it empty; FTW_PHYS
// removes a symbolic link itself rather than its target.
void RemoveTreeByBytes(const QString& folder) {
    const auto remove = [](const char* path, const struct stat*, int, FTW*) {
        (void)::remove(path); // what cannot be removed is left, and the walk goes on
        return 0;
    };
    (void)::nftw(PathBytes(folder).constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

TempProgramFolder::TempProgramFolder() = default;

// The body runs before dir_ is destroyed, so the tree, names that are not UTF-8 included, is gone
// before QTemporaryDir tries.
TempProgramFolder::~TempProgramFolder() {
    RemoveTreeByBytes(dir_.path());
}

QString TempProgramFolder::File(const QString& relative) const {
    const QString path = Path() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// Theme.ini holds the name, then one backslash path per picture in the order Right, Left, Cover,
// Back, Preview, each line ending in CRLF.
QString WriteThemeFolder(const TempProgramFolder& program, const QString& name) {
    QByteArray block = name.toUtf8() + "\r\n";
    for (const char* picture : {"Right", "Left", "Cover", "Back", "Preview"}) {
        WritePicture(program.File(QStringLiteral("Themes/%1/%2.jpg").arg(name, picture)), 40, 30);
        block += QStringLiteral("Themes\\%1\\%2.jpg\r\n").arg(name, picture).toUtf8();
    }
    return WriteBytes(program.File(QStringLiteral("Themes/%1/Theme.ini").arg(name)), block);
}

TAlbum ClassicAlbum(const QString& name, int orientation, const QStringList& files, bool notes) {
    TAlbum album;
    album.Name = name;
    album.ThemeName = QStringLiteral("Classic");
    album.CoverPath = QStringLiteral("\\Themes\\Classic\\Cover.jpg");
    album.LeftPath = QStringLiteral("\\Themes\\Classic\\Left.jpg");
    album.RightPath = QStringLiteral("\\Themes\\Classic\\Right.jpg");
    album.BackPath = QStringLiteral("\\Themes\\Classic\\Back.jpg");
    album.Orientation = static_cast<quint8>(orientation);
    for (int i = 0; i < files.size(); ++i) {
        TFoto foto;
        foto.FileName = files[i];
        if (notes)
            foto.Note = QStringLiteral("note %1").arg(i);
        album.Fotos << foto;
    }
    // Count is set before ComputeDerivedNumbers so the derived numbers follow the entries; notes
    // count from "note 0".
    album.Count = static_cast<int>(album.Fotos.size());
    ComputeDerivedNumbers(album);
    return album;
}
