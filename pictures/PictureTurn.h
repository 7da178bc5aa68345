#pragma once

#include <QImage>

// The five commands of the "Rotate picture" menu.
enum class PictureTransform {
    Rotate90CW,     // "90 CW"
    Rotate90CCW,    // "90 CCW"
    Rotate180,      // "180"
    FlipHorizontal, // "Flip Horizontal": mirror top to bottom
    FlipVertikal,   // "Flip Vertikal": mirror left to right
};

// The picture turned or mirrored, for W x H input and output pixel (x, y):
//   90 CW  -> H x W from (y, H-1-x)        90 CCW -> H x W from (W-1-y, x)
//   180    -> W x H from (W-1-x, H-1-y)    Flip Horizontal -> (x, H-1-y)
//   Flip Vertikal -> (W-1-x, y)
// Works on whole scan lines; the result is Format_RGB32.
[[nodiscard]] QImage TransformImage(const QImage& image, PictureTransform transform);
