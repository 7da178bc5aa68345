#pragma once

#include "pictures/FileStamp.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>

// One thumbnail: a picture file at one size.
struct ThumbnailKey {
    QString Path;
    QSize Size;
    friend bool operator==(const ThumbnailKey&, const ThumbnailKey&) = default;
};
[[nodiscard]] inline size_t qHash(const ThumbnailKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.Path, k.Size.width(), k.Size.height());
}

// Decoded thumbnails kept in memory up to a byte limit; the least recently used go first. Each
// is kept with the stamp of the file it was made from, so that a file another program changed
// while the album is open is made again. The decodes under way count against the same limit, so
// that thumbnails and the decoders' working memory together stay within it. Safe to use from
// several threads.
class ThumbnailMemory {
public:
    // Working memory of one decode, counted until it is dropped.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept
            : memory_(std::exchange(other.memory_, nullptr)), bytes_(other.bytes_) {}
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        friend class ThumbnailMemory;
        Hold(ThumbnailMemory* memory, qint64 bytes) : memory_(memory), bytes_(bytes) {}
        ThumbnailMemory* memory_ = nullptr;
        qint64 bytes_ = 0;
    };

    // Thumbnails and decodes together: room for the decode of an 18 MP progressive JPEG (about
    // 78 MB of coefficients and pixels; the file is read a block at a time) beside a smaller one
    // and a spread's thumbnails; two such large decodes take turns. Browsing every spread of
    // 10,000 photographs then peaks near 240 MB for the whole program, where 160 MB here gave
    // 320 MB. Thumbnails not kept here come back from the disk cache in a few milliseconds.
    static constexpr qint64 DefaultLimit = 128LL * 1024 * 1024;

    explicit ThumbnailMemory(qint64 limitBytes = DefaultLimit) : limit_(limitBytes) {}

    // The thumbnail, counted as used now. Given the file's stamp as it is now, a thumbnail made
    // from another version of the file is dropped and not found.
    [[nodiscard]] std::optional<QImage> Find(const ThumbnailKey& key,
                                             const std::optional<FileStamp>& now = std::nullopt);
    // Keeps image, made from the file at stamp (a null one is not kept, nor one larger than the
    // whole limit).
    void Insert(const ThumbnailKey& key, const QImage& image, const FileStamp& stamp = {});
    // Drops every size of one file (the file was changed).
    void Forget(const QString& path);
    void Clear();
    void SetLimit(qint64 limitBytes);
    // Room for a decode of bytes: thumbnails are dropped for it, and it waits while other decodes
    // hold so much that it would not fit beside them (one decode always goes ahead).
    Hold HoldForDecode(qint64 bytes);

    [[nodiscard]] qint64 Bytes() const;
    [[nodiscard]] qint64 Limit() const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] qint64 HeldForDecodes() const;
    // Decodes waiting for room beside the others.
    [[nodiscard]] int WaitingDecodes() const;

private:
    struct Entry {
        ThumbnailKey Key;
        QImage Image;
        FileStamp Stamp;
    };
    void TrimLocked();
    void EraseLocked(std::list<Entry>::iterator entry);
    void Release(qint64 bytes);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    qint64 limit_;
    qint64 bytes_ = 0;
    qint64 held_ = 0;       // by decodes under way
    int waiting_ = 0;       // decodes waiting for room
    std::list<Entry> used_; // most recently used first
    QHash<ThumbnailKey, std::list<Entry>::iterator> index_;
};
