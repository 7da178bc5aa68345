#pragma once

#include "album/AppContext.h"

#include <functional>
#include <memory>

class QWidget;

// What the album view's "Save as picture" and "Print" open. Those windows belong to the output
// area, above the view; the program hands the view a maker of them, so the view never names them.
class ViewOutput {
public:
    virtual ~ViewOutput() = default;
    // The save window for the spread shown; panel (the toolbar) is moved aside while it is open.
    virtual void SaveAsPicture(QWidget* panel) = 0;
    // Prints the album through the print dialog.
    virtual void Print() = 0;
};

// Makes the output commands of a view; context is the view's own (its dialogs stand over it).
using ViewOutputMaker =
    std::function<std::unique_ptr<ViewOutput>(const AppContext& context, QWidget* view)>;
