#pragma once

#include "output/OutputRenderer.h"
#include "output/PrintFlow.h"

#include <functional>

class QPrinter;
struct AppContext;

// The print dialog numbers pages as they are numbered on the pages themselves (the spread
// "3 | 4" is pages 3 and 4). Qt's dialog cannot hold a page 0, so its pages begin at 1: the front
// cover, which carries no number, prints with all pages.
inline constexpr int FirstDialogPage = 1;

// What the user chose in the print dialog, read from the printer it set up: all pages or the
// page list ("1,3,5-7") or range, the page set, reverse order and copies.
[[nodiscard]] PrintChoice ChoiceOfPrintDialog(const QPrinter& printer);

// The album view's print command: with no print queue at all, the printer error alone;
// otherwise presets the print dialog from the spread shown, runs it through the dialog service
// and prints what the user chose for two-sided printing by hand. A cancelled dialog prints
// nothing and says nothing; a printer error shows the printer message, any other failure its
// own message, and printing stops. pen is the save window's output pen.
void PrintAlbum(const AppContext& context, QPrinter& printer, OutputPen& pen,
                const std::function<void()>& repaint);
