/*
 * Shows one help file at a time in a dialog that a text browser fills edge to edge. ShowPage
 * records the path and loads the file, or a notice that it is missing. It then centres the window
 * over its parent and brings it forward. ShowSpecialThanksOver reuses a help window already among
 * the owner's direct children, so repeated F1 presses share one window.
 */
#include "view/ui/HelpWindow.h"

#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr QSize WindowSize(640, 480);
} // namespace

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("The Krel - Digital album"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(WindowSize);
}

void HelpWindow::ShowPage(const QString& path) {
    page_ = path;
    // A path that is not an existing regular file gets a plain-text notice naming it.
    if (QFileInfo(path).isFile())
        browser_->setSource(QUrl::fromLocalFile(path));
    else
        browser_->setPlainText(
            QStringLiteral("The help page %1 is missing.").arg(DisplayPath(path)));
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

QString HelpWindow::Text() const {
    return browser_->toPlainText();
}

HelpWindow* ShowSpecialThanksOver(QWidget* owner, const QString& programFolder) {
    // Only direct children are searched.
    auto* help = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help)
        help = new HelpWindow(owner);
    help->ShowPage(ResourcePath(programFolder, QStringLiteral("Help\\Special thnx.htm")));
    return help;
}
