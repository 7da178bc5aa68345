/*
 * Turns a picture into a window shape keyed on its top-left pixel's colour: as one-row runs of
 * other colours, as a QRegion built from those runs, or as the picture with the key colour made
 * fully transparent.
 */
#include "app/ShapedRegion.h"

QVector<TRect> PictureRuns(const QImage& picture, QPoint offset) {
    QVector<TRect> runs;
    if (picture.isNull())
        return runs;
    // Palette and alpha formats compare by their shown colour.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The top-left pixel sets the key, so that corner is always outside the shape.
    const QRgb transparent = rgb.pixel(0, 0);
    const int w = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int x = 0;
        while (x < w) {
            while (x < w && row[x] == transparent)
                ++x;
            if (x == w)
                break;
            const int start = x;
            while (x < w && row[x] != transparent)
                ++x;
            // Right is exclusive, since x is the first pixel past the run. Example: row 3 reading
            // key, key, red, red, key gives {2,3,4,4}.
            runs.append(
                TRect{offset.x() + start, offset.y() + y, offset.x() + x, offset.y() + y + 1});
        }
    }
    return runs;
}

QRegion PictureRegion(const QImage& picture, QPoint offset) {
    const QVector<TRect> runs = PictureRuns(picture, offset);
    QVector<QRect> rects;
    rects.reserve(runs.size());
    for (const TRect& r : runs)
        rects.append(ToQRect(r));
    QRegion region;
    // setRects takes all runs at once, rather than uniting them one by one.
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

QImage PictureThroughOutline(const QImage& picture) {
    if (picture.isNull())
        return picture;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage clear = rgb.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = rgb.pixel(0, 0);
    for (int y = 0; y < clear.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(clear.scanLine(y));
        for (int x = 0; x < clear.width(); ++x)
            if (from[x] == key)
                to[x] = 0;
    }
    return clear;
}
