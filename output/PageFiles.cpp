/*
 * Names the JPEG files pages are saved under and maps the quality control's position to a JPEG
 * quality. For saving every page, the file list runs front cover, each spread's left then right
 * page, then back cover.
 */
#include "output/PageFiles.h"

#include "pictures/PictureIO.h"

#include <QFileInfo>
#include <QStringList>

int JpegQualityOf(int position) {
    // Position 0 gives 1, position 7 gives 70.
    return std::max(1, position * 10);
}

QString OnePageFileName(const QString& chosen) {
    static const QStringList jpegExtensions = {QStringLiteral(".jpg"), QStringLiteral(".JPG"),
                                               QStringLiteral(".jpeg"), QStringLiteral(".JPEG")};
    // Only the file-name part is searched, so a dot in a folder name is not taken for an
    // extension.
    const QString name = QFileInfo(chosen).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // The extension must match one of the four spellings exactly: "trip" becomes "trip.jpg", and
    // so does "trip.Jpg" become "trip.Jpg.jpg".
    return jpegExtensions.contains(extension) ? chosen : chosen + QStringLiteral(".jpg");
}

// Makes 2 × spreadCount + 2 files: base "a" with one spread gives a0_L, a1_L, a1_R, a2_R.
QVector<PageFile> AllPageFiles(const QString& base, int spreadCount) {
    auto name = [&](int spread, PageSide side) {
        return base + QString::number(spread) +
               (side == PageSide::Left ? QStringLiteral("_L.jpg") : QStringLiteral("_R.jpg"));
    };
    QVector<PageFile> files;
    files.push_back({0, PageSide::Left, name(0, PageSide::Left)});
    for (int n = 1; n <= spreadCount; ++n) {
        files.push_back({n, PageSide::Left, name(n, PageSide::Left)});
        files.push_back({n, PageSide::Right, name(n, PageSide::Right)});
    }
    files.push_back({spreadCount + 1, PageSide::Right, name(spreadCount + 1, PageSide::Right)});
    return files;
}

void SaveToJPEG(const QImage& image, const QString& path, int position) {
    SaveJpeg(image, path, JpegQualityOf(position));
}
