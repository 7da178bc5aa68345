#include "pictures/PictureFormats.h"

#include "pictures/TiffTags.h"

namespace {

// The orientation entry of IFD0, when it holds a single SHORT. The rewrite after a turn reads the
// same directory and sets that entry to 1, so a tag a picture was turned by never stays behind.
std::optional<TiffTags::Entry> OrientationEntry(const TiffTags& tiff) {
    const std::optional<TiffTags::Directory> ifd0 = tiff.DirectoryAt(tiff.FirstDirectoryAt());
    const TiffTags::Entry* e =
        ifd0 ? TiffTags::Find(ifd0->Entries, TiffTags::TagOrientation) : nullptr;
    if (e == nullptr || e->Type != TiffTags::TypeShort || e->Count != 1)
        return std::nullopt;
    return *e;
}

} // namespace

int ReadExifOrientation(const QByteArray& jpeg) {
    const std::optional<ExifTiff> exif = ExifTiffOf(jpeg);
    if (!exif)
        return 1;
    const std::optional<TiffTags::Entry> entry = OrientationEntry(exif->Tiff);
    const std::optional<quint32> value = entry ? exif->Tiff.Number(*entry) : std::nullopt;
    return value && *value >= 1 && *value <= 8 ? int(*value) : 1;
}

bool SetExifOrientation(QByteArray& jpeg, int orientation) {
    std::optional<ExifTiff> exif = ExifTiffOf(jpeg);
    if (!exif)
        return false;
    const std::optional<TiffTags::Entry> entry = OrientationEntry(exif->Tiff);
    if (!entry || !exif->Tiff.SetNumber(*entry, quint32(orientation)))
        return false;
    jpeg.replace(exif->At, exif->Tiff.Size(), exif->Tiff.Data());
    return true;
}
