// The disk caches of thumbnails: the desktop's shared folder and the program's own.
#include "tests/pictures/ThumbnailFixture.h"

TEST(DiskThumbnails, EntriesAreNamedAndMarkedAsTheDesktopDoes) {
    CacheFixture f;
    const QString picture = f.Picture("a b%é.jpg", Qt::red);
    DiskThumbnails disk(f.Root());
    const QImage made = MakeThumbnail({picture, {}, {200, 150}}, &disk);
    EXPECT_EQ(made.size(), QSize(200, 150));
    // 200 fits the large class: an entry of 256 x 192 in large, named by the URI's MD5.
    const QByteArray uri = QUrl::fromLocalFile(picture).toEncoded();
    const QString entry = f.Root() + "/large/" +
                          QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
    ASSERT_TRUE(QFile::exists(entry)) << entry.toStdString();
    const QImage written(entry);
    EXPECT_EQ(written.text("Thumb::URI").toUtf8(), uri);
    EXPECT_EQ(written.text("Thumb::MTime"),
              QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch()));
    EXPECT_EQ(written.size(), QSize(256, 192));
    EXPECT_EQ(QFile::permissions(entry) & 0x0077, 0); // the owner's alone
}

TEST(DiskThumbnails, HitMissAndInvalidationWhenTheFileChanges) {
    CacheFixture f;
    const QString picture = f.Picture("p.jpg", Qt::red);
    CacheFixture::SetModified(picture, 1'600'000'000);
    DiskThumbnails disk(f.Root());
    EXPECT_FALSE(disk.Read(picture, 128)); // miss
    EXPECT_TRUE(Near(Centre(MakeThumbnail({picture, {}, {100, 75}}, &disk)), Qt::red));
    ASSERT_TRUE(disk.Read(picture, 128)); // hit
    // A new modification time: the entry is stale and made again.
    WritePicture(picture, 800, 600, Qt::blue);
    CacheFixture::SetModified(picture, 1'600'000'100);
    EXPECT_FALSE(disk.Read(picture, 128));
    EXPECT_TRUE(Near(Centre(MakeThumbnail({picture, {}, {100, 75}}, &disk)), Qt::blue));
    EXPECT_TRUE(disk.Read(picture, 128));
    // Another class is another entry.
    EXPECT_FALSE(disk.Read(picture, 256));
}

TEST(DiskThumbnails, DamagedOrCutEntriesAreIgnoredAndMadeAgain) {
    CacheFixture f;
    const QString picture = f.Picture("p.jpg", Qt::green);
    DiskThumbnails disk(f.Root());
    (void)MakeThumbnail({picture, {}, {200, 150}}, &disk);
    const QString entry = disk.EntryPath(picture, 256);
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    for (const QByteArray& damaged :
         {whole.left(whole.size() / 2), QByteArray("not a png"), QByteArray()}) {
        WriteBytes(entry, damaged);
        EXPECT_FALSE(disk.Read(picture, 256));
        const QImage again = MakeThumbnail({picture, {}, {200, 150}}, &disk);
        EXPECT_TRUE(Near(Centre(again), Qt::green));
        EXPECT_TRUE(disk.Read(picture, 256)); // rewritten whole
    }
}

// Another program made the thumbnail, as the standard says: it is used, and no decode is needed.
TEST(DiskThumbnails, AThumbnailMadeByAnotherProgramIsUsed) {
    CacheFixture f;
    const QString picture = f.Picture("other.jpg", Qt::red);
    QImage theirs(128, 96, QImage::Format_RGB32);
    theirs.fill(Qt::yellow);
    theirs.setText("Thumb::URI", QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
    theirs.setText("Thumb::MTime",
                   QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch()));
    const QByteArray md5 =
        QCryptographicHash::hash(QUrl::fromLocalFile(picture).toEncoded(), QCryptographicHash::Md5)
            .toHex();
    QDir().mkpath(f.Root() + "/normal");
    ASSERT_TRUE(theirs.save(f.Root() + "/normal/" + md5 + ".png", "png"));
    // A contents cell of 60 x 45 is served from the normal class.
    ThumbnailStore::Options options;
    options.DiskRoot = f.Root();
    ThumbnailStore store(options);
    const QVector<QImage> cells = store.Fetch({{picture, {800, 600}, {60, 45}}});
    ASSERT_EQ(cells[0].size(), QSize(60, 45));
    EXPECT_TRUE(Near(Centre(cells[0]), Qt::yellow));
}

TEST(DiskThumbnails, TwoProcessesWritingOneEntryLeaveAWholeOne) {
    CacheFixture f;
    const QString picture = f.Picture("shared.jpg", Qt::red, 400, 300);
    const QImage red = MakeImage(256, 192, Qt::red);
    const QImage blue = MakeImage(256, 192, Qt::blue);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    DiskThumbnails disk(f.Root());
    int damaged = 0;
    for (int i = 0; i < 40; ++i) {
        disk.Write(picture, 256, child == 0 ? red : blue, *FileStamp::Of(picture));
        if (const QString entry = disk.EntryPath(picture, 256);
            QFile::exists(entry) && !disk.Read(picture, 256))
            ++damaged;
    }
    if (child == 0)
        _exit(damaged == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the other writer met half a file";
    EXPECT_EQ(damaged, 0);
    const std::optional<QImage> last = disk.Read(picture, 256);
    ASSERT_TRUE(last);
    EXPECT_TRUE(Near(Centre(*last), Qt::red) || Near(Centre(*last), Qt::blue));
    // No temporary file is left beside the entry.
    EXPECT_EQ(QDir(f.Root() + "/large").entryList(QDir::Files).size(), 1);
}

TEST(DiskThumbnails, TheCapEvictsTheLeastRecentlyUsed) {
    CacheFixture f;
    DiskThumbnails disk(f.Root(), 1); // smaller than any entry: the trim below clears all but use
    QStringList pictures;
    for (int i = 0; i < 3; ++i)
        pictures << f.Picture(QStringLiteral("p%1.jpg").arg(i), QColor(80 * i, 0, 0), 300, 200);
    DiskThumbnails big(f.Root());
    for (const QString& p : pictures)
        (void)MakeThumbnail({p, {}, {100, 66}}, &big);
    qint64 one = QFileInfo(big.EntryPath(pictures[0], 128)).size();
    // Oldest use first: p1, p2, then p0 read again.
    for (int i = 0; i < 3; ++i)
        CacheFixture::SetModified(big.EntryPath(pictures[i], 128), 1'600'000'000 + i);
    ASSERT_TRUE(big.Read(pictures[0], 128));
    DiskThumbnails capped(f.Root(), one * 2 + one / 2);
    capped.Trim();
    EXPECT_TRUE(capped.Read(pictures[0], 128));
    EXPECT_FALSE(QFile::exists(big.EntryPath(pictures[1], 128)));
    EXPECT_TRUE(capped.Read(pictures[2], 128));
}

// A frame's thumbnail is kept at its exact size, decoded straight from the picture, and only for
// the file as it was; a cut or damaged entry is made again.
TEST(DiskThumbnails, FrameThumbnailsAreKeptAtTheirExactSize) {
    CacheFixture f;
    const QString picture = f.Picture("frame.jpg", Qt::red, 1600, 1200);
    CacheFixture::SetModified(picture, 1'600'000'000);
    DiskThumbnails disk(f.Root());
    const QSize frame(700, 525);
    const QImage cold = MakeThumbnail({picture, {}, frame}, &disk);
    EXPECT_EQ(cold, LoadPictureScaled(picture, frame)); // no second resampling
    const QString entry = disk.ExactPath(picture, frame);
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(entry.startsWith(disk.OwnRoot()));
    EXPECT_FALSE(QFile::exists(disk.EntryPath(picture, 1024))); // no shared entry for frames
    ASSERT_TRUE(disk.ReadExact(picture, frame));
    EXPECT_TRUE(Near(Centre(*disk.ReadExact(picture, frame)), Qt::red));
    EXPECT_FALSE(disk.ReadExact(picture, {600, 450})); // another size is another entry

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    WriteBytes(entry, whole.left(whole.size() - 100));
    EXPECT_FALSE(disk.ReadExact(picture, frame));
    WriteBytes(entry, QByteArray("\xFF\xD8 damaged \xFF\xD9")); // ends as a whole JPEG does
    EXPECT_FALSE(disk.ReadExact(picture, frame));
    EXPECT_TRUE(Near(Centre(MakeThumbnail({picture, {}, frame}, &disk)), Qt::red));
    ASSERT_TRUE(disk.ReadExact(picture, frame));

    WritePicture(picture, 1600, 1200, Qt::blue);
    CacheFixture::SetModified(picture, 1'600'000'100);
    EXPECT_FALSE(disk.ReadExact(picture, frame));
    EXPECT_TRUE(Near(Centre(MakeThumbnail({picture, {}, frame}, &disk)), Qt::blue));
}

// A disk that fills up while entries are written leaves no empty or cut entry in either cache,
// where other programs would find it broken; the thumbnails themselves are still handed out.
TEST(DiskThumbnails, AFullDiskLeavesNoBrokenEntry) {
    CacheFixture f;
    const QString picture = f.Picture("full.jpg", Qt::blue, 1600, 1200);
    DiskThumbnails disk(f.Root());
    for (const qint64 room : {qint64(0), qint64(100)}) {
        SCOPED_TRACE(room);
        SetWriteLimitForTests([room](const QString&) { return room; });
        EXPECT_EQ(MakeThumbnail({picture, {}, {200, 150}}, &disk).size(), QSize(200, 150));
        EXPECT_EQ(MakeThumbnail({picture, {}, {700, 525}}, &disk).size(), QSize(700, 525));
        SetWriteLimitForTests({});
        QStringList written;
        for (const QString& root : {f.Root(), disk.OwnRoot()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                written << it.next();
        }
        EXPECT_TRUE(written.isEmpty()) << written.join('\n').toStdString();
    }
}
