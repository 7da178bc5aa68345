/*
 * Carries out the eight turns and mirrors of a picture, both on decoded pixels and as TurboJPEG
 * operations. Each operation is also a 2 x 2 matrix, so an EXIF orientation followed by a menu
 * command becomes one operation by multiplying the two matrices and looking the product up in one
 * table. Pixel work first converts to Format_RGB32, then copies whole rows for the half turn and
 * the mirrors, or walks square tiles for the quarter turns.
 */
#include "pictures/PixelTurns.h"

#include "pictures/PictureFormats.h"

#include <algorithm>
#include <array>

namespace {

// Pixels are moved in square tiles so that both the rows read and the rows written stay in cache.
constexpr int Tile = 64;

// Output (x, y) of a quarter turn takes source pixel at (sx, sy) = map(x, y); rows of the output
// are filled tile by tile.
template <typename Map> QImage QuarterTurn(const QImage& src, Map map) {
    // Width and height exchange here, and the loops below write every pixel of the output.
    QImage out(src.height(), src.width(), QImage::Format_RGB32);
    const int ow = out.width(), oh = out.height();
    for (int ty = 0; ty < oh; ty += Tile) {
        for (int tx = 0; tx < ow; tx += Tile) {
            // Edge tiles are cut at the image's end: for a width of 150 the tiles start at 0, 64
            // and 128, and the last one covers 22 columns.
            const int yEnd = std::min(ty + Tile, oh), xEnd = std::min(tx + Tile, ow);
            for (int y = ty; y < yEnd; ++y) {
                auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
                for (int x = tx; x < xEnd; ++x) {
                    const auto [sx, sy] = map(x, y);
                    row[x] = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
                }
            }
        }
    }
    return out;
}

// Rows copied in the order given, each reversed when mirrorRow is set.
QImage CopyRows(const QImage& src, bool reverseRows, bool mirrorRow) {
    QImage out(src.width(), src.height(), QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    for (int y = 0; y < h; ++y) {
        // With reverseRows set, output row y comes from row h-1-y; for h = 4, rows 3, 2, 1, 0 in
        // turn.
        const auto* in =
            reinterpret_cast<const QRgb*>(src.constScanLine(reverseRows ? h - 1 - y : y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (mirrorRow)
            std::reverse_copy(in, in + w, row);
        else
            std::copy(in, in + w, row);
    }
    return out;
}

// A turn or mirror as a 2 x 2 matrix on centred pixel coordinates (y down): the source point
// (x, y) lands on (a*x + b*y, c*x + d*y).
struct Dihedral {
    int a, b, c, d;
    friend bool operator==(const Dihedral&, const Dihedral&) = default;
};

// The matrix product second x first, so first acts before second. Example: orientation 6 (ROT90,
// {0,-1,1,0}) followed by 90 CW (the same matrix) gives {-1,0,0,-1}, a half turn.
Dihedral Compose(const Dihedral& second, const Dihedral& first) {
    return {second.a * first.a + second.b * first.c, second.a * first.b + second.b * first.d,
            second.c * first.a + second.d * first.c, second.c * first.b + second.d * first.d};
}

struct LosslessOp {
    TJXOP Op;
    Dihedral Matrix;
};

// All eight signed 2 x 2 permutation matrices are listed. ROT90 takes (1, 0), right of the centre,
// to (0, 1), below it: clockwise, since y points down.
constexpr std::array<LosslessOp, 8> LosslessOps{{
    {TJXOP_NONE, {1, 0, 0, 1}},
    {TJXOP_HFLIP, {-1, 0, 0, 1}},
    {TJXOP_VFLIP, {1, 0, 0, -1}},
    {TJXOP_TRANSPOSE, {0, 1, 1, 0}},
    {TJXOP_TRANSVERSE, {0, -1, -1, 0}},
    {TJXOP_ROT90, {0, -1, 1, 0}},
    {TJXOP_ROT180, {-1, 0, 0, -1}},
    {TJXOP_ROT270, {0, 1, -1, 0}},
}};

// EXIF orientations 1..8: what shows the stored pixels upright.
constexpr std::array<TJXOP, 8> OrientationOps{TJXOP_NONE,       TJXOP_HFLIP,     TJXOP_ROT180,
                                              TJXOP_VFLIP,      TJXOP_TRANSPOSE, TJXOP_ROT90,
                                              TJXOP_TRANSVERSE, TJXOP_ROT270};

Dihedral MatrixOf(TJXOP op) {
    return std::find_if(LosslessOps.begin(), LosslessOps.end(),
                        [op](const LosslessOp& o) { return o.Op == op; })
        ->Matrix;
}

Dihedral MatrixOf(PictureTransform t) {
    switch (t) {
    case PictureTransform::Rotate90CW:
        return MatrixOf(TJXOP_ROT90);
    case PictureTransform::Rotate90CCW:
        return MatrixOf(TJXOP_ROT270);
    case PictureTransform::Rotate180:
        return MatrixOf(TJXOP_ROT180);
    // FlipHorizontal mirrors top to bottom, which is TurboJPEG's VFLIP; FlipVertikal, below, is
    // its HFLIP.
    case PictureTransform::FlipHorizontal:
        return MatrixOf(TJXOP_VFLIP);
    case PictureTransform::FlipVertikal:
        break;
    }
    return MatrixOf(TJXOP_HFLIP);
}

} // namespace

TJXOP UprightOp(int orientation) {
    // An orientation outside 1..8, such as 0, leaves the stored pixels as they are.
    return orientation >= 1 && orientation <= 8 ? OrientationOps[orientation - 1] : TJXOP_NONE;
}

TJXOP UprightThenTransformed(PictureTransform t, int orientation) {
    const Dihedral m = Compose(MatrixOf(t), MatrixOf(UprightOp(orientation)));
    // The end of the table is never reached: the product of two of its matrices is again one of
    // its eight.
    return std::find_if(LosslessOps.begin(), LosslessOps.end(),
                        [&m](const LosslessOp& o) { return o.Matrix == m; })
        ->Op;
}

bool SwapsSides(TJXOP op) {
    return op == TJXOP_TRANSPOSE || op == TJXOP_TRANSVERSE || op == TJXOP_ROT90 ||
           op == TJXOP_ROT270;
}

QImage MovePixels(const QImage& image, TJXOP op) {
    switch (op) {
    case TJXOP_NONE:
        return image.convertToFormat(QImage::Format_RGB32);
    case TJXOP_HFLIP:
        return TransformImage(image, PictureTransform::FlipVertikal);
    case TJXOP_VFLIP:
        return TransformImage(image, PictureTransform::FlipHorizontal);
    case TJXOP_TRANSPOSE:
        // Rotating clockwise takes (x, y) to (-y, x), and mirroring then gives (y, x), the
        // transpose; the intermediate is a full-size image.
        return TransformImage(TransformImage(image, PictureTransform::Rotate90CW),
                              PictureTransform::FlipVertikal);
    case TJXOP_TRANSVERSE:
        return TransformImage(TransformImage(image, PictureTransform::Rotate90CCW),
                              PictureTransform::FlipVertikal);
    case TJXOP_ROT90:
        return TransformImage(image, PictureTransform::Rotate90CW);
    case TJXOP_ROT180:
        return TransformImage(image, PictureTransform::Rotate180);
    case TJXOP_ROT270:
        break;
    }
    return TransformImage(image, PictureTransform::Rotate90CCW);
}

QImage TransformImage(const QImage& image, PictureTransform transform) {
    // Both helpers below read pixels as 32-bit QRgb, which relies on this conversion.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    switch (transform) {
    case PictureTransform::Rotate90CW:
        return QuarterTurn(src, [h](int x, int y) { return std::pair{y, h - 1 - x}; });
    case PictureTransform::Rotate90CCW:
        return QuarterTurn(src, [w](int x, int y) { return std::pair{w - 1 - y, x}; });
    case PictureTransform::Rotate180:
        return CopyRows(src, true, true);
    case PictureTransform::FlipHorizontal:
        return CopyRows(src, true, false);
    case PictureTransform::FlipVertikal:
        break;
    }
    return CopyRows(src, false, true);
}

bool OrientationSwapsSides(int orientation) {
    return SwapsSides(UprightOp(orientation));
}

QImage ApplyOrientation(const QImage& stored, int orientation) {
    const TJXOP op = UprightOp(orientation);
    // Orientation 1 or an unknown value returns the image as given, in its own format, without the
    // Format_RGB32 copy that MovePixels makes.
    return op == TJXOP_NONE ? stored : MovePixels(stored, op);
}
