/*
 * Checks the Qt dialog service from inside its own modal loops. Each test first schedules an
 * inspection on a zero-delay timer and then makes the blocking call. The timer fires once the
 * dialog's event loop runs, takes the active modal widget, checks its buttons, icon, title, parent
 * or placement, and closes it so that the call returns the answer under test. Where a test needs
 * some other window to be the one asking, it makes the call from a timer inside that window's
 * exec().
 */
#include "platform/ui/QtDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs inspect on the modal dialog once it is open (the dialog closes itself in inspect).
void WhenModalOpens(std::function<void(QWidget*)> inspect) {
    // The lambda copies inspect because it runs after WhenModalOpens has returned. A zero delay
    // queues it for the next event loop to run, which is the modal dialog's.
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        // ASSERT_NE leaves only this lambda, not the test.
        ASSERT_NE(modal, nullptr);
        inspect(modal);
    });
}

TEST(QtDialogService, MessageBoxesHaveTheirKindAndButtons) {
    struct Case {
        MessageKind kind;
        MessageButtons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton press;
        MessageResult result;
        QMessageBox::Icon icon;
        const char* title;
    };
    // The Confirmation case presses No, so it shows that a No answer maps to MessageResult::No.
    // The other cases press their only button.
    const Case cases[] = {
        {MessageKind::Information, MessageButtons::Yes, QMessageBox::Yes, QMessageBox::Yes,
         MessageResult::Yes, QMessageBox::Information, "Information"},
        {MessageKind::Warning, MessageButtons::Yes, QMessageBox::Yes, QMessageBox::Yes,
         MessageResult::Yes, QMessageBox::Warning, "Warning"},
        {MessageKind::Confirmation, MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, MessageResult::No, QMessageBox::Question, "Confirm"},
        {MessageKind::Error, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Ok,
         MessageResult::Ok, QMessageBox::Critical, "Error"},
    };
    QtDialogService dialogs;
    for (const Case& c : cases) {
        // The inspection is scheduled again before each Message call, because each timer fires
        // once.
        WhenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->standardButtons(), c.shown);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->windowTitle(), c.title);
            EXPECT_EQ(box->text(), "Some text");
            // Clicking the button ends the box's loop, and Message returns the result mapped from
            // that button.
            box->button(c.press)->click();
        });
        EXPECT_EQ(dialogs.Message("Some text", c.kind, c.buttons), c.result) << c.title;
    }
}

TEST(QtDialogService, ReturnPressesTheDefaultButton) {
    const struct {
        MessageButtons buttons;
        MessageResult result;
    } cases[] = {{MessageButtons::YesNo, MessageResult::Yes},
                 {MessageButtons::YesNoDefaultNo, MessageResult::No},
                 {MessageButtons::Ok, MessageResult::Ok}};
    QtDialogService dialogs;
    for (const auto& c : cases) {
        // Return presses the box's default button: Yes for YesNo, No for YesNoDefaultNo.
        WhenModalOpens([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        const MessageResult answer = dialogs.Message("Quit?", MessageKind::Confirmation, c.buttons);
        EXPECT_EQ(answer, c.result) << int(c.buttons);
        // DefaultAnswer must agree with the button that Return pressed for each button set.
        EXPECT_EQ(DefaultAnswer(c.buttons), c.result) << int(c.buttons);
    }
}

TEST(QtDialogService, PrintSetupOffersThePageRange) {
    QtDialogService dialogs;
    QPrinter printer;
    WhenModalOpens([](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // PrintSetup's first and last page arguments become the dialog's page range. The range
        // option must be offered and printing to a file must not.
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 9);
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        // Rejecting the dialog makes PrintSetup return false.
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.PrintSetup(printer, 1, 9));
}

// A box belongs to the window that asks: the start window set as parent, or the modal window
// open over it, so that window managers keep the box above that window.
TEST(QtDialogService, ABoxBelongsToTheWindowThatAsks) {
    QtDialogService dialogs;
    QWidget start;
    start.show();
    dialogs.SetParentWindow(&start);
    const auto closeOwnedBy = [](QWidget* owner) {
        WhenModalOpens([owner](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), owner);
            box->button(QMessageBox::Yes)->click();
        });
    };
    // With no other modal window open, the box's parent is the window given to SetParentWindow.
    closeOwnedBy(&start);
    dialogs.Message("From the start window", MessageKind::Information, MessageButtons::Yes);

    QDialog view(&start);
    // The message is asked from a timer inside view's exec(), so view is the active modal window
    // when the box opens and must become its parent.
    QTimer::singleShot(0, [&] {
        closeOwnedBy(&view);
        dialogs.Message("From the window over it", MessageKind::Information, MessageButtons::Yes);
        view.accept();
    });
    view.exec();
    // Once view has closed, the owner is the start window again.
    EXPECT_EQ(dialogs.Owner(), &start);
}

// A box opens centred on the window that asked, wherever that window stands on the screen, and
// stays on the screen when that window reaches past its edge.
TEST(QtDialogService, ABoxIsCentredOnTheWindowThatAsks) {
    // availableGeometry is the usable area of the screen, which the last case checks the box
    // against.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        QRect window;
        bool centred;
    } cases[] = {
        {"right of the middle", QRect(screen.center() + QPoint(60, 40), QSize(300, 200)), true},
        {"top left", QRect(screen.topLeft() + QPoint(30, 20), QSize(300, 200)), true},
        {"past the bottom right", QRect(screen.bottomRight() - QPoint(100, 80), QSize(300, 200)),
         false},
    };
    QtDialogService dialogs;
    for (const auto& c : cases) {
        QDialog window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        window.setGeometry(c.window);
        // Message runs inside window's exec(), which makes window the one that asks.
        QTimer::singleShot(0, [&] {
            WhenModalOpens([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->parentWidget(), &window);
                const QRect placed = box->frameGeometry();
                // Centred means the two frame centres are at most 2 pixels apart, measured as
                // Manhattan length.
                if (c.centred) {
                    EXPECT_LE((placed.center() - window.frameGeometry().center()).manhattanLength(),
                              2)
                        << c.what;
                } else {
                    // A window reaching past the bottom right leaves no centred spot fully on
                    // screen, so only containment within the screen is checked.
                    EXPECT_TRUE(screen.contains(placed)) << c.what;
                }
                box->button(QMessageBox::Yes)->click();
            });
            dialogs.Message("Such theme already exists", MessageKind::Information,
                            MessageButtons::Yes);
            window.accept();
        });
        window.exec();
    }
}

} // namespace
