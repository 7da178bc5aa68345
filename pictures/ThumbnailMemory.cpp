/*
 * Keeps thumbnails in a list, most recently used first, with a hash from key to list node, all
 * under one mutex. Decodes reserve bytes against the same limit through Hold objects. Every change
 * that adds bytes ends by dropping entries from the list's tail.
 */
#include "pictures/ThumbnailMemory.h"

std::optional<QImage> ThumbnailMemory::Find(const ThumbnailKey& key,
                                            const std::optional<FileStamp>& now) {
    std::lock_guard lock(mutex_);
    const auto it = index_.find(key);
    if (it == index_.end())
        return std::nullopt;
    // A mismatching stamp drops the stale entry at once, freeing its bytes.
    if (now && (*it)->Stamp != *now) {
        EraseLocked(*it);
        return std::nullopt;
    }
    // splice moves the node without invalidating iterators, so index_ stays correct.
    used_.splice(used_.begin(), used_, *it);
    return used_.front().Image;
}

void ThumbnailMemory::Insert(const ThumbnailKey& key, const QImage& image, const FileStamp& stamp) {
    if (image.isNull())
        return;
    std::lock_guard lock(mutex_);
    // The old entry goes first so its bytes are not counted twice; it stays gone even when the new
    // image is too large to keep.
    if (const auto it = index_.find(key); it != index_.end())
        EraseLocked(*it);
    if (image.sizeInBytes() > limit_)
        return;
    used_.push_front({key, image, stamp});
    index_.insert(key, used_.begin());
    bytes_ += image.sizeInBytes();
    TrimLocked();
}

void ThumbnailMemory::Forget(const QString& path) {
    std::lock_guard lock(mutex_);
    for (auto it = used_.begin(); it != used_.end();) {
        // Taken before erasing, which invalidates it.
        const auto next = std::next(it);
        if (it->Key.Path == path)
            EraseLocked(it);
        it = next;
    }
}

void ThumbnailMemory::EraseLocked(std::list<Entry>::iterator entry) {
    bytes_ -= entry->Image.sizeInBytes();
    index_.remove(entry->Key);
    used_.erase(entry);
}

void ThumbnailMemory::Clear() {
    std::lock_guard lock(mutex_);
    used_.clear();
    index_.clear();
    bytes_ = 0;
}

void ThumbnailMemory::SetLimit(qint64 limitBytes) {
    std::lock_guard lock(mutex_);
    limit_ = limitBytes;
    TrimLocked();
}

ThumbnailMemory::Hold ThumbnailMemory::HoldForDecode(qint64 bytes) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    // held_ == 0 lets a lone decode through even above the limit. With 128 MB and one decode
    // holding 78 MB, another 78 MB waits (156 > 128), while 40 MB goes ahead (118).
    released_.wait(lock, [&] { return held_ == 0 || held_ + bytes <= limit_; });
    --waiting_;
    held_ += bytes;
    TrimLocked();
    return {this, bytes};
}

ThumbnailMemory::Hold::~Hold() {
    if (memory_)
        memory_->Release(bytes_);
}

void ThumbnailMemory::Release(qint64 bytes) {
    {
        std::lock_guard lock(mutex_);
        held_ -= bytes;
    }
    // Every waiter rechecks its own size against the lowered held_.
    released_.notify_all();
}

void ThumbnailMemory::TrimLocked() {
    while (bytes_ + held_ > limit_ && !used_.empty())
        EraseLocked(std::prev(used_.end()));
}

qint64 ThumbnailMemory::Bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

qint64 ThumbnailMemory::Limit() const {
    std::lock_guard lock(mutex_);
    return limit_;
}

int ThumbnailMemory::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(used_.size());
}

qint64 ThumbnailMemory::HeldForDecodes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

int ThumbnailMemory::WaitingDecodes() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}
