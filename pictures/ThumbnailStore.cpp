/*
 * Makes thumbnails on a pool of worker threads and keeps them in a memory cache and, when a disk
 * root is set, in a disk cache. Fetch and Want turn requests into shared Jobs, keyed by path and
 * size in jobs_ so that a request made twice shares one decode, and queue them as urgent or for
 * later. Enqueue starts a Work loop while a worker is free. Each loop makes a Job outside the
 * mutex, stores the image in memory and marks the Job done under the mutex, which wakes the Fetch
 * calls waiting on changed_. Failures are kept per path with the file's stamp, so a file is not
 * tried again until it changes.
 */
#include "pictures/ThumbnailStore.h"

#include "pictures/PictureIO.h"
#include "pictures/PictureMemory.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

// One thumbnail being made, shared by the queues, jobs_ and every Fetch waiting for it; all its
// fields are read and written under the store's mutex, and Started keeps a Job that sits in both
// queues from running twice.
struct ThumbnailStore::Job {
    explicit Job(ThumbnailRequest request) : Request(std::move(request)) {}
    ThumbnailRequest Request;
    QImage Image;
    MadeThumbnail Made; // the disk entry still to write
    bool Started = false;
    bool Done = false;
};

namespace {

QImage Scaled(const QImage& image, QSize size) {
    // A null image, or one already of size, is returned as it is, so an entry of exactly the
    // requested size is not resampled; otherwise it is stretched to size without keeping
    // proportions.
    if (image.isNull() || image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture decoded to target, its working memory held in memory's limit while it runs.
QImage Decode(const QString& path, QSize target, ThumbnailMemory* memory) {
    // Without a memory cache to count against, the decode runs without a hold.
    if (!memory)
        return LoadPictureScaled(path, target);
    // The hold is a local, so it lasts to the end of the function and covers both
    // ReturnFreedMemory calls and the decode between them.
    const ThumbnailMemory::Hold hold = memory->HoldForDecode(DecodeWorkingBytes(path, target));
    // The thumbnails dropped for the decode, and the decoder's buffers after it, were freed into
    // the heaps: their memory goes back while it is still held, so that it is never counted twice.
    ReturnFreedMemory();
    QImage image = LoadPictureScaled(path, target);
    ReturnFreedMemory();
    return image;
}

// The files of requests as they are now: a thumbnail in memory counts only for the same file.
QVector<std::optional<FileStamp>> StampsOf(const QVector<ThumbnailRequest>& requests) {
    // Callers read the stamps before they take the mutex, so no file system call runs under the
    // lock.
    QVector<std::optional<FileStamp>> stamps;
    stamps.reserve(requests.size());
    for (const ThumbnailRequest& r : requests)
        stamps << FileStamp::Of(r.Path);
    return stamps;
}

} // namespace

MadeThumbnail MakeThumbnailUnwritten(const ThumbnailRequest& r, DiskThumbnails* disk,
                                     ThumbnailMemory* memory) {
    // Tries an exact-size disk entry (large sizes only), then a class entry scaled down, then a
    // decode. Only a decode fills Entry, so a thumbnail read from disk is never written back. An
    // empty size returns an empty result without touching the file.
    MadeThumbnail made;
    if (r.Size.isEmpty())
        return made;
    // The stamp is taken before any read; a file that cannot be stamped leaves the default stamp.
    if (const std::optional<FileStamp> stamp = FileStamp::Of(r.Path))
        made.Stamp = *stamp;
    if (!disk) {
        made.Image = Decode(r.Path, r.Size, memory);
        return made;
    }
    // Large means the longer side exceeds SharedUpTo; such sizes are stored as exact-size entries
    // and not in a shared class.
    const bool large = std::max(r.Size.width(), r.Size.height()) > DiskThumbnails::SharedUpTo;
    if (large)
        if (std::optional<QImage> cached = disk->ReadExact(r.Path, r.Size)) {
            made.Image = *cached;
            return made;
        }
    // A class entry, the program's own or another program's, serves any size it covers.
    const std::optional<int> sizeClass = DiskThumbnails::ClassFor(r.Size);
    if (sizeClass)
        if (std::optional<QImage> cached = disk->Read(r.Path, *sizeClass)) {
            made.Image = Scaled(*cached, r.Size);
            return made;
        }
    // A large decode is already at its size, so the same image is returned and written as the
    // exact entry, with EntryClass left at 0.
    if (large) {
        made.Image = Decode(r.Path, r.Size, memory);
        made.Entry = made.Image;
        return made;
    }
    // Small thumbnails (contents cells) cost no more through the class: a photograph is decoded
    // at its smallest scale either way.
    const QSize picture = r.Picture.isEmpty() ? ReadPictureSize(r.Path) : r.Picture;
    // The decode is at the class's size and not the request's, so the entry written serves the
    // other sizes of its class.
    made.Entry = Decode(r.Path, FitIntoSquare(picture, *sizeClass), memory);
    made.EntryClass = *sizeClass;
    made.Image = Scaled(made.Entry, r.Size);
    return made;
}

void WriteThumbnail(const ThumbnailRequest& r, const MadeThumbnail& made, DiskThumbnails* disk) {
    // Nothing is written without a disk cache or when the thumbnail came from disk (Entry null); a
    // positive class writes a shared entry, anything else an exact-size one.
    if (!disk || made.Entry.isNull())
        return;
    if (made.EntryClass > 0)
        disk->Write(r.Path, made.EntryClass, made.Entry, made.Stamp);
    else
        disk->WriteExact(r.Path, made.Entry, made.Stamp);
}

ThumbnailStore::Options ThumbnailStore::Options::Within(const ThumbnailLimits& limits) {
    Options options;
    options.MemoryBytes = limits.MemoryBytes;
    options.DiskBytes = limits.DiskBytes;
    // A zero or negative disk budget empties the root, which the constructor reads as no disk
    // cache.
    if (limits.DiskBytes <= 0)
        options.DiskRoot.clear();
    return options;
}

ThumbnailStore::ThumbnailStore(const Options& options) : memory_(options.MemoryBytes) {
    if (!options.DiskRoot.isEmpty())
        disk_ = std::make_unique<DiskThumbnails>(options.DiskRoot, options.DiskBytes);
    // Example: Threads 0 on an 8-core machine gives 8 workers; workers_ is also the most Work
    // loops Enqueue keeps running.
    workers_ = options.Threads > 0 ? options.Threads : std::max(1, QThread::idealThreadCount());
    pool_.setMaxThreadCount(workers_);
}

ThumbnailStore::~ThumbnailStore() {
    // Deliveries are waited for first because each blocks in Fetch until a worker sets its Job
    // done; with stopping_ set and the queues cleared, those Jobs would never finish.
    deliveries_.waitForDone(); // they wait on the workers below
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so each Work loop sees it at its next turn; the queued Jobs and
        // unwritten disk entries dropped here are never made or written.
        stopping_ = true;
        urgent_.clear();
        later_.clear();
        writes_.clear();
    }
    // Waits for the thumbnails in progress; their loops then end at the stopping_ check.
    pool_.waitForDone();
}

void ThumbnailStore::Enqueue(const std::shared_ptr<Job>& job, bool urgent) {
    (urgent ? urgent_ : later_).push_back(job);
    if (running_ < workers_) {
        ++running_;
        pool_.start([this] { Work(); });
    }
}

void ThumbnailStore::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Disk writes wait for what is needed now and go before what is wanted for later, so
        // that no more than a few made thumbnails wait for theirs.
        if (urgent_.empty() && !writes_.empty()) {
            const std::shared_ptr<Job> job = writes_.front();
            writes_.pop_front();
            // The disk write runs without the mutex, so fetches and other workers go on meanwhile.
            lock.unlock();
            WriteThumbnail(job->Request, job->Made, disk_.get());
            lock.lock();
            // Drops the entry and image the Job still holds once the write is done.
            job->Made = {};
            continue;
        }
        // Urgent Jobs go first; later ones are taken in the order Want gave them.
        std::deque<std::shared_ptr<Job>>& queue = !urgent_.empty() ? urgent_ : later_;
        // All three queues are empty here; the loop ends, and the next Enqueue starts a new one.
        if (queue.empty())
            break;
        const std::shared_ptr<Job> job = queue.front();
        queue.pop_front();
        if (job->Started)
            continue; // queued twice: urgently and for later
        job->Started = true;
        lock.unlock();
        // Started is called outside the mutex, on the worker thread.
        if (Started)
            Started(job->Request);
        QString error;
        MadeThumbnail made;
        // Only KrelError is caught; the file is stamped again so that the failure is kept for this
        // state of the file.
        try {
            made = MakeThumbnailUnwritten(job->Request, disk_.get(), &memory_);
        } catch (const KrelError& e) {
            error = e.Message;
            made.Stamp = FileStamp::Of(job->Request.Path).value_or(FileStamp{});
        }
        // The image goes into memory before the Job is marked done and waiters are woken.
        memory_.Insert({job->Request.Path, job->Request.Size}, made.Image, made.Stamp);
        lock.lock();
        job->Image = made.Image;
        job->Done = true;
        // Only a decode yields an entry; writes_ keeps the Job alive after it leaves jobs_.
        if (!made.Entry.isNull()) {
            job->Made = std::move(made);
            writes_.push_back(job);
        }
        // Erased only when the key still maps to this Job: Want may have removed it and a later
        // request put a new Job under the same key.
        if (const auto it = jobs_.find({job->Request.Path, job->Request.Size});
            it != jobs_.end() && *it == job)
            jobs_.erase(it);
        // Only the first failure of a path is reported; KnownToFail drops the record once the file
        // changes.
        if (!error.isEmpty() && !failed_.contains(job->Request.Path)) {
            failed_.insert(job->Request.Path, {made.Stamp, error});
            failures_ << error;
        }
        // Wakes every Fetch and WaitIdle; each checks its own condition.
        changed_.notify_all();
    }
    // The notify lets WaitIdle see running_ reach 0.
    --running_;
    changed_.notify_all();
}

bool ThumbnailStore::KnownToFail(const QString& path, const std::optional<FileStamp>& now) {
    // A path stays failed while its file cannot be stamped or its stamp equals the one taken at
    // the failure.
    const auto it = failed_.find(path);
    if (it == failed_.end())
        return false;
    if (!now || *now == it->Stamp)
        return true;
    failed_.erase(it); // the file was changed since: tried again
    return false;
}

QVector<QImage> ThumbnailStore::Fetch(const QVector<ThumbnailRequest>& requests) {
    // Works in two passes under one lock: the first answers from memory and queues the rest
    // urgently, sharing any Job already queued or running for the key; the second waits for each
    // Job in order, the wait releasing the mutex so workers can finish. An empty size or a known
    // failure leaves a null image.
    QVector<QImage> images(requests.size());
    QVector<std::shared_ptr<Job>> waiting(requests.size());
    const QVector<std::optional<FileStamp>> stamps = StampsOf(requests);
    std::unique_lock lock(mutex_);
    for (int i = 0; i < requests.size(); ++i) {
        const ThumbnailRequest& r = requests[i];
        const ThumbnailKey key{r.Path, r.Size};
        if (r.Size.isEmpty() || KnownToFail(r.Path, stamps[i]))
            continue;
        if (std::optional<QImage> image = memory_.Find(key, stamps[i])) {
            images[i] = *image;
            continue;
        }
        std::shared_ptr<Job>& job = jobs_[key];
        if (!job)
            job = std::make_shared<Job>(r);
        // A Job only in later_ is queued urgently as well; Work's Started check skips the copy
        // left behind.
        if (!job->Started)
            Enqueue(job, true);
        waiting[i] = job;
    }
    for (int i = 0; i < requests.size(); ++i) {
        if (!waiting[i])
            continue;
        // Waiting in request order is enough: Jobs that finish sooner are simply read when
        // reached.
        changed_.wait(lock, [&] { return waiting[i]->Done; });
        images[i] = waiting[i]->Image;
    }
    return images;
}

void ThumbnailStore::Deliver(const QVector<ThumbnailRequest>& requests, QObject* receiver,
                             const Delivery& done) {
    // Each request is its own task on deliveries_, which blocks in Fetch, so results arrive as
    // they finish. The receiver is captured only through a QPointer, since the tasks outlive this
    // call.
    const QPointer<QObject> target(receiver);
    for (int i = 0; i < requests.size(); ++i)
        deliveries_.start([this, i, request = requests[i], target, done] {
            ThumbnailResult result;
            result.Image = Fetch({request}).front();
            // A null image for a non-empty size is a failure; value() gives an empty message when
            // no record is kept.
            if (result.Image.isNull() && !request.Size.isEmpty()) {
                std::lock_guard lock(mutex_);
                result.Error = failed_.value(request.Path).Message;
            }
            // Checked on the window's thread, where the receiver lives and may be deleted.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [target, done, i, result] {
                    // The QPointer is checked on the application's thread; if the receiver was
                    // deleted meanwhile, done is not called.
                    if (target)
                        done(i, result);
                },
                Qt::QueuedConnection);
        });
}

void ThumbnailStore::Want(const QVector<ThumbnailRequest>& requests) {
    const QVector<std::optional<FileStamp>> stamps = StampsOf(requests);
    std::lock_guard lock(mutex_);
    // What was wanted before and has not started is wanted no longer, unless asked again.
    for (const std::shared_ptr<Job>& job : later_)
        if (!job->Started)
            jobs_.remove({job->Request.Path, job->Request.Size});
    later_.clear();
    if (!prepareAhead_)
        return;
    for (int i = 0; i < requests.size(); ++i) {
        const ThumbnailRequest& r = requests[i];
        const ThumbnailKey key{r.Path, r.Size};
        // Requests already failed, queued, running or in memory are skipped; the rest join the
        // back of later_ in the list's order.
        if (r.Size.isEmpty() || KnownToFail(r.Path, stamps[i]) || jobs_.contains(key) ||
            memory_.Find(key, stamps[i]))
            continue;
        auto job = std::make_shared<Job>(r);
        jobs_.insert(key, job);
        Enqueue(job, false);
    }
}

void ThumbnailStore::SetPrepareAhead(bool on) {
    std::lock_guard lock(mutex_);
    prepareAhead_ = on;
}

int ThumbnailStore::Queued() {
    std::lock_guard lock(mutex_);
    // Jobs taken by a worker have left the queues; copies left behind are skipped by their Started
    // flag.
    int n = 0;
    for (const auto* queue : {&urgent_, &later_})
        for (const std::shared_ptr<Job>& job : *queue)
            n += job->Started ? 0 : 1;
    return n;
}

void ThumbnailStore::WaitIdle() {
    std::unique_lock lock(mutex_);
    // running_ reaches 0 only once each loop found the urgent, later and write queues all empty,
    // or stopping was set.
    changed_.wait(lock, [&] { return running_ == 0; });
}

void ThumbnailStore::Replace(const QString& path, QSize size, const QImage& thumbnail) {
    // Both caches forget the path and its pending disk writes are dropped, so no older thumbnail
    // is written back over the rewritten file.
    memory_.Forget(path);
    if (disk_)
        disk_->Forget(path);
    {
        std::lock_guard lock(mutex_);
        failed_.remove(path);
        std::erase_if(writes_,
                      [&](const std::shared_ptr<Job>& job) { return job->Request.Path == path; });
    }
    // The new thumbnail is stamped with the file as rewritten.
    if (!thumbnail.isNull())
        memory_.Insert({path, size}, thumbnail, FileStamp::Of(path).value_or(FileStamp{}));
}

QStringList ThumbnailStore::TakeFailures() {
    // Hands over the messages and empties the list, so each message is returned once.
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}
