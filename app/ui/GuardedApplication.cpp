/*
 * Delivers every event through RunGuarded with dialogs_; handled stays false unless the wrapped
 * QApplication::notify returns.
 */
#include "app/ui/GuardedApplication.h"

#include "platform/ui/GenericErrors.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunGuarded(dialogs_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
