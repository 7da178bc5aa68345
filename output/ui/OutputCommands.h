#pragma once

#include "album/AppContext.h"
#include "output/ui/SaveInPic.h"
#include "view/ui/ViewOutput.h"

#include <QPrinter>
#include <memory>

class QWidget;

// The album view's output commands and what they keep between uses: the save window (with its
// file name and output pen) and the printer last chosen.
class OutputCommands : public ViewOutput {
public:
    // view is the album view: it is repainted after every dialog and message.
    OutputCommands(const AppContext& context, QWidget* view);

    // SpeedButton6Click: the save window for the spread shown, the toolbar panel moved aside.
    void SaveAsPicture(QWidget* panel) override;
    // SpeedButton9Click: prints the album through the print dialog.
    void Print() override;

    [[nodiscard]] TSaveInPic& SaveWindow() { return window_; }

private:
    AppContext context_;
    QWidget* view_;
    TSaveInPic window_;
    std::unique_ptr<QPrinter> printer_; // made on the first print: it asks the print system
};

// The album view's maker of its output commands.
[[nodiscard]] std::unique_ptr<ViewOutput> MakeOutputCommands(const AppContext& context,
                                                             QWidget* view);
