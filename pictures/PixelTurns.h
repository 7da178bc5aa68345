#pragma once

#include "pictures/PictureTurn.h"

#include <QImage>
#include <turbojpeg.h>

// The eight turns and mirrors of a picture, named as TurboJPEG's lossless operations are, and the
// EXIF orientations as such turns: one table for the decoder and for rewriting files.

// What EXIF orientation 1..8 does to the stored pixels to show them upright (others: nothing).
[[nodiscard]] TJXOP UprightOp(int orientation);
// The one operation that shows the stored picture upright and then transformed.
[[nodiscard]] TJXOP UprightThenTransformed(PictureTransform t, int orientation);
// Whether op exchanges width and height.
[[nodiscard]] bool SwapsSides(TJXOP op);
// The pixels moved by op, in Format_RGB32.
[[nodiscard]] QImage MovePixels(const QImage& image, TJXOP op);
