#pragma once

#include "pictures/ThumbnailLimits.h"

#include <QString>

// Thumbnails.ini beside Res.ini in the settings folder: the limits of the thumbnail caches, in
// MB, one a line (CR LF): line 1 the disk cache (0 keeps no thumbnails on disk), line 2 the
// memory cache. A missing file, line or number keeps that limit's default.

[[nodiscard]] QString ThumbnailSettingsPath(const QString& settingsFolder);
// The limits that the settings give, over the defaults.
[[nodiscard]] ThumbnailLimits ReadThumbnailLimits(const QString& settingsFolder);
