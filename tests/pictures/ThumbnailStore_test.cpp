/*
 * Tests of the thumbnail store and the parts it rests on. ThumbnailMemory keeps thumbnails within
 * a byte limit that decodes under way also draw on, so a decode may first evict thumbnails or wait
 * for another decode to end. The limits come from a settings file, over defaults. The store runs
 * Fetch, which blocks until its images exist, ahead of work queued by Want, and reports each
 * undecodable picture once. It also remakes thumbnails whose file changed, and Deliver hands
 * results back on a given object's thread.
 */
#include "tests/pictures/ThumbnailFixture.h"

TEST(ThumbnailMemory, KeepsToItsByteLimitDroppingTheLeastRecentlyUsed) {
    const QImage image(100, 100, QImage::Format_RGB32); // 40,000 bytes
    // Two 40,000-byte images fit in 100,000 bytes and a third does not, so each later insert must
    // evict one.
    ThumbnailMemory memory(100'000);
    memory.Insert({"a", {100, 100}}, image);
    memory.Insert({"b", {100, 100}}, image);
    ASSERT_TRUE(memory.Find({"a", {100, 100}})); // a is used again: b is now the oldest
    // 120,000 bytes would pass the limit, so b, the least recently used, is dropped.
    memory.Insert({"c", {100, 100}}, image);
    EXPECT_EQ(memory.Count(), 2);
    EXPECT_LE(memory.Bytes(), 100'000);
    EXPECT_TRUE(memory.Find({"a", {100, 100}}));
    EXPECT_FALSE(memory.Find({"b", {100, 100}}));
    EXPECT_TRUE(memory.Find({"c", {100, 100}}));
    // 160,000 bytes exceeds the limit on its own: it is not kept, and a and c stay rather than
    // being evicted for nothing.
    memory.Insert({"huge", {200, 200}}, QImage(200, 200, QImage::Format_RGB32));
    EXPECT_FALSE(memory.Find({"huge", {200, 200}})); // larger than the whole limit
    EXPECT_EQ(memory.Count(), 2);
    memory.Forget("a");
    EXPECT_FALSE(memory.Find({"a", {100, 100}}));
    // A limit of zero empties the cache at once.
    memory.SetLimit(0);
    EXPECT_EQ(memory.Count(), 0);
    EXPECT_EQ(memory.Bytes(), 0);
}

TEST(ThumbnailMemory, DecodesUnderWayShareTheLimitWithTheThumbnails) {
    const QImage image(100, 100, QImage::Format_RGB32); // 40,000 bytes
    ThumbnailMemory memory(100'000);
    memory.Insert({"a", {100, 100}}, image);
    memory.Insert({"b", {100, 100}}, image);
    // 80,000 held plus 50,000 reserved is 130,000, so thumbnails go oldest first, a, leaving
    // 40,000 plus 50,000.
    std::optional<ThumbnailMemory::Hold> first(memory.HoldForDecode(50'000));
    EXPECT_EQ(memory.Count(), 1); // the oldest thumbnail made room
    EXPECT_TRUE(memory.Find({"b", {100, 100}}));
    // The new thumbnail must push out b, since 40,000 + 40,000 + 50,000 would pass the limit.
    memory.Insert({"c", {100, 100}}, image);
    EXPECT_LE(memory.Bytes() + memory.HeldForDecodes(), 100'000);

    // A second decode that does not fit beside the first waits for it.
    std::atomic<bool> started = false;
    std::thread second([&] {
        // 60,000 beside the 50,000 still held is 110,000, over the limit, so this call blocks
        // until the first hold ends.
        const ThumbnailMemory::Hold hold = memory.HoldForDecode(60'000);
        started = true;
    });
    QDeadlineTimer deadline(30'000);
    // A bounded poll until the second thread is counted as waiting, so the check below never rests
    // on a fixed sleep.
    while (memory.WaitingDecodes() == 0 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ASSERT_EQ(memory.WaitingDecodes(), 1);
    EXPECT_FALSE(started);
    // Destroying the first hold frees its 50,000 bytes and lets the waiting decode go ahead.
    first.reset();
    second.join();
    EXPECT_TRUE(started);
    EXPECT_EQ(memory.HeldForDecodes(), 0);

    // One decode larger than the whole limit still goes ahead, alone.
    {
        // 1,000,000 bytes is beyond any fit, so every thumbnail is evicted and the decode runs
        // with nothing else held.
        const ThumbnailMemory::Hold huge = memory.HoldForDecode(1'000'000);
        EXPECT_EQ(memory.Count(), 0);
    }
    EXPECT_EQ(memory.HeldForDecodes(), 0);
}

TEST(ThumbnailLimits, ReadFromTheSettingsFolderOverTheDefaults) {
    const ThumbnailLimits defaults;
    const qint64 mb = 1024 * 1024;
    struct Case {
        const char* file; // nullptr: no file
        qint64 memoryMb;
        qint64 diskMb;
    };
    // The first line is the disk size in MB, the second the memory size. A word or a negative
    // number falls back to the defaults, and a memory value of 1 comes back as 32.
    const Case cases[] = {
        {nullptr, defaults.MemoryBytes / mb, defaults.DiskBytes / mb},
        {"512\r\n64\r\n", 64, 512},
        {"2048\r\n", defaults.MemoryBytes / mb, 2048},
        {"0\r\n128\r\n", 128, 0}, // no thumbnails on disk
        {"lots\r\n-5\r\n", defaults.MemoryBytes / mb, defaults.DiskBytes / mb},
        {"100\r\n1\r\n", 32, 100}, // too little memory for one spread
        {"", defaults.MemoryBytes / mb, defaults.DiskBytes / mb},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file is left over from the one before.
        QTemporaryDir folder;
        if (c.file) {
            QFile file(ThumbnailSettingsPath(folder.path()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        const ThumbnailLimits limits = ReadThumbnailLimits(folder.path());
        EXPECT_EQ(limits.MemoryBytes, c.memoryMb * mb) << (c.file ? c.file : "(none)");
        EXPECT_EQ(limits.DiskBytes, c.diskMb * mb) << (c.file ? c.file : "(none)");
    }
    // A disk size of zero gives an empty disk root, which turns the disk cache off.
    EXPECT_TRUE(ThumbnailStore::Options::Within({.DiskBytes = 0}).DiskRoot.isEmpty());
    EXPECT_FALSE(ThumbnailStore::Options::Within(defaults).DiskRoot.isEmpty());
}

TEST(ThumbnailStore, WhatIsNeededNowGoesBeforeWhatIsWantedForLater) {
    CacheFixture f;
    QStringList p;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "now.jpg"})
        p << f.Picture(name, Qt::gray, 200, 150);
    ThumbnailStore::Options options;
    // No disk root, so nothing is served from disk and every request reaches the worker.
    options.DiskRoot.clear();
    options.Threads = 1;
    ThumbnailStore store(options);
    // Starts at zero, so the first request's acquire blocks until release below.
    std::binary_semaphore gate(0);
    std::mutex m;
    QStringList order;
    store.Started = [&](const ThumbnailRequest& r) {
        bool first = false;
        {
            std::lock_guard lock(m);
            order << QFileInfo(r.Path).fileName();
            first = order.size() == 1;
        }
        // Only a.jpg is held; later requests pass straight through the hook.
        if (first)
            gate.acquire(); // the first one waits while the rest is queued
    };
    store.Want({{p[0], {}, {50, 40}}, {p[1], {}, {50, 40}}, {p[2], {}, {50, 40}}});
    const auto started = [&] {
        std::lock_guard lock(m);
        return order.size();
    };
    // Bounded waits for the worker's progress, nothing timed: the first one starts, then the
    // fetch queues its request behind it.
    QDeadlineTimer deadline(30'000);
    while (started() < 1 && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_EQ(started(), 1);
    // Fetch blocks until its image is made, so it runs on its own thread while this one releases
    // the gate.
    std::thread shown([&] {
        const QVector<QImage> now = store.Fetch({{p[3], {}, {50, 40}}});
        EXPECT_EQ(now[0].size(), QSize(50, 40));
    });
    // Three queued: b, c and the fetched now.jpg, all behind the held a.jpg.
    while (store.Queued() < 3 && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(store.Queued(), 3);
    gate.release();
    shown.join();
    // b and c are still being made after the fetch returns; waiting lets order hold all four.
    store.WaitIdle();
    // now.jpg jumps ahead of b and c, which were queued earlier by Want.
    EXPECT_EQ(order, QStringList({"a.jpg", "now.jpg", "b.jpg", "c.jpg"}));
}

TEST(ThumbnailStore, ADamagedPictureGivesANullThumbnailAndItsMessageOnce) {
    CacheFixture f;
    const QString good = f.Picture("good.jpg", Qt::red, 200, 150);
    const QString bad = WriteBytes(f.dir.filePath("bad.jpg"), "no picture");
    ThumbnailStore::Options options;
    options.DiskRoot = f.Root();
    ThumbnailStore store(options);
    const QVector<QImage> images =
        store.Fetch({{good, {}, {40, 30}}, {bad, {}, {40, 30}}, {bad, {}, {20, 15}}});
    EXPECT_EQ(images[0].size(), QSize(40, 30));
    EXPECT_TRUE(images[1].isNull());
    EXPECT_TRUE(images[2].isNull());
    const QStringList failures = store.TakeFailures();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(bad));
    // TakeFailures empties the list, so a second call returns nothing.
    EXPECT_TRUE(store.TakeFailures().isEmpty());
}

TEST(ThumbnailStore, ATransformReplacesTheEntriesOfItsFile) {
    CacheFixture f;
    const QString picture = f.Picture("turn.jpg", Qt::red, 300, 200);
    ThumbnailStore::Options options;
    options.DiskRoot = f.Root();
    ThumbnailStore store(options);
    EXPECT_TRUE(Near(Centre(store.Fetch({{picture, {}, {90, 60}}})[0]), Qt::red));
    EXPECT_TRUE(Near(Centre(store.Fetch({{picture, {}, {300, 200}}})[0]), Qt::red));
    store.WaitIdle(); // the disk entries are written after the thumbnails are handed out
    ASSERT_TRUE(store.Disk()->Read(picture, 128));
    ASSERT_TRUE(store.Disk()->ReadExact(picture, {300, 200}));
    // The program rewrites the file (same second, so the time alone would not tell).
    WritePicture(picture, 200, 300, Qt::blue);
    // The file is rewritten in place at a new size, 60 x 90 instead of 90 x 60, and the store is
    // given the new thumbnail.
    store.Replace(picture, {60, 90}, MakeImage(60, 90, Qt::blue));
    // Every older entry of the file goes: the shared disk entry, the memory entry at the old size
    // and the exact entry kept for 300 x 200.
    EXPECT_FALSE(store.Disk()->Read(picture, 128));
    EXPECT_FALSE(store.Memory().Find({picture, {90, 60}}));
    EXPECT_TRUE(QDir(store.Disk()->OwnRoot() + "/300x200").isEmpty());
    // Served at the size given to Replace.
    EXPECT_TRUE(Near(Centre(store.Fetch({{picture, {}, {60, 90}}})[0]), Qt::blue));
    EXPECT_TRUE(Near(Centre(store.Fetch({{picture, {}, {40, 60}}})[0]), Qt::blue)); // remade
}

// Another program changes pictures while the album is open: the thumbnails in memory, and a
// picture that could not be decoded, follow the files as they are now.
TEST(ThumbnailStore, FilesChangedByAnotherProgramAreMadeAgain) {
    CacheFixture f;
    const QString picture = f.Picture("edited.jpg", Qt::red, 300, 200);
    const QString broken = WriteBytes(f.dir.filePath("broken.jpg"), "half a download");
    CacheFixture::SetModified(picture, 1'600'000'000);
    CacheFixture::SetModified(broken, 1'600'000'000);
    ThumbnailStore::Options options;
    options.DiskRoot = f.Root();
    ThumbnailStore store(options);
    std::atomic<int> decodes{0};
    // Counts each request that reaches a worker; memory hits do not call it.
    store.Started = [&](const ThumbnailRequest&) { ++decodes; };
    const ThumbnailRequest shown{picture, {}, {90, 60}};
    EXPECT_TRUE(Near(Centre(store.Fetch({shown})[0]), Qt::red));
    (void)store.Fetch({shown});
    EXPECT_EQ(decodes, 1); // unchanged: from memory
    EXPECT_TRUE(store.Fetch({{broken, {}, {90, 60}}})[0].isNull());
    EXPECT_EQ(store.TakeFailures().size(), 1);

    WritePicture(picture, 300, 200, Qt::blue);
    CacheFixture::SetModified(picture, 1'600'000'100);
    WritePicture(broken, 300, 200, Qt::green);
    CacheFixture::SetModified(broken, 1'600'000'100);
    EXPECT_TRUE(Near(Centre(store.Fetch({shown})[0]), Qt::blue));
    EXPECT_TRUE(Near(Centre(store.Fetch({{broken, {}, {90, 60}}})[0]), Qt::green));
    EXPECT_TRUE(store.TakeFailures().isEmpty());
    // Four decodes: red, the failed broken file, then blue and green after both times changed. The
    // earlier failure did not keep the broken file from being tried again.
    EXPECT_EQ(decodes, 4);
}

TEST(SpreadThumbnails, TheShownSpreadThenTheWayOfTravelThenBehind) {
    TAlbum album;
    album.Orientation = OrientationHorizontal;
    album.Count = 100;
    album.Fotos.resize(100);
    ComputeDerivedNumbers(album); // 3 contents spreads, 25 picture spreads: 0 .. 29
    // From 5 going forward: the next three spreads, then the one behind. Near the end only 29 lies
    // ahead, and from 0 going back there is nothing ahead, only 1.
    EXPECT_EQ(SpreadsToPrepare(album, 5, 1), QVector<int>({6, 7, 8, 4}));
    EXPECT_EQ(SpreadsToPrepare(album, 5, -1), QVector<int>({4, 3, 2, 6}));
    EXPECT_EQ(SpreadsToPrepare(album, 28, 1), QVector<int>({29, 27}));
    EXPECT_EQ(SpreadsToPrepare(album, 0, -1), QVector<int>({1}));
    // A picture spread wants its four frames, a contents spread its forty cells at cell size.
    for (int i = 0; i < 100; ++i) {
        album.Fotos[i].FileName = QString::number(i);
        album.Fotos[i].Rect = {0, 0, 300, 200};
        album.Index[i].FotoRect = {0, 0, 60, 40};
    }
    // Spread 4 holds the first four pictures, each asked for at its Rect size.
    const QVector<ThumbnailRequest> frames = SpreadThumbnails(album, 4);
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].Path, "0");
    EXPECT_EQ(frames[3].Size, QSize(300, 200));
    const QVector<ThumbnailRequest> cells = SpreadThumbnails(album, 3);
    ASSERT_EQ(cells.size(), 20); // the last contents spread holds entries 80 to 99
    EXPECT_EQ(cells[0].Path, "80");
    EXPECT_EQ(cells[0].Size, QSize(60, 40));
    // Spread 0 asks for nothing.
    EXPECT_TRUE(SpreadThumbnails(album, 0).isEmpty());
}

// The window's thread asks and goes on: each thumbnail comes back on it as a value, the image or
// the message of a picture that cannot be decoded.
TEST(ThumbnailStore, ThumbnailsComeBackToTheWindowsThreadAsValues) {
    CacheFixture f;
    const QString good = f.Picture("good.jpg", Qt::red, 200, 150);
    const QString bad = WriteBytes(f.dir.filePath("bad.jpg"), "no picture");
    // Two workers and no disk cache, so both requests are decoded and may finish in either order.
    ThumbnailStore store(ThumbnailStore::Options{.DiskRoot = QString(), .Threads = 2});
    QObject window;
    QVector<std::pair<int, ThumbnailResult>> received;
    // Combined with &= in the callback, so a single call off the window's thread makes it false.
    bool onWindowsThread = true;
    store.Deliver({{good, {}, {80, 60}}, {bad, {}, {80, 60}}}, &window,
                  [&](int index, const ThumbnailResult& result) {
                      onWindowsThread &= QThread::currentThread() == window.thread();
                      received.push_back({index, result});
                  });
    // qWaitFor runs the event loop, which is what lets the queued callbacks reach the window's
    // thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 30'000));
    EXPECT_TRUE(onWindowsThread);
    // Sorted by request index, since arrival order depends on which worker finishes first.
    std::sort(received.begin(), received.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(received[0].second.Image.size(), QSize(80, 60));
    EXPECT_TRUE(received[0].second.Error.isEmpty());
    EXPECT_TRUE(received[1].second.Image.isNull());
    // The error names the path after a fixed "Cannot load " prefix.
    EXPECT_TRUE(received[1].second.Error.startsWith("Cannot load " + bad))
        << received[1].second.Error.toStdString();
}
