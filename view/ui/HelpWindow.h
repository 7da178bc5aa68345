#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

// A help page shown by the program itself, above the window that asked for it: a browser
// started for it would open behind the full-screen album view. Links within the help are followed
// in the window, others go to the desktop's browser. Esc closes it.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // Shows the page at path (an HTML file) centred over the owner; a page that cannot be read
    // says so in the window.
    void ShowPage(const QString& path);
    [[nodiscard]] QString Page() const { return page_; }
    [[nodiscard]] QString Text() const;

private:
    QTextBrowser* browser_;
    QString page_;
};

// The program folder's "Help\Special thnx.htm" (F1) over owner, in a help window that owner keeps
// once made.
HelpWindow* ShowSpecialThanksOver(QWidget* owner, const QString& programFolder);
