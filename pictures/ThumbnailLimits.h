#pragma once

#include "pictures/ThumbnailDisk.h"
#include "pictures/ThumbnailMemory.h"

// How much the thumbnail caches may keep.
struct ThumbnailLimits {
    qint64 MemoryBytes = ThumbnailMemory::DefaultLimit;
    qint64 DiskBytes = DiskThumbnails::DefaultCap; // 0: no thumbnails kept on disk
    friend bool operator==(const ThumbnailLimits&, const ThumbnailLimits&) = default;
};
