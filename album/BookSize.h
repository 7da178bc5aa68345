#pragma once

#include "album/Geometry.h"

#include <QSize>

// How large the album book is drawn. Classic: the three page sizes chosen by the screen width.
// FillScreen (the default): the same below 1920 x 1200; on larger screens a page of about 80 % of
// the screen's height, as upright as the classic 816 x 545 page. Either way a page taller than
// the screen allows (a 1366 x 768 laptop, 1920 x 1080 at 150 %) is made smaller, keeping its
// proportions, so that the whole book stays on the screen.
enum class BookSize { Classic, FillScreen };

// The page size for a screen of that size (logical pixels).
[[nodiscard]] PageSize BookPageSize(QSize screen, BookSize size);

// Sets the session's PageHeight and PageWidth for the screen.
void SelektSizePage(AlbumSession& session, QSize screen, BookSize size);

// Lays the book out on a screen of that size (logical pixels) as the album view does: the page
// size, and both pages' places centred on the screen.
void LayOutBook(AlbumSession& session, QSize screen, BookSize size);
