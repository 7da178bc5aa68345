/*
 * Helpers shared by the thumbnail tests. MakeThumbnail makes the image and then writes its disk
 * entry, the two steps a store's worker takes. CacheFixture gives each test its own temporary
 * folder for pictures and the thumbnail root, and sets file times to the second. Centre and Near
 * compare the middle pixel with a colour, allowing a small difference.
 */
#pragma once

#include "album/SpreadThumbnails.h"
#include "pictures/PictureIO.h"
#include "pictures/ThumbnailDisk.h"
#include "pictures/ThumbnailMemory.h"
#include "pictures/ThumbnailStore.h"
#include "platform/TextLines.h"
#include "tests/support/Fixtures.h"
#include "themes/ThumbnailSettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <semaphore>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A thumbnail made and its disk entry written, as a store's worker does.
inline QImage MakeThumbnail(const ThumbnailRequest& request, DiskThumbnails* disk) {
    // The image is made first and returned whatever the write does, so a failed write still hands
    // out the thumbnail.
    const MadeThumbnail made = MakeThumbnailUnwritten(request, disk);
    WriteThumbnail(request, made, disk);
    return made.Image;
}

struct CacheFixture {
    QTemporaryDir dir;
    // Only a path inside the temporary folder; nothing here creates it.
    QString Root() const { return dir.filePath("thumbnails"); }
    QString Picture(const QString& name, QColor colour, int w = 800, int h = 600) const {
        return WritePicture(dir.filePath(name), w, h, colour);
    }
    // On failure, ASSERT_TRUE returns only from this helper, and the calling test carries on.
    static void SetModified(const QString& path, qint64 secs) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::fromSecsSinceEpoch(secs), QFileDevice::FileModificationTime));
    }
};

inline QColor Centre(const QImage& image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Each channel may differ by at most 11, so slight colour shifts still match.
inline bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}
