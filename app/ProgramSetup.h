#pragma once

#include "album/AppContext.h"

#include <QString>

// The program's one composition root: what it decides once at its start and hands to the windows
// and to every headless command alike. The program folder; the user's settings folder (where
// Preferences writes Res.ini, Book.ini and Thumbnails.ini) and data folder (themes beside an
// installed copy), made when missing; the thumbnail limits and the book size those settings give.
// The services (dialogs, progress window, session, sounds) are left for the caller to add.
[[nodiscard]] AppContext PrepareProgram(const QString& programFolder);
